#include "i18n/zone.hpp"

#include <unicode/timezone.h>

#include <memory>
#include <mutex>

namespace tovrin::i18n::zone {
namespace {

// ICU's compiled-in zone data; no zone files are read.
const icu::TimeZone& warsaw() {
  static const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Europe/Warsaw"));
  return *zone;
}

}  // namespace

CivilTime civil(UtcTime utc) {
  using namespace std::chrono;
  auto day = floor<days>(utc);
  year_month_day ymd{day};
  auto rest = utc - day;
  auto h = duration_cast<hours>(rest);
  rest -= h;
  auto m = duration_cast<minutes>(rest);
  rest -= m;
  auto s = duration_cast<seconds>(rest);
  rest -= s;
  return CivilTime{static_cast<int>(ymd.year()),
                   static_cast<unsigned>(ymd.month()),
                   static_cast<unsigned>(ymd.day()),
                   static_cast<std::uint32_t>(h.count()),
                   static_cast<std::uint32_t>(m.count()),
                   static_cast<std::uint32_t>(s.count()),
                   static_cast<std::uint32_t>(rest.count())};
}

std::int32_t offset_seconds(UtcTime utc) {
  using namespace std::chrono;
  double millis = static_cast<double>(floor<milliseconds>(utc).time_since_epoch().count());
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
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
