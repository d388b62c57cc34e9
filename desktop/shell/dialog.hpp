// The native folder picker, owned by the main window when there is one.
#pragma once

#include <filesystem>
#include <optional>

namespace tovrin::desktop::shell {

// Blocks until the dialog closes; never call it on the main thread.
// None when cancelled or when the answer is not a local folder.
std::optional<std::filesystem::path> pick_folder();

}  // namespace tovrin::desktop::shell
