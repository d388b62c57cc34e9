// The one support bundle the player last previewed, kept in memory for the
// session token that previewed it, so that a ticket sent soon after carries
// the text that was shown.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "core/support/bundle.hpp"

namespace tovrin::core::support {

using DraftClock = std::chrono::steady_clock;

struct Draft {
  std::string owner;  // the session token of the preview
  Bundle bundle;
  DraftClock::time_point kept_at;
};

class Drafts {
 public:
  // Keeps the bundle for the owner; a part the bundle lacks is taken from
  // the owner's earlier draft, a draft of another owner is dropped whole.
  void keep(std::string owner, Bundle bundle, DraftClock::time_point now = DraftClock::now()) {
    std::lock_guard lock(lock_);
    auto earlier = std::exchange(draft_, std::nullopt);
    if (earlier && earlier->owner == owner) {
      if (!bundle.logs) bundle.logs = std::move(earlier->bundle.logs);
      if (!bundle.diagnostics) bundle.diagnostics = std::move(earlier->bundle.diagnostics);
    }
    draft_ = Draft{std::move(owner), std::move(bundle), now};
  }

  // A copy of the owner's bundle when it is at most max_age old; the draft
  // stays in place.
  std::optional<Bundle> fresh(const std::string& owner, DraftClock::duration max_age,
                              DraftClock::time_point now = DraftClock::now()) const {
    std::lock_guard lock(lock_);
    if (!draft_ || draft_->owner != owner) return std::nullopt;
    if (now - draft_->kept_at > max_age) return std::nullopt;
    return draft_->bundle;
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
