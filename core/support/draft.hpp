// The support-ticket draft the player is writing, kept between pages for the
// run.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace tovrin::core::support {

struct Draft {
  std::string subject;
  std::string body;
};

class Drafts {
 public:
  std::optional<Draft> get() const {
    std::lock_guard lock(lock_);
    return draft_;
  }
  void put(Draft draft) {
    std::lock_guard lock(lock_);
    draft_ = std::move(draft);
  }
  void clear() {
    std::lock_guard lock(lock_);
    draft_.reset();
  }

 private:
  mutable std::mutex lock_;
  std::optional<Draft> draft_;
};

}  // namespace tovrin::core::support
