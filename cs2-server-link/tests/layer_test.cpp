/*
 * Checks how a game folder inside a CrossOver bottle is found and named in Windows form, and how a
 * server home leads to its game folder. The layer tests run on an in-memory tree handed over as
 * the file system interface: each starts from the same bottle and adds files where a step needs
 * them. The home-file tests on game folders use a real temporary folder, as they depend on file
 * contents and symbolic links on disk.
 */
#include "cs2-server-link/layer.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cs2-server-link/home_files.hpp"
#include "temp_dir.hpp"

namespace cs2_server_link {
namespace {

// A made-up file tree: files, folders and links (a link maps to its target).
class TreeFs final : public cs2_assets::Fs {
 public:
  // Adding a file also adds every folder above it, so a test names only the leaves.
  void file(const fs::path& p) {
    files_.insert(p);
    dirs_of(p.parent_path());
  }
  void dir(const fs::path& p) { dirs_of(p); }
  // Only the folders above the link are added. The target has to be added on its own if it should
  // count as a folder.
  void link(const fs::path& p, const fs::path& target) {
    links_[p] = target;
    dirs_of(p.parent_path());
  }

  bool is_file(const fs::path& p) const override { return files_.count(canonical(p)) > 0; }
  bool is_dir(const fs::path& p) const override { return dirs_.count(canonical(p)) > 0; }
  std::optional<std::string> read(const fs::path&) const override { return std::nullopt; }
  // Walks the path part by part and swaps the prefix built so far for the target as soon as it is
  // a link. With c: linked to drive_c, dosdevices/c:/Games becomes drive_c/Games. The target
  // itself isn't looked up again, so links should be given targets that are already resolved.
  fs::path canonical(const fs::path& p) const override {
    fs::path out;
    for (const auto& part : p.lexically_normal()) {
      // A path with a trailing slash ends in an empty part; appending it would leave a slash that
      // matches no stored key.
      if (part.empty()) continue;
      out /= part;
      if (auto l = links_.find(out); l != links_.end()) out = l->second;
    }
    return out;
  }
  // Compares parents as they are spelled, without following links. Links are listed under their
  // own names, which is how the entries of dosdevices can be found.
  std::vector<fs::path> children(const fs::path& p) const override {
    std::vector<fs::path> out;
    auto add = [&](const fs::path& c) {
      if (c.parent_path() == p) out.push_back(c);
    };
    for (const auto& d : dirs_) add(d);
    for (const auto& f : files_) add(f);
    for (const auto& [l, t] : links_) add(l);
    return out;
  }
  std::optional<fs::path> steam_registry() const override { return std::nullopt; }

