// Value types that the service's records carry besides plain JSON: UUIDs,
// RFC 3339 instants, calendar dates and world points.
#pragma once

#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::contract {

struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  // The 36-character hyphenated form, either letter case.
  static std::optional<Uuid> parse(std::string_view text);
  // Any standard spelling, as a player's form or link may carry it: 32 hex
  // digits, hyphenated, hyphenated in braces, or behind "urn:uuid:" (either
  // case); hex digits of either case.
  static std::optional<Uuid> parse_any(std::string_view text);
  // Lower-case hyphenated form, as paths and bodies carry it.
  std::string text() const;

  auto operator<=>(const Uuid&) const = default;
};

// An instant in UTC, to the nanosecond.
using Timestamp = std::chrono::sys_time<std::chrono::nanoseconds>;

// RFC 3339 date-time with a "Z" or "+hh:mm"/"-hh:mm" offset; the offset is
// folded into the UTC instant.
std::optional<Timestamp> parse_rfc3339(std::string_view text);
// UTC with "Z"; fractional seconds only when not zero, in 3, 6 or 9 digits.
std::string format_rfc3339(Timestamp instant);

// A calendar date "YYYY-MM-DD" with nothing after it.
std::optional<std::chrono::year_month_day> parse_date(std::string_view text);
std::string format_date(std::chrono::year_month_day date);

// A position in a map's world coordinates: x, y and height z.
using Point = std::array<double, 3>;

}  // namespace tovrin::contract
