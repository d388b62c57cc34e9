// The desktop program's log: a file per day, "launcher.<date>.log" in the
// log folder, seven kept, nothing on the terminal. The level comes from
// TOVRIN_LOG ("trace" to "error"), "info" when unset or unreadable.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin::desktop {

// The program's own log target.
inline constexpr std::string_view kLogTarget = "tovrin_launcher";

std::expected<void, std::string> start_logging(const std::filesystem::path& log_folder);

}  // namespace tovrin::desktop
