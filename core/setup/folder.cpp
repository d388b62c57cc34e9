/*
 * Lets the player pick a game folder and records it. The dialog and the finder's check run as one
 * blocking job, whose answer is a cancel, a problem or an install; saving is a separate step left
 * to the caller.
 */
#include "core/setup/folder.hpp"

#include <utility>

#include "common/log.hpp"
#include "core/ports/ports.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::setup {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::routes::setup::cs2";

std::string_view problem_name(ports::FolderProblem problem) {
  switch (problem) {
    case ports::FolderProblem::NoPak: return "NoPak";
    case ports::FolderProblem::NoMaps: return "NoMaps";
    case ports::FolderProblem::NoProgram: return "NoProgram";
  }
  // Reached only by a value outside the enumerators; the function must still return a name.
  return "NoPak";
}

}  // namespace

ports::DialogTexts dialog_texts(const i18n::Localizer& l10n, std::string language) {
  // Filled by position, so the order must match the fields of DialogTexts; swapped texts could
  // still compile.
  return {l10n.t(kPickTitle), l10n.t(kPickAccept), l10n.t(kDialogCancel), std::move(language)};
}

Task<std::expected<Picked, server::JobFailed>> pick_folder(std::shared_ptr<ports::FolderDialog> dialog,
                                                           std::shared_ptr<ports::Cs2Finder> finder,
                                                           ports::DialogTexts texts) {
  // The job owns the dialog, finder and texts, so it does not depend on the caller's copies.
  auto job = [dialog = std::move(dialog), finder = std::move(finder), texts = std::move(texts)]() -> Picked {
    auto folder = dialog->pick_folder(texts);
    // A cancel ends the job here, before the finder is asked, and is an answer, not a failure.
    if (!folder) return NoFolder{};
    auto checked = finder->check_folder(*folder);
    if (!checked) return checked.error();
    return std::move(*checked);
  };
  auto picked = co_await server::off_runtime(std::move(job));
  // Two levels of failure: an empty `picked` means the job threw, which off_runtime has already
  // logged; a refused folder is a normal answer and is logged here.
  if (picked) {
    if (const auto* problem = std::get_if<ports::FolderProblem>(&*picked))
      common::log::info(kTarget, "setup.cs2: the folder was refused",
                        {{"code", "not_cs2"}, {"problem", std::string(problem_name(*problem))}});
  }
  co_return picked;
}

bool save_folder(ports::SetupStore& setup, const std::filesystem::path& folder) {
  if (setup.update([folder](SetupFile& record) { record.cs2_folder = folder; })) return true;
  common::log::warn(kTarget, "setup.cs2: the setup file could not be written", {{"code", "write_denied"}});
  return false;
}

}  // namespace tovrin::core::setup
