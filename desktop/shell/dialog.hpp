// The native folder picker, owned by the main window when there is one.
#pragma once

#include <filesystem>
#include <optional>

#include "core/ports/ports.hpp"

namespace tovrin::desktop::shell {

// Blocks until the dialog closes; never call it on the main thread.
// None when cancelled or when the answer is not a local folder.
std::optional<std::filesystem::path> pick_folder();

// The FolderDialog port: the picker above, and a log line of how it closed.
class ShellFolderDialog final : public core::ports::FolderDialog {
 public:
  std::optional<std::filesystem::path> pick_folder() override;
};

}  // namespace tovrin::desktop::shell
