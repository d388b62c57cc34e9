// The router of the dashboard home and the account pages: the overview, the
// sections still being built, the connections, the creator programme and
// the profile, merged behind the set-up gate.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::account {

http::Router account_pages(AppState& state);

}  // namespace tovrin::core::routes::account
