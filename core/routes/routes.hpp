// The one router of the local page server: every route grouped by the
// protections it needs, wrapped in the layers every request passes.
#pragma once

#include <chrono>

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes {

inline constexpr std::chrono::seconds kPageTimeLimit{30};

http::Router build_router(const AppState& state);

// The layers every request passes, outermost last: panic catching, the
// security headers with the content security policy, request-id
// propagation, tracing and the request id.
void add_global_layers(http::Router& router, const LauncherConfig& config);
http::Router signed_in_pages(const AppState& state);

// The fallback: the not-found page.
Task<http::Response> not_found(http::Request request);

}  // namespace tovrin::core::routes
