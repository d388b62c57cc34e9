#include "core/web/web_error.hpp"

namespace tovrin::core::web {
namespace {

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
