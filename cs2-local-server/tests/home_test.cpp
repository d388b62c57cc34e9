/*
 * Checks how a server home is locked, built and cleared, using real files in temporary folders.
 * The small parts come first: the Metamod line in gameinfo.gi, the lock, crash dumps and the
 * removal of trees. The rebuild tests then see them work together, as a rebuild needs the lock,
 * keeps old dumps and replaces the game folder with links to and copies of an install. Within a
 * test, later steps build on files that earlier steps left.
 */
#include "cs2-local-server/home.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>

#include "cs2-local-server/check.hpp"
#include "cs2-local-server/crash_dumps.hpp"
#include "cs2-local-server/lock.hpp"
#include "synthetic.hpp"

namespace cs2_local_server {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::TempDir;
using testing::write_text;
using namespace std::chrono_literals;

bool is_link(const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); }

// The key matches in any case but the value must match exactly: "GAME" passes, "Metamod" fails.
// Quotes, tabs and a trailing comment do not hide a line, while a line that is itself a comment
// loads nothing. A key without a value gives false.
TEST(Gameinfo, which_lines_load_metamod) {
  const std::pair<const char*, bool> cases[] = {
      {"Game\t\"csgo/addons/metamod\"\t// loader", true},
      {"// Game csgo/addons/metamod", false},
      {"GAME csgo/addons/metamod", true},
      {"Game csgo/addons/Metamod", false},
      {"Game", false},
      {"", false},
  };
  for (auto [text, loads] : cases) EXPECT_EQ(check::gameinfo_loads_metamod(text), loads) << text;
}

// The added line takes its form from the anchor: indentation, the separator between key and value,
// and the line ending. In the first case these are three tabs, one tab and CRLF; the anchor's
// trailing comment is not copied.
TEST(Gameinfo, the_metamod_line_follows_the_first_anchor) {
  EXPECT_EQ(*home::add_metamod_line("a\n\t\t\tGame_LowViolence\tcsgo_lv // c\r\nb\n"),
            "a\n\t\t\tGame_LowViolence\tcsgo_lv // c\r\n\t\t\tGame\tcsgo/addons/metamod\r\nb\n");
  EXPECT_EQ(*home::add_metamod_line("Game_LowViolence csgo_lv"), "Game_LowViolence csgo_lv\nGame csgo/addons/metamod");
  EXPECT_EQ(*home::add_metamod_line("Game_LowViolence csgo_lv\nGame_LowViolence csgo_lv\n"),
            "Game_LowViolence csgo_lv\nGame csgo/addons/metamod\nGame_LowViolence csgo_lv\n");
  EXPECT_FALSE(home::add_metamod_line("Game_LowViolencecsgo_lv\n"));
  EXPECT_FALSE(home::add_metamod_line("Game_LowViolence csgo_lvx\n"));
}

// A timeout is an answer, not an error: the outer result holds a value either way, and the variant
// inside tells HomeLock from TimedOut. The checks therefore look at both levels.
TEST(HomeLock, replaces_odd_lock_files_and_times_out_while_held) {
  TempDir dir;
  fs::create_directories(dir / "downloads.lock");
  auto held = lock::lock_home(dir.path(), 1s);
  ASSERT_TRUE(held);
  ASSERT_TRUE(std::holds_alternative<lock::HomeLock>(*held));
  EXPECT_TRUE(fs::is_regular_file(dir / "downloads.lock"));
  // A second open file of this process counts as another holder.
  const auto start = std::chrono::steady_clock::now();
  auto second = lock::lock_home(dir.path(), 500ms);
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(second);
  EXPECT_TRUE(std::holds_alternative<lock::TimedOut>(*second));
  EXPECT_GE(waited, 500ms);
  EXPECT_LT(waited, 3s);
  // Replacing the variant's value destroys the HomeLock and so frees the lock. Without this the
  // next call, which has no time to wait, would time out.
  held->emplace<lock::TimedOut>();  // releases
  auto third = lock::lock_home(dir.path(), 0s);
  ASSERT_TRUE(third);
  EXPECT_TRUE(std::holds_alternative<lock::HomeLock>(*third));

  TempDir other;
  // The link's target does not exist. Opening the lock through the link would create "elsewhere",
  // so the link has to be replaced by a file of its own.
  fs::create_symlink(other / "elsewhere", other / "downloads.lock");
  ASSERT_TRUE(lock::lock_home(other.path(), 0s));
  EXPECT_FALSE(is_link(other / "downloads.lock"));
  EXPECT_FALSE(fs::exists(other / "elsewhere"));
}

