// RFC 3339 date-times and calendar dates: read into UTC instants to the
// nanosecond, written in UTC with "Z".
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// An instant in UTC, to the nanosecond (about the years 1678 to 2261).
using Timestamp = std::chrono::sys_time<std::chrono::nanoseconds>;

// The calendar date and time of day of an instant, no zone applied.
struct CivilTime {
  std::chrono::year_month_day date;
  std::chrono::hh_mm_ss<std::chrono::nanoseconds> time;
};
CivilTime civil_time(Timestamp instant);

// Date-time with a "Z" or "+hh:mm"/"-hh:mm" offset (either letter case for
// "T" and "Z"); the offset is folded into the UTC instant. Digits of a
// fraction past the ninth are dropped; an instant nanoseconds cannot hold
// does not read.
std::optional<Timestamp> parse_rfc3339(std::string_view text);
// UTC with "Z"; fractional seconds only when not zero, in 3, 6 or 9 digits.
std::string format_rfc3339(Timestamp instant);

// A calendar date "YYYY-MM-DD" with nothing after it.
std::optional<std::chrono::year_month_day> parse_date(std::string_view text);
std::string format_date(std::chrono::year_month_day date);

}  // namespace common
