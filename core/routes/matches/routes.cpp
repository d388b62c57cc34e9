#include "core/routes/matches/routes.hpp"

#include "core/http/layers.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::matches {

http::Router matches_sections(AppState& state) {
  http::Router pages;
  pages.get("/dashboard/matches/{id}", web::page(state, replay));
  return pages;
}

http::Router matches_data(AppState& state) {
  http::Router data({http::set_response_header("cache-control", "no-store")});
  data.get("/dashboard/matches/status", web::page(state, status));
  data.get("/dashboard/matches/{id}/match.json", web::page(state, header));
  data.get("/dashboard/matches/{id}/rounds/{file}", web::page(state, round));
  return data;
}

}  // namespace tovrin::core::routes::matches
