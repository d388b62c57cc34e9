// The shipped English texts, for tests that check the words a page shows.
#pragma once

#include <filesystem>
#include <memory>

#include "i18n/catalog.hpp"
#include "i18n/locale.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::testing {

inline const i18n::Localizer& english() {
  static const std::shared_ptr<const i18n::Localizer> l10n = [] {
    static const i18n::Catalog catalog =
        *i18n::catalog::load_folder(std::filesystem::path(TOVRIN_SOURCE_DIR) / "locales");
    i18n::Locales locales({{"en", "en", "en", i18n::LocaleStatus::Public, std::nullopt, 0}});
    return i18n::Localizer::with_overrides(catalog, locales, "en");
  }();
  return *l10n;
}

}  // namespace tovrin::core::testing
