// The parsed Fluent catalogues of every language, shared by all localizers.
// Built once from the embedded sources (or, in development and tests, from a
// locales/<code>/<file>.ftl folder); every file must parse and no identifier
// may be defined twice within one language.
#pragma once

#include "i18n/error.hpp"
#include "i18n/fluent.hpp"

#include <array>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::i18n {

inline constexpr std::array<std::string_view, 11> kLanguages{"pl", "en", "de", "fr", "es", "ru",
                                                              "uk", "it", "cs", "sv", "sk"};
inline constexpr std::array<std::string_view, 11> kFiles{"common",   "auth",    "content", "dashboard",
                                                          "errors",   "launcher", "matches", "overlay",
                                                          "replay",   "tickets", "training"};

struct SourceFile {
  std::string name;  // base name without ".ftl"
  std::string text;
};

struct LanguageSource {
  std::string code;
  std::vector<SourceFile> files;
};

using SharedResource = std::shared_ptr<const fluent::Resource>;

class Catalog {
 public:
  // Errors: FluentSyntax "{code}/{name}.ftl: Fluent syntax errors: [...]" for
  // the first file that does not parse, DefinedTwice "{code}/{name}.ftl: `{id}`
  // is defined twice".
  static std::expected<Catalog, Error> create(const std::vector<LanguageSource>& sources);

  // The resources of one language in file order, or none.
  const std::vector<SharedResource>* resources(std::string_view code) const;

  std::vector<std::string> codes() const;

 private:
  std::map<std::string, std::vector<SharedResource>, std::less<>> languages_;
};

namespace catalog {

// The identifiers a resource defines: messages as they are, terms with "-".
std::vector<std::string> entry_ids(const fluent::Resource& resource);

// Reads root/<code>/<file>.ftl for the given languages and files, in order;
// a file that cannot be read is Unreadable.
std::expected<std::vector<LanguageSource>, Error> read_folder(
    const std::filesystem::path& root,
    const std::vector<std::string>& languages = {kLanguages.begin(), kLanguages.end()},
    const std::vector<std::string>& files = {kFiles.begin(), kFiles.end()});

// read_folder and Catalog::create in one step.
std::expected<Catalog, Error> load_folder(const std::filesystem::path& root);

}  // namespace catalog
}  // namespace tovrin::i18n
