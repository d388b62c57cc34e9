// The one router of the local page server: every route grouped by the
// protections it needs, wrapped in the layers every request passes.
#pragma once

#include <chrono>

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes {

inline constexpr std::chrono::seconds kPageTimeLimit{30};

http::Router build_router(const AppState& state);
http::Router signed_in_pages(const AppState& state);

// The fallback: the not-found page.
Task<http::Response> not_found(http::Request request);

}  // namespace tovrin::core::routes
