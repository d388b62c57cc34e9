/*
 * Binds the match addresses to their handlers in two routers, each handler wrapped by web::page
 * with the shared state. One holds the pages and the form actions, the other the data that scripts
 * fetch or post. Both use the same address prefix, so a new address must not clash with one in the
 * other router.
 */
#include "core/routes/matches/routes.hpp"

#include "core/http/layers.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::matches {

http::Router matches_sections(AppState& state) {
  http::Router pages;
  pages.get("/dashboard/matches", web::page(state, index));
  pages.post("/dashboard/matches/pick", web::page(state, pick));
  pages.post("/dashboard/matches/scan", web::page(state, scan));
  pages.post("/dashboard/matches/settings", web::page(state, settings));
  pages.post("/dashboard/matches/download", web::page(state, download));
  pages.post("/dashboard/matches/download/cancel", web::page(state, cancel_download));
  pages.get("/dashboard/matches/overlays", web::page(state, overlays));
  // "overlays" also fits this pattern, so the fixed address has to win for the overlays page to be
  // reached.
  pages.get("/dashboard/matches/{id}", web::page(state, replay));
  pages.post("/dashboard/matches/{id}/forget", web::page(state, forget));
  return pages;
}

http::Router matches_data(AppState& state) {
  // The header layer is given to the router itself, so the routes below need not set no-store one
  // by one.
  http::Router data({http::set_response_header("cache-control", "no-store")});
  data.get("/dashboard/matches/status", web::page(state, status));
  data.get("/dashboard/matches/overlays/points.json", web::page(state, overlay_points));
  data.get("/dashboard/matches/{id}/match.json", web::page(state, header));
  data.get("/dashboard/matches/{id}/rounds/{file}", web::page(state, round));
  data.post("/dashboard/matches/{id}/practise", web::page(state, practise));
  data.get("/dashboard/matches/{id}/notes", web::page(state, notes));
  data.post("/dashboard/matches/{id}/notes", web::page(state, add_note));
  data.post("/dashboard/matches/{id}/notes/{note}/delete", web::page(state, delete_note));
  return data;
}

}  // namespace tovrin::core::routes::matches
