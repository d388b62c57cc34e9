// The window-ready flag: false at start, set once when the main window has
// loaded its first page of the page server; waiters run then (at once when
// it is already set). Never goes back to false.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tovrin::desktop {

class ReadyFlag {
 public:
  void set();
  bool is_set() const;
  // Runs fn on the thread that sets the flag, or at once when it is set.
  void when_set(std::function<void()> fn);

 private:
  mutable std::mutex mutex_;
  bool set_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace tovrin::desktop
