/*
 * Keeps the registry of languages, decides which may be used and in what order they fall back, and
 * normalises language identifiers. read_registry turns JSON into entries; Locales takes such a
 * list, makes sure "pl" is in it and sorts it once, and its queries search that list. "pl" is the
 * base language, so it is in every chain and is admitted and listed whatever its status.
 * parse_language_id uses none of this state: it checks an identifier's form, not whether it is
 * registered.
 */
#include "i18n/locale.hpp"

#include "common/ascii.hpp"
#include "common/try.hpp"
#include "i18n/strict_json.hpp"

#include <algorithm>
#include <cctype>

namespace tovrin::i18n {

// to_string below spells the same names, so change both together.
constexpr auto describe(common::record::Tag<LocaleStatus>) {
  constexpr std::string_view kNames[] = {"disabled", "hidden", "public"};
  return common::record::enum_table<LocaleStatus>("a locale status", kNames);
}

constexpr auto describe(common::record::Tag<LocaleInfo>) {
  using I = LocaleInfo;
  using namespace common::record;
  return table("LocaleInfo", req("code", &I::code), req("native_name", &I::native_name),
               req("format_locale", &I::format_locale), req("status", &I::status), opt("fallback", &I::fallback),
               req("sort_order", &I::sort_order));
}

namespace {

std::expected<std::vector<LocaleInfo>, json::Error> read_entries(std::string_view body) {
  auto value = TRY(json::parse(body));
  return json::read_value<std::vector<LocaleInfo>>(value);
}

// True for an empty text, so callers must check the length too. The cast matters because the
// character tests are undefined for negative char values.
bool all_of(std::string_view text, int (*test)(int)) {
  return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// The constructor, chain, admits and listed spell "pl" themselves, so changing this alone does not
// move the base language.
std::string default_locale() { return "pl"; }

std::string_view to_string(LocaleStatus status) {
  switch (status) {
    case LocaleStatus::Disabled: return "disabled";
    case LocaleStatus::Hidden: return "hidden";
    case LocaleStatus::Public: return "public";
  }
  return "public";
}

std::expected<std::vector<LocaleInfo>, Error> read_registry(std::string_view body) {
  auto entries = read_entries(body);
  if (!entries) return std::unexpected(Error{Error::Kind::Registry, std::move(entries).error().message});
  return std::move(*entries);
}

std::string write_registry(const std::vector<LocaleInfo>& entries) { return json::to_json(entries); }

Locales::Locales(std::vector<LocaleInfo> entries) : entries_(std::move(entries)) {
  bool has_base = std::any_of(entries_.begin(), entries_.end(), [](const LocaleInfo& e) { return e.code == "pl"; });
  if (!has_base) {
    entries_.push_back(LocaleInfo{"pl", "Polski", "pl", LocaleStatus::Public, std::nullopt, 0});
  }
  // Equal sort orders are settled by code, so the listing does not depend on the order in the
  // registry.
  std::stable_sort(entries_.begin(), entries_.end(), [](const LocaleInfo& a, const LocaleInfo& b) {
    if (a.sort_order != b.sort_order) return a.sort_order < b.sort_order;
    return a.code < b.code;
  });
}

const LocaleInfo* Locales::get(std::string_view code) const {
  for (const LocaleInfo& entry : entries_) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// Follows fallbacks from the given code. If a falls back to b and b to a, the result is a, b, pl,
// as a repeated code ends the walk. An unregistered fallback is still added but leads no further,
// and an unknown starting code gives just "pl".
std::vector<std::string> Locales::chain(std::string_view code) const {
  std::vector<std::string> chain;
  if (get(code) != nullptr) {
    chain.emplace_back(code);
    while (true) {
      const LocaleInfo* entry = get(chain.back());
      if (entry == nullptr || !entry->fallback) break;
      if (std::find(chain.begin(), chain.end(), *entry->fallback) != chain.end()) break;
      chain.push_back(*entry->fallback);
    }
  }
  if (std::find(chain.begin(), chain.end(), "pl") == chain.end()) chain.push_back("pl");
  return chain;
}

bool Locales::admits(std::string_view code, bool allow_hidden) const {
  if (code == "pl") return true;
  const LocaleInfo* entry = get(code);
  if (entry == nullptr) return false;
  return allow_hidden ? entry->status != LocaleStatus::Disabled : entry->status == LocaleStatus::Public;
}

// Applies the same rule as admits. The pointers refer to entries_ and are valid only while this
// object keeps it unchanged.
std::vector<const LocaleInfo*> Locales::listed(bool allow_hidden) const {
  std::vector<const LocaleInfo*> out;
  for (const LocaleInfo& entry : entries_) {
    bool shown = allow_hidden ? entry.status != LocaleStatus::Disabled : entry.status == LocaleStatus::Public;
    if (entry.code == "pl" || shown) out.push_back(&entry);
  }
  return out;
}

// Accepts language, script, region and variants in that order, with "-" or "_" between them, and
// fixes their case: "SR_latn_rs" becomes "sr-Latn-RS".
std::optional<std::string> parse_language_id(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Running one step past the end closes the last part, so even an empty text yields one part and
  // parts[0] exists.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '-' || text[i] == '_') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  std::size_t i = 0;
  std::string_view language = parts[i];
  bool language_ok = all_of(language, std::isalpha) &&
                     ((language.size() >= 2 && language.size() <= 3) || (language.size() >= 5 && language.size() <= 8));
  if (!language_ok) return std::nullopt;
  std::string out = common::ascii_lower(language);
  ++i;
  if (i < parts.size() && parts[i].size() == 4 && all_of(parts[i], std::isalpha)) {
    std::string script = common::ascii_lower(parts[i]);
    script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
    out += "-" + script;
    ++i;
  }
  if (i < parts.size() && ((parts[i].size() == 2 && all_of(parts[i], std::isalpha)) ||
                           (parts[i].size() == 3 && all_of(parts[i], std::isdigit)))) {
    std::string region(parts[i]);
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += "-" + region;
    ++i;
  }
  // Whatever is left must be a variant. A trailing separator leaves an empty part and "en-u-ca" a
  // one-letter part, and both reject the whole identifier.
  for (; i < parts.size(); ++i) {
    std::string_view variant = parts[i];
    bool ok = all_of(variant, std::isalnum) &&
              ((variant.size() >= 5 && variant.size() <= 8) ||
               (variant.size() == 4 && std::isdigit(static_cast<unsigned char>(variant[0])) != 0));
    if (!ok) return std::nullopt;
    out += "-" + common::ascii_lower(variant);
  }
  return out;
}

}  // namespace tovrin::i18n