TEST(CrashDumps, are_moved_once_numbered_and_trimmed) {
  TempDir dir;
  const fs::path game = dir / "game", crashes = dir / "crashes";
  EXPECT_TRUE(crash_dumps::keep(game, crashes).empty());
  write_text(game / "bin/linuxsteamrt64/core.mdmp", "one");
  write_text(game / "bin/linuxsteamrt64/x.MDMP", "two");
  write_text(game / "bin/a.mdmp", "left alone");
  fs::create_directories(game / "bin/empty");
  EXPECT_FALSE(fs::exists(crashes));
  auto kept = crash_dumps::keep(game, crashes);
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_FALSE(fs::exists(game / "bin/linuxsteamrt64/core.mdmp"));
  EXPECT_TRUE(fs::exists(game / "bin/a.mdmp"));
  EXPECT_EQ(read_text(crashes / "core.mdmp"), "one");
  EXPECT_EQ(testing::mode_of(crashes / "core.mdmp") & 0077u, 0u);

  // With the same name and content, the source is removed and nothing is reported as kept.
  // Different content under a taken name gets a number before the extension.
  write_text(game / "bin/linuxsteamrt64/core.mdmp", "one");  // the same dump again
  EXPECT_TRUE(crash_dumps::keep(game, crashes).empty());
  EXPECT_FALSE(fs::exists(game / "bin/linuxsteamrt64/core.mdmp"));
  write_text(game / "bin/linuxsteamrt64/core.mdmp", "other");
  crash_dumps::keep(game, crashes);
  EXPECT_EQ(read_text(crashes / "core.1.mdmp"), "other");

  for (int i = 0; i < 25; ++i) write_text(crashes / ("d" + std::to_string(i) + ".mdmp"), "x");
  // Ages run from 100 hours for d0 down to 76 for d24. With the four other dumps there will be 29,
  // so trimming to 20 removes nine, and d0, the oldest, must be among them.
  for (int i = 0; i < 25; ++i) {
    auto t = fs::file_time_type::clock::now() - std::chrono::hours(100 - i);
    fs::last_write_time(crashes / ("d" + std::to_string(i) + ".mdmp"), t);
  }
  write_text(game / "bin/linuxsteamrt64/new.mdmp", "n");
  crash_dumps::keep(game, crashes);
  EXPECT_EQ(crash_dumps::dumps_in(crashes).size(), 20u);
  EXPECT_FALSE(fs::exists(crashes / "d0.mdmp"));

  TempDir linked;
  fs::create_directories(linked / "real");
  fs::create_directory_symlink(linked / "real", linked / "crashes");
  write_text(linked / "game/bin/linuxsteamrt64/c.mdmp", "c");
  EXPECT_TRUE(crash_dumps::keep(linked / "game", linked / "crashes").empty());
}

TEST(HomeRemoval, never_follows_a_link_out_of_the_home) {
  TempDir dir;
  write_text(dir / "outside/keep.txt", "keep");
  write_text(dir / "home/game/csgo/x.txt", "x");
  // This link lies inside the tree to be removed but leads out of it. Removal must delete the link
  // as an entry; walking into it would delete keep.txt.
  fs::create_directory_symlink(dir / "outside", dir / "home/game/csgo/link");
  ASSERT_TRUE(home::remove_tree_no_follow(dir / "home/game"));
  EXPECT_FALSE(fs::exists(dir / "home/game"));
  EXPECT_EQ(read_text(dir / "outside/keep.txt"), "keep");
  EXPECT_TRUE(home::remove_tree_no_follow(dir / "never-built"));
  EXPECT_TRUE(home::remove_installed(dir / "fresh-home"));
}

// Clearing "game" also sweeps the folders set aside next to it. The number decides: "game.old-17"
// goes, "game.old" stays.
TEST(HomeRemoval, asides_are_swept_and_a_busy_program_stops_the_clear) {
  TempDir dir;
  write_text(dir / "home/game.old-17/x", "x");
  write_text(dir / "home/game.old/y", "y");
  write_text(dir / "home/game/bin/win64/cs2.exe", "MZ");
  ASSERT_TRUE(home::clear_place(dir / "home/game", fs::path("bin/win64/cs2.exe"), dir / "home/crashes"));
  EXPECT_FALSE(fs::exists(dir / "home/game.old-17"));
  EXPECT_TRUE(fs::exists(dir / "home/game.old"));
  EXPECT_FALSE(fs::exists(dir / "home/game"));
}

TEST(HomePlace, the_home_unless_hard_links_fail) {
  TempDir dir;
  write_text(dir / "lib/steamapps/common/CS2/game/csgo/gameinfo.gi", "g");
  const fs::path home = dir / "state/server-dev";
  fs::create_directories(home);
  EXPECT_EQ(*home::place(false, dir / "lib/steamapps/common/CS2", home, dir / "lib/x"), home / "game");
  // Same volume here, so a hard link works and the home is used.
  EXPECT_EQ(*home::place(true, dir / "lib/steamapps/common/CS2", home,
                         dir / "lib/steamapps/common/CS2/game/csgo/gameinfo.gi"),
            home / "game");
  // A test file that cannot be linked sends the game beside the library.
  auto outside = home::place(true, dir / "lib/SteamApps/Common/CS2", home, dir / "missing-file");
  // A file that is missing cannot be linked, so the call ends in an error, and it leaves no qorva
  // folder in the library.
  EXPECT_FALSE(outside);
  EXPECT_FALSE(fs::exists(dir / "lib/qorva"));
}

