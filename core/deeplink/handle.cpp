/*
 * Sends each kind of link down its own branch and answers with a local path. The sign-in and
 * creator branches first take their record out of the pending data, check the link against it,
 * then ask the API and turn the outcome into a flash and a page. The invite branch asks nothing:
 * it only chooses between the invite's page and the login page.
 */
#include "core/deeplink/handle.hpp"

#include "common/log.hpp"
#include "core/bridge/guard.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/signed_out/auth.hpp"
#include "core/session/session.hpp"
#include "core/state/flash.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::deeplink {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::deeplink";

using contract::ClientError;

// Turns a failed request into a flash key. An error of another kind, an unlisted or absent status,
// or a 422 with a different code ends as a logged error-unknown.
std::string_view creator_failure(const ClientError& error) {
  if (error.kind() == ClientError::Kind::Api) {
    switch (error.status().value_or(0)) {
      case 400: return "flash-error-creator-state";
      case 409: return "flash-error-creator-taken";
      case 422:
        if (error.problem() && error.problem()->code == "creator.scope_missing") return "flash-error-creator-scope";
        break;
      case 429: return "flash-error-rate-limited";
      case 502:
      case 503: return "flash-error-creator-platform";
      default: break;
    }
  }
  common::log::error(kTarget, "unexpected API response during creator connect complete", {{"error", error.display()}});
  return "error-unknown";
}

// Equal length compared over every byte.
bool same_state(std::string_view a, std::string_view b) {
  return a.size() == b.size() && bridge::constant_time_equals(a, b);
}

}  // namespace

Task<std::string> handle_auth(AppState state, Auth link) {
  // Taking the record out ends the attempt whatever follows: the same link opened again finds none
  // and is answered as expired.
  auto pending = state.with_pending([](Pending& p) { return std::exchange(p.sign_in, std::nullopt); });
  // The limit itself still passes: after exactly 600 seconds the sign-in goes on, after 601 it is
  // refused.
  if (!pending || state.clock->now() - pending->started > kSignInLifetime) {
    state.flash(web::Flash("launcher-steam-expired"));
    co_return "/login";
  }
  const web::Lang lang = web::Lang::of(state);
  auto ctx = web::api_context(lang.code, std::nullopt, std::nullopt, state.country);
  const contract::auth::LauncherRedeemRequest body{link.code, pending->verifier};
  auto answer = co_await web::ask(state, &web::ApiClient::launcher_redeem, ctx, body);
  if (answer) {
    Runtime* runtime = co_await current_runtime();
    co_return routes::signed_out::auth::finish_sign_in(*runtime, state, *answer);
  }
  const ClientError& error = answer.error();
  switch (error.kind()) {
    case ClientError::Kind::Transport:
      common::log::warn(kTarget, "API unreachable during Steam redeem",
                        {{"err", error.source() ? error.source()->text : error.text()}});
      // This outcome leaves no flash; the back value decodes to /login.
      co_return "/offline?back=%2Flogin";
    case ClientError::Kind::Api: {
      std::string key = i18n::localizer::error_key(error.problem() ? error.problem()->code : "");
      // An API code with no text in the player's language falls back to the general message.
      if (!lang.l10n().has(key)) key = "error-unknown";
      state.flash(web::Flash(std::move(key)));
      co_return "/login";
    }
    case ClientError::Kind::InvalidBaseUrl:
    case ClientError::Kind::UnexpectedStatus:
      break;
  }
  common::log::error(kTarget, "unexpected API response during Steam redeem", {{"error", error.display()}});
  state.flash(web::Flash("error-unknown"));
  co_return "/login";
}

Task<std::string> handle_creator_callback(AppState state, CreatorCallback link) {
  constexpr std::string_view kPage = "/dashboard/creator";
  // Taken out before any check, so a refused link uses up the attempt too.
  auto pending = state.with_pending([](Pending& p) { return std::exchange(p.creator, std::nullopt); });
  std::optional<std::string_view> refused;
  // An error or a missing code is answered as cancelled before the state is looked at. The order
  // inside the second test matters: link.state and pending are known to hold values before they
  // are read. Passing both tests is also what lets the request body below dereference code and
  // state.
  if (link.error || !link.code)
    refused = "flash-error-creator-cancelled";
  else if (!link.state || !pending || pending->platform != link.platform || !same_state(*link.state, pending->state))
    refused = "flash-error-creator-state";
  if (refused) {
    state.flash(web::Flash(std::string(*refused)));
    co_return std::string(kPage);
  }
  const web::Lang lang = web::Lang::of(state);
  auto ctx = web::api_context(lang.code, state.session->token(), std::nullopt, state.country);
  const contract::creators::ConnectCompleteRequest body{*link.code, *link.state};
  auto connected = co_await web::ask(state, &web::ApiClient::creator_connect_complete, ctx, link.platform, body);
  state.flash(web::Flash(std::string(connected ? std::string_view("flash-creator-connected")
                                               : creator_failure(connected.error()))));
  co_return std::string(kPage);
}

Task<std::string> handle(AppState state, DeepLink link) {
  if (auto* auth = std::get_if<Auth>(&link)) co_return co_await handle_auth(std::move(state), std::move(*auth));
  if (auto* creator = std::get_if<CreatorCallback>(&link))
    co_return co_await handle_creator_callback(std::move(state), std::move(*creator));
  // std::get throws for any other alternative, so a new link type needs its own branch above this
  // line.
  std::string path = "/team/join/" + std::get<TeamJoin>(link).code;
  if (state.session->token()) co_return path;
  // Without a session the invite's path is kept in the pending data, and the login page comes
  // first.
  state.with_pending([&](Pending& p) { p.return_path = path; });
  co_return std::string("/login");
}

}  // namespace tovrin::core::deeplink
