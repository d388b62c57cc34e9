// The game page, the status fragment, and the page's actions and settings.
#include "core/routes/game/game.hpp"

#include <utility>
#include <variant>

#include "common/log.hpp"
#include "core/http/extract.hpp"
#include "core/matches/view.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/game/pages.hpp"
#include "core/server/off_runtime.hpp"
#include "core/server/shutdown.hpp"
#include "core/session/session.hpp"
#include "core/setup/folder.hpp"
#include "core/showcase/showcase.hpp"
#include "core/state/flash.hpp"
#include "core/web/extractors.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"
#include "i18n/localizer.hpp"
#include "templates/game/game.hpp"
#include "templates/game/status.hpp"

namespace tovrin::core::routes::game {
namespace {

constexpr std::string_view kGameTarget = "tovrin_launcher_core::routes::game";
constexpr std::string_view kGame = "/dashboard/game";

struct Back {
  std::optional<std::string> next;
};
const http::Fields<Back> kBack{http::field("next", &Back::next)};
struct AutostartForm {
  std::string autostart;
};
const http::Fields<AutostartForm> kAutostartForm{http::text("autostart", &AutostartForm::autostart)};
struct ShowcaseForm {
  std::string render;
};
const http::Fields<ShowcaseForm> kShowcaseForm{http::field("render", &ShowcaseForm::render)};
struct StatusQuery {
  std::optional<std::string> next;
};
const http::Fields<StatusQuery> kStatusQuery{http::field("next", &StatusQuery::next)};

http::Response go(std::string_view location) { return http::Response::redirect(location); }

std::string back_of(const Back& form) { return web::back_or(form.next, kGame); }

// A port call that gives nothing back, on the blocking pool; then back.
template <class F>
Task<web::Page> act(http::Request& request, F call) {
  auto form = CO_TRY(http::read_form(request, kBack));
  CO_TRY(co_await server::off_runtime(std::move(call)));
  co_return go(back_of(form));
}

std::optional<std::uint64_t> steam_id_of(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t id = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    if (id > (UINT64_MAX - std::uint64_t(c - '0')) / 10) return std::nullopt;
    id = id * 10 + std::uint64_t(c - '0');
  }
  return id;
}

}  // namespace

Task<web::Page> show(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  page.shell.connect = state.game_server->take_connect_command();
  const auto setup = state.setup->load();
  GamePage model;
  if (const auto* local = std::get_if<core::setup::LocalServer>(&setup.server)) {
    model.local = true;
    model.autostart = local->autostart;
    if (auto home = state.game_server->home()) model.server_home = ports::folder_text(*home);
  } else if (const auto* remote = std::get_if<core::setup::RemoteServer>(&setup.server)) {
    model.remote_address = remote->host + ":" + std::to_string(remote->port);
  }
  model.game_status = page.shell.status ? *page.shell.status : web::GameStatus::make(state, page.shell.l10n(), setup);
  const auto& showcase = state.showcase;
  if (showcase && showcase->folder() && showcase->helper() && showcase->helper()->render_version()) {
    const auto bytes = co_await showcase->size();
    const auto size = matches::view::size_text(page.shell.l10n(), bytes ? *bytes : 0);
    model.showcase_size = page.shell.l10n().ts("showcase-setting-size", {{"size", size}});
    model.showcase_on = showcase->render();
  }
  if (setup.cs2_folder) model.cs2_folder = ports::folder_text(*setup.cs2_folder);
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return CO_TRY(web::render_page<templates::game::game>(model));
}

Task<web::Page> status(AppState& state, http::Request& request) {
  const web::Lang lang = web::Lang::of(state);
  auto query = CO_TRY(http::read_query(request, kStatusQuery));
  std::string path = web::back_or(query.next, kGame);
  StatusFragment fragment{web::Shell::make(lang, nullptr, std::nullopt, std::move(path), state.config->version,
                                           std::nullopt)};
  fragment.shell.status = web::GameStatus::make(state, fragment.shell.l10n(), state.setup->load());
  co_return CO_TRY(web::render_page<templates::game::status>(fragment));
}

