/*
 * Pins the exact text and civil times that the formatting layer gives, mostly for Polish and
 * English. Several tests are tables of input and expected result walked by one loop. Instants come
 * from utc() and go either straight into zone::local or through Formats::date, so the Warsaw
 * conversion is checked both on its own and as seen in a printed date.
 */
#include "i18n/currency.hpp"
#include "i18n/format.hpp"
#include "i18n/zone.hpp"

#include <gtest/gtest.h>

using namespace tovrin::i18n;
using namespace std::chrono;

namespace {

zone::UtcTime utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return zone::UtcTime(sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s});
}

}  // namespace

TEST(Format, amounts_drop_fractions_only_when_whole) {
  Formats pl("pl");
  Formats en("en");
  // The fraction goes only when all of it is zero: 1200 with 2 digits gives "12", but 5050 gives
  // "50.50", not "50.5". The rows with 25 and 1200 digits need a scale beyond any 64-bit power of
  // ten.
  struct Case {
    // A reference, so pl and en must outlive the table.
    const Formats& formats;
    std::uint32_t units, digits;
    std::string expected;
  } cases[] = {
      {pl, 1234, 2, "12,34"}, {pl, 1200, 2, "12"},   {pl, 0, 2, "0"},       {pl, 7, 2, "0,07"},
      {pl, 7, 0, "7"},        {en, 5000, 2, "50"},   {en, 5050, 2, "50.50"}, {en, 5, 2, "0.05"},
      {pl, 4999, 2, "49,99"}, {pl, 123456789, 2, "1\u00a0234\u00a0567,89"},
      {en, 7, 25, "0.0000000000000000000000007"},
      {en, 3, 1200, "0." + std::string(1199, '0') + "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.formats.amount(c.units, c.digits), c.expected) << c.units << "/" << c.digits;
}

TEST(Format, numbers_use_the_locale_grouping_and_minus) {
  EXPECT_EQ(Formats("en").number(-1234567), "-1,234,567");
  EXPECT_EQ(Formats("pl").number(1234567), "1\u00a0234\u00a0567");
  EXPECT_EQ(Formats("pl").number(1234), "1234");  // Polish groups from five digits
  EXPECT_EQ(Formats("not a locale!").number(1234567), "1\u00a0234\u00a0567");  // falls back to Polish
}

// Warsaw is one hour ahead of UTC in winter and two in summer. In March 00:59:59 UTC is 01:59:59
// and the next second is 03:00:00; in October 02:59:59 is followed by 02:00:00, so that local hour
// occurs twice.
TEST(Format, warsaw_time_around_daylight_saving_changes) {
  struct Case {
    zone::UtcTime at;
    zone::CivilTime expected;
  } cases[] = {
      {utc(2025, 1, 15, 12, 0, 0), {2025, 1, 15, 13, 0, 0, 0}},
      {utc(2025, 7, 15, 12, 0, 0), {2025, 7, 15, 14, 0, 0, 0}},
      {utc(2025, 3, 30, 0, 59, 59), {2025, 3, 30, 1, 59, 59, 0}},
      {utc(2025, 3, 30, 1, 0, 0), {2025, 3, 30, 3, 0, 0, 0}},
      {utc(2025, 10, 26, 0, 59, 59), {2025, 10, 26, 2, 59, 59, 0}},
      {utc(2025, 10, 26, 1, 0, 0), {2025, 10, 26, 2, 0, 0, 0}},
      {utc(2025, 3, 30, 1, 0, 0) + nanoseconds(123), {2025, 3, 30, 3, 0, 0, 123}},
  };
  for (const auto& c : cases) EXPECT_EQ(zone::local(c.at), c.expected);
}

TEST(Format, dates_are_warsaw_calendar_days_in_short_numeric_form) {
  EXPECT_EQ(Formats("en").date(utc(2026, 5, 11, 10, 0, 0)), "05/11/2026");
  // 23:30 UTC is 00:30 in Warsaw, so day, month and year all roll over.
  EXPECT_EQ(Formats("pl").date(utc(2025, 12, 31, 23, 30, 0)), "01.01.2026");
  EXPECT_EQ(Formats("en").date(utc(2025, 12, 31, 23, 30, 0)), "01/01/2026");
  // The night the clocks go forward: 22:30 UTC is already the next Warsaw day.
  EXPECT_EQ(Formats("de").date(utc(2025, 3, 29, 23, 30, 0)), "30.03.2025");
  // Summer time still holds here: 21:59:59 UTC is 23:59:59 local, and one second later the date
  // changes.
  EXPECT_EQ(Formats("pl").date(utc(2025, 10, 25, 21, 59, 59)), "25.10.2025");
  EXPECT_EQ(Formats("pl").date(utc(2025, 10, 25, 22, 0, 0)), "26.10.2025");
  // A locale whose default calendar is not Gregorian still shows the Gregorian year.
  EXPECT_NE(Formats("th").date(utc(2026, 5, 11, 10, 0, 0)).find("2026"), std::string::npos);
}

// A code without an exact match comes back unchanged.
TEST(Format, currency_symbols_match_exact_codes_only) {
  struct Case {
    std::string code, expected;
  } cases[] = {{"PLN", "zł"}, {"CZK", "Kč"}, {"UAH", "₴"}, {"pln", "pln"}, {"PLNX", "PLNX"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(currency::symbol(c.code), c.expected);
}

TEST(Format, fluent_numbers_keep_their_digits_in_the_locale_form) {
  format::FluentDecimal pl("pl");
  format::FluentDecimal en("en");
  EXPECT_EQ(format::fluent_number({1234567, 0}, pl), "1\u00a0234\u00a0567");
  EXPECT_EQ(format::fluent_number({1234567, 0}, en), "1,234,567");
  // The second value is a minimum of fraction digits: 2 pads 1.5 to "1,50", while 0 cuts nothing
  // from 0.1234567.
  EXPECT_EQ(format::fluent_number({1.5, 2}, pl), "1,50");
  EXPECT_EQ(format::fluent_number({0.1234567, 0}, en), "0.1234567");
  EXPECT_EQ(format::fluent_number({1, 40000}, en), std::nullopt);
}
