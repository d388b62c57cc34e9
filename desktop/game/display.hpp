// Whether the game runs in exclusive fullscreen or in a window, from the
// newest of the players' "cs2_video.txt" files under the Steam roots.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tovrin::desktop::game::display {

enum class DisplayMode { Fullscreen, Windowed, Unknown };

std::string_view debug_name(DisplayMode mode);

// Reads the disk; never fails.
DisplayMode detect();
// With the home folder given (none: no candidates).
DisplayMode detect_in(const std::optional<std::filesystem::path>& home);

// The mode a video settings text gives.
DisplayMode mode_of(std::string_view text);

// The modification time of a regular file (links followed), else none.
std::optional<std::filesystem::file_time_type> modified(const std::filesystem::path& path);

}  // namespace tovrin::desktop::game::display
