#include "core/routes/routes.hpp"

#include "core/csp.hpp"
#include "core/http/layers.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core::routes {
namespace {

http::Layer no_store() { return http::set_response_header("cache-control", "no-store"); }

}  // namespace

Task<http::Response> not_found(http::Request) { co_return web::WebError::not_found().into_response(); }

http::Router signed_in_pages(const AppState&) {
  http::Router setup_gated;  // pages behind the set-up gate
  http::Router wizard;       // the set-up wizard
  wizard.merge(std::move(setup_gated));
  http::Router overlay;  // the in-game overlay pages
  wizard.merge(std::move(overlay));
  return wizard;
}

void add_global_layers(http::Router& router, const LauncherConfig& config) {
  // Panic catching sits inside the security headers so a 500 carries them too.
  router.layer(http::catch_panic());
  router.layer(http::set_response_header("content-security-policy",
                                         csp::content_security_policy(config.api_url, config.app_url)));
  router.layer(http::set_response_header("x-content-type-options", "nosniff"));
  router.layer(http::set_response_header("referrer-policy", "no-referrer"));
  router.layer(http::propagate_request_id());
  router.layer(http::trace_requests());
  router.layer(http::request_id());
}

http::Router build_router(const AppState& state) {
  http::Router public_pages;
  public_pages.merge(signed_in_pages(state));
  public_pages.fallback(not_found);
  public_pages.layer(web::render_errors(state));
  public_pages.layer(no_store());

  http::Router assets;
  http::Router media_and_data;

  http::Router timed;
  timed.merge(std::move(assets)).merge(std::move(media_and_data)).merge(std::move(public_pages));
  timed.layer(http::time_out(kPageTimeLimit));

  http::Router untimed;
  http::Router folder_picks;

  http::Router app;
  app.merge(std::move(untimed)).merge(std::move(folder_picks)).merge(std::move(timed));

  add_global_layers(app, *state.config);
  return app;
}

}  // namespace tovrin::core::routes
