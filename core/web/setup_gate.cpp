/*
 * Wraps a handler so that a request first checks the stored set-up, then either runs the handler
 * or is redirected.
 */
#include "core/web/setup_gate.hpp"

#include <memory>
#include <utility>

#include "core/ports/ports.hpp"

namespace tovrin::core::setup {
namespace {

// The shared pointer is taken by value, so the coroutine's frame keeps the handler alive while it
// is suspended.
Task<http::Response> gate(AppState* state, http::Request request, std::shared_ptr<const http::Handler> next) {
  if (!lets_in(state->setup->load())) co_return http::Response::redirect("/setup");
  co_return co_await (*next)(std::move(request));
}

}  // namespace

http::Layer require(AppState& state) {
  return [state = &state](http::Handler inner) -> http::Handler {
    return [state, next = std::make_shared<const http::Handler>(std::move(inner))](http::Request request) {
      return gate(state, std::move(request), next);
    };
  };
}

}  // namespace tovrin::core::setup
