#include "common/rfc3339.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace common {
namespace {

bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<std::chrono::year_month_day> parse_date(std::string_view s) {
  int y, m, d;
  if (s.size() != 10 || !digits(s, 0, 4, y) || s[4] != '-' || !digits(s, 5, 2, m) || s[7] != '-' ||
      !digits(s, 8, 2, d))
    return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                  std::chrono::day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

std::string format_date(std::chrono::year_month_day date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return buf;
}

std::optional<Timestamp> parse_rfc3339(std::string_view s) {
  using namespace std::chrono;
  if (s.size() < 20) return std::nullopt;
  auto date = parse_date(s.substr(0, 10));
  if (!date) return std::nullopt;
  if (s[10] != 'T' && s[10] != 't') return std::nullopt;
  int hh, mm, ss;
  if (!digits(s, 11, 2, hh) || s[13] != ':' || !digits(s, 14, 2, mm) || s[16] != ':' || !digits(s, 17, 2, ss))
    return std::nullopt;
  if (hh > 23 || mm > 59 || ss > 59) return std::nullopt;
  std::size_t i = 19;
  std::int64_t nanos = 0;
  if (s[i] == '.') {
    ++i;
    const std::size_t start = i;
    int count = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      if (count < 9) {
        nanos = nanos * 10 + (s[i] - '0');
        ++count;
      }
      ++i;
    }
    if (i == start) return std::nullopt;
    for (; count < 9; ++count) nanos *= 10;
  }
  if (i >= s.size()) return std::nullopt;
  int offset_minutes = 0;
  if (s[i] == 'Z' || s[i] == 'z') {
    ++i;
  } else if (s[i] == '+' || s[i] == '-') {
    int oh, om;
    if (!digits(s, i + 1, 2, oh) || i + 3 >= s.size() || s[i + 3] != ':' || !digits(s, i + 4, 2, om))
      return std::nullopt;
    if (oh > 23 || om > 59) return std::nullopt;
    offset_minutes = (oh * 60 + om) * (s[i] == '-' ? -1 : 1);
    i += 6;
  } else {
    return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  const auto instant = sys_days{*date} + hours{hh} + minutes{mm} + seconds{ss} - minutes{offset_minutes};
  // Seconds whose nanoseconds would not fit 64 bits do not read.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1'000'000'000 - 1;
  const std::int64_t count = instant.time_since_epoch().count();
  if (count > kLimit || count < -kLimit) return std::nullopt;
  return Timestamp(duration_cast<nanoseconds>(instant.time_since_epoch()) + nanoseconds{nanos});
}

CivilTime civil_time(Timestamp instant) {
  const auto day = std::chrono::floor<std::chrono::days>(instant);
  return {std::chrono::year_month_day{day}, std::chrono::hh_mm_ss{instant - day}};
}

std::string format_rfc3339(Timestamp instant) {
  const CivilTime civil = civil_time(instant);
  const long long ns = civil.time.subseconds().count();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%sT%02d:%02d:%02lld", format_date(civil.date).c_str(),
                static_cast<int>(civil.time.hours().count()), static_cast<int>(civil.time.minutes().count()),
                static_cast<long long>(civil.time.seconds().count()));
  std::string out = buf;
  if (ns != 0) {
    char frac[32];
    if (ns % 1000000 == 0) std::snprintf(frac, sizeof frac, ".%03lld", ns / 1000000);
    else if (ns % 1000 == 0) std::snprintf(frac, sizeof frac, ".%06lld", ns / 1000);
    else std::snprintf(frac, sizeof frac, ".%09lld", ns);
    out += frac;
  }
  out += 'Z';
  return out;
}

}  // namespace common
