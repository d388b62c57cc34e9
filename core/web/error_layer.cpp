#include "core/web/error_layer.hpp"

#include "core/web/web_error.hpp"

namespace tovrin::core::web {
namespace {

Task<http::Response> render_step(http::Request request, http::Handler next) {
  http::Response response = co_await next(std::move(request));
  auto error = take_web_error(response);
  if (!error) co_return response;
  const int status = error->status();
  std::string page = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + std::to_string(status) +
                     "</title></head><body><h1>" + std::to_string(status) + " " +
                     std::string(http::reason_phrase(status)) + "</h1></body></html>";
  co_return http::Response::html(std::move(page), status);
}

}  // namespace

http::Layer render_errors(AppState&) {
  return [](http::Handler inner) -> http::Handler {
    return [inner](http::Request request) { return render_step(std::move(request), inner); };
  };
}

}  // namespace tovrin::core::web
