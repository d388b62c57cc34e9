// The game page, its server actions and settings, and the status fragment
// the pill script fetches; all behind the set-up gate.
#pragma once

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::game {

// GET "/dashboard/game" and GET "/dashboard/game/status".
Task<web::Page> show(AppState& state, http::Request& request);
Task<web::Page> status(AppState& state, http::Request& request);

// POST "/dashboard/game/launch", ".../server/start", ".../server/stop",
// ".../server/test", ".../server/check": back to `next`.
Task<web::Page> launch(AppState& state, http::Request& request);
Task<web::Page> start(AppState& state, http::Request& request);
Task<web::Page> stop(AppState& state, http::Request& request);
Task<web::Page> test(AppState& state, http::Request& request);
Task<web::Page> check(AppState& state, http::Request& request);
// POST "/dashboard/game/repair", ".../reset", ".../cs2/pick".
Task<web::Page> repair(AppState& state, http::Request& request);
Task<web::Page> reset(AppState& state, http::Request& request);
Task<web::Page> pick_cs2(AppState& state, http::Request& request);
// POST "/dashboard/game/autostart", ".../showcase", ".../showcase/clear".
Task<web::Page> autostart(AppState& state, http::Request& request);
Task<web::Page> showcase(AppState& state, http::Request& request);
Task<web::Page> showcase_clear(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::game
