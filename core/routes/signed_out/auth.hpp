// Where a player stands with respect to sign-in: the start page, the
// sign-in page, sign-out, the browser sign-in with PKCE, and its end.
#pragma once

#include <optional>
#include <string>

#include "contract/records/auth.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::signed_out {

// GET "/": signed out to "/login"; signed in, the account's language becomes
// the page language and the player goes to "/dashboard".
Task<web::Page> root(AppState& state, http::Request& request);

namespace auth {

// GET "/login".
Task<web::Page> show_login(AppState& state, http::Request& request);
// POST "/logout": tells the service, forgets the session, stops the game
// server and the render helper, and returns to "/login".
Task<web::Page> logout(AppState& state, http::Request& request);

// After a redeemed sign-in code: keeps the token, starts one refresh of the
// ticket badge on the runtime (not awaited), takes the account's language,
// and gives the page to show now.
std::string finish_sign_in(Runtime& runtime, const AppState& state, const contract::auth::SessionResponse& answer);

// A token another program of the service signed in with has appeared in
// the vault: the page to show; none otherwise.
std::optional<std::string> sign_in_arrived(const AppState& state);

}  // namespace auth

namespace steam {

// POST "/login/steam": a fresh verifier, the service's sign-in page opened
// in the system browser with its challenge.
Task<web::Page> start(AppState& state, http::Request& request);
// GET "/login/steam": the waiting page while a sign-in is pending.
Task<web::Page> waiting(AppState& state, http::Request& request);
// POST "/login/steam/cancel".
Task<web::Page> cancel(AppState& state, http::Request& request);

}  // namespace steam
}  // namespace tovrin::core::routes::signed_out
