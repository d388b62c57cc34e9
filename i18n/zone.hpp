// The one time zone the program shows times in, Europe/Warsaw, whatever the
// computer's own zone. Match pages and the date formatter use it.
#pragma once

#include <chrono>
#include <cstdint>

namespace tovrin::i18n::zone {

using UtcTime = std::chrono::sys_time<std::chrono::nanoseconds>;

struct CivilTime {
  std::int32_t year = 1970;
  std::uint32_t month = 1;  // 1-12
  std::uint32_t day = 1;    // 1-31
  std::uint32_t hour = 0;
  std::uint32_t minute = 0;
  std::uint32_t second = 0;
  std::uint32_t nanosecond = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Civil date and time of a UTC instant, no zone applied.
CivilTime civil(UtcTime utc);

// The same instant as civil date and time in Europe/Warsaw.
CivilTime local(UtcTime utc);

// Europe/Warsaw's offset from UTC at an instant, in seconds.
std::int32_t offset_seconds(UtcTime utc);

}  // namespace tovrin::i18n::zone
