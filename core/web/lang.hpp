// The language a request's page is rendered in, built from the one
// application-wide interface language (never from the request), and
// `served`, which decides whether a language the service reports for the
// player may become the interface language.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovrin::i18n {
class Localizer;
class Locales;
class TextSet;
}  // namespace tovrin::i18n

namespace tovrin::core {
struct AppState;
}

namespace tovrin::core::web {

struct Lang {
  std::string code;    // the code of `localizer`, so the language messages really come from
  std::string prefix;  // put before local paths by href; empty
  std::shared_ptr<const i18n::Localizer> localizer;
  std::shared_ptr<const i18n::TextSet> texts;  // the snapshot `localizer` came from
  bool preview = false;  // the language is hidden in the registry

  // The localizer of `wanted` in the snapshot, or the base language's.
  static Lang make(std::shared_ptr<const i18n::TextSet> texts, std::string_view wanted);
  // The current interface language over the current snapshot.
  static Lang of(const AppState& state);

  // `prefix` followed by the path.
  std::string href(std::string_view path) const;

  const i18n::Localizer& l10n() const { return *localizer; }
};

// `wanted` when the registry admits it, hidden languages allowed; else "pl".
std::string served(const i18n::Locales& locales, std::string_view wanted);

}  // namespace tovrin::core::web
