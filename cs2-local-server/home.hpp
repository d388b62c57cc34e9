// The server home: a private copy of the game built before every start,
// whose large files are links into the CS2 installation and whose small or
// server-specific files are copies, with the installed plugin and Metamod.
// Also where the game folder goes and how an old one is removed, never by
// following a symbolic link out of the home.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cs2-local-server/feed.hpp"

namespace cs2_local_server::home {

struct HomeError {
  enum class Kind { UnusableFile, NoLinks, WriteFailed, DiskFull, Cs2Missing, AddonsMissing };
  Kind kind = Kind::WriteFailed;
  fs::path path;  // UnusableFile
  bool operator==(const HomeError&) const = default;
};

// DiskFull for no space or quota, else the given kind.
HomeError error_of(const std::error_code& error, HomeError::Kind otherwise = HomeError::Kind::WriteFailed);

struct GameLayout {
  std::optional<std::string> launcher;
  std::string platform_dir;
  std::string program_name;
  std::string program_path;
  bool hard_links = false;
  bool fold_case = false;

  static GameLayout of(ServerPlatform platform);
};

std::expected<void, HomeError> rebuild(ServerPlatform platform, const fs::path& cs2, const fs::path& home);
std::expected<void, HomeError> overlay_plugin(ServerPlatform platform, const fs::path& overlay, const fs::path& home);

// File steps.
std::expected<std::vector<std::string>, HomeError> names(const fs::path& folder);
bool is_named(bool fold_case, std::string_view name, std::string_view expected);
std::expected<void, HomeError> link(bool hard_links, const fs::path& source, const fs::path& target);
std::expected<void, HomeError> copy(const fs::path& source, const fs::path& target);
std::expected<void, HomeError> make_dir(const fs::path& folder);
std::expected<void, HomeError> write_new(const fs::path& file, std::string_view bytes);
std::expected<void, HomeError> copy_tree(const fs::path& source, const fs::path& target, const fs::path& skip);

// Placement and removal.
std::optional<fs::path> place(bool hard_links, const fs::path& cs2, const fs::path& home, const fs::path& test_file);
bool can_hard_link(const fs::path& test_file, const fs::path& folder);
std::expected<void, std::error_code> remove_game(const fs::path& home, const std::optional<fs::path>& program,
                                                 bool skip_dumps = false);
std::expected<void, std::error_code> clear_place(const fs::path& folder, const std::optional<fs::path>& program,
                                                 const std::optional<fs::path>& crashes);
std::expected<void, std::error_code> remove_tree_no_follow(const fs::path& path);
void remove_outside_parents(const fs::path& outside_game);
std::expected<void, std::error_code> remove_installed(const fs::path& home);
void keep_crash_dumps(const fs::path& home);

}  // namespace cs2_local_server::home
