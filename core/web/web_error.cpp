#include "core/web/web_error.hpp"

#include "common/log.hpp"

namespace tovrin::core::web {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::web::error";

bool is_gateway_status(std::uint16_t status) { return status == 502 || status == 503 || status == 504; }

Task<http::Response> render_step(http::Request request, http::Handler next) {
  http::Response response = co_await next(std::move(request));
  const WebError* error = response.extensions.get<WebError>();
  if (!error) co_return response;
  const int status = error->status();
  std::string page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + std::to_string(status) +
                     "</title></head><body><h1>" + std::to_string(status) + " " +
                     std::string(http::reason_phrase(status)) + "</h1></body></html>";
  http::Response rendered = http::Response::html(std::move(page), status);
  co_return rendered;
}

}  // namespace

WebError WebError::from(const contract::ClientError& error) {
  using contract::ClientError;
  const auto status = error.status().value_or(0);
  switch (error.kind()) {
    case ClientError::Kind::Transport:
      common::log::warn(kTarget, "API unreachable", {{"err", error.source() ? error.source()->text : error.text()}});
      return {Kind::ServiceUnreachable, std::nullopt};
    case ClientError::Kind::Api:
      if (status == 401) return signed_out();
      if (status == 404) return not_found();
      if (status == 426) return {Kind::UpdateRequired, error.problem() ? error.problem()->min_version : std::nullopt};
      break;
    case ClientError::Kind::UnexpectedStatus:
    case ClientError::Kind::InvalidBaseUrl:
      break;
  }
  if (error.kind() != ClientError::Kind::InvalidBaseUrl && is_gateway_status(status)) {
    common::log::warn(kTarget, "API unavailable", {{"error", error.display()}});
    return {Kind::ServiceUnavailable, std::nullopt};
  }
  common::log::error(kTarget, "unexpected API response", {{"error", error.display()}});
  return internal();
}

int WebError::status() const {
  switch (kind) {
    case Kind::SignedOut: return 401;
    case Kind::NotFound: return 404;
    case Kind::UpdateRequired: return 426;
    case Kind::ServiceUnavailable: return 503;
    case Kind::ServiceUnreachable: return 503;
    case Kind::Internal: return 500;
  }
  return 500;
}

http::Response WebError::into_response() const {
  http::Response response = http::Response::empty(status());
  response.extensions.insert(*this);
  return response;
}

http::Layer render_errors(const AppState&) {
  return [](http::Handler inner) -> http::Handler {
    return [inner](http::Request request) { return render_step(std::move(request), inner); };
  };
}

}  // namespace tovrin::core::web
