#include <gtest/gtest.h>

#include "common/log.hpp"
#include "cs2-assets/install/install.hpp"
#include "desktop/cs2.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop::cs2 {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& path, const std::string& text = "x") {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A CS2 folder with the pieces the check looks for.
void make_install(const fs::path& root) {
  touch(root / "game" / "csgo" / "pak01_dir.vpk");
  fs::create_directories(root / "game" / "csgo" / "maps");
  touch(root / "game" / "bin" / "linuxsteamrt64" / "cs2");
  touch(root / "game" / "cs2.sh");
}

void manifest(const fs::path& library, int flags) {
  touch(library / "steamapps" / "appmanifest_730.acf",
        "\"AppState\"\n{\n\t\"appid\"\t\t\"730\"\n\t\"StateFlags\"\t\t\"" + std::to_string(flags) +
            "\"\n\t\"installdir\"\t\t\"Counter-Strike Global Offensive\"\n}\n");
}

struct Finder : ::testing::Test {
  fakes::files::TempDir dir;
  std::shared_ptr<HealthCell> health = std::make_shared<HealthCell>(0);
  InstallFinder finder{health, std::make_shared<cs2_assets::RealFs>(), dir.path()};
};

TEST_F(Finder, the_saved_folder_is_fine_missing_or_updating_and_the_cell_keeps_the_verdict) {
  const fs::path library = dir / "Library";
  const fs::path root = library / "SteamApps" / "Common" / "Counter-Strike Global Offensive";
  make_install(root);
  fs::create_directories(library / "steamapps");
  manifest(library, 4);
  EXPECT_EQ(finder.check_saved(root), 0);
  EXPECT_EQ(health->load(), 0);

  common::log::Capture capture;
  fs::remove(root / "game" / "csgo" / "pak01_dir.vpk");
  EXPECT_EQ(finder.check_saved(root), 1);
  EXPECT_EQ(health->load(), 1);
  EXPECT_TRUE(capture.contains("setup.cs2: the remembered folder is not ready"));
  EXPECT_EQ(capture.events().back().fields.at(0).second, "cs2_missing");

  manifest(library, 1030);  // an update under way: no folder check
  EXPECT_EQ(finder.check_saved(root), 2);
  EXPECT_EQ(health->load(), 2);
  EXPECT_EQ(capture.events().back().fields.at(0).second, "cs2_updating");

  // Outside a steamapps/common layout only the folder check counts.
  const fs::path elsewhere = dir / "games" / "cs2";
  make_install(elsewhere);
  EXPECT_EQ(finder.check_saved(elsewhere), 0);
  EXPECT_EQ(health->load(), 0);
}

TEST_F(Finder, a_picked_folder_reports_the_first_missing_piece) {
  const fs::path root = dir / "cs2";
  EXPECT_EQ(finder.check_folder(root), std::unexpected(core::ports::FolderProblem::NoPak));
  touch(root / "game" / "csgo" / "pak01_dir.vpk");
  EXPECT_EQ(finder.check_folder(root), std::unexpected(core::ports::FolderProblem::NoMaps));
  fs::create_directories(root / "game" / "csgo" / "maps");
  EXPECT_EQ(finder.check_folder(root), std::unexpected(core::ports::FolderProblem::NoProgram));
  make_install(root);
  EXPECT_EQ(finder.check_folder(root), (core::ports::Cs2Install{root}));
}

TEST_F(Finder, with_no_steam_at_all_the_scan_says_so) {
  EXPECT_TRUE(std::holds_alternative<core::ports::scan::NoSteam>(finder.scan()));
}

}  // namespace
}  // namespace tovrin::desktop::cs2
