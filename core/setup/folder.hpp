// Choosing the CS2 folder by hand, as the set-up wizard and the game page
// both offer it: the system's folder dialog, the finder's check of the
// picked folder, and the folder kept in the saved set-up.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "core/ports/records.hpp"
#include "core/runtime/task.hpp"
#include "core/server/off_runtime.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::ports {
class FolderDialog;
class Cs2Finder;
class SetupStore;
}  // namespace tovrin::core::ports

namespace tovrin::core::setup {

// The flashes of a refused folder and of a set-up that could not be kept.
inline constexpr std::string_view kNotCs2 = "setup-cs2-not-cs2";
inline constexpr std::string_view kWriteDenied = "server-error-write-denied";
// The folder dialog's title and buttons.
inline constexpr std::string_view kPickTitle = "setup-cs2-pick-title";
inline constexpr std::string_view kPickAccept = "setup-cs2-pick-accept";
inline constexpr std::string_view kDialogCancel = "launcher-dialog-cancel";

struct NoFolder {};  // the dialog was cancelled
using Picked = std::variant<NoFolder, ports::FolderProblem, ports::Cs2Install>;

// The folder dialog's texts in the language of `l10n`, whose code is `language`.
ports::DialogTexts dialog_texts(const i18n::Localizer& l10n, std::string language);

// The dialog with `texts`, then the finder's check of the folder, as one
// job on the blocking pool. A refused folder is logged; the caller flashes
// kNotCs2.
Task<std::expected<Picked, server::JobFailed>> pick_folder(std::shared_ptr<ports::FolderDialog> dialog,
                                                           std::shared_ptr<ports::Cs2Finder> finder,
                                                           ports::DialogTexts texts);

// The folder as the saved set-up's CS2 folder, nothing else changed. False
// when the store did not keep it (logged; the caller flashes kWriteDenied).
bool save_folder(ports::SetupStore& setup, const std::filesystem::path& folder);

}  // namespace tovrin::core::setup
