/*
 * Binds the ticket paths to their handlers in two routers, so that creating a ticket and uploading
 * a screenshot can be mounted apart from the pages.
 */
#include "core/routes/tickets/routes.hpp"

#include "core/routes/tickets/form.hpp"
#include "core/routes/tickets/pages.hpp"
#include "core/routes/tickets/send.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::tickets {

http::Router ticket_sections(AppState& state) {
  http::Router router;
  router.get("/dashboard/tickets", web::page(state, list));
  // "new" also fits the "{id}" pattern below, where show() would answer not found because it is no
  // UUID.
  router.get("/dashboard/tickets/new", web::page(state, new_ticket));
  router.get("/dashboard/tickets/new/preview", web::page(state, preview));
  router.get("/dashboard/tickets/{id}", web::page(state, show));
  router.post("/dashboard/tickets/{id}/messages", web::page(state, answer));
  return router;
}

http::Router untimed_sections(AppState& state) {
  http::Router router;
  router.post("/dashboard/tickets", web::page(state, create));
  router.post("/dashboard/tickets/attachments", web::page(state, upload_screenshot), kScreenshotBodyLimit);
  return router;
}

}  // namespace tovrin::core::routes::tickets
