/*
 * Translates the state of the game server and of a running launch into the texts, tone, actions
 * and poll interval a page shows. GameStatus::of maps the server state alone; GameStatus::make
 * calls it, then puts the launch action in front and adds the play line. The function press names
 * the states in which a launch is held back, and make offers the action only when it returns
 * nothing. The dot methods derive colours from the finished record, so they belong after it is
 * filled.
 */
#include "core/web/game_status.hpp"

#include <variant>

#include "core/ports/ports.hpp"
#include "core/state/app_state.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::web {
namespace {

using server::ServerError;
namespace st = server::state;

// Actions added here carry false as their last value; the launch action in make is the one with
// true.
void act(GameStatus& status, const i18n::Localizer& l10n, std::string_view key, std::string_view href) {
  status.actions.push_back({l10n.t(key), href, false});
}

std::string_view unavailable_key(server::UnavailableReason reason) {
  return reason == server::UnavailableReason::NoLayer ? "setup-server-unavailable-layer"
                                                      : "setup-server-unavailable-soon";
}

std::string_view step_key(server::PrepareStep step) {
  switch (step) {
    case server::PrepareStep::Download: return "server-prepare-download";
    case server::PrepareStep::Verify: return "server-prepare-verify";
    case server::PrepareStep::Folder: return "server-prepare-folder";
  }
  // Reached only by a value outside the enumerators, which then reads as a download.
  return "server-prepare-download";
}

// "pill-" and the headline key without its leading "server-" prefixes.
std::string pill_key(std::string_view headline) {
  while (headline.starts_with("server-")) headline.remove_prefix(7);
  // The headline "server-waiting-update" becomes "pill-waiting-update", so each headline used in
  // GameStatus::of needs a matching pill message.
  return "pill-" + std::string(headline);
}

}  // namespace

GameStatus GameStatus::of(const server::ServerState& state, const i18n::Localizer& l10n,
                          const setup::SetupFile& setup) {
  GameStatus s;
  s.setup_note = l10n.t("game-setup-unfinished");
  s.setup_link = l10n.t("setup-title");
  // One gap is enough: no game folder, no server chosen, or the set-up not marked done.
  s.unfinished = !setup.cs2_folder || std::holds_alternative<setup::NoServer>(setup.server) || !setup.done;
  std::string_view headline;
  // Each branch sets the state name and the headline key together. The chain has no final else, so
  // a state added to the variant compiles without a branch here but would leave both empty.
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, st::NotChosen>) {
          s.state = "not_chosen", headline = "server-not-chosen";
        } else if constexpr (std::is_same_v<V, st::Unavailable>) {
          s.state = "unavailable", headline = "server-unavailable";
          s.detail = l10n.t(unavailable_key(v.reason));
        } else if constexpr (std::is_same_v<V, st::Preparing>) {
          // States that move on by themselves set a 3000 ms poll, so that the page can follow the
          // change without the player acting.
          s.state = "preparing", headline = "server-preparing", s.tone = "busy", s.poll_ms = 3000;
          s.detail = l10n.t(step_key(v.step));
        } else if constexpr (std::is_same_v<V, st::PrepareFailed>) {
          s.state = "prepare_failed", headline = "server-failed";
          fail(s, v.error, l10n);
          // A failed preparation is retried through repair, unlike a failed start further down,
          // which goes back to the start address.
          act(s, l10n, "server-retry", "/dashboard/game/repair");
        } else if constexpr (std::is_same_v<V, st::Stopped>) {
          s.state = "stopped", headline = "server-stopped";
          // Starting is offered for a local server only; with another choice a stopped state has
          // neither an action nor a poll.
          if (std::holds_alternative<setup::LocalServer>(setup.server)) {
            act(s, l10n, "server-start", "/dashboard/game/server/start");
            s.poll_ms = 3000;
          }
        } else if constexpr (std::is_same_v<V, st::Starting>) {
          s.state = "starting", headline = "server-starting", s.tone = "busy", s.poll_ms = 3000;
        } else if constexpr (std::is_same_v<V, st::Ready>) {
          s.state = "ready", headline = "server-ready", s.tone = "ok";
          s.address = "127.0.0.1:" + std::to_string(v.port);
          act(s, l10n, "server-stop", "/dashboard/game/server/stop");
        } else if constexpr (std::is_same_v<V, st::Stopping>) {
          s.state = "stopping", headline = "server-stopping", s.tone = "busy", s.poll_ms = 3000;
        } else if constexpr (std::is_same_v<V, st::WaitingForUpdate>) {
          s.state = "waiting_for_update", headline = "server-waiting-update", s.tone = "busy", s.poll_ms = 3000;
          act(s, l10n, "setup-cs2-recheck", "/dashboard/game/server/check");
        } else if constexpr (std::is_same_v<V, st::Failed>) {
          s.state = "failed", headline = "server-failed";
          fail(s, v.error, l10n);
          s.lines = v.lines;
          act(s, l10n, "server-retry", "/dashboard/game/server/start");
          // An update in progress ends without the player, so this failure is polled like a busy
          // state; other failures wait for the retry action.
          if (v.error == ServerError::Cs2Updating) s.poll_ms = 3000;
        } else if constexpr (std::is_same_v<V, st::RemoteOk>) {
          s.state = "remote_ok", headline = "server-remote-ok", s.tone = "ok";
          s.detail = l10n.ts("setup-remote-ok", {{"version", v.version}});
          act(s, l10n, "setup-remote-test", "/dashboard/game/server/test");
        } else if constexpr (std::is_same_v<V, st::RemoteProblem>) {
          s.state = "remote_problem", headline = "server-remote-problem";
          fail(s, v.error, l10n);
          act(s, l10n, "setup-remote-test", "/dashboard/game/server/test");
        }
      },
      state);
  s.label = l10n.t(headline);
  s.pill = l10n.t(pill_key(headline));
  // A title already set by fail stays. A failed server thus has "server-failed" as its label and
  // the particular error as its title, while other states show the headline in both.
  if (s.title.empty()) s.title = s.label;
  return s;
}

