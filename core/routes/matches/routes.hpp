// The match pages' routers: the pages and actions (behind the set-up gate)
// and the data routes the page scripts read (never gated, never cached).
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::matches {

http::Router matches_sections(AppState& state);
http::Router matches_data(AppState& state);

}  // namespace tovrin::core::routes::matches
