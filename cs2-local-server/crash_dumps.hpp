// Crash dumps ("*.mdmp" beside the server program) moved out of the game
// folder into the home's "crashes" before the game folder goes, kept once
// by content and trimmed to the 20 newest.
#pragma once

#include <filesystem>
#include <vector>

namespace cs2_local_server::crash_dumps {

std::vector<std::filesystem::path> keep(const std::filesystem::path& game, const std::filesystem::path& crashes);
std::vector<std::filesystem::path> dumps_in(const std::filesystem::path& folder);

}  // namespace cs2_local_server::crash_dumps
