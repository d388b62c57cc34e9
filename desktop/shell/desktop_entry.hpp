// The handler of tovrin:// and qorva:// links: the package's desktop entry
// where the program runs from its package, else an entry of the program's
// own in the user's data folder; either is made the default handler.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace tovrin::desktop::shell {

// The own entry's file name, "tovrin-launcher.desktop"; the package's is
// named after the application id.
inline constexpr const char* kDesktopFile = "tovrin-launcher.desktop";

// The package's entry "<app_id>.desktop" counts when it names both schemes
// and runs this program; an own entry left by an earlier start is then
// removed, as it would outlive the package. Otherwise the own entry is
// written, with TryExec, so that the desktop stops counting it once the
// program is gone, and the application id as its icon.
std::expected<void, std::string> register_schemes(const std::filesystem::path& program, const std::string& app_id);

}  // namespace tovrin::desktop::shell
