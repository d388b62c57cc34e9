// The one router of the local page server: every route grouped by the
// protections it needs, each group under the layers it adds. build_router
// reads in the order a request meets them, outermost first.
#pragma once

#include <chrono>
#include <vector>

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes {

inline constexpr std::chrono::seconds kPageTimeLimit{30};

http::Router build_router(AppState& state);

// The layers every request passes, outermost first: the request id, tracing,
// request-id propagation, the security headers with the content security
// policy, and panic catching (inside the headers, so a 500 carries them).
std::vector<http::Layer> global_layers(const LauncherConfig& config);

// The pages without sign-in: start, sign-in and sign-out, the language
// switch, the status and update pages.
http::Router public_pages(AppState& state);

// The pages behind the session.
http::Router signed_in_pages(AppState& state);

// The sign-in gate: without a session token the request is answered with the
// signed-out WebError before its handler runs (so before its query or form
// is read); behind an error layer that becomes the sign-in redirect.
http::Layer sign_in_gate(AppState& state);

// The fallback: the not-found page.
Task<web::Page> not_found(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes
