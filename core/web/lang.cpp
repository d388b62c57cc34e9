/*
 * Builds the language record for a page: Lang::of reads the interface language and the current
 * texts from the state and passes both to Lang::make.
 */
#include "core/web/lang.hpp"

#include "core/state/app_state.hpp"
#include "i18n/texts.hpp"

namespace tovrin::core::web {

Lang Lang::make(std::shared_ptr<const i18n::TextSet> texts, std::string_view wanted) {
  Lang lang;
  lang.localizer = texts->localizer(wanted);
  // Taken from the localizer, not from `wanted`, so after a fallback `code` and `preview` describe
  // the language really shown.
  lang.code = lang.localizer->code();
  const i18n::LocaleInfo* entry = texts->locales().get(lang.code);
  lang.preview = entry != nullptr && entry->status == i18n::LocaleStatus::Hidden;
  // Moved last, because the lines above still read through `texts`.
  lang.texts = std::move(texts);
  return lang;
}

Lang Lang::of(const AppState& state) {
  std::string code = state.locale();
  return make(state.texts->current(), code);
}

std::string Lang::href(std::string_view path) const { return prefix + std::string(path); }

std::string served(const i18n::Locales& locales, std::string_view wanted) {
  if (locales.admits(wanted, true)) return std::string(wanted);
  return "pl";
}

}  // namespace tovrin::core::web
