#include "contract/records/values.hpp"

namespace tovrin::contract {

std::optional<Timestamp> parse_rfc3339(std::string_view text) {
  auto instant = common::parse_rfc3339(text);
  if (!instant) return std::nullopt;
  // A nanosecond instant spans about 1677 to 2262; keep clear of its edges.
  const int year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  if (year < 1678 || year > 2261) return std::nullopt;
  return instant;
}

}  // namespace tovrin::contract
