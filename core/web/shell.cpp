/*
 * Fills the shared page shell from the language, flash and player data, and builds the labels that
 * go with it. Shell::bare passes empty values through Shell::make, so both kinds of shell are
 * built in one place. The ticket fields keep their defaults until show_tickets is called.
 */
#include "core/web/shell.hpp"

#include <limits>
#include <variant>

#include "core/config/launcher_config.hpp"
#include "core/http/message.hpp"
#include "core/state/flash.hpp"
#include "core/support/badge.hpp"
#include "i18n/texts.hpp"

namespace tovrin::core::web {

std::optional<std::string_view> web_address(const std::optional<std::string>& url) {
  if (!url) return std::nullopt;
  const std::string_view text = *url;
  // The text before the first ":" is taken as the scheme, so "/a.png" and "//host/a.png" give
  // none, and so does "example.com:80".
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto scheme = text.substr(0, colon);
  if (!http::iequals(scheme, "http") && !http::iequals(scheme, "https")) return std::nullopt;
  return text;
}

Shell Shell::make(Lang lang, const Flash* flash, std::optional<std::string> player, std::string path,
                  std::string version, std::optional<std::string> update) {
  Shell shell;
  const i18n::Locales& locales = lang.texts->locales();
  for (const i18n::LocaleInfo* entry : locales.listed(false))
    shell.languages.push_back({entry->code, entry->native_name, entry->code == lang.code});
  const i18n::LocaleInfo* current = locales.get(lang.code);
  // A language without a locale entry is shown by its code.
  shell.language_name = current ? current->native_name : lang.code;
  if (flash) shell.flash.emplace(lang.l10n().t(flash->key), flash->tone());
  shell.launch_label = lang.l10n().t("game-launch");
  // The move must follow the lookups and labels above, which still read lang.
  shell.lang = std::move(lang);
  shell.path = std::move(path);
  shell.player = std::move(player);
  shell.version = std::move(version);
  shell.update = std::move(update);
  return shell;
}

Shell Shell::bare(Lang lang) {
  return make(std::move(lang), nullptr, std::nullopt, "/", LauncherConfig::from_build().version, std::nullopt);
}

void Shell::show_tickets(const support::BadgeValue& badge) {
  tickets = badge.count;
  tickets_known = badge.shown;
  tickets_offered = !badge.off;
}

std::uint32_t Shell::notice_count() const {
  return static_cast<std::uint32_t>(std::min<std::size_t>(notices.size(), std::numeric_limits<std::uint32_t>::max()));
}

std::string Shell::notice_label() const { return l10n().tn("notice-bell", {{"count", notice_count()}}); }

std::string Shell::update_label() const {
  return l10n().ts("launcher-update-available", {{"version", update.value_or("")}});
}

}  // namespace tovrin::core::web
