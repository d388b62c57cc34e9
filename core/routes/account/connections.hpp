// The account connections: GET "/dashboard/connections" with its three
// cards (Steam, FACEIT, the Valve match history), and the four posts that
// connect and disconnect FACEIT and link and unlink the match history.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contract/records/links.hpp"
#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/page.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::account {

// Where the player reads how to find the two codes; opened outside.
inline constexpr std::string_view kValveHelpUrl =
    "https://help.steampowered.com/en/wizard/HelpWithGameIssue/?appid=730&issueid=128";

struct SteamCard {
  std::string nickname;
  std::string steam_id64;
  std::optional<std::string> profile_url;  // https only

  static SteamCard make(const contract::me::Me& me);
};

struct FaceitCard {
  std::optional<std::string> nickname;
  std::optional<std::string> profile_url;  // https only
  std::optional<std::string> level;
  std::optional<std::string> facts;
  // "error", "unavailable", "unlinked", "syncing", "active", "steam_mismatch", "not_found"
  std::string_view state;

  static FaceitCard make(const i18n::Localizer& l10n, const std::optional<contract::faceit::FaceitOverview>& overview);
};

struct ValveCard {
  std::string pill_label;
  std::optional<std::pair<std::string, std::string>> facts;  // number, noun
  std::optional<std::string> checked;
  std::optional<std::string> kept;
  web::FormErrors errors;
  std::string share_code;  // as typed into a refused link form; the code is not shown again
  // "error", "unavailable", "unlinked", "syncing", "active", "code_rejected", "share_code_expired"
  std::string_view state;
  std::string_view pill_tone;  // "none", "active", "attention"
  std::string_view pill_icon;  // "dots", "check", "alert"
  bool show_form = false;
  bool show_disconnect = false;

  static ValveCard make(const i18n::Localizer& l10n, const std::optional<contract::valve::ValveOverview>& overview,
                        web::FormErrors errors, std::chrono::system_clock::time_point now);
};

struct ConnectionsPage {
  web::Shell shell;
  contract::me::Me me;
  SteamCard steam;
  ValveCard valve;
  FaceitCard faceit;
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string_view active_nav = "connections";
  std::string_view valve_help_url = kValveHelpUrl;
};

// The page with the link form's errors and the share code as typed (the
// authentication code, a secret, is typed again); reads both link states
// again.
Task<std::expected<http::Response, web::WebError>> render_connections(const AppState& state, web::PlayerPage page,
                                                                     web::FormErrors errors,
                                                                     std::string share_code = {});

// The page's errors for a refused match-history link, with the status to
// answer; none when the refusal is not one the page explains.
std::optional<std::pair<int, web::FormErrors>> valve_refusal(const contract::ClientError& error,
                                                             const i18n::Localizer& l10n);

// GET "/dashboard/connections" and its posts: "/faceit", "/faceit/disconnect",
// "/valve", "/valve/disconnect".
Task<web::Page> connections(AppState& state, http::Request& request);
Task<web::Page> faceit_connect(AppState& state, http::Request& request);
Task<web::Page> faceit_disconnect(AppState& state, http::Request& request);
Task<web::Page> valve_connect(AppState& state, http::Request& request);
Task<web::Page> valve_disconnect(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::account
