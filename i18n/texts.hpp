// The live texts: one immutable generation of localizers built from the
// language registry, swapped whole when the service's registry changes.
// Every page reads `Texts::current`; the refresh task alone writes.
#pragma once

#include "i18n/catalog.hpp"
#include "i18n/locale.hpp"
#include "i18n/localizer.hpp"

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <stop_token>

namespace tovrin::i18n {

class TextSet {
 public:
  static std::shared_ptr<const TextSet> build(const Catalog& catalog, Locales locales);

  // The localizer of exactly `code`, else the base language's.
  std::shared_ptr<const Localizer> localizer(std::string_view code) const;
  const Locales& locales() const { return locales_; }

  TextSet(Locales locales, std::map<std::string, std::shared_ptr<const Localizer>, std::less<>> localizers);

 private:
  Locales locales_;
  std::map<std::string, std::shared_ptr<const Localizer>, std::less<>> localizers_;
};

// Asks the service for the registry: GET "v1/i18n/locales" without session or
// language. Gives the body of a 2xx answer, or a Fetch error with the client
// error's text; ends at once when its stop is requested.
using RegistryFetch = std::function<std::expected<std::string, Error>(std::stop_token)>;

class Texts {
 public:
  explicit Texts(std::shared_ptr<const Catalog> catalog);

  std::shared_ptr<const TextSet> current() const;
  // Rebuilds only when the registry differs from the current one.
  void set_locales(Locales locales);
  // One attempt of the refresh task; failures keep the current generation.
  // One that its stop cut short is not logged: the program is ending.
  void refresh_once(const RegistryFetch& fetch, std::stop_token stop = {});

 private:
  std::shared_ptr<const Catalog> catalog_;
  mutable std::shared_mutex mutex_;
  std::shared_ptr<const TextSet> current_;
};

}  // namespace tovrin::i18n
