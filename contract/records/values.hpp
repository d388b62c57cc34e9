// Value types that the service's records carry besides plain JSON: UUIDs,
// RFC 3339 instants, calendar dates and world points.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/rfc3339.hpp"
#include "common/uuid.hpp"

namespace tovrin::contract {

using common::Uuid;

// An instant in UTC, to the nanosecond.
using common::Timestamp;

// RFC 3339 date-time with a "Z" or "+hh:mm"/"-hh:mm" offset; the offset is
// folded into the UTC instant. Years 1678 to 2261 only.
std::optional<Timestamp> parse_rfc3339(std::string_view text);
// UTC with "Z"; fractional seconds only when not zero, in 3, 6 or 9 digits.
using common::format_rfc3339;

// A calendar date "YYYY-MM-DD" with nothing after it.
using common::format_date;
using common::parse_date;

// A position in a map's world coordinates: x, y and height z.
using Point = std::array<double, 3>;

}  // namespace tovrin::contract
