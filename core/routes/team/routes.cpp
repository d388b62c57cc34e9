/*
 * Maps the paths of the team pages to their handlers, each wrapped by `web::page` together with
 * the shared state. The names in braces are what the handlers ask the request for, such as
 * `team_id`, so a segment renamed here alone would reach them as an empty text and end as not
 * found.
 */
#include "core/routes/team/routes.hpp"

#include "core/routes/team/invites.hpp"
#include "core/routes/team/members.hpp"
#include "core/routes/team/names.hpp"
#include "core/routes/team/page.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::team {

http::Router team_pages(AppState& state) {
  using web::page;
  // Shared start of the member routes; on each path the GET draws the page and the POST carries it
  // out.
  const std::string m = "/dashboard/team/{team_id}/members/{user_id}";
  http::Router router;
  router.get("/dashboard/team", page(state, show));
  router.post("/dashboard/team/{team_id}/name", page(state, rename));
  router.get(m + "/role", page(state, show_role));
  router.post(m + "/role", page(state, set_role));
  router.get(m + "/remove", page(state, confirm_remove));
  router.post(m + "/remove", page(state, remove));
  router.get(m + "/hand-over", page(state, confirm_hand_over));
  router.post(m + "/hand-over", page(state, hand_over));
  router.get("/dashboard/team/{team_id}/leave", page(state, confirm_leave));
  router.post("/dashboard/team/{team_id}/leave", page(state, leave));
  router.post("/dashboard/team/{team_id}/invite-link", page(state, create_link));
  router.post("/dashboard/team/{team_id}/invite-link/delete", page(state, delete_link));
  return router;
}

http::Router join_pages(AppState& state) {
  http::Router router;
  router.get("/team/join/{code}", web::page(state, show_join));
  router.post("/team/join/{code}", web::page(state, join));
  return router;
}

}  // namespace tovrin::core::routes::team
