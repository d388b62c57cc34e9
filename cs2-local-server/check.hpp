// Whether CS2's "gameinfo.gi" already makes the server load metamod, and the
// one line that does, added after the low-violence search path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cs2_local_server {
namespace check {
bool gameinfo_loads_metamod(std::string_view text);
}  // namespace check

namespace home {
// None when the text has no "Game_LowViolence csgo_lv" line.
std::optional<std::string> add_metamod_line(std::string_view text);
}  // namespace home
}  // namespace cs2_local_server
