// The match pages' handlers: the pages and actions behind the set-up gate,
// and the data routes the page scripts read (a bare 401 signed out, every
// answer "no-store").
#pragma once

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::matches {

// GET "/dashboard/matches/{id}".
Task<web::Page> replay(AppState& state, http::Request& request);

// GET "/dashboard/matches/status".
Task<web::Page> status(AppState& state, http::Request& request);
// GET "/dashboard/matches/{id}/match.json".
Task<web::Page> header(AppState& state, http::Request& request);
// GET "/dashboard/matches/{id}/rounds/{file}".
Task<web::Page> round(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::matches
