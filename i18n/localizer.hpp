// Everything a page needs to write text in one interface language: message
// lookup along the language's fallback chain, arguments, service error codes,
// numbers, prices and dates. Immutable after construction, shared by threads.
#pragma once

#include "i18n/catalog.hpp"
#include "i18n/fluent.hpp"
#include "i18n/format.hpp"
#include "i18n/locale.hpp"
#include "i18n/plural_form.hpp"
#include "i18n/zone.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovrin::i18n {

class Localizer {
 public:
  static std::shared_ptr<const Localizer> with_overrides(const Catalog& catalog, const Locales& locales,
                                                         std::string_view code,
                                                         std::vector<SharedResource> overrides = {});

  // The first code of the language's fallback chain.
  const std::string& code() const { return code_; }

  std::string t(std::string_view key) const;
  std::string tn(std::string_view key, std::initializer_list<std::pair<std::string_view, std::uint64_t>> args) const;
  std::string ts(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string_view>> args) const;
  std::string format(std::string_view key, const fluent::Args* args) const;
  // The message for each plural category of its language, with `hole` where
  // the number `count` goes and the other arguments numbers, as tn writes
  // them: a page script that counts chooses the form by the same rules.
  // "other" always; another category only where its text differs.
  std::vector<PluralForm> plural_forms(std::string_view key, std::string_view count, std::string_view hole,
                                       std::initializer_list<std::pair<std::string_view, std::uint64_t>> args) const;
  bool has(std::string_view key) const;
  std::string error(std::string_view problem_code) const;
  std::string price(std::uint32_t minor_units, std::string_view currency_code) const;
  std::string amount_in(std::uint32_t minor_units, std::uint32_t digits) const;
  std::string number(std::int64_t value) const;
  std::string date(zone::UtcTime utc) const;

  Localizer(std::string code, std::vector<std::unique_ptr<fluent::Bundle>> bundles, Formats formats);

 private:
  // A message found along the chain, and its text once written without
  // arguments (when that gave no errors).
  struct Found {
    const fluent::Entry* entry = nullptr;
    const fluent::Bundle* bundle = nullptr;
    std::optional<std::string> text;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  const fluent::Entry* find(std::string_view key, const fluent::Bundle** bundle) const;

  std::string code_;
  std::vector<std::unique_ptr<fluent::Bundle>> bundles_;
  Formats formats_;
  // Messages resolved so far; the bundles never change, so neither do they.
  mutable std::shared_mutex found_lock_;
  mutable std::unordered_map<std::string, Found, KeyHash, std::equal_to<>> found_;
};

namespace localizer {

// "error-" and the problem code with every "." turned into "-".
std::string error_key(std::string_view problem_code);

// The language identifier of a code: its registry format_locale, else the
// code itself, else "pl".
std::string language_id(const Locales& locales, std::string_view code);

// A bundle for a code without isolation marks, writing numbers in the
// language's CLDR decimal format.
std::unique_ptr<fluent::Bundle> bundle(const Locales& locales, std::string_view code,
                                       const std::vector<SharedResource>& resources);

}  // namespace localizer
}  // namespace tovrin::i18n
