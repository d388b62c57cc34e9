/*
 * Checks how the data folders of the launcher's previous identifier are carried over into its new
 * root. The fixture puts both roots side by side in one temporary folder, and each carry-over test
 * fills them before it calls carry_over. The result names a root per folder (matches, game cache,
 * editor), so one folder can stay behind while another moves. The log capture shows whether a move
 * or a refusal was told.
 */
#include "desktop/data_move.hpp"

#include <gtest/gtest.h>

#include "common/log.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop::data_move {
namespace {

class DataMove : public ::testing::Test {
 protected:
  fakes::files::TempDir dir;
  fs::path new_root = dir / "net.tovrin.launcher";
  fs::path old = dir / std::string(kOldIdentifier);
  common::log::Capture log;
};

TEST_F(DataMove, the_old_root_is_the_sibling_of_the_previous_identifier) {
  EXPECT_EQ(old_root(new_root), old);
  // The filesystem root has no parent folder that could hold a sibling, so there is no old root to
  // name.
  EXPECT_EQ(old_root("/"), std::nullopt);
}

TEST_F(DataMove, an_old_folder_with_data_moves_into_a_missing_new_root) {
  fs::create_directories(old / "matches");
  fakes::files::write_text(old / "matches" / "x", "match");
  // The last argument says whether the old program is running; false allows the move.
  auto roots = carry_over(new_root, old, false);
  EXPECT_EQ(roots.matches, new_root);
  EXPECT_EQ(fakes::files::read_text(new_root / "matches" / "x"), "match");
  EXPECT_FALSE(fs::exists(old / "matches"));
  EXPECT_TRUE(log.contains("carried over the old data"));
  // Folders the old root does not hold use the new root, silently.
  EXPECT_EQ(roots.game_cache, new_root);
  EXPECT_EQ(roots.editor, new_root);
  // Only matches existed in the old root, so one event is told, not three.
  EXPECT_EQ(log.events().size(), 1u);
}

TEST_F(DataMove, an_empty_new_folder_makes_way_and_a_full_one_wins) {
  fs::create_directories(old / "matches");
  fakes::files::write_text(old / "matches" / "x", "old");
  fs::create_directories(old / "editor");
  fakes::files::write_text(old / "editor" / "e", "old");
  fs::create_directories(new_root / "matches");
  fs::create_directories(new_root / "editor");
  fakes::files::write_text(new_root / "editor" / "e", "new");
  // The empty new matches folder is replaced by the old one. The new editor folder holds a file,
  // so it is kept, and the old copy stays untouched beside it.
  auto roots = carry_over(new_root, old, false);
  EXPECT_EQ(roots.matches, new_root);
  EXPECT_EQ(fakes::files::read_text(new_root / "matches" / "x"), "old");
  EXPECT_EQ(roots.editor, new_root);
  EXPECT_EQ(fakes::files::read_text(new_root / "editor" / "e"), "new");
  EXPECT_EQ(fakes::files::read_text(old / "editor" / "e"), "old");
}

TEST_F(DataMove, while_the_old_program_runs_nothing_moves_and_empty_folders_read_in_place) {
  fs::create_directories(old / "matches");
  fakes::files::write_text(old / "matches" / "x", "old");
  fs::create_directories(old / "game-cache");
  fs::create_directories(new_root / "game-cache");
  fakes::files::write_text(new_root / "game-cache" / "g", "new");
  auto roots = carry_over(new_root, old, true);
  // Each folder is decided alone: matches has data only in the old root and is read there, while
  // the empty old game-cache loses to the new one.
  EXPECT_EQ(roots.matches, old);
  EXPECT_EQ(roots.game_cache, new_root);
  EXPECT_EQ(roots.editor, new_root);
  EXPECT_TRUE(fs::exists(old / "matches" / "x"));
  EXPECT_TRUE(log.events().empty());
}

TEST_F(DataMove, a_refused_move_reads_the_old_folder_in_place) {
  fs::create_directories(old / "matches");
  fakes::files::write_text(old / "matches" / "x", "old");
  // A file where the new root should be: it cannot be created.
  fakes::files::write_text(new_root, "in the way");
  auto roots = carry_over(new_root, old, false);
  EXPECT_EQ(roots.matches, old);
  EXPECT_TRUE(log.contains("could not create the data folder"));
}

TEST_F(DataMove, names_of_the_old_program) {
  for (const char* name : {"tovrin-launcher", "TOVRIN-Launcher", "tovrin", "tovrin.exe", "Tovrin-Launcher.EXE"})
    EXPECT_TRUE(is_old_launcher_name(name)) << name;
  for (const char* name : {"tovrin-launcher2", "qorva", "launcher", "tovrin.exe.exe", ""})
    EXPECT_FALSE(is_old_launcher_name(name)) << name;
}

}  // namespace
}  // namespace tovrin::desktop::data_move
