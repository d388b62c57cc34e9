// The game area's routers: the game page with its actions, settings and
// status fragment, and the editor's opener (behind the set-up gate); the
// CS2 folder pick (without the time limit, behind the gate); the media
// proxy and the map art (data routes, never gated).
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::game {

http::Router game_pages(AppState& state);
http::Router folder_pick(AppState& state);
http::Router game_data(AppState& state);

}  // namespace tovrin::core::routes::game
