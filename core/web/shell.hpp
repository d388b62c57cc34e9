// The data of the common page shell: title bar, navigation, header with its
// menus, update banner, flash box, connect box, server pill and launch
// question. Every page model of the main window holds one; templates only
// read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ports/server_records.hpp"
#include "core/web/game_status.hpp"
#include "core/web/lang.hpp"
#include "core/web/notices.hpp"

namespace tovrin::core::ports {
struct PlayTarget;
}
namespace tovrin::core::support {
struct BadgeValue;
}

namespace tovrin::core::web {

struct Flash;

// An address from the service that may stand in an href or src: only one
// whose scheme is "http" or "https".
std::optional<std::string_view> web_address(const std::optional<std::string>& url);

struct LanguageChoice {
  std::string code;
  std::string name;  // in that language
  bool current = false;
};

struct LaunchAsk {
  std::vector<std::pair<std::string_view, std::string>> fields;  // hidden fields of the form
  std::string text;
  std::optional<std::string> command;

  // The question for a pending play target; `command` when the player joins
  // by a console command.
  static LaunchAsk make(const ports::PlayTarget& target, bool command, const i18n::Localizer& l10n);
};

struct Shell {
  Lang lang;
  std::string path;  // sent back in every shell form's hidden "next"
  std::vector<LanguageChoice> languages;
  std::string language_name;
  std::string version;
  std::string search;
  std::vector<NoticeView> notices;
  std::string launch_label;
  std::optional<std::pair<std::string, std::string_view>> flash;  // text, tone
  std::optional<std::string> player;
  std::optional<std::string> update;
  std::optional<GameStatus> status;
  std::optional<server::ConnectCommand> connect;
  std::optional<LaunchAsk> launch_ask;
  std::uint32_t tickets = 0;
  bool tickets_known = false;    // the unread count is the service's
  bool tickets_offered = false;  // the ticket pages are offered: unless the service keeps them from the player
  bool play_available = false;
  bool notices_failed = false;
  bool showcase = false;

  static Shell make(Lang lang, const Flash* flash, std::optional<std::string> player, std::string path,
                    std::string version, std::optional<std::string> update);
  // The error page's shell: no flash, no player, the path "/", no update.
  static Shell bare(Lang lang);

  // The unread-ticket badge as the account menu shows it.
  void show_tickets(const support::BadgeValue& badge);

  // "notice-bell" with the number of notices.
  std::string notice_label() const;
  // The number of notices, capped at the largest 32-bit count.
  std::uint32_t notice_count() const;
  // "launcher-update-available" with the update's version.
  std::string update_label() const;
  const i18n::Localizer& l10n() const { return lang.l10n(); }
};

}  // namespace tovrin::core::web
