/*
 * Renders the offline, licences and update-required pages in the signed-out frame, without looking
 * for a session. Where a query is read, its single field is optional and has a fallback. Each
 * handler passes its rendered template through answer, which turns a template failure into a
 * logged internal error.
 */
#include "core/http/extract.hpp"
#include "core/routes/pages.hpp"
#include "core/routes/pages_routes.hpp"
#include "core/routes/signed_out.hpp"
#include "templates/status/licences.hpp"
#include "templates/status/offline.hpp"
#include "templates/status/update-required.hpp"

namespace tovrin::core::routes::status {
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
  web::Shell shell = signed_out_shell(state, request);
  auto query = CO_TRY(http::read_query(request, kOfflineQuery));
  // A missing or refused back makes the retry link open "/dashboard". The frame is moved into the
  // page, so shell is not usable after this.
  OfflinePage page{std::move(shell), back_or(query.back, "/dashboard")};
  co_return answer(web::render<templates::status::offline>(page));
}

Task<web::Page> licences(AppState& state, http::Request& request) {
  LicencesPage page{signed_out_shell(state, request)};
  co_return answer(web::render<templates::status::licences>(page));
}

Task<web::Page> update_required(AppState& state, http::Request& request) {
  web::Shell shell = signed_out_shell(state, request);
  auto query = CO_TRY(http::read_query(request, kUpdateRequiredQuery));
  // The empty string stands for no minimum version given, so the page still renders without the
  // field.
  UpdateRequiredPage page{std::move(shell), query.min.value_or(""), state.config->app_url + "/download"};
  co_return answer(web::render<templates::status::update_required>(page));
}

}  // namespace tovrin::core::routes::status
