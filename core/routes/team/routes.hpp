// The routers of the team pages: the twelve "/dashboard/team" routes,
// merged behind the set-up gate, and the join page's two, merged into the
// public pages (they still need a signed-in player).
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::team {

http::Router team_pages(AppState& state);
http::Router join_pages(AppState& state);

}  // namespace tovrin::core::routes::team
