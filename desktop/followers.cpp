/*
 * Polls shared application state from background coroutines and acts on what it finds: a game
 * server to start, a game folder to check, a sign-in to show, a badge to refresh. The public
 * functions only hang a callback on the ready flag; the coroutine is spawned on the runtime once
 * that flag is set. In the loops here the setup, server and sign-in work goes through
 * core::blocking, and its result comes back in locals of the waiting coroutine, which then acts on
 * it.
 */
#include "desktop/followers.hpp"

#include <chrono>
#include <exception>
#include <stop_token>

#include "common/log.hpp"
#include "core/ports/ports.hpp"
#include "core/runtime/interval.hpp"
#include "core/runtime/runtime.hpp"
#include "core/routes/signed_out/auth.hpp"
#include "core/server/session_tag.hpp"
#include "core/session/session.hpp"
#include "core/setup/check.hpp"
#include "core/state/flash.hpp"
#include "core/support/badge.hpp"
#include "core/support/badge_refresh.hpp"
#include "desktop/logging.hpp"

namespace tovrin::desktop {
namespace {

using namespace std::chrono_literals;

// True when it started the local server for the new tag.
bool start_for(const core::AppState& state, std::optional<std::uint64_t> last, std::uint64_t tag) {
  // Loaded anew on every call, so a setting changed during a session counts from the next tick.
  const auto saved = state.setup->load();
  // A remote server gets start() on every tick. Returning false keeps the tag unrecorded, so a
  // local server chosen later in the same session can still be started.
  if (std::holds_alternative<core::setup::RemoteServer>(saved.server)) {
    state.game_server->start();
    return false;
  }
  const auto* local = std::get_if<core::setup::LocalServer>(&saved.server);
  // With tag 7 and last empty, the local server starts and the caller sets last to 7; the next
  // tick finds them equal and stops here. If autostart was off at first, last is still empty, so
  // turning it on starts the server within the same session.
  if (!local || last == tag || !local->autostart || !saved.cs2_folder || !saved.done) return false;
  state.game_server->start();
  return true;
}

core::Task<void> server_follower(core::AppState state) {
  core::Interval every(3s, core::MissedTicks::Skip);
  std::optional<std::uint64_t> last;
  while (true) {
    co_await every.tick();
    if (!state.session->signed_in()) continue;
    auto token = state.session->token();
    if (!token) continue;
    const auto tag = core::server::session_tag(*token);
    token.reset();
    std::optional<std::string> failure;
    bool started = false;
    // The lambda may write to these locals by reference because the coroutine stays suspended
    // until it is done. The exception is turned into text inside it, so a failed start does not
    // end the loop.
    co_await core::blocking([&] {
      try {
        started = start_for(state, last, tag);
      } catch (const std::exception& e) {
        failure = e.what();
      }
    });
    // After a failure last stays as it was, so the same session is tried again on the next tick.
    if (failure)
      common::log::error(kLogTarget, "server.start: the server could not be started", {{"error", *failure}});
    else if (started)
      last = tag;
  }
}

core::Task<void> cs2_check(core::AppState state) {
  while (!state.session->signed_in()) co_await core::sleep_for(3s);
  while (true) {
    core::setup::Cs2Health health = 0;
    bool failed = false;
    co_await core::blocking([&] {
      try {
        health = core::setup::check_saved(*state.setup, *state.cs2_finder);
      } catch (const std::exception&) {
        failed = true;
      }
    });
    // Health 1 flashes the message once and then ends the task below, as it is not 2. If the check
    // threw, health is still 0, so nothing is flashed.
    if (health == 1) state.flash(core::web::Flash(std::string(core::setup::kCs2Missing)));
    if (failed || health != 2) co_return;
    co_await core::sleep_for(10s);
  }
}

core::Task<void> editor_follower(core::AppState state, std::string base,
                                 std::function<std::expected<void, std::string>(const std::string&)> load) {
  core::Interval every(2s, core::MissedTicks::Skip);
  while (true) {
    co_await every.tick();
    std::optional<std::string> path;
    co_await core::blocking([&] { path = core::routes::signed_out::auth::sign_in_arrived(state); });
    if (!path) continue;
    // The session now holds the token, so a failed arrival is not tried again.
    if (auto shown = load(base + *path); !shown)
      common::log::warn(kLogTarget, "could not show the editor's sign-in", {{"error", shown.error()}});
  }
}

}  // namespace

void follow_editor_sign_in(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready,
                           std::string base, std::function<std::expected<void, std::string>(const std::string&)> load) {
  // The runtime is held by reference and must still exist when the flag is set. The coroutine
  // takes its parameters by value, so its frame owns them after this callback is gone.
  ready->when_set([&runtime, state = std::move(state), base = std::move(base), load = std::move(load)] {
    runtime.spawn(editor_follower(state, base, load));
  });
}

void keep_tickets_fresh(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready) {
  ready->when_set([&runtime, state = std::move(state)] {
    // The locale is handed over as a function, so it can be read at the time it is needed instead
    // of being fixed when the task starts.
    runtime.spawn(core::support::keep_fresh(state.ticket_badge, state.api, state.session,
                                            [state] { return state.locale(); }, state.country, std::chrono::seconds(600)));
  });
}

void follow_session_for_server(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready) {
  ready->when_set([&runtime, state = std::move(state)] { runtime.spawn(server_follower(state)); });
}

void check_cs2(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready) {
  ready->when_set([&runtime, state = std::move(state)] { runtime.spawn(cs2_check(state)); });
}

}  // namespace tovrin::desktop
