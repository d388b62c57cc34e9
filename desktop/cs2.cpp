/*
 * Finds CS2 installations and judges whether a folder is usable, working through a replaceable
 * file-system view. A scan sorts what Steam lists into calm and updating installations and boils
 * them down to one answer, while the folder checks look at a single path. The verdict on the
 * remembered folder is also published in an atomic cell shared with other code. Outcomes are
 * logged as short codes, without the paths.
 */
#include "desktop/cs2.hpp"

#include <cstdlib>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "common/utf8.hpp"
#include "cs2-assets/install/install.hpp"

namespace tovrin::desktop::cs2 {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher::cs2";
constexpr auto kLinux = cs2_assets::Platform::Linux;

// A value that is not valid UTF-8 counts as unset.
std::optional<std::string> environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr || !common::is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

// HOME wins whenever it is set, even to an empty string; USERPROFILE is asked only when HOME is
// absent.
std::optional<std::filesystem::path> home_folder() {
  if (const char* home = std::getenv("HOME")) return std::filesystem::path(home);
  if (const char* profile = std::getenv("USERPROFILE")) return std::filesystem::path(profile);
  return std::nullopt;
}

// Ignores ASCII case, so "SteamApps" passes for "steamapps"; a name that is not valid UTF-8
// matches nothing.
bool named(const std::filesystem::path& folder, std::string_view name) {
  const std::string text = folder.filename().string();
  return common::is_valid_utf8(text) && common::iequals(text, name);
}

// An installation whose state is unknown counts as calm.
bool busy(const cs2_assets::Found& found) { return found.state && found.state->needs_attention; }

core::ports::FolderProblem problem(cs2_assets::Missing missing) {
  switch (missing) {
    case cs2_assets::Missing::NoPak: return core::ports::FolderProblem::NoPak;
    case cs2_assets::Missing::NoMaps: return core::ports::FolderProblem::NoMaps;
    case cs2_assets::Missing::NoProgram: return core::ports::FolderProblem::NoProgram;
  }
  // Reached only for a value outside the enumerators; problem_code falls back the same way, so the
  // log and the answer agree.
  return core::ports::FolderProblem::NoPak;
}

std::string_view problem_code(cs2_assets::Missing missing) {
  switch (missing) {
    case cs2_assets::Missing::NoPak: return "no_pak";
    case cs2_assets::Missing::NoMaps: return "no_maps";
    case cs2_assets::Missing::NoProgram: return "no_program";
  }
  return "no_pak";
}

}  // namespace

InstallFinder::InstallFinder(std::shared_ptr<HealthCell> health)
    : InstallFinder(std::move(health), std::make_shared<cs2_assets::RealFs>(), home_folder()) {}

InstallFinder::InstallFinder(std::shared_ptr<HealthCell> health, std::shared_ptr<const cs2_assets::Fs> fs,
                             std::optional<std::filesystem::path> home)
    : home_(std::move(home)), fs_(std::move(fs)), health_(std::move(health)) {}

// The order of the branches decides the answer. One calm installation that passes the check makes
// the scan Ready, and updating ones that pass are then listed after the calm ones. With no usable
// calm one, any updating installation gives Updating. Only when neither is there does the presence
// of Steam matter.
core::ports::Cs2Scan InstallFinder::scan() const {
  const auto found = cs2_assets::find_installs(*fs_, kLinux, home_, environment);
  std::vector<cs2_assets::Found> calm;
  std::vector<cs2_assets::Found> updating;
  for (const auto& one : found) (busy(one) ? updating : calm).push_back(one);
  auto passes = [this](const cs2_assets::Found& one) {
    return std::holds_alternative<std::filesystem::path>(cs2_assets::check_folder(*fs_, kLinux, one.path));
  };
  std::vector<core::ports::Cs2Install> usable;
  for (const auto& one : calm)
    if (passes(one)) usable.push_back({one.path});
  core::ports::Cs2Scan answer;
  std::string_view code;
  if (!usable.empty()) {
    for (const auto& one : updating)
      if (passes(one)) usable.push_back({one.path});
    answer = core::ports::scan::Ready{std::move(usable)};
    code = "ready";
  } else if (!updating.empty()) {
    // These go in without the folder check, since files may well be absent while Steam is still
    // working on them.
    std::vector<core::ports::Cs2Install> all;
    for (const auto& one : updating) all.push_back({one.path});
    answer = core::ports::scan::Updating{std::move(all)};
    code = "updating";
  } else if (cs2_assets::steam_present(*fs_, kLinux, home_, environment)) {
    answer = core::ports::scan::SteamWithoutCs2{};
    code = "steam_without_cs2";
  } else {
    answer = core::ports::scan::NoSteam{};
    code = "no_steam";
  }
  common::log::info(kTarget, "setup.cs2: looked for CS2", {{"code", std::string(code)}});
  return answer;
}

std::expected<core::ports::Cs2Install, core::ports::FolderProblem> InstallFinder::check_folder(
    const std::filesystem::path& folder) const {
  auto checked = cs2_assets::check_folder(*fs_, kLinux, folder);
  if (const auto* missing = std::get_if<cs2_assets::Missing>(&checked)) {
    common::log::info(kTarget, "setup.cs2: the chosen folder is not CS2", {{"code", std::string(problem_code(*missing))}});
    return std::unexpected(problem(*missing));
  }
  return core::ports::Cs2Install{folder};
}

// The verdict is 0 for ready, 1 for missing and 2 for updating. Steam's own state can be asked
// only when the folder lies in a library, as in /games/steamapps/common/CS2, where the library
// root is /games; elsewhere just the folder check counts.
core::setup::Cs2Health InstallFinder::check_saved(const std::filesystem::path& folder) const {
  core::setup::Cs2Health verdict = 0;
  const auto common_folder = folder.parent_path();
  const auto steamapps = common_folder.parent_path();
  // The parent of a root is the root itself, so equal neighbours mean that the path has run out of
  // levels.
  const bool has_parents = folder.has_parent_path() && common_folder != folder && steamapps != common_folder;
  if (has_parents && named(common_folder, "common") && named(steamapps, "steamapps") && steamapps.has_parent_path() &&
      steamapps.parent_path() != steamapps) {
    auto state = cs2_assets::install_state(*fs_, steamapps.parent_path());
    if (state && state->needs_attention) verdict = 2;
  }
  // Skipped once the verdict is 2, so an updating installation with missing files is reported as
  // updating, not as missing.
  if (verdict == 0 && !std::holds_alternative<std::filesystem::path>(cs2_assets::check_folder(*fs_, kLinux, folder)))
    verdict = 1;
  if (verdict != 0)
    common::log::info(kTarget, "setup.cs2: the remembered folder is not ready",
                      {{"code", verdict == 2 ? "cs2_updating" : "cs2_missing"}});
  // Stored on each call, also for 0, so that an earlier bad verdict is cleared. The pointer is
  // used unchecked and must not be null.
  health_->exchange(verdict);
  return verdict;
}

}  // namespace tovrin::desktop::cs2
