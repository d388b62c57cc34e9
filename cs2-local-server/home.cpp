/*
 * Builds a server's own game folder out of an installed CS2 and the current addons set, and takes
 * such folders down again. rebuild() takes the home's lock and rebuild_locked() checks the
 * sources, removes the old folder, picks a place, links most of CS2 into it, and copies or writes
 * the files that must differ. The folder lies in the home or, when hard links need it, beside CS2,
 * with "game-at" in the home recording where. Because it is full of links into CS2, removal must
 * never follow one, and crash dumps are moved out before a folder is deleted.
 */
#include "cs2-local-server/home.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <variant>

#include "common/ascii.hpp"
#include "common/system_error.hpp"
#include "common/try.hpp"
#include "common/utf8.hpp"
#include "cs2-local-server/check.hpp"
#include "cs2-local-server/crash_dumps.hpp"
#include "cs2-local-server/lock.hpp"
#include "cs2-assets/bytes.hpp"
#include "cs2-server-link/home_files.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_local_server::home {
namespace {

using namespace std::chrono_literals;
using K = HomeError::Kind;
namespace home_files = cs2_server_link::home_files;

using ::common::last_error;

std::unexpected<HomeError> fail(K kind, fs::path path = {}) { return std::unexpected(HomeError{kind, std::move(path)}); }

bool lstat_ok(const fs::path& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }
bool is_file_following(const fs::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Tells which CS2 config files stay out of the game folder. "server.cfg" has to, since
// rebuild_locked() writes its own with O_EXCL and would fail on an existing one.
bool reserved_cfg(std::string_view raw) {
  const std::string name = common::ascii_lower(cs2_assets::utf8_lossy(raw));
  if (name == "qorva_rcon.cfg" || name == "server.cfg" || name == "autoexec.cfg") return true;
  // Counted in characters of the decoded name.
  std::size_t chars = 0;
  // Skips UTF-8 continuation bytes, so a two-byte letter counts as one character.
  for (unsigned char c : name)
    if ((c & 0xC0) != 0x80) ++chars;
  // The prefix has 9 characters and the suffix 11, so 20 means they do not share the underscore:
  // "gamemode_server.cfg" has 19 and is not reserved, though it passes both other tests.
  return chars >= 20 && name.starts_with("gamemode_") && name.ends_with("_server.cfg");
}

bool ends_with_vpk(std::string_view raw) { return common::ascii_lower(cs2_assets::utf8_lossy(raw)).ends_with(".vpk"); }

bool extension_mdmp(std::string_view raw) {
  return common::ascii_lower(fs::path(std::string(raw)).extension().string()) == ".mdmp";
}

std::expected<void, HomeError> lock_failure(const std::error_code& e) { return std::unexpected(error_of(e)); }

// Compares paths as written, ignoring "." and trailing slashes: "a/./b/" equals "a/b". Links and
// ".." are not resolved.
bool same_components(const fs::path& a, const fs::path& b) {
  auto parts = [](const fs::path& p) {
    std::vector<std::string> out;
    for (const auto& x : p)
      if (!x.empty() && x != ".") out.push_back(x.native());
    return out;
  };
  return parts(a) == parts(b);
}

}  // namespace

HomeError error_of(const std::error_code& error, HomeError::Kind otherwise) {
  if (cs2_server_link::private_file::is_disk_full(error)) return {K::DiskFull, {}};
  return {otherwise, {}};
}

// Windows and Crossover share the win64 names and differ in a single flag.
GameLayout GameLayout::of(ServerPlatform platform) {
  if (platform == ServerPlatform::Linux)
    return {"cs2.sh", "linuxsteamrt64", "cs2", "bin/linuxsteamrt64/cs2", false, false};
  return {std::nullopt, "win64", "cs2.exe", "bin/win64/cs2.exe", platform == ServerPlatform::Windows, true};
}

std::expected<std::vector<std::string>, HomeError> names(const fs::path& folder) {
  auto out = cs2_server_link::private_file::list_names(folder);
  if (!out) return fail(K::Cs2Missing);
  // Sorted so that the order of the build, and which failure comes first, do not depend on the
  // file system.
  std::sort(out->begin(), out->end());
  return std::move(*out);
}

bool is_named(bool fold_case, std::string_view name, std::string_view expected) {
  if (!fold_case) return name == expected;
  return common::ascii_lower(cs2_assets::utf8_lossy(name)) == common::ascii_lower(std::string(expected));
}

// Folders get a symbolic link even where hard links are asked for, because a folder cannot be
// hard-linked.
std::expected<void, HomeError> link(bool hard_links, const fs::path& source, const fs::path& target) {
  struct stat st{};
  const bool folder = ::stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  int rc = hard_links && !folder ? ::link(source.c_str(), target.c_str()) : ::symlink(source.c_str(), target.c_str());
  if (rc != 0) return std::unexpected(error_of(last_error(), K::NoLinks));
  return {};
}

std::expected<void, HomeError> copy(const fs::path& source, const fs::path& target) {
  // The source's mode, made writable by its owner; descriptors close on exec.
  int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return std::unexpected(error_of(last_error()));
  struct stat st{};
  if (::fstat(from, &st) != 0) {
    auto e = last_error();
    ::close(from);
    return std::unexpected(error_of(e));
  }
  // A read-only source would give a copy that cannot be replaced or written later: 0444 becomes
  // 0644 here.
  const mode_t mode = (st.st_mode & 07777) | S_IWUSR;
  int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (to < 0) {
    auto e = last_error();
    ::close(from);
    return std::unexpected(error_of(e));
  }
  std::error_code failure;
  if (!cs2_server_link::private_file::copy_all(from, to)) failure = last_error();
  // The mode given to open is narrowed by the umask and ignored for an existing file, so it is set
  // again.
  if (!failure && ::fchmod(to, mode) != 0) failure = last_error();
  // close can be the first call to report a failed write, so its result counts unless an earlier
  // error is already held.
  if (::close(to) != 0 && !failure) failure = last_error();
  ::close(from);
  if (failure) return std::unexpected(error_of(failure));
  return {};
}

// An existing folder is an error, so a build cannot mix with leftovers.
std::expected<void, HomeError> make_dir(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0777) != 0) return std::unexpected(error_of(last_error()));
  return {};
}

