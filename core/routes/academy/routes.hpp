// The routes of the academy area: the help sections, the catalogue, the
// course and lesson pages and the lesson player's two endpoints.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::academy {

http::Router academy_pages(AppState& state);

}  // namespace tovrin::core::routes::academy
