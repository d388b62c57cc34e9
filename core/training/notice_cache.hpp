// The signed-in player's staff notices, cached between pages.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "contract/records/training.hpp"

namespace tovrin::core::training {

class NoticeCache {
 public:
  struct Entry {
    std::string token_tag;  // whose notices these are, without keeping the token
    contract::training::OwnerNoticeListResponse notices;
    std::chrono::steady_clock::time_point fetched;
  };

  std::optional<Entry> get() const {
    std::lock_guard lock(lock_);
    return entry_;
  }
  void put(Entry entry) {
    std::lock_guard lock(lock_);
    entry_ = std::move(entry);
  }
  void clear() {
    std::lock_guard lock(lock_);
    entry_.reset();
  }

 private:
  mutable std::mutex lock_;
  std::optional<Entry> entry_;
};

}  // namespace tovrin::core::training
