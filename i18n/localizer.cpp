/*
 * Looks up a message key in an ordered list of Fluent bundles and writes it in one language, with
 * number, price and date formats to match. with_overrides lays the bundles out in lookup order,
 * and find stops at the first message that has a value. t, tn, ts and error end in format, which
 * logs trouble and still returns a text. The found_ map grows during const calls from several
 * threads, so find and format touch it only under found_lock_.
 */
#include "i18n/localizer.hpp"

#include "common/log.hpp"
#include "i18n/currency.hpp"

#include <algorithm>
#include <stdexcept>

namespace tovrin::i18n {
namespace {

constexpr std::string_view kTarget = "tovrin_i18n::localizer";

std::string debug_list(const std::vector<std::string>& errors) {
  std::string out = "[";
  for (std::size_t i = 0; i < errors.size(); ++i) {
    if (i > 0) out += ", ";
    out += errors[i];
  }
  return out + "]";
}

}  // namespace

namespace localizer {

// A Fluent identifier cannot hold a dot, hence the swap: "order.not_found" gives
// "error-order-not_found", with the underscore left alone.
std::string error_key(std::string_view problem_code) {
  std::string key = "error-";
  for (char c : problem_code) key += c == '.' ? '-' : c;
  return key;
}

// An entry whose format_locale does not parse falls through to its code, and a code that does not
// parse falls through to "pl", so callers get a parsed identifier in canonical case.
std::string language_id(const Locales& locales, std::string_view code) {
  const LocaleInfo* entry = locales.get(code);
  std::string_view text = entry != nullptr ? std::string_view(entry->format_locale) : code;
  if (auto id = parse_language_id(text)) return *id;
  if (auto id = parse_language_id(code)) return *id;
  auto base = parse_language_id("pl");
  if (!base) throw std::logic_error("the base language parses");
  return *base;
}

std::unique_ptr<fluent::Bundle> bundle(const Locales& locales, std::string_view code,
                                       const std::vector<SharedResource>& resources) {
  std::string id = language_id(locales, code);
  auto made = std::make_unique<fluent::Bundle>(id);
  // With isolation on, a string argument is written between U+2068 and U+2069, and those marks
  // would end up around the amount and symbol of a price.
  made->set_use_isolating(false);
  // The callback outlives this function, so it holds the decimal format through a shared pointer;
  // copies of the callback then share one format instead of building their own.
  auto cache = std::make_shared<format::FluentDecimal>(id);
  made->set_number_formatter([cache](const fluent::Number& number) { return format::fluent_number(number, *cache); });
  for (const SharedResource& resource : resources) made->add_resource_overriding(resource);
  return made;
}

}  // namespace localizer

Localizer::Localizer(std::string code, std::vector<std::unique_ptr<fluent::Bundle>> bundles, Formats formats)
    : code_(std::move(code)), bundles_(std::move(bundles)), formats_(std::move(formats)) {}

// Relies on the chain having at least one code: its front names the localizer and picks the
// formats, even where it differs from the code asked for.
std::shared_ptr<const Localizer> Localizer::with_overrides(const Catalog& catalog, const Locales& locales,
                                                           std::string_view code,
                                                           std::vector<SharedResource> overrides) {
  std::vector<std::string> chain = locales.chain(code);
  std::string own = chain.front();
  std::vector<std::unique_ptr<fluent::Bundle>> bundles;
  // Goes in first, so an override wins over the catalog's message of the same key in the language
  // and in its fallbacks.
  if (!overrides.empty()) bundles.push_back(localizer::bundle(locales, own, overrides));
  for (const std::string& link : chain) {
    const auto* resources = catalog.resources(link);
    // A link with no resources adds no bundle; the lookup simply passes on to the next language.
    if (resources != nullptr && !resources->empty()) bundles.push_back(localizer::bundle(locales, link, *resources));
  }
  const LocaleInfo* entry = locales.get(own);
  std::string format_locale = entry != nullptr ? entry->format_locale : own;
  // Only reports the bad registry value; language_id has its own fallback, so construction goes
  // on.
  if (!parse_language_id(format_locale)) {
    common::log::warn(kTarget, "unparsable format_locale", {{"code", own}, {"format_locale", format_locale}});
  }
  // Has to come before the return statement, which moves the code away.
  Formats formats(localizer::language_id(locales, own));
  return std::make_shared<const Localizer>(std::move(own), std::move(bundles), std::move(formats));
}

// Sets the bundle pointer only on a hit. The returned entry belongs to that bundle, which must
// also format it, since plural rules and number format come from there. The shared lock ends with
// its block, because a shared_mutex cannot be upgraded and the exclusive lock is taken further
// down.
const fluent::Entry* Localizer::find(std::string_view key, const fluent::Bundle** bundle) const {
  {
    std::shared_lock lock(found_lock_);
    if (auto it = found_.find(key); it != found_.end()) {
      *bundle = it->second.bundle;
      return it->second.entry;
    }
  }
  for (const auto& candidate : bundles_) {
    const fluent::Entry* entry = candidate->message(key);
    // A message with attributes only has no value to write, so the search goes on to the next
    // bundle.
    if (entry != nullptr && entry->value) {
      *bundle = candidate.get();
      std::unique_lock lock(found_lock_);
      // Two threads may both have searched for the same key; the later one leaves the stored
      // record alone, along with any text already kept in it.
      found_.try_emplace(std::string(key), Found{entry, candidate.get(), std::nullopt});
      return entry;
    }
  }
  // A missing message is not kept: it is warned about at every use.
  return nullptr;
}

// Null arguments mean the text may come from and go into found_; an argument set, even an empty
// one, is formatted anew at each call. A missing message yields the key itself, so the page shows
// something that can be searched for.
std::string Localizer::format(std::string_view key, const fluent::Args* args) const {
  if (args == nullptr) {
    std::shared_lock lock(found_lock_);
    if (auto it = found_.find(key); it != found_.end() && it->second.text) return *it->second.text;
  }
  const fluent::Bundle* bundle = nullptr;
  const fluent::Entry* entry = find(key, &bundle);
  if (entry == nullptr) {
    common::log::warn(kTarget, "missing Fluent message", {{"key", std::string(key)}, {"locale", code_}});
    return std::string(key);
  }
  std::vector<std::string> errors;
  std::string text = bundle->format_pattern(*entry->value, args, errors);
  // A text with errors is returned but not kept, so the warning repeats at each use.
  if (!errors.empty()) {
    common::log::warn(kTarget, "Fluent message failed to format",
                      {{"key", std::string(key)}, {"locale", code_}, {"errors", debug_list(errors)}});
  } else if (args == nullptr) {
    // Without arguments a message always writes the same text.
    std::unique_lock lock(found_lock_);
    // The record is there because find has just stored it; the lock was free in between, so it is
    // looked up again.
    if (auto it = found_.find(key); it != found_.end()) it->second.text = text;
  }
  return text;
}

std::string Localizer::t(std::string_view key) const { return format(key, nullptr); }

std::string Localizer::tn(std::string_view key,
                          std::initializer_list<std::pair<std::string_view, std::uint64_t>> args) const {
  fluent::Args set;
  // Zero fraction digits matter for the plural choice: in English 1 is "one", while 1.00 is
  // "other".
  for (const auto& [name, value] : args) set.set(std::string(name), fluent::Number{static_cast<double>(value), 0});
  return format(key, &set);
}

// Formats one entry once per category of the bundle that holds it, so a message taken from a
// fallback language gets that language's categories. A missing message gives a single "other" form
// with the key as text.
std::vector<PluralForm> Localizer::plural_forms(
    std::string_view key, std::string_view count, std::string_view hole,
    std::initializer_list<std::pair<std::string_view, std::uint64_t>> args) const {
  const fluent::Bundle* bundle = nullptr;
  const fluent::Entry* entry = find(key, &bundle);
  if (entry == nullptr) return {{"other", format(key, nullptr)}};
  std::vector<PluralForm> forms;
  for (auto& [category, sample] : bundle->plural_samples()) {
    fluent::Args set;
    for (const auto& [name, value] : args) set.set(std::string(name), fluent::Number{static_cast<double>(value), 0});
    // The sample number still selects the variant, while the hole is what gets printed in its
    // place.
    sample.shown = std::string(hole);
    set.set(std::string(count), std::move(sample));
    std::vector<std::string> errors;
    std::string text = bundle->format_pattern(*entry->value, &set, errors);
    if (!errors.empty()) {
      common::log::warn(kTarget, "Fluent message failed to format",
                        {{"key", std::string(key)}, {"locale", code_}, {"errors", debug_list(errors)}});
    }
    forms.push_back({std::move(category), std::move(text)});
  }
  // A category written as "other" needs no form of its own.
  const auto other =
      std::find_if(forms.begin(), forms.end(), [](const PluralForm& f) { return f.category == "other"; });
  if (other == forms.end()) return forms;
  // A copy, because erasing shifts the elements that the iterator points into. With one "item",
  // few "items" and other "items", the few form is dropped and one and other stay.
  const std::string written = other->text;
  std::erase_if(forms, [&](const PluralForm& f) { return f.category != "other" && f.text == written; });
  return forms;
}

std::string Localizer::ts(std::string_view key,
                          std::initializer_list<std::pair<std::string_view, std::string_view>> args) const {
  fluent::Args set;
  for (const auto& [name, value] : args) set.set(std::string(name), std::string(value));
  return format(key, &set);
}

// Logs nothing on a miss, and a hit is already stored for the t call that usually follows.
bool Localizer::has(std::string_view key) const {
  const fluent::Bundle* bundle = nullptr;
  return find(key, &bundle) != nullptr;
}

// Asking has first keeps an unlisted problem code from being logged as a missing message; it gets
// the general text instead.
std::string Localizer::error(std::string_view problem_code) const {
  std::string key = localizer::error_key(problem_code);
  if (has(key)) return t(key);
  return t("error-unknown");
}

// The amount goes in as finished text, so the bundle's number formatter does not touch it again,
// and the "price" message decides where the symbol stands.
std::string Localizer::price(std::uint32_t minor_units, std::string_view currency_code) const {
  std::string amount = formats_.amount(minor_units, 2);
  std::string symbol = currency::symbol(currency_code);
  return ts("price", {{"amount", amount}, {"symbol", symbol}});
}

std::string Localizer::amount_in(std::uint32_t minor_units, std::uint32_t digits) const {
  return formats_.amount(minor_units, digits);
}

std::string Localizer::number(std::int64_t value) const { return formats_.number(value); }

std::string Localizer::date(zone::UtcTime utc) const { return formats_.date(utc); }

}  // namespace tovrin::i18n
