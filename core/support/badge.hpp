// The unread-ticket badge shared by the page frame and the desktop's
// follower: the count shown, and a generation raised by every clear so that
// an answer fetched before a sign-in or sign-out is thrown away.
#pragma once

#include <cstdint>
#include <mutex>

namespace tovrin::core::support {

struct BadgeValue {
  std::uint32_t count = 0;
  bool shown = false;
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
    ++value_.generation;
  }

  BadgeValue value() const {
    std::lock_guard lock(lock_);
    return value_;
  }

 private:
  mutable std::mutex lock_;
  mutable BadgeValue value_;
};

}  // namespace tovrin::core::support
