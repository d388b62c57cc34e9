// The match pages' handlers: the pages and actions behind the set-up gate,
// and the data routes the page scripts read (a bare 401 signed out, every
// answer "no-store").
#pragma once

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::matches {

// GET "/dashboard/matches": the library beside the service's matches.
Task<web::Page> index(AppState& state, http::Request& request);
// GET "/dashboard/matches/{id}".
Task<web::Page> replay(AppState& state, http::Request& request);

// POST "/dashboard/matches/pick", ".../scan", ".../settings", ".../{id}/forget".
Task<web::Page> pick(AppState& state, http::Request& request);
Task<web::Page> scan(AppState& state, http::Request& request);
Task<web::Page> settings(AppState& state, http::Request& request);
Task<web::Page> forget(AppState& state, http::Request& request);
// POST "/dashboard/matches/download" and ".../download/cancel".
Task<web::Page> download(AppState& state, http::Request& request);
Task<web::Page> cancel_download(AppState& state, http::Request& request);

// GET "/dashboard/matches/overlays".
Task<web::Page> overlays(AppState& state, http::Request& request);
// GET "/dashboard/matches/overlays/points.json".
Task<web::Page> overlay_points(AppState& state, http::Request& request);

// GET "/dashboard/matches/status".
Task<web::Page> status(AppState& state, http::Request& request);
// GET "/dashboard/matches/{id}/match.json".
Task<web::Page> header(AppState& state, http::Request& request);
// GET "/dashboard/matches/{id}/rounds/{file}".
Task<web::Page> round(AppState& state, http::Request& request);
// GET and POST "/dashboard/matches/{id}/notes", POST ".../notes/{note}/delete".
Task<web::Page> notes(AppState& state, http::Request& request);
Task<web::Page> add_note(AppState& state, http::Request& request);
Task<web::Page> delete_note(AppState& state, http::Request& request);
// POST "/dashboard/matches/{id}/practise": the demo opened in the arena editor.
Task<web::Page> practise(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::matches
