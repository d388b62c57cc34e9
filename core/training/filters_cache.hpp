// The training filters per page language, shared by every training page; the
// service's entity tag lets a later read ask only whether they changed.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "contract/records/training.hpp"

namespace tovrin::core::training {

class FiltersCache {
 public:
  struct Entry {
    contract::training::TrainingFilters filters;
    std::optional<std::string> tag;
    std::chrono::steady_clock::time_point fetched;
  };

  std::optional<Entry> get(const std::string& language) const {
    std::lock_guard lock(lock_);
    auto it = entries_.find(language);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }
  void put(const std::string& language, Entry entry) {
    std::lock_guard lock(lock_);
    entries_.insert_or_assign(language, std::move(entry));
  }

 private:
  mutable std::mutex lock_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tovrin::core::training
