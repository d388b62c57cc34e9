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
#include "core/web/lang.hpp"
#include "core/web/notices.hpp"

namespace tovrin::core::ports {
struct PlayTarget;
}

namespace tovrin::core::web {

struct Flash;

// The play line of the server pill.
struct PlayLine {
  std::string text;
  std::string label;
  std::optional<std::string> link;
  bool failed = false;
};

// The game-server status of a page: the model of the server pill.
struct GameStatus {
  std::string state;  // slug, written in data-state
  std::string tone;   // "idle", "busy", "ok" or "bad"
  std::string title;
  std::string label;
  std::uint32_t poll_ms = 30000;
  std::optional<PlayLine> play;

  // The pill's dot: by the play line when there is one, else by the tone.
  std::string_view pill_dot() const;
  // The launch question's dot: by the tone alone, never pulsing.
  std::string_view state_dot() const;

  // The message key of why a play press is refused in this server state;
  // none when play may go ahead.
  static std::optional<std::string> press(const server::ServerState& state);
};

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
  bool tickets_known = false;
  bool play_available = false;
  bool notices_failed = false;
  bool showcase = false;

  static Shell make(Lang lang, const Flash* flash, std::optional<std::string> player, std::string path,
                    std::string version, std::optional<std::string> update);
  // The error page's shell: no flash, no player, the path "/", no update.
  static Shell bare(Lang lang);

  // "notice-bell" with the number of notices.
  std::string notice_label() const;
  // The number of notices, capped at the largest 32-bit count.
  std::uint32_t notice_count() const;
  // "launcher-update-available" with the update's version.
  std::string update_label() const;
  const i18n::Localizer& l10n() const { return lang.l10n(); }
};

}  // namespace tovrin::core::web
