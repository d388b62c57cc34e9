// For fakes run as programs: SIGINT and SIGTERM are blocked before any
// thread starts, so that the main thread alone takes them and returns.
#pragma once

#include <pthread.h>

#include <csignal>

namespace tovrin::fakes {

class StopSignal {
 public:
  StopSignal() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
  }
  // Returns once the program is asked to stop.
  void wait() const {
    int signal = 0;
    sigwait(&set_, &signal);
  }

 private:
  sigset_t set_;
};

}  // namespace tovrin::fakes
