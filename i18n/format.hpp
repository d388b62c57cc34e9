// Numbers, amounts and dates in the conventions of one language (CLDR data
// compiled into ICU), and the number writer installed in every Fluent bundle.
#pragma once

#include "i18n/fluent.hpp"
#include "i18n/zone.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::i18n {

class Formats {
 public:
  // language_id: a BCP 47 identifier; one that does not parse gives "pl".
  explicit Formats(std::string_view language_id);
  ~Formats();
  Formats(Formats&&) noexcept;
  Formats& operator=(Formats&&) noexcept;

  std::string number(std::int64_t value) const;
  // An amount in minor units with `digits` fraction digits; whole amounts lose them.
  std::string amount(std::uint32_t minor_units, std::uint32_t digits) const;
  // The Warsaw calendar date of a UTC instant, short numeric, zero-padded.
  std::string date(zone::UtcTime utc) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

namespace format {

// The decimal formatter of one Fluent bundle, built on first use.
class FluentDecimal {
 public:
  explicit FluentDecimal(std::string language_id);
  ~FluentDecimal();
  FluentDecimal(const FluentDecimal&) = delete;
  FluentDecimal& operator=(const FluentDecimal&) = delete;

 private:
  friend std::optional<std::string> fluent_number(const fluent::Number& number, FluentDecimal& cache);
  struct Impl;
  std::string language_id_;
  std::mutex mutex_;
  std::unique_ptr<Impl> impl_;  // none until first use
  bool failed_ = false;
};

// The text of a number placed into a message, or none for Fluent's own form.
std::optional<std::string> fluent_number(const fluent::Number& number, FluentDecimal& cache);

}  // namespace format
}  // namespace tovrin::i18n
