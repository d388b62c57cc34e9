// The service's language registry: which languages are offered, in which
// order, with which formatting locale and fallback. The live texts build
// their localizers from it; the page frame reads it for the language menu.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/error.hpp"

namespace tovrin::i18n {

// The base language: always served, last in every fallback chain.
std::string default_locale();

enum class LocaleStatus { Disabled, Hidden, Public };

std::string_view to_string(LocaleStatus status);

struct LocaleInfo {
  std::string code;
  std::string native_name;
  std::string format_locale;
  LocaleStatus status = LocaleStatus::Public;
  std::optional<std::string> fallback;
  std::int32_t sort_order = 0;
  friend bool operator==(const LocaleInfo&, const LocaleInfo&) = default;
};

// The answer of the registry call: one JSON array of entries, only white space
// around it. Any entry that does not read fails the whole answer (Registry,
// with the reader's text).
std::expected<std::vector<LocaleInfo>, Error> read_registry(std::string_view body);
// The same answer written, compact, members in declaration order.
std::string write_registry(const std::vector<LocaleInfo>& entries);

class Locales {
 public:
  // Adds "pl" when missing, then sorts by sort_order, then code, stably.
  explicit Locales(std::vector<LocaleInfo> entries);

  const LocaleInfo* get(std::string_view code) const;
  // The codes whose messages a localizer of `code` consults, "pl" last.
  std::vector<std::string> chain(std::string_view code) const;
  bool admits(std::string_view code, bool allow_hidden) const;
  std::vector<const LocaleInfo*> listed(bool allow_hidden) const;

  const std::vector<LocaleInfo>& entries() const { return entries_; }

 private:
  std::vector<LocaleInfo> entries_;
};

// A Unicode language identifier ("pl", "en-GB", "sr-Latn-RS"), written back
// in canonical case with "-"; none when the text is not one.
std::optional<std::string> parse_language_id(std::string_view text);

}  // namespace tovrin::i18n