std::expected<void, HomeError> write_new(const fs::path& file, std::string_view bytes) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(error_of(last_error()));
  auto written = cs2_server_link::private_file::write_all(fd, bytes);
  ::close(fd);
  if (!written) return std::unexpected(error_of(written.error()));
  return {};
}

// Copies regular files and folders and passes over links and other kinds. The target must not
// exist yet, and `skip` is a path in the source that is left out with all it holds.
std::expected<void, HomeError> copy_tree(const fs::path& source, const fs::path& target, const fs::path& skip) {
  if (auto made = make_dir(target); !made) return made;
  auto entries = cs2_server_link::private_file::list_names(source);
  if (!entries) return fail(K::AddonsMissing);
  for (const auto& name : *entries) {
    const fs::path from = source / name;
    if (same_components(from, skip)) continue;
    struct stat st{};
    if (!lstat_ok(from, st)) return fail(K::AddonsMissing);
    if (S_ISREG(st.st_mode)) {
      if (auto c = home::copy(from, target / name); !c) return c;
    } else if (S_ISDIR(st.st_mode)) {
      if (auto c = copy_tree(from, target / name, skip); !c) return c;
    }
  }
  return {};
}

// Finds out by making a link, which fails across file systems. The process id keeps probes of
// different processes apart, and the first unlink clears one left by an earlier run.
bool can_hard_link(const fs::path& test_file, const fs::path& folder) {
  const fs::path probe = folder / (".qorva-link-" + std::to_string(::getpid()));
  ::unlink(probe.c_str());
  const bool ok = ::link(test_file.c_str(), probe.c_str()) == 0;
  ::unlink(probe.c_str());
  return ok;
}

