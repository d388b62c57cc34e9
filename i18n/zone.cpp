/*
 * Turns UTC instants into calendar fields, either as they stand or moved to Warsaw time. The move
 * adds ICU's offset to the instant and splits the sum as if it were UTC, so both conversions share
 * one field split.
 */
#include "i18n/zone.hpp"

#include <unicode/timezone.h>

#include <memory>
#include <mutex>

#include "common/rfc3339.hpp"

namespace tovrin::i18n::zone {
namespace {

// ICU's compiled-in zone data; no zone files are read.
const icu::TimeZone& warsaw() {
  // Built on the first call and then shared; C++ makes that initialisation safe across threads.
  static const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Europe/Warsaw"));
  return *zone;
}

}  // namespace

CivilTime civil(UtcTime utc) {
  const auto [date, time] = common::civil_time(utc);
  return CivilTime{static_cast<int>(date.year()),
                   static_cast<unsigned>(date.month()),
                   static_cast<unsigned>(date.day()),
                   static_cast<std::uint32_t>(time.hours().count()),
                   static_cast<std::uint32_t>(time.minutes().count()),
                   static_cast<std::uint32_t>(time.seconds().count()),
                   static_cast<std::uint32_t>(time.subseconds().count())};
}

std::int32_t offset_seconds(UtcTime utc) {
  using namespace std::chrono;
  // Floor, not truncation: 1 ns before 1970 becomes -1 ms, not 0.
  double millis = static_cast<double>(floor<milliseconds>(utc).time_since_epoch().count());
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The false says millis is UTC, not wall time. Summer gives 3600000 + 3600000, so 7200 seconds.
  warsaw().getOffset(millis, false, raw, dst, status);
  if (U_FAILURE(status)) return 0;
  return (raw + dst) / 1000;
}

CivilTime local(UtcTime utc) {
  // Nanosecond instants span about 1677 to 2262, well inside the zone rules'
  // range, so every input converts.
  return civil(utc + std::chrono::seconds(offset_seconds(utc)));
}

}  // namespace tovrin::i18n::zone
