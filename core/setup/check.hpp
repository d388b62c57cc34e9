// The check of the remembered CS2 folder once per start: a folder that lost
// the game is forgotten and the player told on the next page.
#pragma once

#include "core/setup/setup_file.hpp"

namespace tovrin::core {
struct AppState;
}

namespace tovrin::core::setup {

// 0 without a folder to check or with set-up put off; else the finder's
// answer. Blocking file-system work.
Cs2Health check_saved(const AppState& state);

}  // namespace tovrin::core::setup
