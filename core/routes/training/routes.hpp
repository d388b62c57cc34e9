// The router of the training section under "/dashboard": the set, arena and
// lineup lists and pages, the form actions on sets and arenas, the
// staff-notice action and the play hand-over.
// Merged into the signed-in pages behind the set-up gate.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::training {

http::Router training_sections(AppState& state);

}  // namespace tovrin::core::routes::training
