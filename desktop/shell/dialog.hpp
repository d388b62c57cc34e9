// The native folder picker, owned by the main window when there is one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/ports.hpp"

namespace tovrin::desktop::shell {

// Blocks until the dialog closes; never call it on the main thread.
// None when cancelled or when the answer is not a local folder.
std::optional<std::filesystem::path> pick_folder(const std::string& title);

// Several files, with one filter of name patterns; blocks as above. Only
// local paths are given (a file: address of this computer becomes its path).
std::vector<std::filesystem::path> pick_files(const std::string& title, const std::string& filter_name,
                                              const std::vector<std::string>& patterns);

// The user's download folder as the desktop's user folders name it.
std::optional<std::filesystem::path> download_folder();

// The FolderDialog port: the picker above, and a log line of how it closed.
class ShellFolderDialog final : public core::ports::FolderDialog {
 public:
  std::optional<std::filesystem::path> pick_folder(const std::string& title) override;
};

}  // namespace tovrin::desktop::shell
