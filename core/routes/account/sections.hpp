// GET "/dashboard/{section}": the shared page of a dashboard section that is
// still being built; any other single segment under "/dashboard" that no
// route of its own takes is not found.
#pragma once

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::account {

Task<web::Page> section(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::account