// An update in progress counts as busy rather than bad, since it is expected to pass.
void GameStatus::fail(GameStatus& status, server::ServerError error, const i18n::Localizer& l10n) {
  status.tone = error == ServerError::Cs2Updating ? "busy" : "bad";
  status.title = l10n.t(server::text_key(error));
}

// Gives the message key of the reason a launch cannot go ahead, or nothing when it can. Stopped
// and Starting do not hold it back, nor do Failed and RemoteProblem, except for the one error each
// that is tested below. NotChosen also gives nothing, so make checks for it separately.
std::optional<std::string> GameStatus::press(const server::ServerState& state) {
  if (const auto* s = std::get_if<st::Unavailable>(&state)) return std::string(unavailable_key(s->reason));
  if (std::holds_alternative<st::Preparing>(state)) return "server-preparing";
  if (const auto* s = std::get_if<st::PrepareFailed>(&state)) return server::text_key(s->error);
  if (std::holds_alternative<st::Stopping>(state)) return "server-stopping";
  if (std::holds_alternative<st::WaitingForUpdate>(state)) return "server-waiting-update";
  if (const auto* s = std::get_if<st::Failed>(&state); s && s->error == ServerError::Cs2Updating)
    return server::text_key(s->error);
  if (const auto* s = std::get_if<st::RemoteProblem>(&state); s && s->error == ServerError::RefusedPassword)
    return server::text_key(s->error);
  return std::nullopt;
}

// The caller must make sure that app.game_server is set, as it is dereferenced at once;
// PlayerPage::of checks this first.
GameStatus GameStatus::make(const AppState& app, const i18n::Localizer& l10n, const setup::SetupFile& setup) {
  const ports::GameServer& port = *app.game_server;
  const server::PlayState play = port.play_state();
  // One copy of the state serves both the texts and the press check, so the launch action always
  // matches the headline shown.
  const server::ServerState state = port.state();
  GameStatus s = of(state, l10n, setup);
  if (setup.complete() && !std::holds_alternative<st::NotChosen>(state) && !press(state)) {
    const bool command = port.launch_kind() == server::LaunchKind::ConnectCommand;
    // Inserted at the front, so a ready server lists launch before stop.
    s.actions.insert(s.actions.begin(),
                     {l10n.t(command ? "game-launch-command" : "game-launch"), "/dashboard/game/launch", true});
  }
  namespace ps = server::play_state;
  if (const auto* w = std::get_if<ps::Working>(&play)) {
    s.play = PlayLine{l10n.t(w->starting ? "play-starting" : "play-sending"), l10n.t("pill-play-working"), std::nullopt, false};
    // A ready server sets no poll of its own, so a launch under way has to ask for it here.
    s.poll_ms = 3000;
  } else if (std::holds_alternative<ps::Connect>(play)) {
    s.play = PlayLine{l10n.t("play-connect-copy"), l10n.t("pill-play-connect"), "/dashboard/game", false};
  } else if (const auto* f = std::get_if<ps::Failed>(&play)) {
    s.play = PlayLine{l10n.t(server::text_key(f->error)), l10n.t("pill-play-failed"), std::nullopt, true};
  }
  return s;
}

// A play line outranks the server's tone. Failure is tested first; then a line with a link is the
// one waiting for the player, and one without a link is still working.
std::string_view GameStatus::pill_dot() const {
  if (play) {
    if (play->failed) return "bg-danger";
    return play->href ? "bg-accent" : "animate-pulse bg-warn";
  }
  return tone_dot();
}

std::string_view GameStatus::tone_dot() const {
  if (tone == "ok") return "bg-accent";
  if (tone == "busy") return "animate-pulse bg-warn";
  if (tone == "bad") return "bg-danger";
  // States that set no tone, such as not chosen, unavailable and stopped, end here.
  return "bg-fg-subtle";
}

// The same colours as tone_dot, but busy does not pulse.
std::string_view GameStatus::state_dot() const {
  if (tone == "ok") return "bg-accent";
  if (tone == "busy") return "bg-warn";
  if (tone == "bad") return "bg-danger";
  return "bg-fg-subtle";
}

}  // namespace tovrin::core::web
