#include "desktop/ready_flag.hpp"

namespace tovrin::desktop {

void ReadyFlag::set() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mutex_);
    if (set_) return;
    set_ = true;
    run.swap(waiting_);
  }
  for (auto& fn : run) fn();
}

bool ReadyFlag::is_set() const {
  std::lock_guard lock(mutex_);
  return set_;
}

void ReadyFlag::when_set(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    if (!set_) {
      waiting_.push_back(std::move(fn));
      return;
    }
  }
  fn();
}

}  // namespace tovrin::desktop
