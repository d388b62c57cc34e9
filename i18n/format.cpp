/*
 * Writes integers, money amounts, dates and Fluent numbers through ICU in the conventions of one
 * language. Formats prepares its formatters once in the constructor and its const methods reuse
 * them, locking only around the date format. fluent_number instead fills a FluentDecimal on
 * demand, under its lock, with one formatter per fraction length and a bounded store of finished
 * texts. When ICU fails, number and amount fall back to plain digits, while fluent_number returns
 * nothing and leaves the form to its caller.
 */
#include "i18n/format.hpp"

#include <unicode/dcfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <charconv>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace tovrin::i18n {
namespace {

namespace number = icu::number;

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::Locale parse_locale(std::string_view id) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(id.data(), static_cast<int32_t>(id.size())), status);
  // An empty id is tested by itself because ICU can read it as the root locale without an error.
  if (U_FAILURE(status) || locale.isBogus() || id.empty()) {
    status = U_ZERO_ERROR;
    locale = icu::Locale::forLanguageTag("pl", status);
    if (U_FAILURE(status)) throw std::logic_error("the base language parses");
  }
  return locale;
}

// ICU writes at most this many fraction digits.
constexpr std::uint32_t kIcuMaxFraction = 999;

}  // namespace

struct Formats::Impl {
  icu::Locale locale;
  number::LocalizedNumberFormatter decimal;
  std::string decimal_separator;
  mutable std::mutex date_mutex;  // ICU date formats are not safe for concurrent use
  std::unique_ptr<icu::SimpleDateFormat> date;
};

Formats::Formats(std::string_view language_id) : impl_(std::make_unique<Impl>()) {
  impl_->locale = parse_locale(language_id);
  impl_->decimal = number::NumberFormatter::withLocale(impl_->locale);
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(impl_->locale, status);
  impl_->decimal_separator = U_SUCCESS(status) ? utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)) : ".";
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(impl_->locale, status));
  // The skeleton only names the fields, a year with two-digit month and day; the generator picks
  // their order and separators for the locale. The check below covers both a failed generator and
  // a failed lookup.
  icu::UnicodeString pattern = U_SUCCESS(status) ? generator->getBestPattern("yMMdd", status) : "y-MM-dd";
  if (U_FAILURE(status)) pattern = "y-MM-dd";
  // Dates are Gregorian whatever the locale's own default calendar.
  icu::Locale date_locale = impl_->locale;
  status = U_ZERO_ERROR;
  date_locale.setKeywordValue("calendar", "gregorian", status);
  status = U_ZERO_ERROR;
  impl_->date = std::make_unique<icu::SimpleDateFormat>(pattern, date_locale, status);
  if (U_FAILURE(status)) throw std::logic_error("compiled CLDR data covers every locale");
  // date passes midnight UTC of the wanted day, so the format must work in GMT. A zone west of it
  // would print the day before.
  impl_->date->setTimeZone(*icu::TimeZone::getGMT());
}

Formats::~Formats() = default;
Formats::Formats(Formats&&) noexcept = default;
Formats& Formats::operator=(Formats&&) noexcept = default;

std::string Formats::number(std::int64_t value) const {
  UErrorCode status = U_ZERO_ERROR;
  auto text = impl_->decimal.formatInt(value, status).toString(status);
  if (U_FAILURE(status)) return std::to_string(value);
  return utf8(text);
}

// Works on digits as text, so no amount passes through a double. With two digits, 12345 splits
// into "123" and "45", 12300 is whole and prints as 123, and 5 becomes "0.05".
std::string Formats::amount(std::uint32_t minor_units, std::uint32_t digits) const {
  std::uint64_t power = 1;
  bool power_overflows = false;
  for (std::uint32_t i = 0; i < digits; ++i) {
    // Tested before multiplying, so power never wraps. The largest power of ten that fits is
    // 10^19, so 20 or more digits set the flag. A 32-bit amount is then below one whole unit, and
    // the whole-number branch can be skipped.
    if (power > std::numeric_limits<std::uint64_t>::max() / 10) {
      power_overflows = true;
      break;
    }
    power *= 10;
  }
  if (!power_overflows && minor_units >= power && minor_units % power == 0) {
    return number(static_cast<std::int64_t>(minor_units / power));
  }
  // Zero is smaller than any power and misses the branch above; here it prints without fraction
  // digits.
  if (minor_units == 0) return number(0);

  std::uint32_t fraction = std::min<std::uint32_t>(digits, 32767);
  std::string units = std::to_string(minor_units);
  // When the amount has no more digits than the fraction, the whole part is "0" and the tail is
  // padded on the left to the full fraction length.
  std::string whole = units.size() > fraction ? units.substr(0, units.size() - fraction) : "0";
  std::string tail = units.size() > fraction ? units.substr(units.size() - fraction)
                                             : std::string(fraction - units.size(), '0') + units;
  if (fraction > kIcuMaxFraction) {
    // Beyond ICU's limit the whole part is 0 (the value has at most ten digits).
    return number(0) + impl_->decimal_separator + tail;
  }
  std::string decimal = whole + "." + tail;
  UErrorCode status = U_ZERO_ERROR;
  // A fixed fraction keeps trailing zeros, so 1250 with two digits shows both digits of "12.50".
  auto text = impl_->decimal.precision(number::Precision::fixedFraction(static_cast<int32_t>(fraction)))
                  .formatDecimal(icu::StringPiece(decimal.data(), static_cast<int32_t>(decimal.size())), status)
                  .toString(status);
  if (U_FAILURE(status)) return decimal;
  return utf8(text);
}

