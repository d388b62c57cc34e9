/*
 * Adapts a page handler to the router: each request starts run_page, which awaits the handler and
 * unwraps its Page.
 */
#include "core/web/page.hpp"

namespace tovrin::core::web {
namespace {

// `request` is taken by value so that it lives in the coroutine's frame while the handler, which
// holds a reference, is suspended.
Task<http::Response> run_page(AppState* state, PageHandler handler, http::Request request) {
  Page answered = co_await handler(*state, request);
  co_return std::move(answered).into_response();
}

}  // namespace

http::Handler page(AppState& state, PageHandler handler) {
  return [state = &state, handler](http::Request&& request) { return run_page(state, handler, std::move(request)); };
}

}  // namespace tovrin::core::web
