// Carry-over of the previous program's data: its "matches", "game-cache"
// and "editor" folders move by one rename each into this program's data
// folder, unless the previous program runs or the new folder already holds
// data; each folder's answer is the root to open it under.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tovrin::desktop::data_move {

namespace fs = std::filesystem;

// The data folder of the previous application identifier.
inline constexpr std::string_view kOldIdentifier = "com.qorva.launcher";

struct Roots {
  fs::path matches;
  fs::path game_cache;
  fs::path editor;
};

// The sibling folder named after the previous identifier.
std::optional<fs::path> old_root(const fs::path& new_root);
// Whether the previous program runs now under this user.
bool old_launcher_runs();
// Whether a process name is the previous program's.
bool is_old_launcher_name(std::string_view name);
Roots carry_over(const fs::path& new_root, const fs::path& old_root, bool old_runs);
// Listable with at least one entry.
bool is_full(const fs::path& path);
fs::path carry(const fs::path& new_root, const fs::path& old_root, bool old_runs, std::string_view folder);

}  // namespace tovrin::desktop::data_move
