/*
 * Turns a registry answer into a new generation of localizers and publishes it. refresh_once
 * fetches and parses, set_locales compares and builds, and the mutex guards only the current
 * pointer. Readers share ownership of the generation they took, so a swap never changes or frees
 * texts in use.
 */
#include "i18n/texts.hpp"

#include "common/log.hpp"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace tovrin::i18n {

TextSet::TextSet(Locales locales, std::map<std::string, std::shared_ptr<const Localizer>, std::less<>> localizers)
    : locales_(std::move(locales)), localizers_(std::move(localizers)) {}

std::shared_ptr<const TextSet> TextSet::build(const Catalog& catalog, Locales locales) {
  std::map<std::string, std::shared_ptr<const Localizer>, std::less<>> localizers;
  for (const LocaleInfo* entry : locales.listed(true)) {
    localizers.insert_or_assign(entry->code, Localizer::with_overrides(catalog, locales, entry->code));
  }
  // The move must wait until the loop is over, because its entry pointers refer to objects inside
  // locales.
  return std::make_shared<const TextSet>(std::move(locales), std::move(localizers));
}

std::shared_ptr<const Localizer> TextSet::localizer(std::string_view code) const {
  auto found = localizers_.find(code);
  if (found != localizers_.end()) return found->second;
  found = localizers_.find(std::string_view("pl"));
  if (found == localizers_.end()) throw std::logic_error("the base language is always served");
  return found->second;
}

// catalog_ must not be null and must stay declared before current_, which is built from it.
Texts::Texts(std::shared_ptr<const Catalog> catalog)
    : catalog_(std::move(catalog)), current_(TextSet::build(*catalog_, Locales({}))) {}

std::shared_ptr<const TextSet> Texts::current() const {
  std::shared_lock lock(mutex_);
  return current_;
}

void Texts::set_locales(Locales locales) {
  // The comparison and the slow build run without the lock, so readers wait only for the pointer
  // swap. This relies on a single writer: with two, the last to store would win.
  auto now = current();
  if (now->locales().entries() == locales.entries()) return;
  auto next = TextSet::build(*catalog_, std::move(locales));
  std::unique_lock lock(mutex_);
  current_ = std::move(next);
}

void Texts::refresh_once(const RegistryFetch& fetch, std::stop_token stop) {
  std::expected<std::vector<LocaleInfo>, Error> entries = std::unexpected(Error{});
  try {
    auto body = fetch(stop);
    entries = body ? read_registry(*body) : std::unexpected(std::move(body).error());
  } catch (const std::exception& ex) {
    // An exception becomes an ordinary fetch error, so a throwing fetch also keeps the current
    // texts.
    entries = std::unexpected(Error{Error::Kind::Fetch, ex.what()});
  }
  // Only failures are dropped on a stop; an answer that was read in full is still applied.
  if (!entries && stop.stop_requested()) return;
  if (!entries) {
    common::log::warn("tovrin_i18n::texts", "reading the language registry failed",
                      {{"error", entries.error().message}});
    return;
  }
  set_locales(Locales(std::move(*entries)));
}

}  // namespace tovrin::i18n
