// The unread-ticket badge shared by the page frame and the desktop's
// follower: the count shown, and a generation raised by every clear so that
// an answer fetched before a sign-in or sign-out is thrown away.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace tovrin::core::session {
class Session;
}

namespace tovrin::core::support {

struct BadgeValue {
  std::uint32_t count = 0;
  bool shown = false;  // the count is the service's
  // The service keeps the tickets from this player (switched off, or the list
  // refused): the pages offer none. Not known yet is not off.
  bool off = false;
  std::uint64_t generation = 0;
};

class TicketBadge {
 public:
  std::uint64_t generation() const {
    std::lock_guard lock(lock_);
    return value_.generation;
  }

  // The badge under its lock, for a compare and store in one step.
  class Guard {
   public:
    explicit Guard(const TicketBadge& badge) : lock_(badge.lock_), value_(badge.value_) {}
    BadgeValue& operator*() { return value_; }
    BadgeValue* operator->() { return &value_; }

   private:
    std::unique_lock<std::mutex> lock_;
    BadgeValue& value_;
  };
  Guard lock() { return Guard(*this); }

  // No count shown, and a new generation.
  void clear() {
    std::lock_guard lock(lock_);
    value_.count = 0;
    value_.shown = false;
    value_.off = false;
    ++value_.generation;
  }

  // No count shown, as when the service has switched tickets off; the
  // generation stays, so a refresh under way may still store its count.
  void disable() {
    std::lock_guard lock(lock_);
    value_.count = 0;
    value_.shown = false;
    value_.off = true;
  }

  // The writes of the ticket pages: each only while the token the page read
  // with is still the session's (asked under the badge's lock). The list's
  // count, and one unread ticket fewer (never below 0).
  void set_for(session::Session& session, const std::optional<std::string>& token, std::uint32_t count);
  void read_one_for(session::Session& session, const std::optional<std::string>& token);

  BadgeValue value() const {
    std::lock_guard lock(lock_);
    return value_;
  }

 private:
  mutable std::mutex lock_;
  mutable BadgeValue value_;
};

}  // namespace tovrin::core::support
