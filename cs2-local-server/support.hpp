// What a support bundle must scrub of the local server: the RCON password
// of the state file and the game-server token in the plugin's token file.
// The desktop's support sources hand these to the bundle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cs2_local_server::support {

// Empty texts are left out; an unreadable state or token file adds nothing.
std::vector<std::string> server_secrets(const std::filesystem::path& state_path);

}  // namespace cs2_local_server::support
