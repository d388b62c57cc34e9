#include "core/routes/routes.hpp"

#include "core/http/layers.hpp"
#include "core/routes/academy/routes.hpp"
#include "core/routes/account/routes.hpp"
#include "core/routes/csp.hpp"
#include "core/routes/game/routes.hpp"
#include "core/routes/matches/routes.hpp"
#include "core/routes/overlay/routes.hpp"
#include "core/routes/setup/routes.hpp"
#include "core/routes/showcase/routes.hpp"
#include "core/routes/signed_out/routes.hpp"
#include "core/routes/team/routes.hpp"
#include "core/routes/tickets/routes.hpp"
#include "core/routes/training/routes.hpp"
#include "core/session/session.hpp"
#include "core/web/assets.hpp"
#include "core/web/error_layer.hpp"
#include "core/web/setup_gate.hpp"
#include "core/web/web_error.hpp"
#include "embedded/assets.hpp"

namespace tovrin::core::routes {
namespace {

http::Layer no_store() { return http::set_response_header("cache-control", "no-store"); }

Task<http::Response> gate_step(AppState* state, http::Request request, std::shared_ptr<const http::Handler> next) {
  if (!state->session->token()) {
    auto refused = web::WebError::signed_out().into_response();
    // Data and pictures must not keep a refusal.
    refused.headers.set("cache-control", "no-store");
    co_return refused;
  }
  co_return co_await (*next)(std::move(request));
}

}  // namespace

http::Layer sign_in_gate(AppState& state) {
  return [state = &state](http::Handler inner) -> http::Handler {
    return [state, next = std::make_shared<const http::Handler>(std::move(inner))](http::Request request) {
      return gate_step(state, std::move(request), next);
    };
  };
}

// Any path that no route takes.
Task<web::Page> not_found(AppState&, http::Request&) { co_return web::WebError::not_found(); }

http::Router public_pages(AppState& state) {
  http::Router pages;
  pages.merge(signed_out::signed_out_pages(state));
  pages.merge(team::join_pages(state));  // signed in through their extractor
  return pages;
}

http::Router signed_in_pages(AppState& state) {
  http::Router setup_gated({core::setup::require(state)});  // pages behind the set-up gate
  setup_gated.merge(training::training_sections(state));
  setup_gated.merge(team::team_pages(state));
  setup_gated.merge(tickets::ticket_sections(state));
  setup_gated.merge(game::game_pages(state));
  setup_gated.merge(academy::academy_pages(state));
  setup_gated.merge(matches::matches_sections(state));
  setup_gated.merge(account::account_pages(state));
  http::Router wizard({sign_in_gate(state)});  // the set-up wizard, and the pages above
  wizard.merge(setup::wizard_pages(state));
  wizard.merge(std::move(setup_gated));
  // The in-game overlay pages read the sign-in themselves and answer with
  // notices of their own, within a shorter time limit: outside the gates.
  http::Router overlay;
  overlay.merge(overlay::overlay_pages(state));
  http::Router signed_in;
  signed_in.merge(std::move(wizard)).merge(std::move(overlay));
  return signed_in;
}

std::vector<http::Layer> global_layers(const LauncherConfig& config) {
  return {
      http::request_id(),
      http::trace_requests(),
      http::set_response_headers({
          // No referrer leaves for other sites; the pages' own form posts
          // carry their origin, which the guard asks for ("no-referrer"
          // would make it "null").
          {"referrer-policy", "same-origin"},
          {"x-content-type-options", "nosniff"},
          {"content-security-policy", csp::content_security_policy(config.api_url, config.app_url)},
      }),
      http::catch_panic(),
  };
}

// The guard has admitted the request and matched its route before any of this
// runs (core/bridge/local_server.cpp).
http::Router build_router(AppState& state) {
  http::Router app(global_layers(*state.config));

  // Signed-in pages that may take longer than the time limit.
  http::Router untimed({no_store(), web::render_errors(state), sign_in_gate(state)});       // uploads
  http::Router folder_picks({no_store(), web::render_errors(state), sign_in_gate(state)});  // the folder dialog
  folder_picks.merge(setup::folder_pick(state));
  http::Router gated_picks({core::setup::require(state)});
  gated_picks.merge(game::folder_pick(state));
  folder_picks.merge(std::move(gated_picks));
  app.merge(std::move(untimed)).merge(std::move(folder_picks));
  // Ticket creation and screenshots, behind the set-up gate: the screenshot
  // route answers a missing session itself, as JSON, after its own checks.
  http::Router ticket_uploads({no_store(), web::render_errors(state), core::setup::require(state)});
  ticket_uploads.merge(tickets::untimed_sections(state));
  app.merge(std::move(ticket_uploads));

  // Everything else answers 408 when it is not done in time; its work stops.
  http::Router timed({http::time_out(kPageTimeLimit)});
  http::Router assets;
  assets.get("/assets/{*path}", assets::handler(embedded::assets));
  http::Router media_and_data({sign_in_gate(state)});  // a bare 401 when signed out
  media_and_data.merge(game::game_data(state));
  media_and_data.merge(showcase::showcase_routes(state));
  timed.merge(std::move(assets)).merge(std::move(media_and_data));
  // The match data answer a missing session themselves, so that their 401
  // carries "no-store" as every other answer of theirs does.
  timed.merge(matches::matches_data(state));

  // Pages are never cached, and a WebError becomes its error page.
  http::Router pages({no_store(), web::render_errors(state)});
  pages.merge(public_pages(state));
  pages.merge(signed_in_pages(state));
  pages.fallback(web::page(state, not_found));

  timed.merge(std::move(pages));
  app.merge(std::move(timed));
  return app;
}

}  // namespace tovrin::core::routes
