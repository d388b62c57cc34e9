// The launcher without a window, for the process tests of the game-server
// service and the showcase; TOVRIN_TEST_RENDER_HELPER names the render
// helper program it starts (a fake), in place of its own.
#include <cstdlib>

#include "common/program.hpp"
#include "desktop/launcher.hpp"

int main() {
  common::start_program();
  const char* helper = std::getenv("TOVRIN_TEST_RENDER_HELPER");
  return tovrin::desktop::headless_entry(helper ? helper : "");
}
