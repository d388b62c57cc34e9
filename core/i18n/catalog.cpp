/*
 * Collects the embedded text of each language and file pair, hands the whole set to the Fluent
 * catalogue parser, and keeps the result in one shared, read-only object.
 */
#include "core/i18n/catalog.hpp"

#include <cstdio>
#include <cstdlib>

#include "embedded/locales.hpp"

namespace tovrin::core {
namespace {

std::shared_ptr<const i18n::Catalog> build() {
  std::vector<i18n::LanguageSource> sources;
  for (std::string_view code : i18n::kLanguages) {
    i18n::LanguageSource language{std::string(code), {}};
    for (std::string_view name : i18n::kFiles) {
      const std::string path = std::string(code) + "/" + std::string(name) + ".ftl";
      // A path with no embedded entry is passed on as empty text under its name.
      auto file = embedded::locales.get(path);
      language.files.push_back({std::string(name), file ? std::string(file->data) : std::string()});
    }
    sources.push_back(std::move(language));
  }
  auto catalog = i18n::Catalog::create(sources);
  if (!catalog) {
    std::fprintf(stderr, "locales/*/*.ftl must be valid Fluent: %s\n", catalog.error().message.c_str());
    std::abort();
  }
  return std::make_shared<const i18n::Catalog>(std::move(*catalog));
}

}  // namespace

// The static is initialised once even when threads race to the first call.
const std::shared_ptr<const i18n::Catalog>& catalog() {
  static const std::shared_ptr<const i18n::Catalog> built = build();
  return built;
}

}  // namespace tovrin::core
