// The set-up wizard: its entry, putting it off, the CS2 folder step, the
// server choice, the local server's preparation and the self-hosted
// server's pages. None of them is behind the set-up gate.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::setup {

http::Router wizard_pages(AppState& state);
// POST "/setup/cs2/pick": waits for the folder dialog, so without the time limit.
http::Router folder_pick(AppState& state);

}  // namespace tovrin::core::routes::setup
