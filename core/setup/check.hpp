// The check of the remembered CS2 folder once per start: a folder that lost
// the game is forgotten and the player told on the next page.
#pragma once

#include <string_view>

#include "core/ports/setup_file.hpp"

namespace tovrin::core::ports {
class SetupStore;
class Cs2Finder;
}  // namespace tovrin::core::ports

namespace tovrin::core::setup {

// The flash of the next page after a forgotten folder.
inline constexpr std::string_view kCs2Missing = "server-error-cs2-missing";

// 0 without a folder to check or with set-up put off; else the finder's
// answer. On 1 the folder is forgotten; the caller tells the player
// (kCs2Missing). Blocking file-system work.
Cs2Health check_saved(ports::SetupStore& setup, const ports::Cs2Finder& finder);

}  // namespace tovrin::core::setup