// Picks where the game folder goes. Symbolic links work across file systems, so without hard links
// it is always inside the home. Otherwise the home is used only if it can be hard-linked to CS2;
// failing that, a folder near CS2 is tried, and none is returned if that does not work either.
std::optional<fs::path> place(bool hard_links, const fs::path& cs2, const fs::path& home, const fs::path& test_file) {
  const fs::path inside = home / "game";
  if (!hard_links || can_hard_link(test_file, home)) return inside;
  fs::path p = cs2.parent_path();
  if (p.empty() || !cs2.has_relative_path()) return std::nullopt;
  fs::path base = p;
  const fs::path g = p.parent_path();
  if (g != p && p.has_filename()) {
    // Steps out of a Steam library: for CS2 in "/x/steamapps/common/cs2" the base becomes "/x" and
    // the folder "/x/qorva/<name>/game". For CS2 in "/y/cs2" the base is just "/y".
    if (common::ascii_lower(home_files::lossy(p.filename())) == "common" &&
        common::ascii_lower(home_files::lossy(g.filename())) == "steamapps") {
      if (g.parent_path() == g) return std::nullopt;
      base = g.parent_path();
    }
  }
  auto name = home_files::outside_name(home);
  if (!name) return std::nullopt;
  const fs::path folder = base / "qorva" / *name / "game";
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  if (!ec && home_files::plain_parents(folder) && can_hard_link(test_file, folder.parent_path())) return folder;
  // Takes back the parents made above, as far as they are empty.
  remove_outside_parents(folder);
  return std::nullopt;
}

// Removes a file, link or folder tree. A link is removed itself and its target left alone, which
// is what protects CS2's files and the home's data folder. A missing path is a success; the first
// failure stops the work and leaves the rest in place.
std::expected<void, std::error_code> remove_tree_no_follow(const fs::path& path) {
  struct stat st{};
  if (!lstat_ok(path, st)) {
    if (errno == ENOENT) return {};
    return std::unexpected(last_error());
  }
  if (!S_ISDIR(st.st_mode)) {
    if (::unlink(path.c_str()) != 0) return std::unexpected(last_error());
    return {};
  }
  auto entries = TRY(cs2_server_link::private_file::list_names(path));
  for (const auto& name : entries)
    if (auto r = remove_tree_no_follow(path / name); !r) return r;
  if (::rmdir(path.c_str()) != 0) return std::unexpected(last_error());
  return {};
}

// rmdir removes only empty folders, so "qorva" stays while another home still has a folder in it.
void remove_outside_parents(const fs::path& outside_game) {
  const fs::path parent = outside_game.parent_path();
  if (::rmdir(parent.c_str()) == 0) ::rmdir(parent.parent_path().c_str());
}

