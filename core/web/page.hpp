// The shape of a page handler: a plain function that takes the application
// state and the request and answers a page, or fails with a value that the
// error layer turns into its page. It reads top to bottom as extract, ask,
// build the model, render:
//
//   // GET /example/{id}: one record of the player.
//   Task<web::Page> example(AppState& state, http::Request& request) {
//     auto form = CO_TRY(http::read_query(request, kExampleQuery));     // 400 on a bad query
//     auto record = CO_TRY(co_await web::ask(state, &ApiClient::me, context_of(request)));
//     co_return render(ExamplePage{record.name, form.back});
//   }
//
// Failures leave through CO_TRY or `co_return WebError::...`.
#pragma once

#include <utility>

#include "contract/client/error.hpp"
#include "core/http/router.hpp"
#include "core/runtime/task.hpp"
#include "core/server/off_runtime.hpp"
#include "core/state/app_state.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core::web {

// What a page handler answers: its response, an extractor's refusal, or a
// page failure (a WebError, or a failed service call read as one).
class Page {
 public:
  Page(http::Response response) : response_(std::move(response)) {}
  Page(const WebError& error) : response_(error.into_response()) {}
  Page(const contract::ClientError& error) : Page(WebError::from(error)) {}
  // A blocking job that threw (logged where it failed): the internal error.
  Page(const server::JobFailed&) : Page(WebError::internal()) {}

  http::Response into_response() && { return std::move(response_); }

 private:
  http::Response response_;
};

// A plain function, so a handler holds no captures: what it needs arrives
// as its arguments.
using PageHandler = Task<Page> (*)(AppState& state, http::Request& request);

// The router's handler of a page handler.
http::Handler page(AppState& state, PageHandler handler);

}  // namespace tovrin::core::web
