// POST "/editor/open": the arena editor started (with an arena when the form
// names a good one), or installed in the background and then started when
// this launcher can install it; the outcome is the next page's flash.
#pragma once

#include <optional>
#include <string>

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::game {

// 1 to 64 ASCII letters, digits, "-" and "_"; anything else counts as none.
std::optional<std::string> arena_id(const std::optional<std::string>& arena);

Task<web::Page> open_editor(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::game
