// A repeating timer for background followers: the first tick is at once,
// then one per period from the start. A tick that comes late is either taken
// once and the ones missed meanwhile skipped, or every missed tick is taken
// back to back until the schedule has caught up.
#pragma once

#include <algorithm>
#include <chrono>

#include "core/runtime/task.hpp"

namespace tovrin::core {

enum class MissedTicks { Skip, CatchUp };

namespace detail {
using Clock = std::chrono::steady_clock;

// The tick after one due at `due` and taken at `taken` (not before due).
inline Clock::time_point next_tick(Clock::time_point start, std::chrono::nanoseconds period, Clock::time_point due,
                                   Clock::time_point taken, MissedTicks missed) {
  auto next = due + period;
  if (missed == MissedTicks::Skip && next <= taken) next = start + ((taken - start) / period + 1) * period;
  return next;
}
}  // namespace detail

class Interval {
 public:
  Interval(std::chrono::nanoseconds period, MissedTicks missed)
      : start_(detail::Clock::now()), period_(period), missed_(missed), due_(start_) {}

  // co_await interval.tick(): resumes when the next tick is due.
  detail::SleepAwaiter tick() {
    const auto now = detail::Clock::now();
    const auto due = due_;
    due_ = detail::next_tick(start_, period_, due, std::max(now, due), missed_);
    return sleep_for(due > now ? due - now : std::chrono::nanoseconds(0));
  }

 private:
  detail::Clock::time_point start_;
  std::chrono::nanoseconds period_;
  MissedTicks missed_;
  detail::Clock::time_point due_;
};

}  // namespace tovrin::core