std::string Formats::date(zone::UtcTime utc) const {
  using namespace std::chrono;
  // Only the local calendar day is kept. It can differ from the UTC day: 23:30 UTC is already the
  // next day in Warsaw.
  zone::CivilTime local = zone::local(utc);
  sys_days day{year{local.year} / month{local.month} / std::chrono::day{local.day}};
  double millis = static_cast<double>(duration_cast<milliseconds>(day.time_since_epoch()).count());
  icu::UnicodeString text;
  {
    std::lock_guard lock(impl_->date_mutex);
    impl_->date->format(millis, text);
  }
  return utf8(text);
}

namespace format {

// Texts of numbers already written: a page writes the same few counts over
// and over, and ICU's formatting is the dearest part of a message.
constexpr std::size_t kNumberTextsKept = 4096;

// by_fraction must keep its elements in place when it grows, as std::map does, because
// fluent_number uses a pointer to one after releasing the lock. Nothing is erased from it.
struct FluentDecimal::Impl {
  number::LocalizedNumberFormatter formatter;
  std::map<int, number::LocalizedNumberFormatter> by_fraction;
  std::unordered_map<std::string, std::string> texts;  // by the decimal's text
};

FluentDecimal::FluentDecimal(std::string language_id) : language_id_(std::move(language_id)) {}
FluentDecimal::~FluentDecimal() = default;

std::optional<std::string> fluent_number(const fluent::Number& value, FluentDecimal& cache) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.value, std::chars_format::fixed);
  if (ec != std::errc()) return std::nullopt;
  std::string decimal(buffer, end);
  if (decimal.find_first_not_of("-.0123456789") != std::string::npos) return std::nullopt;  // inf, nan
  // Padding makes the text carry exactly the fraction digits to be shown, so it serves both as
  // ICU's input and as the cache key. 1.5 with a minimum of 2 becomes "1.50", a separate key from
  // "1.5".
  int fraction = 0;
  if (value.minimum_fraction_digits > 0) {
    if (value.minimum_fraction_digits > 32767) return std::nullopt;
    std::size_t dot = decimal.find('.');
    std::size_t have = dot == std::string::npos ? 0 : decimal.size() - dot - 1;
    if (dot == std::string::npos) decimal += '.';
    if (have < static_cast<std::size_t>(value.minimum_fraction_digits)) {
      decimal.append(static_cast<std::size_t>(value.minimum_fraction_digits) - have, '0');
    }
    fraction = static_cast<int>(std::max<std::size_t>(have, static_cast<std::size_t>(value.minimum_fraction_digits)));
  } else {
    std::size_t dot = decimal.find('.');
    fraction = dot == std::string::npos ? 0 : static_cast<int>(decimal.size() - dot - 1);
  }
  if (fraction > static_cast<int>(kIcuMaxFraction)) return std::nullopt;

  const number::LocalizedNumberFormatter* formatter = nullptr;
  {
    std::lock_guard lock(cache.mutex_);
    // A language tag that failed once is not parsed again; later calls return nothing at once.
    if (cache.failed_) return std::nullopt;
    if (!cache.impl_) {
      UErrorCode status = U_ZERO_ERROR;
      icu::Locale locale = icu::Locale::forLanguageTag(cache.language_id_, status);
      if (U_FAILURE(status) || locale.isBogus()) {
        cache.failed_ = true;
        return std::nullopt;
      }
      cache.impl_ = std::make_unique<FluentDecimal::Impl>();
      cache.impl_->formatter = number::NumberFormatter::withLocale(locale);
    }
    if (auto it = cache.impl_->texts.find(decimal); it != cache.impl_->texts.end()) return it->second;
    auto it = cache.impl_->by_fraction.find(fraction);
    if (it == cache.impl_->by_fraction.end())
      it = cache.impl_->by_fraction
               .emplace(fraction, cache.impl_->formatter.precision(number::Precision::minMaxFraction(fraction, fraction)))
               .first;
    // Kept until the bundle goes; a formatter is immutable and safe to share.
    formatter = &it->second;
  }
  // The decimal keeps every digit it was given: no rounding to the default six.
  UErrorCode status = U_ZERO_ERROR;
  auto text = formatter->formatDecimal(icu::StringPiece(decimal.data(), static_cast<int32_t>(decimal.size())), status)
                  .toString(status);
  if (U_FAILURE(status)) return std::nullopt;
  std::string written = utf8(text);
  // Formatting ran without the lock, so two threads may have written the same number; emplace
  // keeps the first text. Once the store is full nothing is evicted, and new numbers are formatted
  // on each call.
  std::lock_guard lock(cache.mutex_);
  if (cache.impl_->texts.size() < kNumberTextsKept) cache.impl_->texts.emplace(std::move(decimal), written);
  return written;
}

}  // namespace format
}  // namespace tovrin::i18n
