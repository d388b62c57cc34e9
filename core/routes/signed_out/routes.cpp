/*
 * Binds the addresses of the pages without sign-in to their handlers, each wrapped by web::page
 * together with the application state.
 */
#include "core/routes/signed_out/routes.hpp"

#include "core/routes/signed_out/auth.hpp"
#include "core/routes/signed_out/pages_routes.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::signed_out {

http::Router signed_out_pages(AppState& state) {
  using web::page;
  http::Router pages;
  pages.get("/", page(state, root));
  pages.get("/login", page(state, auth::show_login));
  pages.post("/logout", page(state, auth::logout));
  // The wait and the start share one address: the POST ends in a redirect to it, which the browser
  // then loads with GET, so reloading the waiting page does not start another sign-in.
  pages.get("/login/steam", page(state, steam::waiting));
  pages.post("/login/steam", page(state, steam::start));
  pages.post("/login/steam/cancel", page(state, steam::cancel));
  pages.post("/locale", page(state, locale::switch_language));
  pages.get("/offline", page(state, status::offline));
  pages.get("/licences", page(state, status::licences));
  pages.get("/update-required", page(state, status::update_required));
  pages.get("/update", page(state, update::show));
  pages.post("/update", page(state, update::install));
  return pages;
}

}  // namespace tovrin::core::routes::signed_out
