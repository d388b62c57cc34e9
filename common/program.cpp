/*
 * Sets SIGPIPE to ignored for the whole process, threads started later included.
 */
#include "common/program.hpp"

#include <signal.h>

namespace common {

void start_program() {
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace common
