/*
 * Turns a failed service call into a page error and lets a response carry that error.
 * WebError::from chooses the kind, logging where the service was away or answered unexpectedly.
 * attach_to stores the error in the response's extensions, and take_web_error later takes it out
 * again.
 */
#include "core/web/web_error.hpp"

#include "common/log.hpp"

namespace tovrin::core::web {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::web::error";

bool is_gateway_status(std::uint16_t status) { return status == 502 || status == 503 || status == 504; }

// Each of these can come once per request while the service is away or failing.
common::log::Limited g_unreachable;
common::log::Limited g_unavailable;
common::log::Limited g_unexpected;
common::log::Limited g_missing_part;

}  // namespace

WebError WebError::from(const contract::ClientError& error) {
  using contract::ClientError;
  // An error without a status becomes 0, which matches none of the codes tested below.
  const auto status = error.status().value_or(0);
  switch (error.kind()) {
    case ClientError::Kind::Transport:
      g_unreachable.warn(kTarget, "API unreachable", {{"err", error.source() ? error.source()->text : error.text()}});
      return unreachable();
    case ClientError::Kind::Api:
      if (status == 401) return signed_out();
      if (status == 404) return not_found();
      if (status == 426) return update_required(error.problem() ? error.problem()->min_version : std::nullopt);
      // Other statuses go on to the gateway test: 503 with a problem body ends as unavailable, 400
      // as internal.
      break;
    case ClientError::Kind::UnexpectedStatus:
    case ClientError::Kind::InvalidBaseUrl:
      break;
  }
  if (error.kind() != ClientError::Kind::InvalidBaseUrl && is_gateway_status(status)) {
    g_unavailable.warn(kTarget, "API unavailable", {{"error", error.display()}});
    return unavailable();
  }
  g_unexpected.error(kTarget, "unexpected API response", {{"error", error.display()}});
  return internal();
}

// Unreachable and Unavailable share 503, so the attached error is needed to tell them apart.
int WebError::status() const {
  switch (kind) {
    case Kind::SignedOut: return 401;
    case Kind::NotFound: return 404;
    case Kind::Unreachable: return 503;
    case Kind::Unavailable: return 503;
    case Kind::UpdateRequired: return 426;
    case Kind::Internal: return 500;
  }
  return 500;
}

http::Response WebError::into_response() const {
  http::Response response = http::Response::empty(status());
  attach_to(response);
  return response;
}

void WebError::attach_to(http::Response& response) const { response.extensions.insert(*this); }

std::optional<WebError> take_web_error(http::Response& response) {
  const WebError* error = response.extensions.get<WebError>();
  if (!error) return std::nullopt;
  // Copied before the removal, because the pointer refers to the error held in the extensions.
  WebError taken = *error;
  response.extensions.remove<WebError>();
  return taken;
}

namespace detail {
void log_missing_part(const contract::ClientError& error, std::string_view part) {
  g_missing_part.warn(kTarget, "a part of the page could not be loaded",
                      {{"error", error.display()}, {"part", std::string(part)}});
}
}  // namespace detail

}  // namespace tovrin::core::web
