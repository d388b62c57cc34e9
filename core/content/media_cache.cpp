/*
 * Keeps finished pictures in one map and running fetches in another, each under its own mutex.
 * get_or_fetch goes straight to the flight without looking in the cache, so a caller that wants a
 * cached picture calls lookup first. Its last step calls store with flights_lock_ held, which sets
 * the lock order: flights_lock_ before entries_lock_.
 */
#include "core/content/media_cache.hpp"

namespace tovrin::core::content {

// Needs entries_lock_ held. Lowering total_ here keeps it equal to the sum of the bodies left.
void MediaCache::remove_locked(std::map<common::Uuid, Entry>::iterator it) {
  total_ -= it->second.body ? it->second.body->size() : 0;
  pictures_.erase(it);
}

std::optional<CachedImage> MediaCache::lookup(const common::Uuid& id, Clock::time_point now) {
  std::lock_guard guard(entries_lock_);
  auto it = pictures_.find(id);
  if (it == pictures_.end()) return std::nullopt;
  // A `now` at or before stored_at counts as age zero, not as a negative age.
  const auto age = now > it->second.stored_at ? now - it->second.stored_at : Clock::duration::zero();
  if (age < max_age_) {
    it->second.last_used = ++tick_;
    return CachedImage{it->second.content_type, it->second.body};
  }
  remove_locked(it);
  return std::nullopt;
}

void MediaCache::store(const common::Uuid& id, CachedImage image, Clock::time_point stored_at) {
  const std::uint64_t n = image.body ? image.body->size() : 0;
  if (n > max_item_ || n > max_total_) return;
  std::lock_guard guard(entries_lock_);
  // The old entry goes first, so its bytes do not count against its replacement.
  if (auto it = pictures_.find(id); it != pictures_.end()) remove_locked(it);
  // With a limit of 100, 90 stored and 30 coming, pictures go until 70 or less remain.
  while (total_ + n > max_total_ && !pictures_.empty()) {
    auto oldest = pictures_.begin();
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
      if (it->second.last_used < oldest->second.last_used) oldest = it;
    remove_locked(oldest);
  }
  total_ += n;
  pictures_.insert_or_assign(id, Entry{std::move(image.content_type), std::move(image.body), stored_at, ++tick_});
}

std::uint64_t MediaCache::total() const {
  std::lock_guard guard(entries_lock_);
  return total_;
}

Task<Fetched> MediaCache::get_or_fetch(const common::Uuid& id, Clock::time_point start,
                                        std::function<Task<Fetched>()> fetch) {
  std::shared_ptr<Flight> flight;
  {
    std::lock_guard guard(flights_lock_);
    auto& slot = flights_[id];
    if (!slot) slot = std::make_shared<Flight>();
    flight = slot;
  }
  std::optional<Fetched> value;
  {
    auto running = co_await flight->running.lock();
    {
      std::lock_guard guard(flight->lock);
      value = flight->value;
    }
    if (!value) {
      // Abandoned here, the lock passes to a waiting request, which fetches.
      Fetched fetched = co_await fetch();
      std::lock_guard guard(flight->lock);
      flight->value = fetched;
      value = std::move(fetched);
    }
  }
  {
    std::lock_guard guard(flights_lock_);
    auto it = flights_.find(id);
    // The first sharer to get here finds its own flight and removes it; later ones find none, or a
    // newer flight that must stay.
    if (it != flights_.end() && it->second == flight) {
      flights_.erase(it);
      if (*value) store(id, **value, start);
    }
  }
  co_return std::move(*value);
}

}  // namespace tovrin::core::content