Task<web::Page> launch(AppState& state, http::Request& request) {
  auto player = co_await web::WebSession::from(state, request);
  auto form = CO_TRY(http::read_form(request, kBack));
  const std::string back = back_of(form);
  // The early refusals come before the sign-in's failure.
  if (!state.game->available()) {
    state.flash(web::Flash("play-soon"));
    co_return go(back);
  }
  if (!state.setup->load().complete()) co_return go("/setup");
  if (auto refused = web::GameStatus::press(state.game_server->state())) {
    state.flash(web::Flash(std::move(*refused), true));
    co_return go(back);
  }
  CO_TRY(player);
  const auto steam_id = steam_id_of(player->me.steam.steam_id64);
  const server::PlayState play = state.game_server->play_state();
  if (const auto* working = std::get_if<server::play_state::Working>(&play)) {
    state.flash(web::Flash(working->starting ? "play-starting" : "play-sending"));
    co_return go(back);
  }
  auto ask = [port = state.game_server, steam_id] { return port->presence(steam_id); };
  const auto presence = CO_TRY(co_await server::off_runtime(std::move(ask)));
  if (presence == server::Presence::OnServer) {
    state.flash(web::Flash("launch-already"));
    co_return go(back);
  }
  auto played = state.game->play(ports::PlayRequest{steam_id, {}, true});
  if (played) {
    state.flash(web::Flash("play-starting"));
  } else if (played.error() == ports::PlayProblem::NeedsSetup) {
    co_return go("/setup");
  } else {
    state.flash(web::Flash(played.error() == ports::PlayProblem::Unavailable ? "play-soon" : "play-failed"));
  }
  co_return go(back);
}

Task<web::Page> start(AppState& state, http::Request& request) {
  auto call = [port = state.game_server] { port->start(); };
  co_return co_await act(request, std::move(call));
}
Task<web::Page> stop(AppState& state, http::Request& request) {
  auto call = [port = state.game_server] { port->stop(); };
  co_return co_await act(request, std::move(call));
}
Task<web::Page> check(AppState& state, http::Request& request) {
  auto call = [port = state.game_server] { port->check_feed(); };
  co_return co_await act(request, std::move(call));
}

Task<web::Page> test(AppState& state, http::Request& request) {
  auto form = CO_TRY(http::read_form(request, kBack));
  auto call = [port = state.game_server] { return port->retest_remote(); };
  auto answer = CO_TRY(co_await server::off_runtime(std::move(call)));
  if (!answer)
    common::log::info(kGameTarget, "setup.remote: the test failed", {{"code", std::string(server::code(answer.error()))}});
  co_return go(back_of(form));
}

Task<web::Page> repair(AppState& state, http::Request&) {
  auto call = [port = state.game_server] { port->repair(); };
  CO_TRY(co_await server::off_runtime(std::move(call)));
  co_return go(kGame);
}

Task<web::Page> reset(AppState& state, http::Request&) {
  co_await server::shutdown(state.game_server, state.showcase);
  state.setup->update([](core::setup::SetupFile& setup) { setup = core::setup::SetupFile{}; });
  state.setup->clear_remote_secret();
  co_return go("/setup");
}

Task<web::Page> pick_cs2(AppState& state, http::Request&) {
  const auto lang = web::Lang::of(state);
  auto texts = core::setup::dialog_texts(lang.l10n(), lang.code);
  auto picked = CO_TRY(co_await core::setup::pick_folder(state.folder_dialog, state.cs2_finder, std::move(texts)));
  if (std::holds_alternative<ports::FolderProblem>(picked)) state.flash(web::Flash(std::string(core::setup::kNotCs2)));
  if (const auto* install = std::get_if<ports::Cs2Install>(&picked)) {
    if (!core::setup::save_folder(*state.setup, install->folder))
      state.flash(web::Flash(std::string(core::setup::kWriteDenied)));
  }
  co_return go(kGame);
}

Task<web::Page> autostart(AppState& state, http::Request& request) {
  auto form = CO_TRY(http::read_form(request, kAutostartForm));
  const bool on = form.autostart == "on";
  state.setup->update([on](core::setup::SetupFile& setup) {
    if (auto* local = std::get_if<core::setup::LocalServer>(&setup.server)) local->autostart = on;
  });
  co_return go(kGame);
}

Task<web::Page> showcase(AppState& state, http::Request& request) {
  auto form = CO_TRY(http::read_form(request, kShowcaseForm));
  const bool on = form.render == "on";
  auto job = [showcase = state.showcase, on] { return showcase->set_render(on); };
  try {
    auto written = co_await blocking([&job] { return job(); });
    if (!written)
      common::log::warn(kGameTarget, "the showcase's setting could not be written", {{"error", written.error()}});
  } catch (const Cancelled&) {
    throw;
  } catch (const std::exception& e) {
    common::log::error(kGameTarget, "turning the showcase on or off panicked", {{"error", e.what()}});
  }
  co_return go(kGame);
}

Task<web::Page> showcase_clear(AppState& state, http::Request&) {
  co_await state.showcase->clear();
  state.flash(web::Flash("flash-showcase-cleared"));
  co_return go(kGame);
}

}  // namespace tovrin::core::routes::game