// Empties the place of a game folder. With `program` given, it first checks that the program can
// be written, and a folder that cannot be deleted is renamed out of the way. Without it, a failed
// removal is simply returned.
std::expected<void, std::error_code> clear_place(const fs::path& folder, const std::optional<fs::path>& program,
                                                 const std::optional<fs::path>& crashes) {
  const fs::path parent = folder.parent_path();
  if (auto listed = cs2_server_link::private_file::list_names(parent)) {
    std::vector<std::string> asides;
    for (const auto& raw : *listed) {
      const std::string name = cs2_assets::utf8_lossy(raw);
      std::size_t chars = 0;
      for (unsigned char c : name)
        if ((c & 0xC0) != 0x80) ++chars;
      if (chars >= 9 && name.starts_with("game.old-")) asides.push_back(raw);
    }
    for (const auto& a : asides) {
      if (crashes) crash_dumps::keep(parent / a, *crashes);
      auto removed = remove_tree_no_follow(parent / a);
      // A leftover that still cannot be deleted is no obstacle when `program` is given, since it
      // does not hold the name "game"; a later call tries it again.
      if (!removed && !program) return removed;
    }
  }
  if (program) {
    fs::path at = folder;
    bool present = true;
    std::vector<fs::path> parts(program->begin(), program->end());
    // Each part on the way must be a real folder and the last a real file. Otherwise the write
    // test is left out, as it could reach through a link into CS2.
    for (std::size_t i = 0; i < parts.size() && present; ++i) {
      at /= parts[i];
      struct stat st{};
      const bool last = i + 1 == parts.size();
      if (!lstat_ok(at, st) || (last ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode))) present = false;
    }
    if (present) {
      // Opening without O_TRUNC changes nothing in the file. A refusal is reported as busy before
      // anything in `folder` is deleted.
      int fd = ::open(at.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return std::unexpected(std::make_error_code(std::errc::device_or_resource_busy));
      ::close(fd);
    }
  }
  if (crashes) crash_dumps::keep(folder, *crashes);
  auto removed = remove_tree_no_follow(folder);
  if (removed || !program || !folder.has_parent_path()) return removed;
  // Takes the first free name, such as "game.old-412-0" and then "game.old-412-1" for process 412.
  // The prefix is the one searched for above, so a later call finds it. If the rename fails too,
  // the error of the removal is returned.
  for (int i = 0; i < 1000; ++i) {
    const fs::path aside = parent / ("game.old-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    struct stat st{};
    if (lstat_ok(aside, st)) continue;
    if (::rename(folder.c_str(), aside.c_str()) == 0) return {};
    return removed;
  }
  return removed;
}

// Clears the recorded game folder and, if that is elsewhere, the one in the home too. "game-at"
// goes last, so after a failure the record of the outside folder is still there.
std::expected<void, std::error_code> remove_game(const fs::path& home, const std::optional<fs::path>& program,
                                                 bool skip_dumps) {
  std::optional<fs::path> crashes;
  if (!skip_dumps) crashes = home / "crashes";
  const fs::path g = home_files::game_dir(home);
  if (auto r = clear_place(g, program, crashes); !r) return r;
  if (!same_components(g, home / "game")) {
    remove_outside_parents(g);
    if (auto r = clear_place(home / "game", program, crashes); !r) return r;
  }
  if (::unlink((home / "game-at").c_str()) != 0 && errno != ENOENT) return std::unexpected(last_error());
  return {};
}

// Removes the game folder, the addons and the downloads, but not the home's "data" or "crashes".
// The mark is kept before anything is deleted, and its failure stops the removal. A lock not
// obtained in 5 seconds is reported as busy.
std::expected<void, std::error_code> remove_installed(const fs::path& home) {
  auto held = TRY(lock::lock_home(home, 5s));
  if (std::holds_alternative<lock::TimedOut>(held))
    return std::unexpected(std::make_error_code(std::errc::device_or_resource_busy));
  if (auto mark = feed::keep_mark(ServerPlatform::Linux, home); !mark) return mark;
  if (auto r = remove_game(home, std::nullopt); !r) return r;
  if (auto r = remove_tree_no_follow(home / "addons"); !r) return r;
  return remove_tree_no_follow(home / "downloads");
}

void keep_crash_dumps(const fs::path& home) { crash_dumps::keep(home_files::game_dir(home), home / "crashes"); }

namespace {

// Links every entry of `from` into `to` except the skipped names.
template <class Skip>
std::expected<void, HomeError> link_entries(const GameLayout& layout, const fs::path& from, const fs::path& to,
                                            Skip skip) {
  auto list = TRY(names(from));
  for (const auto& name : list) {
    if (skip(name)) continue;
    if (auto l = link(layout.hard_links, from / name, to / name); !l) return l;
  }
  return {};
}

// Files become copies, so a change to one in the game folder does not reach CS2. Whatever else
// there is, such as a folder, is linked.
std::expected<void, HomeError> copy_or_link(const GameLayout& layout, const fs::path& from, const fs::path& to) {
  if (is_file_following(from)) return home::copy(from, to);
  return link(layout.hard_links, from, to);
}

// Needs the home's lock held by the caller. All checks of CS2 and its gameinfo.gi come before
// remove_game(), so an unusable source leaves the old game folder standing. A failure after that
// leaves a partial folder, which the next rebuild removes first.
std::expected<void, HomeError> rebuild_locked(ServerPlatform platform, const GameLayout& layout,
                                              const fs::path& cs2_in, const fs::path& home_in) {
  auto id = feed::current_addons(platform, home_in);
  if (!id) return fail(K::AddonsMissing);
  if (cs2_in.empty()) return fail(K::Cs2Missing);
  std::error_code ec;
  // Both paths are made absolute because a relative symbolic link is resolved from the folder it
  // lies in, not from the working directory.
  const fs::path cs2 = fs::absolute(cs2_in, ec);
  if (ec) return fail(K::Cs2Missing);
  const fs::path home = fs::absolute(home_in, ec);
  if (ec) return std::unexpected(error_of(ec));

  const fs::path src_game = cs2 / "game";
  const fs::path src_program_dir = src_game / "bin" / layout.platform_dir;
  const fs::path src_csgo = src_game / "csgo";
  const fs::path gameinfo = src_csgo / "gameinfo.gi";
  if (layout.launcher && !is_file_following(src_game / *layout.launcher)) return fail(K::Cs2Missing);
  if (!is_file_following(src_program_dir / layout.program_name) || !is_file_following(gameinfo))
    return fail(K::Cs2Missing);

  auto text = cs2_server_link::private_file::read_all(gameinfo);
  if (!text || !common::is_valid_utf8(*text)) return fail(K::UnusableFile, gameinfo);
  // Changed in memory only; the result is written to the new folder and CS2's own file stays as it
  // is.
  std::string info = *text;
  if (!check::gameinfo_loads_metamod(info)) {
    auto added = add_metamod_line(info);
    if (!added) return fail(K::UnusableFile, gameinfo);
    info = std::move(*added);
  }

  struct stat st{};
  if (!lstat_ok(home / "data", st)) {
    fs::create_directories(home / "data", ec);
    if (ec) return std::unexpected(error_of(ec));
  }
  const std::optional<fs::path> program =
      layout.hard_links ? std::optional<fs::path>(layout.program_path) : std::nullopt;
  if (auto r = remove_game(home, program); !r) return std::unexpected(error_of(r.error()));

  auto game = place(layout.hard_links, cs2, home, gameinfo);
  if (!game) return fail(K::NoLinks);
  if (!same_components(*game, home / "game")) {
    if (!common::is_valid_utf8(game->native())) return fail(K::NoLinks);
    // The chosen place may hold an earlier folder that remove_game() did not reach, and make_dir()
    // below would fail on it.
    if (auto r = clear_place(*game, program, home / "crashes"); !r) return std::unexpected(error_of(r.error()));
    // Recorded before the folder is made, so an interrupted build outside the home can still be
    // traced.
    if (auto w = cs2_server_link::private_file::write_replacing(home / "game-at", game->native() + "\n"); !w)
      return std::unexpected(error_of(w.error()));
  }

  const bool fold = layout.fold_case;
  if (auto r = make_dir(*game); !r) return r;
  // The skipped names are created below as real folders or copies; a link under the same name
  // would make those steps fail or write into CS2.
  auto top = link_entries(layout, src_game, *game, [&](const std::string& n) {
    return is_named(fold, n, "csgo") || is_named(fold, n, "bin") || (layout.launcher && is_named(fold, n, *layout.launcher));
  });
  if (!top) return top;
  if (layout.launcher) {
    if (auto c = home::copy(src_game / *layout.launcher, *game / *layout.launcher); !c) return c;
  }
  if (auto r = make_dir(*game / "bin"); !r) return r;
  if (auto r = link_entries(layout, src_game / "bin", *game / "bin",
                            [&](const std::string& n) { return is_named(fold, n, layout.platform_dir); });
      !r)
    return r;
  const fs::path program_dir = *game / "bin" / layout.platform_dir;
  if (auto r = make_dir(program_dir); !r) return r;
  if (auto r = link_entries(layout, src_program_dir, program_dir,
                            [&](const std::string& n) {
                              // Old dumps stay out because a hard-linked one is a regular file,
                              // which crash_dumps::keep() would take for a crash of this server.
                              return is_named(fold, n, layout.program_name) || is_named(fold, n, "steam_appid.txt") ||
                                     extension_mdmp(n);
                            });
      !r)
    return r;
  // Copied because a symbolic link resolves to its target, so a program that looks up its own path
  // would end up in CS2's folder.
  if (auto c = home::copy(src_program_dir / layout.program_name, program_dir / layout.program_name); !c) return c;

  const fs::path csgo = *game / "csgo";
  if (auto r = make_dir(csgo); !r) return r;
  auto csgo_names = TRY(names(src_csgo));
  for (const auto& n : csgo_names) {
    if (is_named(fold, n, "cfg") || is_named(fold, n, "addons") || is_named(fold, n, "gameinfo.gi") ||
        is_named(fold, n, "ServerConfig.vdf"))
      continue;
    // Archives are linked, where copy_or_link() would duplicate each one in full.
    auto done = ends_with_vpk(n) ? link(layout.hard_links, src_csgo / n, csgo / n)
                                 : copy_or_link(layout, src_csgo / n, csgo / n);
    if (!done) return done;
  }
  if (auto r = make_dir(csgo / "cfg"); !r) return r;
  // CS2 may lack a "cfg" folder; the new one then holds just the file written below.
  if (::stat((src_csgo / "cfg").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    auto cfg_names = TRY(names(src_csgo / "cfg"));
    for (const auto& n : cfg_names) {
      if (reserved_cfg(n)) continue;
      if (auto r = copy_or_link(layout, src_csgo / "cfg" / n, csgo / "cfg" / n); !r) return r;
    }
  }
  if (auto w = write_new(csgo / "cfg" / "server.cfg", "exec qorva_rcon.cfg\n"); !w) return w;
  if (auto w = write_new(csgo / "gameinfo.gi", info); !w) return w;

  const fs::path set_addons = home / "addons" / id->text() / "addons";
  // The set's own "data" is left out, as that name has to be free for the link made at the end.
  if (auto c = copy_tree(set_addons, csgo / "addons", set_addons / "qorva" / "data"); !c) return c;
  auto p = feed::addon_paths(platform);
  // Checks the copies and not the set, because copy_tree() passes over links without an error and
  // a needed file could be absent.
  bool whole = ::lstat((csgo / "addons" / "qorva").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  for (const auto* rel : {&p.library, &p.vdf, &p.gamedata, &p.manifest, &p.metamod})
    whole = whole && feed::whole_file(csgo / *rel);
  if (!whole) return fail(K::AddonsMissing);
  // The plugin's data lives in the home and is only linked here, so it outlasts the game folder.
  // The link comes last, after the addons have passed the check.
  return link(false, home / "data", csgo / "addons" / "qorva" / "data");
}

}  // namespace

std::expected<void, HomeError> rebuild(ServerPlatform platform, const fs::path& cs2, const fs::path& home) {
  // Any value outside the enum is treated as Crossover.
  if (platform != ServerPlatform::Windows && platform != ServerPlatform::Linux) platform = ServerPlatform::Crossover;
  const GameLayout layout = GameLayout::of(platform);
  // Answers without waiting for the lock when no addons are installed. rebuild_locked() asks
  // again, since that may change before the lock is held.
  if (!feed::current_addons(platform, home)) return fail(K::AddonsMissing);
  auto held = lock::lock_home(home, 5s);
  if (!held) return lock_failure(held.error());
  if (std::holds_alternative<lock::TimedOut>(*held)) return fail(K::WriteFailed);
  return rebuild_locked(platform, layout, cs2, home);
}

// Puts the plugin library and gamedata of another folder over those of a built game folder. Each
// source must be a non-empty regular file.
std::expected<void, HomeError> overlay_plugin(ServerPlatform platform, const fs::path& overlay, const fs::path& home) {
  const fs::path addons = home_files::game_dir(home) / "csgo" / "addons";
  const std::string library =
      platform == ServerPlatform::Linux ? "qorva/bin/linuxsteamrt64/qorva.so" : "qorva/bin/win64/qorva.dll";
  for (const std::string& rel : {library, std::string("qorva/gamedata.json")}) {
    const fs::path source = overlay / rel;
    if (!feed::whole_file(source)) return fail(K::UnusableFile, source);
    const fs::path target = addons / rel;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return std::unexpected(error_of(ec));
    ::unlink(target.c_str());
    // The old target is unlinked first; copy() opens with O_TRUNC and would otherwise write
    // through a link into the file behind it.
    if (auto c = home::copy(source, target); !c) return c;
  }
  return {};
}

}  // namespace cs2_local_server::home
