#include "i18n/catalog.hpp"

#include <set>

#include "common/private_file.hpp"
#include "common/try.hpp"

namespace tovrin::i18n {

std::expected<Catalog, Error> Catalog::create(const std::vector<LanguageSource>& sources) {
  Catalog catalog;
  for (const LanguageSource& language : sources) {
    std::set<std::string, std::less<>> ids;
    std::vector<SharedResource> resources;
    for (const SourceFile& file : language.files) {
      std::string where = language.code + "/" + file.name + ".ftl";
      fluent::ParseResult parsed = fluent::parse(file.text);
      if (!parsed.errors.empty()) {
        std::string list = "[";
        for (std::size_t i = 0; i < parsed.errors.size(); ++i) {
          if (i > 0) list += ", ";
          list += fluent::debug(parsed.errors[i]);
        }
        list += "]";
        return std::unexpected(Error{Error::Kind::FluentSyntax, where + ": Fluent syntax errors: " + list});
      }
      auto resource = std::make_shared<const fluent::Resource>(std::move(parsed.resource));
      for (std::string& id : catalog::entry_ids(*resource)) {
        if (!ids.insert(id).second)
          return std::unexpected(Error{Error::Kind::DefinedTwice, where + ": `" + id + "` is defined twice"});
      }
      resources.push_back(std::move(resource));
    }
    catalog.languages_.insert_or_assign(language.code, std::move(resources));
  }
  return catalog;
}

const std::vector<SharedResource>* Catalog::resources(std::string_view code) const {
  auto found = languages_.find(code);
  return found == languages_.end() ? nullptr : &found->second;
}

std::vector<std::string> Catalog::codes() const {
  std::vector<std::string> out;
  for (const auto& [code, unused] : languages_) out.push_back(code);
  return out;
}

namespace catalog {

std::vector<std::string> entry_ids(const fluent::Resource& resource) {
  std::vector<std::string> out;
  for (const fluent::Entry& entry : resource.entries) {
    out.push_back(entry.kind == fluent::Entry::Kind::Term ? "-" + entry.id : entry.id);
  }
  return out;
}

std::expected<std::vector<LanguageSource>, Error> read_folder(const std::filesystem::path& root,
                                                              const std::vector<std::string>& languages,
                                                              const std::vector<std::string>& files) {
  std::vector<LanguageSource> out;
  for (const std::string& code : languages) {
    LanguageSource language{code, {}};
    for (const std::string& name : files) {
      std::filesystem::path path = root / code / (name + ".ftl");
      auto text = common::read_file(path);
      if (!text)
        return std::unexpected(
            Error{Error::Kind::Unreadable, code + "/" + name + ".ftl: cannot be read from " + path.string()});
      language.files.push_back(SourceFile{name, std::move(*text)});
    }
    out.push_back(std::move(language));
  }
  return out;
}

std::expected<Catalog, Error> load_folder(const std::filesystem::path& root) {
  auto sources = TRY(read_folder(root));
  return Catalog::create(sources);
}

}  // namespace catalog
}  // namespace tovrin::i18n
