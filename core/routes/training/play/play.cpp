/*
 * Takes a submitted play form to its ending: a hand-over to the game starter, a redirect with or
 * without a flash, or an error. start runs the steps in a fixed order: session token, target,
 * early refusals, player, and then either a direct launch or a question to the game server about
 * where the player is. begin performs the hand-over and turns the starter's answer into a flash
 * and a way back. A player who is away gets no hand-over; the target is left in the app state
 * instead.
 */
#include "core/routes/training/play/play.hpp"

#include <charconv>

#include "common/log.hpp"
#include "common/uuid.hpp"
#include "core/http/extract.hpp"
#include "core/ports/server_records.hpp"
#include "core/ports/setup_file.hpp"
#include "core/runtime/task.hpp"
#include "core/session/session.hpp"
#include "core/state/app_state.hpp"
#include "core/state/flash.hpp"
#include "core/web/request.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes::training::play {
namespace {

// The result is a view into the caller's text, so that text must outlive it. A value of spaces
// only comes back as none.
std::optional<std::string_view> present(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  auto trimmed = http::trim_white_space(*text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

std::optional<std::string_view> view_of(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return std::string_view(*text);
}

}  // namespace

std::optional<ports::PlayTarget> target_from_form(std::optional<std::string_view> set, std::optional<std::string_view> arena,
                                           std::optional<std::string_view> lineup) {
  set = present(set);
  arena = present(arena);
  lineup = present(lineup);
  if (set) {
    // Blank fields are already none here, so a set sent with an empty arena field still passes,
    // while a set with a real arena or lineup is refused.
    if (arena || lineup) return std::nullopt;
    auto id = common::Uuid::parse_any(*set);
    if (!id) return std::nullopt;
    return ports::PlayTarget{ports::PlaySet{*id}};
  }
  // A lineup without its arena ends here too, since a lineup is only carried inside a PlayArena.
  if (!arena) return std::nullopt;
  return ports::PlayTarget{ports::PlayArena{std::string(*arena), lineup ? std::optional<std::string>(*lineup) : std::nullopt}};
}

std::optional<std::uint64_t> steam_id_of(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // The empty test must come first, because front() on an empty view is undefined; a lone "+" ends
  // here. "++7" fails too, as only one plus was removed.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::uint64_t id = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops at the first character that is not a digit, so the end check is what refuses
  // "76a". A value past 64 bits, such as 18446744073709551616, sets err.
  if (err != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return id;
}

std::optional<sets::Ending> turned_away(const AppState& state, const std::string& back) {
  // The first refusal that applies wins, so an unavailable game is reported before an incomplete
  // set-up.
  if (!state.game->available()) return sets::Ending{web::Flash("play-soon"), back};
  if (!state.setup->load().complete()) return sets::Ending{std::nullopt, "/setup"};
  if (auto refused = web::GameStatus::press(state.game_server->state()))
    return sets::Ending{web::Flash(std::move(*refused), true), back};
  return std::nullopt;
}

sets::Ending begin(const AppState& state, ports::PlayRequest request, std::string key, const std::string& back) {
  auto played = state.game->play(std::move(request));
  if (played) return {web::Flash(std::move(key)), back};
  switch (played.error()) {
    case ports::PlayProblem::Unavailable: return {web::Flash("play-soon"), back};
    case ports::PlayProblem::Failed: return {web::Flash("play-failed"), back};
    case ports::PlayProblem::NeedsSetup: return {std::nullopt, "/setup"};
  }
  // Reached only by an error value outside the named cases; it counts as a failed start.
  return {web::Flash("play-failed"), back};
}

Task<sets::Outcome> start(const AppState& state, std::expected<contract::me::Me, web::WebError> player, PlayForm form) {
  if (!state.session || !state.session->token()) co_return std::unexpected(web::WebError::signed_out());
  auto target = target_from_form(view_of(form.set), view_of(form.arena), view_of(form.lineup));
  if (!target) co_return std::unexpected(web::WebError::not_found());
  const std::string back = web::back_or(form.next, "/dashboard");
  if (auto refused = turned_away(state, back)) co_return *refused;
  // Must stay ahead of the use of player-> below, which needs a value.
  CO_TRY(player);
  std::optional<std::uint64_t> steam_id;
  // A text that is no number leaves steam_id empty, and the play goes on without it.
  steam_id = steam_id_of(player->steam.steam_id64);
  ports::PlayRequest request{steam_id, *target, false};
  // Only the exact text "1" skips the presence lookup; any other value is treated like a missing
  // field.
  if (form.launch == "1") {
    request.launch = true;
    co_return begin(state, std::move(request), "play-starting", back);
  }
  // A port that throws fails this request only.
  std::shared_ptr<ports::GameServer> server = state.game_server;
  // The lambda captures by reference, which holds because this coroutine's frame lives on while it
  // waits. Exceptions are caught inside and become none, which the check below turns into an
  // internal error.
  auto presence = co_await blocking([&]() -> std::optional<server::Presence> {
    try {
      return server->presence(steam_id);
    } catch (const std::exception& e) {
      common::log::error("tovrin_launcher_core::server", "a blocking task of a port failed", {{"error", e.what()}});
    } catch (...) {
      common::log::error("tovrin_launcher_core::server", "a blocking task of a port failed", {{"error", "unknown"}});
    }
    return std::nullopt;
  });
  if (!presence) co_return std::unexpected(web::WebError::internal());
  switch (*presence) {
    case server::Presence::Launching:
      request.launch = true;
      co_return begin(state, std::move(request), "play-starting", back);
    case server::Presence::OnServer: co_return begin(state, std::move(request), "play-sent", back);
    case server::Presence::Joining: co_return begin(state, std::move(request), "play-held", back);
    case server::Presence::Away: break;
  }
  // Only the away case gets here. The request built above holds its own copy of the target, so
  // moving from target leaves it intact.
  state.ask_launch(std::move(*target));
  co_return sets::Ending{std::nullopt, back};
}

}  // namespace tovrin::core::routes::training::play
