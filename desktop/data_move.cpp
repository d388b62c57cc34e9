/*
 * Moves the data folders of the previous program into the new root and answers, for each one,
 * which root to use. Each folder is decided alone, so one may stay behind while the others move.
 * Failed steps are logged and answered with the old root, which keeps the data reachable.
 */
#include "desktop/data_move.hpp"

#include <unistd.h>

#include <system_error>

#include "common/log.hpp"
#include "common/utf8.hpp"
#include "desktop/processes.hpp"

namespace tovrin::desktop::data_move {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher::data_move";

std::string lower_ascii(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

}  // namespace

// For /data/new this gives /data/com.qorva.launcher; a path without a real parent, such as / or a
// bare name, gives nothing.
std::optional<fs::path> old_root(const fs::path& new_root) {
  auto parent = new_root.parent_path();
  if (parent.empty() || parent == new_root) return std::nullopt;
  return parent / kOldIdentifier;
}

bool is_old_launcher_name(std::string_view raw) {
  std::string name = lower_ascii(common::utf8_lossy(raw));
  // Cut after lowering the case, so "Tovrin.EXE" also becomes "tovrin".
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  return name == "tovrin-launcher" || name == "tovrin";
}

bool old_launcher_runs() {
  auto list = processes::list();
  if (!list) return false;
  const auto self = static_cast<std::uint32_t>(::getpid());
  // Found in a pass of its own because the own entry may come late in the list. If it stays
  // unknown, processes are not filtered by user; if it is known, those without a user are skipped.
  std::optional<std::uint32_t> my_user;
  for (const auto& p : *list)
    if (p.pid == self) my_user = p.uid;
  for (const auto& p : *list) {
    // A zombie (state Z) has already ended and no longer uses the data.
    if (p.pid == self || p.state == 'Z') continue;
    if (my_user && (!p.uid || *p.uid != *my_user)) continue;
    if (is_old_launcher_name(p.name)) return true;
  }
  return false;
}

bool is_full(const fs::path& path) {
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  // A missing or unlistable folder counts as not full.
  return !ec && it != fs::directory_iterator();
}

fs::path carry(const fs::path& new_root, const fs::path& old_root, bool old_runs, std::string_view folder) {
  const fs::path old_dir = old_root / folder;
  const fs::path new_dir = new_root / folder;
  std::error_code ec;
  if (!fs::is_directory(old_dir, ec)) return new_root;
  // Asked before old_runs, so data already in the new folder wins even while the previous program
  // is running.
  if (is_full(new_dir)) return new_root;
  if (old_runs) return old_root;
  if (fs::is_directory(new_dir, ec)) {
    // Only an empty folder goes; a folder with entries makes this fail.
    if (::rmdir(new_dir.c_str()) != 0) {
      common::log::warn(kTarget, "could not make way for the old data",
                        {{"error", std::error_code(errno, std::system_category()).message()},
                         {"folder", new_dir.string()}});
      return old_root;
    }
  }
  fs::create_directories(new_root, ec);
  if (ec) {
    common::log::warn(kTarget, "could not create the data folder",
                      {{"error", ec.message()}, {"folder", new_root.string()}});
    return old_root;
  }
  // A single rename moves the whole folder or nothing, so after a failure the old one is still
  // complete.
  fs::rename(old_dir, new_dir, ec);
  if (ec) {
    common::log::warn(kTarget, "could not move the old data; reading it in place",
                      {{"error", ec.message()}, {"folder", old_dir.string()}});
    return old_root;
  }
  common::log::info(kTarget, "carried over the old data", {{"from", old_dir.string()}, {"to", new_dir.string()}});
  return new_root;
}

Roots carry_over(const fs::path& new_root, const fs::path& old_root, bool old_runs) {
  Roots roots;
  roots.matches = carry(new_root, old_root, old_runs, "matches");
  roots.game_cache = carry(new_root, old_root, old_runs, "game-cache");
  roots.editor = carry(new_root, old_root, old_runs, "editor");
  return roots;
}

}  // namespace tovrin::desktop::data_move
