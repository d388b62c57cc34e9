// The program's desktop entry in the user's data folder, with the default
// handler of tovrin:// and qorva:// links set to it.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace tovrin::desktop::shell {

// The entry's file name, "tovrin-launcher.desktop".
inline constexpr const char* kDesktopFile = "tovrin-launcher.desktop";

std::expected<void, std::string> register_schemes(const std::filesystem::path& program);

}  // namespace tovrin::desktop::shell
