#include "core/routes/setup/routes.hpp"

#include "core/routes/setup/cs2.hpp"
#include "core/routes/setup/remote.hpp"
#include "core/routes/setup/server.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::setup {

http::Router wizard_pages(AppState& state) {
  http::Router pages;
  pages.get("/setup", web::page(state, index));
  pages.post("/setup/later", web::page(state, later));
  pages.get("/setup/cs2", web::page(state, cs2_show));
  pages.post("/setup/cs2", web::page(state, cs2_choose));
  pages.post("/setup/cs2/install", web::page(state, cs2_install));
  pages.get("/setup/server", web::page(state, server_show));
  pages.get("/setup/server/local", web::page(state, progress));
  pages.post("/setup/server/local", web::page(state, choose_local));
  pages.get("/setup/server/remote", web::page(state, remote_show));
  pages.post("/setup/server/remote", web::page(state, remote_save));
  pages.post("/setup/server/remote/test", web::page(state, remote_test));
  return pages;
}

http::Router folder_pick(AppState& state) {
  http::Router pages;
  pages.post("/setup/cs2/pick", web::page(state, cs2_pick));
  return pages;
}

}  // namespace tovrin::core::routes::setup
