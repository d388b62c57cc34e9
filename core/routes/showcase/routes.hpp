// The showcase area's routes, merged into the page server's media and data
// group.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::showcase {

http::Router showcase_routes(AppState& state);

}  // namespace tovrin::core::routes::showcase
