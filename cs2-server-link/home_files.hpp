// Where a server home's game folder lives: inside the home, or outside it on
// the CS2 volume at a place named after a key of the home's path and
// recorded in the home's "game-at" file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cs2_server_link::home_files {

namespace fs = std::filesystem;

std::string home_key(const fs::path& home);
std::string key_of(std::string_view text);
// "<home's last name>-<16 hex digits of FNV-1a over the key>".
std::optional<std::string> outside_name(const fs::path& home);
bool trusted_place(const fs::path& home, const fs::path& path);
// False when the path's parent or grandparent is a symbolic link.
bool plain_parents(const fs::path& path);
std::optional<fs::path> game_at(const fs::path& home);
fs::path game_dir(const fs::path& home);

// Text of a path, invalid UTF-8 replaced by U+FFFD.
std::string lossy(const fs::path& path);

}  // namespace cs2_server_link::home_files
