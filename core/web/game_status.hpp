// The game server's status as every page's pill and the game card show it:
// localized texts, constant words and numbers that the templates print
// without deciding anything. One record per page or status fragment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/server_records.hpp"
#include "core/ports/setup_file.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core {
struct AppState;
}

namespace tovrin::core::web {

// The line about the latest play request.
struct PlayLine {
  std::string text;                      // the sentence
  std::string pill;                      // the pill's words while there is a play line
  std::optional<std::string_view> href;  // where the line leads, at the connect step
  bool failed = false;
};

// One button of the game card: a form posting to `href`.
struct StatusAction {
  std::string label;
  std::string_view href;
  bool primary = false;  // only the launch action
};

struct GameStatus {
  std::string label;  // the state's headline
  std::string title;  // a failure's sentence, else the headline
  std::string pill;   // the pill's few words
  std::vector<std::string> lines;  // the server log's last lines of a failure
  std::string setup_note;
  std::string setup_link;
  std::vector<StatusAction> actions;
  std::optional<std::string> detail;
  std::optional<std::string> address;  // "127.0.0.1:<port>" of a ready local server
  std::optional<PlayLine> play;
  std::string_view state = "not_chosen";  // written in data-state
  std::string_view tone = "idle";         // "idle", "busy", "ok" or "bad"
  std::uint32_t poll_ms = 30000;
  bool unfinished = false;  // set-up not complete: the card leads to "/setup"

  // The port's play state and state, the set-up's completeness; the launch
  // action first when play may go ahead. Quick: reads only.
  static GameStatus make(const AppState& app, const i18n::Localizer& l10n, const setup::SetupFile& setup);
  // One server state, without a play line or the launch action.
  static GameStatus of(const server::ServerState& state, const i18n::Localizer& l10n, const setup::SetupFile& setup);
  // The failure's tone ("busy" while Steam updates CS2, else "bad") and title.
  static void fail(GameStatus& status, server::ServerError error, const i18n::Localizer& l10n);
  // The message key of why a play press is refused in this state; none
  // when play may go ahead.
  static std::optional<std::string> press(const server::ServerState& state);

  // The pill's dot: by the play line when there is one, else by the tone.
  std::string_view pill_dot() const;
  // The card's dot: by the tone alone.
  std::string_view tone_dot() const;
  // The launch question's dot: by the tone alone, never pulsing.
  std::string_view state_dot() const;
};

}  // namespace tovrin::core::web
