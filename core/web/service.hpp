// Calls of the service from page handlers: one await per call, run on the
// blocking pool, stopped (its connection closed) when the request's time
// limit answers first.
//
//   auto me = co_await web::ask(state, &ApiClient::me, ctx);
//   auto [sets, saved] = co_await when_all(web::ask(state, &ApiClient::sets, ctx, query),
//                                          web::ask(state, &ApiClient::my_teams, ctx));
#pragma once

#include <stdexcept>
#include <utility>

#include "contract/client/api_client.hpp"
#include "core/api/ask.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::web {

using contract::ApiClient;
using contract::RequestContext;

// The arguments are copied into the call, so temporaries may be passed.
template <class R, class... Params, class... Args>
Task<R> ask(const AppState& state, R (ApiClient::*call)(const RequestContext&, Params...) const, RequestContext ctx,
            Args... args) {
  if (!state.api) throw std::logic_error("the application state has no service client");
  co_return co_await api::ask(*state.api, call, std::move(ctx), std::move(args)...);
}

}  // namespace tovrin::core::web
