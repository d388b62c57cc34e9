/*
 * Binds the two pages to GET and the catch-all to any method, so a POST to an unknown overlay path
 * also gets the 404 notice.
 */
#include "core/routes/overlay/routes.hpp"

#include "core/routes/overlay/overlay.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::overlay {

http::Router overlay_pages(AppState& state) {
  http::Router router({render_errors(state)});
  router.get("/overlay", web::page(state, list));
  router.get("/overlay/play/{kind}/{id}", web::page(state, connect));
  router.any("/overlay/{*rest}", web::page(state, not_found));
  return router;
}

}  // namespace tovrin::core::routes::overlay
