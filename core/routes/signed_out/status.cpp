/*
 * Renders the offline, licences and update-required pages. The offline and update-required
 * handlers build the signed-out frame, read one optional query field and fill the page model from
 * both. The licences handler has no query; it first looks for a session and picks the signed-in or
 * signed-out frame by the result.
 */
#include "core/http/extract.hpp"
#include "core/routes/signed_out/pages.hpp"
#include "core/routes/signed_out/pages_routes.hpp"
#include "core/web/extractors.hpp"
#include "core/web/request.hpp"
#include "templates/status/licences-signed-in.hpp"
#include "templates/status/licences.hpp"
#include "templates/status/offline.hpp"
#include "templates/status/update-required.hpp"

namespace tovrin::core::routes::signed_out::status {
namespace {

struct OfflineQuery {
  std::optional<std::string> back;
};
const http::Fields<OfflineQuery> kOfflineQuery{http::field("back", &OfflineQuery::back)};

struct UpdateRequiredQuery {
  std::optional<std::string> min;
};
const http::Fields<UpdateRequiredQuery> kUpdateRequiredQuery{http::field("min", &UpdateRequiredQuery::min)};

}  // namespace

Task<web::Page> offline(AppState& state, http::Request& request) {
  web::Shell shell = web::shell_of(state, request);
  auto query = CO_TRY(http::read_query(request, kOfflineQuery));
  // Without a back field, or with one that back_or refuses, the retry link leads to "/dashboard".
  OfflinePage page{std::move(shell), web::back_or(query.back, "/dashboard")};
  co_return CO_TRY(web::render_page<templates::status::offline>(page));
}

// A signed-in player keeps the signed-in frame; without a session, or when
// the service cannot say who it is, the page stands signed out.
Task<web::Page> licences(AppState& state, http::Request& request) {
  auto session = co_await web::WebSession::from(state, request);
  // Tested here instead of going through CO_TRY: having no session is an ordinary case for this
  // page and must not end the request. The session is moved into the player page and is not used
  // afterwards.
  if (session) {
    auto player = co_await web::PlayerPage::of(state, request, std::move(*session));
    PlayerLicencesPage page{std::move(player.shell), std::move(player.me)};
    co_return CO_TRY(web::render_page<templates::status::licences_signed_in>(page));
  }
  // Built only on this path, since making the frame takes the pending flash.
  LicencesPage page{web::shell_of(state, request)};
  co_return CO_TRY(web::render_page<templates::status::licences>(page));
}

Task<web::Page> update_required(AppState& state, http::Request& request) {
  web::Shell shell = web::shell_of(state, request);
  auto query = CO_TRY(http::read_query(request, kUpdateRequiredQuery));
  // An absent min becomes the empty string, which the page model reads as no version named.
  UpdateRequiredPage page{std::move(shell), query.min.value_or(""), state.config->app_url + "/download"};
  co_return CO_TRY(web::render_page<templates::status::update_required>(page));
}

}  // namespace tovrin::core::routes::signed_out::status
