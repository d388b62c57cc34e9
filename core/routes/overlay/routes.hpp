// The router of the overlay pages: GET "/overlay", GET
// "/overlay/play/{kind}/{id}" and every other path under "/overlay/",
// inside the overlay's own error layer. They read the sign-in themselves,
// so they stand outside the sign-in and set-up gates.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::overlay {

http::Router overlay_pages(AppState& state);

}  // namespace tovrin::core::routes::overlay
