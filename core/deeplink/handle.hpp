// Carrying out a parsed deep link: redeeming a browser sign-in's code,
// completing a creator connection, leading a team invite to its page. Every
// outcome is the local page the main window shows next; what the player must
// be told is left as the next page's flash.
#pragma once

#include <chrono>
#include <string>

#include "core/deeplink/parse.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::deeplink {

// How long a browser sign-in may take before its code is refused.
inline constexpr std::chrono::seconds kSignInLifetime{600};

Task<std::string> handle(AppState state, DeepLink link);

Task<std::string> handle_auth(AppState state, Auth link);
Task<std::string> handle_creator_callback(AppState state, CreatorCallback link);

}  // namespace tovrin::core::deeplink
