#include "core/routes/account/routes.hpp"

#include "core/routes/account/connections.hpp"
#include "core/routes/account/creator.hpp"
#include "core/routes/account/overview.hpp"
#include "core/routes/account/profile.hpp"
#include "core/routes/account/sections.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::account {

http::Router account_pages(AppState& state) {
  http::Router router;
  router.get("/dashboard", web::page(state, overview));
  router.get("/dashboard/connections", web::page(state, connections));
  router.post("/dashboard/connections/faceit", web::page(state, faceit_connect));
  router.post("/dashboard/connections/faceit/disconnect", web::page(state, faceit_disconnect));
  router.post("/dashboard/connections/valve", web::page(state, valve_connect));
  router.post("/dashboard/connections/valve/disconnect", web::page(state, valve_disconnect));
  router.get("/dashboard/creator", web::page(state, creator));
  router.post("/dashboard/creator/connect/{platform}", web::page(state, creator_connect));
  router.post("/dashboard/creator/disconnect/{platform}", web::page(state, creator_disconnect));
  router.post("/dashboard/creator/apply", web::page(state, creator_apply));
  router.get("/dashboard/profile", web::page(state, profile));
  router.post("/dashboard/profile/email", web::page(state, change_email));
  // Every literal path under "/dashboard" wins over this one.
  router.get("/dashboard/{section}", web::page(state, section));
  return router;
}

}  // namespace tovrin::core::routes::account
