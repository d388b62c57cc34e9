// The pictures of help and lesson content as the media proxy fetched them:
// bounded in total bytes and bytes per picture, served while younger than
// their age limit, the least recently used evicted first. One fetch at a
// time per picture: requests that miss together share its outcome.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "common/uuid.hpp"
#include "core/runtime/async_mutex.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core::content {

struct CachedImage {
  std::string content_type;  // as the storage gave it, parameters included
  std::shared_ptr<const std::string> body;
};

enum class FetchError : std::uint8_t { NotFound, Upstream };

using Fetched = std::expected<CachedImage, FetchError>;

class MediaCache {
 public:
  using Clock = std::chrono::steady_clock;

  MediaCache(std::uint64_t max_total, std::uint64_t max_item, std::chrono::nanoseconds max_age)
      : max_total_(max_total), max_item_(max_item), max_age_(max_age) {}

  std::uint64_t max_total() const { return max_total_; }
  std::uint64_t max_item() const { return max_item_; }
  std::chrono::nanoseconds max_age() const { return max_age_; }

  // A fresh picture, counted as used; a stale one is dropped.
  std::optional<CachedImage> lookup(const common::Uuid& id, Clock::time_point now);
  // Kept unless larger than a picture or the whole cache may be; older
  // pictures make room, least recently used first.
  void store(const common::Uuid& id, CachedImage image, Clock::time_point stored_at);
  // The picture of a flight shared with every request for the same id that
  // misses meanwhile: the first runs `fetch`, the others wait for its
  // outcome (and one of them fetches when that request is abandoned). The
  // first to finish stores a picture with its `start`; failures are shared
  // and forgotten.
  Task<Fetched> get_or_fetch(const common::Uuid& id, Clock::time_point start, std::function<Task<Fetched>()> fetch);

  // The sum of the stored bodies' lengths.
  std::uint64_t total() const;

 private:
  struct Entry {
    std::string content_type;
    std::shared_ptr<const std::string> body;
    Clock::time_point stored_at;
    std::uint64_t last_used = 0;
  };
  struct Flight {
    AsyncMutex running;  // held by the request that fetches
    std::mutex lock;
    std::optional<Fetched> value;
  };

  void remove_locked(std::map<common::Uuid, Entry>::iterator it);

  std::uint64_t max_total_;
  std::uint64_t max_item_;
  std::chrono::nanoseconds max_age_;
  mutable std::mutex entries_lock_;
  std::map<common::Uuid, Entry> pictures_;
  std::uint64_t total_ = 0;
  std::uint64_t tick_ = 0;
  std::mutex flights_lock_;
  std::map<common::Uuid, std::shared_ptr<Flight>> flights_;
};

}  // namespace tovrin::core::content
