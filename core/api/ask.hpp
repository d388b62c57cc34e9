// Calls of the service as tasks, for the services that ask it on a page's
// behalf: one await per call, run on the blocking pool, stopped (its
// connection closed) when the awaiting request's time limit answers first.
// Page handlers call web::ask, its form over the application state.
//
//   auto list = co_await api::ask(api, &ApiClient::training_notices, std::move(ctx), std::uint32_t{1});
#pragma once

#include <memory>

#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core::api {

using contract::ApiClient;
using contract::RequestContext;

// A transfer's abort, requested with the stop (the task's limit, the
// runtime's end) for as long as the registration is held.
inline StopState::Registration abort_on_stop(const std::shared_ptr<StopState>& stop,
                                             std::shared_ptr<contract::http::Abort> abort) {
  if (!stop) return nullptr;
  return stop->on_request([abort = std::move(abort)] { abort->request(); });
}

// The arguments are copied into the call, so temporaries may be passed; the
// client must outlive the await.
template <class R, class... Params, class... Args>
Task<R> ask(const ApiClient& api, R (ApiClient::*call)(const RequestContext&, Params...) const, RequestContext ctx,
            Args... args) {
  ctx.abort = std::make_shared<contract::http::Abort>();
  auto tied = abort_on_stop(co_await current_stop(), ctx.abort);
  const ApiClient* client = &api;
  co_return co_await blocking([&] { return (client->*call)(ctx, args...); });
}

}  // namespace tovrin::core::api