 private:
  // The root is its own parent, so the loop stops there and the root is added by itself. Without
  // that test the loop wouldn't end.
  void dirs_of(fs::path p) {
    for (; !p.empty() && p != p.parent_path(); p = p.parent_path()) dirs_.insert(p);
    dirs_.insert("/");
  }
  std::set<fs::path> files_, dirs_;
  std::map<fs::path, fs::path> links_;
};

const fs::path kHome = "/Users/ann";
const fs::path kBottle = kHome / "Library/Application Support/CrossOver/Bottles/Steam";
const fs::path kCs2 = kBottle / "drive_c/Program Files (x86)/Steam/steamapps/common/Counter-Strike Global Offensive";
// Must stay relative: joining an absolute path to the app folder would replace the folder.
const fs::path kWine = "Contents/SharedSupport/CrossOver/bin/wine";

// Only c: and Z: have the form of a drive, one letter and a colon. The names cd:, 1: and c are
// there to be passed over.
TreeFs bottle_tree() {
  TreeFs t;
  t.dir(kCs2);
  t.link(kBottle / "dosdevices/c:", kBottle / "drive_c");
  t.link(kBottle / "dosdevices/Z:", "/");
  t.link(kBottle / "dosdevices/cd:", "/");
  t.link(kBottle / "dosdevices/1:", "/");
  t.link(kBottle / "dosdevices/c", "/");
  return t;
}

TEST(Layer, finds_the_bottle_and_the_wine_program) {
  auto t = bottle_tree();
  // No wine program is in the tree yet, so the search fails but still reports that the game lies
  // in a bottle.
  EXPECT_EQ(std::get<layer::NotFound>(layer::find(t, kHome, kCs2)).in_bottle, true);
  t.file(kHome / "Applications/CrossOver.app" / kWine);
  auto home_app = std::get<Layer>(layer::find(t, kHome, kCs2));
  EXPECT_EQ(home_app.app, kHome / "Applications/CrossOver.app");
  // With both programs present, the one in /Applications wins over the one in the home folder.
  t.file("/Applications/CrossOver.app" / kWine);
  auto found = std::get<Layer>(layer::find(t, kHome, kCs2));
  EXPECT_EQ(found.app, "/Applications/CrossOver.app");
  EXPECT_EQ(found.bottle, "Steam");
  EXPECT_EQ(found.dir, kBottle);
  EXPECT_EQ(found.command(), "/Applications/CrossOver.app" / kWine);

  // Neither the drive_c folder itself nor a path beside it counts as being in the bottle.
  EXPECT_FALSE(std::get<layer::NotFound>(layer::find(t, kHome, kBottle / "drive_c")).in_bottle);
  EXPECT_FALSE(std::get<layer::NotFound>(layer::find(t, kHome, kBottle / "other/x")).in_bottle);
}

TEST(Layer, drives_and_windows_paths) {
  auto t = bottle_tree();
  auto drives = layer::drives(t, kBottle);
  ASSERT_EQ(drives.size(), 2u);
  // Letters come back in lower case, ordered by letter. The tree lists Z: before c:, since
  // capitals sort first, so this isn't the listing order.
  EXPECT_EQ(drives[0], (layer::Drive{'c', kBottle / "drive_c"}));
  EXPECT_EQ(drives[1], (layer::Drive{'z', "/"}));

  Layer l{"/Applications/CrossOver.app", "Steam", kBottle};
  // Both drives reach this path, Z: being the root, and C: is chosen. The next path lies outside
  // drive_c, so only Z: can name it.
  EXPECT_EQ(*l.windows_path(t, kCs2 / "game/bin/win64/cs2.exe"),
            "C:\\Program Files (x86)\\Steam\\steamapps\\common\\Counter-Strike Global Offensive\\game\\bin\\win64\\cs2.exe");
  EXPECT_EQ(*l.windows_path(t, "/Users/ann/.local/state/qorva/server-stable/bin/qorva-console.exe"),
            "Z:\\Users\\ann\\.local\\state\\qorva\\server-stable\\bin\\qorva-console.exe");
  // A path equal to the drive's own root keeps the backslash after the colon.
  EXPECT_EQ(*layer::through('c', "/x", "/x"), "C:\\");

  auto forms = layer::windows_forms(t, kHome, kCs2);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_TRUE(forms[0].starts_with("C:\\Program Files (x86)"));
  EXPECT_TRUE(forms[1].starts_with("Z:\\Users\\ann\\Library"));
}

TEST(HomeFiles, key_and_outside_name) {
  EXPECT_EQ(home_files::home_key("/Users/Ann/.local/state/qorva/server-stable"),
            "\\users\\ann\\.local\\state\\qorva\\server-stable");
  // The long-path prefix and the trailing backslashes are dropped and the letters lowered, so
  // different spellings of one path share a key.
  EXPECT_EQ(home_files::key_of("\\\\?\\C:\\Games\\\\"), "c:\\games");
  auto name = *home_files::outside_name("/Users/Ann/.local/state/qorva/server-stable");
  // The name is the last folder name, a dash and 16 lower-case hex digits. The first 14 characters
  // are the readable part, hence the offset below.
  ASSERT_EQ(name.size(), std::string("server-stable-").size() + 16);
  EXPECT_TRUE(name.starts_with("server-stable-"));
  EXPECT_EQ(name.substr(14).find_first_not_of("0123456789abcdef"), std::string::npos);
  // The root has no last part to build on, and the second path isn't valid UTF-8; both give no
  // name.
  EXPECT_FALSE(home_files::outside_name("/"));
  EXPECT_FALSE(home_files::outside_name("/x/\xff"));
}

TEST(HomeFiles, game_at_is_trusted_only_in_its_place) {
  testing::TempDir dir;
  const fs::path home = dir / "server-dev";
  fs::create_directories(home);
  const std::string name = *home_files::outside_name(home);
  const fs::path good = dir / "lib" / "qorva" / name / "game";
  fs::create_directories(good);
  EXPECT_EQ(home_files::game_dir(home), home / "game");

  // The line break at the end isn't part of the path.
  testing::write_text(home / "game-at", good.string() + "\n");
  EXPECT_EQ(home_files::game_dir(home), good);

  // Each text breaks one rule: the folder must be called qorva, the path must hold no dot-dot step
  // even if it leads back to the right place, it must be absolute, and it must end in game. The
  // last one is the good path padded with line breaks to 4097 bytes, so its length is what rules
  // it out.
  const std::string bad[] = {
      (dir / "lib" / "other" / name / "game").string(),
      (dir / "lib" / "qorva" / name / ".." / name / "game").string(),
      "relative/qorva/" + name + "/game",
      (dir / "lib" / "qorva" / name / "games").string(),
      good.string() + std::string(4097 - good.string().size(), '\n'),
  };
  for (const auto& text : bad) {
    testing::write_text(home / "game-at", text);
    EXPECT_EQ(home_files::game_dir(home), home / "game") << text;
  }

  // A parent that is a symbolic link is not trusted.
  const fs::path real = dir / "real";
  // The linked path has the right shape and its game folder exists, which leaves the link as the
  // only reason to fall back.
  fs::create_directories(real / "game");
  fs::create_directories(dir / "l2" / "qorva");
  fs::create_directory_symlink(real, dir / "l2" / "qorva" / name);
  testing::write_text(home / "game-at", (dir / "l2" / "qorva" / name / "game").string());
  EXPECT_EQ(home_files::game_dir(home), home / "game");
}

}  // namespace
}  // namespace cs2_server_link
