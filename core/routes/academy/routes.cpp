/*
 * Builds the academy area's router by binding each path pattern to its handler through web::page,
 * with the same AppState behind them; the pages and the player's sources answer to GET, and only
 * the progress save answers to POST.
 */
#include "core/routes/academy/routes.hpp"

#include "core/routes/academy/academy.hpp"
#include "core/routes/academy/help.hpp"
#include "core/routes/academy/lesson.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::academy {

http::Router academy_pages(AppState& state) {
  http::Router router;
  router.get("/dashboard/guide", web::page(state, guide));
  router.get("/dashboard/guide/{slug}", web::page(state, guide_page));
  router.get("/dashboard/support", web::page(state, support));
  router.get("/dashboard/support/{slug}", web::page(state, support_page));
  router.get("/dashboard/academy", web::page(state, catalog));
  router.get("/dashboard/academy/{course}", web::page(state, course));
  router.get("/dashboard/academy/{course}/{lesson}", web::page(state, lesson));
  router.get("/dashboard/academy/{course}/{lesson}/sources", web::page(state, sources));
  // The save names its lesson by id alone and sits under academy-progress, so no course slug can
  // be mistaken for it.
  router.post("/dashboard/academy-progress/{lesson_id}", web::page(state, progress));
  return router;
}

}  // namespace tovrin::core::routes::academy