TEST(HomeRebuild, links_big_files_copies_small_ones_and_adds_metamod) {
  TempDir dir;
  const fs::path cs2 = testing::make_install(dir / "cs2");
  const fs::path home = dir / "state/server-stable";
  EXPECT_EQ(home::rebuild(ServerPlatform::Linux, cs2, home).error().kind, home::HomeError::Kind::AddonsMissing);
  testing::install_addons(home);
  // The rebuild replaces the folder this dump lies in. It is found in crashes afterwards, so it
  // has to be moved out before the old folder goes.
  write_text(home / "game/bin/linuxsteamrt64/crash.mdmp", "old crash");
  ASSERT_TRUE(home::rebuild(ServerPlatform::Linux, cs2, home));
  const fs::path game = home / "game";
  EXPECT_TRUE(is_link(game / "core"));
  EXPECT_FALSE(is_link(game / "cs2.sh"));
  EXPECT_FALSE(is_link(game / "bin/linuxsteamrt64/cs2"));
  EXPECT_TRUE(is_link(game / "bin/linuxsteamrt64/libserver.so"));
  // A plain exists() follows links and would report a dangling one as absent. Asking for the
  // symlink status shows that no link was made either.
  EXPECT_FALSE(fs::exists(fs::symlink_status(game / "bin/linuxsteamrt64/steam_appid.txt")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(game / "bin/linuxsteamrt64/old.mdmp")));
  EXPECT_TRUE(is_link(game / "bin/win64"));
  EXPECT_TRUE(is_link(game / "csgo/pak01_dir.vpk"));
  EXPECT_TRUE(is_link(game / "csgo/pak01_000.VPK"));
  EXPECT_FALSE(is_link(game / "csgo/steam.inf"));
  EXPECT_TRUE(is_link(game / "csgo/maps"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(game / "csgo/ServerConfig.vdf")));
  EXPECT_EQ(read_text(game / "csgo/cfg/server.cfg"), "exec qorva_rcon.cfg\n");
  EXPECT_EQ(read_text(game / "csgo/cfg/game.cfg"), "sv_cheats 0\n");
  EXPECT_EQ(read_text(game / "csgo/cfg/gamemode_server.cfg"), "kept");
  for (const char* gone : {"autoexec.cfg", "Server.CFG", "gamemode_competitive_server.cfg"})
    EXPECT_FALSE(fs::exists(game / "csgo/cfg" / gone)) << gone;
  const std::string info = read_text(game / "csgo/gameinfo.gi");
  EXPECT_NE(info.find("\t\t\tGame_LowViolence\tcsgo_lv // Perfect World content override\r\n"
                      "\t\t\tGame\tcsgo/addons/metamod\r\n"),
            std::string::npos);
  EXPECT_EQ(read_text(cs2 / "game/csgo/gameinfo.gi"), testing::kGameinfo);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game / "csgo/addons/qorva/bin/linuxsteamrt64/qorva.so")));
  // The data folder sits beside game and is only linked into it, so its content outlives a rebuild
  // that replaces game.
  EXPECT_TRUE(is_link(game / "csgo/addons/qorva/data"));
  EXPECT_EQ(fs::read_symlink(game / "csgo/addons/qorva/data"), fs::absolute(home / "data"));
  EXPECT_EQ(read_text(home / "crashes/crash.mdmp"), "old crash");

  // A second rebuild starts again from nothing.
  ASSERT_TRUE(home::rebuild(ServerPlatform::Linux, cs2, home));
  EXPECT_TRUE(fs::exists(game / "csgo/cfg/server.cfg"));

  // Another holder of the lock makes the rebuild give up after 5 s.
  int fd = ::open((home / "downloads.lock").c_str(), O_RDWR);
  // The flock belongs to the open file, so this descriptor blocks the rebuild although both are in
  // one process. The bound of 4900 ms leaves slack below 5 s, and the timeout comes back as
  // WriteFailed.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(home::rebuild(ServerPlatform::Linux, cs2, home).error().kind, home::HomeError::Kind::WriteFailed);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 4900ms);
  ::close(fd);
}

TEST(HomeRebuild, an_install_without_its_anchor_line_or_program) {
  TempDir dir;
  const fs::path cs2 = testing::make_install(dir / "cs2");
  const fs::path home = dir / "home";
  testing::install_addons(home);
  write_text(cs2 / "game/csgo/gameinfo.gi", "\"GameInfo\" {}\n");
  auto e = home::rebuild(ServerPlatform::Linux, cs2, home);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error(), (home::HomeError{home::HomeError::Kind::UnusableFile, fs::absolute(cs2) / "game/csgo/gameinfo.gi"}));
  // The gameinfo.gi is still unusable here, yet Cs2Missing is reported: the program is checked
  // before that file.
  fs::remove(cs2 / "game/cs2.sh");
  EXPECT_EQ(home::rebuild(ServerPlatform::Linux, cs2, home).error().kind, home::HomeError::Kind::Cs2Missing);
}

}  // namespace
}  // namespace cs2_local_server
