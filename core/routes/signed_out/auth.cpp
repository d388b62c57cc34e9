/*
 * Moves a player between signed out and signed in, with the session's token deciding which pages
 * apply. A browser sign-in starts in steam::start, which leaves its verifier in the pending state;
 * the waiting page shows for as long as that entry exists, and cancel removes it. finish_sign_in
 * stores the redeemed token, while sign_in_arrived picks up one that appeared without this flow;
 * both consume the remembered return path to choose the next page. logout undoes all this, and
 * messages travel to the next page as a flash.
 */
#include "core/routes/signed_out/auth.hpp"

#include "common/log.hpp"
#include "core/ports/play_target.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/signed_out/pages.hpp"
#include "core/runtime/runtime.hpp"
#include "core/server/shutdown.hpp"
#include "core/session/pkce.hpp"
#include "core/session/session.hpp"
#include "core/state/flash.hpp"
#include "core/support/badge.hpp"
#include "core/support/badge_refresh.hpp"
#include "core/web/extractors.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"
#include "i18n/texts.hpp"
#include "templates/auth/login.hpp"
#include "templates/auth/steam-waiting.hpp"

namespace tovrin::core::routes::signed_out {
namespace {

constexpr std::string_view kAuthTarget = "tovrin_launcher_core::routes::auth";
constexpr std::string_view kSteamTarget = "tovrin_launcher_core::routes::steam";

// A 401 to a logout means the service already rejects this token, so there is no session left
// there to end and nothing worth logging.
bool is_refused_session(const contract::ClientError& error) {
  return error.kind() == contract::ClientError::Kind::Api && error.status() == 401;
}

}  // namespace

Task<web::Page> root(AppState& state, http::Request& request) {
  auto token = state.session->token();
  if (!token) co_return http::Response::redirect("/login");
  const web::Lang lang = web::Lang::of(state);
  const auto ctx = web::api_context(lang.code, token, web::request_id(request.headers), state.country);
  // A failed call ends the request with its error, so the language stays as it was and no redirect
  // to the dashboard happens.
  auto me = CO_TRY(co_await web::ask(state, &web::ApiClient::me, ctx));
  state.set_locale(web::served(state.texts->current()->locales(), me.locale));
  co_return http::Response::redirect("/dashboard");
}

namespace auth {

Task<web::Page> show_login(AppState& state, http::Request& request) {
  // Before the page frame, which takes the pending flash: the dashboard shows it.
  if (state.session->token()) co_return http::Response::redirect("/dashboard");
  LoginPage page{web::shell_of(state, request)};
  co_return CO_TRY(web::render_page<templates::auth::login>(page));
}

Task<web::Page> logout(AppState& state, http::Request& request) {
  // The service is told before the session is cleared, because the call needs the token. Its
  // failure is at most logged: the local sign-out below runs in every case.
  if (auto token = state.session->token()) {
    const web::Lang lang = web::Lang::of(state);
    const auto ctx = web::api_context(lang.code, token, web::request_id(request.headers), state.country);
    auto told = co_await web::ask(state, &web::ApiClient::logout, ctx);
    if (!told && !is_refused_session(told.error()))
      common::log::warn(kAuthTarget, "API logout failed; clearing the session anyway",
                        {{"error", told.error().display()}});
  }
  state.session->clear();
  state.ticket_badge->clear();
  state.take_launch_ask();
  co_await server::shutdown(state.game_server, state.showcase);
  // Set last, once the shutdown has been awaited, so the flash waits for the sign-in page that the
  // redirect opens.
  state.flash(web::Flash("flash-signed-out"));
  co_return http::Response::redirect("/login");
}

std::string finish_sign_in(Runtime& runtime, const AppState& state, const contract::auth::SessionResponse& answer) {
  state.take_launch_ask();
  state.ticket_badge->clear();
  const bool kept = state.session->store(answer.token);
  // The task may outlive this call, so it captures its own copy of the state instead of the
  // reference. It is posted after the token was stored, because the refresh works with the
  // session.
  runtime.post_blocking([state, stop = runtime.ending()] {
    support::refresh(*state.ticket_badge, *state.api, *state.session, state.locale(), state.country, stop);
  });
  state.set_locale(web::served(state.texts->current()->locales(), answer.locale));
  // Reads and updates the pending state in one call. With a token that was not kept, the first
  // sign-in sets vault_warned and warns; a second one finds the mark set and stays quiet. The
  // return path is exchanged for none, so it serves one sign-in only.
  auto [warn, back] = state.with_pending([kept](Pending& p) {
    const bool due = !kept && !p.vault_warned;
    if (due) p.vault_warned = true;
    return std::pair{due, std::exchange(p.return_path, std::nullopt)};
  });
  if (warn) state.flash(web::Flash("launcher-vault-unavailable"));
  return web::back_or(back, "/dashboard");
}

std::optional<std::string> sign_in_arrived(const AppState& state) {
  // A token already held in memory is no arrival. Both checks come before the exchange below, so a
  // call that answers none leaves the return path for a later one.
  if (state.session->memory()) return std::nullopt;
  if (!state.session->token()) return std::nullopt;
  auto back = state.with_pending([](Pending& p) { return std::exchange(p.return_path, std::nullopt); });
  return web::back_or(back, "/dashboard");
}

}  // namespace auth

namespace steam {

Task<web::Page> start(AppState& state, http::Request&) {
  // Only the challenge derived from the verifier goes into the address; the verifier itself stays
  // here until it is stored as pending.
  std::string verifier = pkce::new_verifier();
  const std::string address =
      state.config->app_url + "/launcher/auth?challenge=" + pkce::challenge(verifier) + "&lang=" + state.locale();
  ports::Opener& opener = *state.opener;
  // The lambda refers to locals of this coroutine, which stay alive because the coroutine is
  // suspended until the call has finished.
  auto opened = co_await blocking([&] { return opener.open(address); });
  if (!opened) {
    common::log::warn(kSteamTarget, "failed to open browser for Steam sign-in", {{"error", opened.error()}});
    state.flash(web::Flash("launcher-browser-failed"));
    co_return http::Response::redirect("/login");
  }
  const auto started = state.clock->now();
  // Reached only when the browser opened, so a failed attempt leaves an earlier pending sign-in
  // untouched. A successful new start replaces the earlier verifier and start time.
  state.with_pending([&](Pending& p) { p.sign_in = PendingSignIn{std::move(verifier), started}; });
  co_return http::Response::redirect("/login/steam");
}

Task<web::Page> waiting(AppState& state, http::Request& request) {
  SteamWaitingPage page{web::shell_of(state, request)};
  if (!state.with_pending([](Pending& p) { return p.sign_in.has_value(); }))
    co_return http::Response::redirect("/login");
  co_return CO_TRY(web::render_page<templates::auth::steam_waiting>(page));
}

Task<web::Page> cancel(AppState& state, http::Request&) {
  state.with_pending([](Pending& p) { p.sign_in.reset(); });
  co_return http::Response::redirect("/login");
}

}  // namespace steam
}  // namespace tovrin::core::routes::signed_out
