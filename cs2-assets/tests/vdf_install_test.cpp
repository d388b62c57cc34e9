/*
 * Tests the text parser behind parse_vdf and the search for game installs that reads its output.
 * The parser tests flatten a document into a short string with one recursive helper and compare
 * that with the expected text. The search tests fill an in-memory file system with libraries,
 * manifests and links, then hand it to the search functions along with a platform, a home folder
 * and an environment lookup, so the outcome does not depend on the machine. The last test runs the
 * same search over real folders and symbolic links in a temporary home.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

#include "cs2-assets/install/install.hpp"
#include "cs2-assets/install/vdf.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_assets {
namespace {

namespace fs = std::filesystem;

// Strings come out in single quotes and objects in braces, with one space after each pair, so an
// object holding k and v gives {k:'v' }. Nothing is escaped, which lets the expected texts show
// the parsed characters as they are.
std::string render(VdfValue v) {
  if (auto s = v.str()) return "'" + std::string(*s) + "'";
  std::string out = "{";
  for (const auto& [k, e] : v.pairs()) out += std::string(k) + ":" + render(e) + " ";
  return out + "}";
}

TEST(vdf, lenient_key_value_text) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "{}"},
      {"  // only a comment\n\t ", "{}"},
      {R"("path" "C:\\Program Files\\Steam" "n" "a\nb")", R"({path:'C:\Program Files\Steam' n:'a\nb' })"},
      {R"("k" "open to the end)", "{k:'open to the end' }"},
      {"key value", "{key:'value' }"},
      {R"("k"{"a" "b"})", "{k:{a:'b' } }"},
      {"// \"x\" { }\n\"a\" \"b\"", "{a:'b' }"},
      {R"("outer" { "inner" { "lone" } "after" "x" } "next" "y")", "{outer:{inner:{} } after:'x' }"},
      {R"({ "a" "b" } "c" "d")", "{a:'b' }"},
      {"\"a\" \"1\" } \"b\" \"2\"", "{a:'1' }"},
      {"a/b c //x", "{a/b:'c' }"},
      {"\"//q\" v", "{//q:'v' }"},
      {"\xE2\x80\x83k\xC2\xA0v", "{k:'v' }"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(render(parse_vdf(text).root()), want) << text;

  // Builds 65 nested objects, l0 to l64, one more than the depth the parser is expected to keep.
  std::string deep, close;
  for (int k = 0; k < 65; ++k) {
    deep += "\"l" + std::to_string(k) + "\" { ";
    close += "} ";
  }
  Vdf tree = parse_vdf(deep + "\"leaf\" \"x\" " + close + "\"after\" \"y\"");
  VdfValue v = tree.root();
  int levels = 0;
  // Follows the first member down as long as it is an object. The emptiness check has to come
  // before front(), which is undefined on an empty list.
  while (v.is_obj() && !v.pairs().empty() && v.pairs().front().second.is_obj()) {
    v = v.pairs().front().second;
    ++levels;
  }
  // The steps reach l0 to l63. l63 must then be empty, because the object l64 and its leaf are
  // dropped.
  EXPECT_EQ(levels, 64);
  EXPECT_TRUE(v.is_obj() && v.pairs().empty());
  // Finding this key at the root shows that the braces of the dropped level were still matched up.
  // If they were not, "after" would end up inside another object or be lost.
  ASSERT_TRUE(tree.find("after"));
  // The upper-case spelling finds the same key, so lookup ignores letter case.
  EXPECT_EQ(*tree.find("AFTER")->str(), "y");
}

// A document owns its words: the manifest reader parses a text it then drops.
TEST(vdf, a_document_outlives_its_text_and_finds_the_first_of_a_repeated_key) {
  auto text = std::make_unique<std::string>(R"("AppState" { "installdir" "first\"one" "InstallDir" "second" )"
                                            R"("inner" { "x" "y" } } "tail" "a\)");
  Vdf tree = parse_vdf(*text);
  // Overwriting the buffer before freeing it makes a leftover reference visible: a document still
  // pointing into the text would show # signs instead of old words that happen to look right.
  std::fill(text->begin(), text->end(), '#');
  text.reset();
  // The move checks that values still find their words once the document object has changed its
  // address.
  Vdf moved = std::move(tree);
  auto app = moved.find("appstate");
  ASSERT_TRUE(app && app->is_obj());
  auto dir = app->find("INSTALLDIR");
  ASSERT_TRUE(dir && dir->str());
  // Two keys differ only in case, and the lookup must give the earlier one. The rendering below
  // shows that both stay in the document, in order, and that a backslash at the very end of the
  // text is kept.
  EXPECT_EQ(*dir->str(), "first\"one");
  EXPECT_EQ(render(moved.root()), R"({AppState:{installdir:'first"one' InstallDir:'second' inner:{x:'y' } } tail:'a\' })");
}

// An in-memory file system: files with text, folders, and links.
class MemFs final : public Fs {
 public:
  // Keys are full paths and are stored exactly as given, without following links. A test must
  // therefore add files under the target of a link, not under the link itself.
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> links;  // path prefix -> target prefix
  std::set<std::string> dirs;
  // Returned as it stands by steam_registry(); left empty, it acts as a machine without that
  // entry.
  std::optional<fs::path> registry;

  void file(const std::string& p, std::string text = "") {
    files[p] = std::move(text);
    // Adds each parent folder, so "/cs/game/x" also creates "/cs/game" and "/cs". The loop has to
    // stop at the root, because the parent of "/" is "/" again and it would never end.
    for (fs::path d = fs::path(p).parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path())
      dirs.insert(d.string());
  }
  void dir(const std::string& p) {
    for (fs::path d = p; !d.empty() && d != d.root_path(); d = d.parent_path()) dirs.insert(d.string());
  }
  // Replaces the first matching link prefix, once, and does not look at the result again, so a
  // link to a link is not followed. With the links used below, "/home/p/.steam/steam/steamapps"
  // becomes "/home/p/.local/share/Steam/steamapps". The added slash keeps a link "/a/b" from
  // matching "/a/b2".
  std::string resolve(std::string p) const {
    for (const auto& [from, to] : links)
      if (p == from || p.rfind(from + "/", 0) == 0) return to + p.substr(from.size());
    return p;
  }
  bool is_file(const fs::path& p) const override { return files.count(resolve(p.string())); }
  bool is_dir(const fs::path& p) const override { return dirs.count(resolve(p.string())); }
  std::optional<std::string> read(const fs::path& p) const override {
    auto it = files.find(resolve(p.string()));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  // Two paths that reach a folder through different links give the same text here, which is what
  // lets the search recognise duplicates. Dots in the path are not folded.
  fs::path canonical(const fs::path& p) const override { return resolve(p.string()); }
  // Lists direct subfolders, not files, in sorted order. For "/a" it returns "/a/b" but not
  // "/a/b/c", because a further slash after the base rules an entry out. The results carry the
  // link target's path, not the path asked for.
  std::vector<fs::path> children(const fs::path& p) const override {
    std::vector<fs::path> out;
    std::string base = resolve(p.string()) + "/";
    for (const auto& d : dirs)
      if (d.rfind(base, 0) == 0 && d.find('/', base.size()) == std::string::npos) out.push_back(d);
    return out;
  }
  std::optional<fs::path> steam_registry() const override { return registry; }
};

// Treats each variable as unset, so the real environment cannot add Steam folders to a result.
const EnvLookup kNoEnv = [](std::string_view) { return std::optional<std::string>{}; };

// Creates the pack and the maps folder but no program. find_installs still lists such a folder,
// while check_folder reports NoProgram for it.
void add_install(MemFs& m, const std::string& folder) {
  m.file(folder + "/game/csgo/pak01_dir.vpk");
  m.dir(folder + "/game/csgo/maps");
}

// An empty installdir leaves the key out altogether, which makes the reader fall back to the
// default folder name.
std::string manifest_text(const std::string& flags, const std::string& installdir = "") {
  std::string s = "\"AppState\" { \"appid\" \"730\" \"StateFlags\" \"" + flags + "\"";
  if (!installdir.empty()) s += " \"installdir\" \"" + installdir + "\"";
  return s + " }";
}

TEST(install, finds_libraries_dedupes_and_orders) {
  MemFs m;
  const std::string home = "/home/p";
  const std::string steam = home + "/.local/share/Steam";
  // Both links lead to one Steam folder, so the same install can be reached by several routes and
  // must be listed once.
  m.links[home + "/.steam/steam"] = steam;
  m.links[home + "/.steam/root"] = steam;
  m.dir(steam + "/steamapps");
  add_install(m, steam + "/steamapps/common/Counter-Strike Global Offensive");
  m.file(steam + "/steamapps/appmanifest_730.acf", manifest_text("1026"));
  // Each entry covers one rule. lib1 lists app 730. lib2 does not, but has a manifest for it and
  // is kept. lib3 has neither and is left out, although its game folder exists. lib4 has no apps
  // block to rule it out and is kept. The last entry has no path and is skipped.
  m.file(steam + "/steamapps/libraryfolders.vdf", R"(
"libraryfolders" {
  "0" { "path" "/games/lib1" "apps" { "730" "1" } }
  "1" { "path" "/games/lib2" "apps" { "440" "1" } }
  "2" { "path" "/games/lib3" "apps" { "440" "1" } }
  "3" { "path" "/games/lib4" }
  "4" { "nopath" "x" }
})");
  m.dir("/games/lib1");
  add_install(m, "/games/lib1/steamapps/common/cs2");
  // The blanks around the 4 are part of the value and must not stop it from being read as a
  // number.
  m.file("/games/lib1/steamapps/appmanifest_730.acf", manifest_text(" 4 ", "cs2"));
  m.dir("/games/lib2");
  m.file("/games/lib2/steamapps/appmanifest_730.acf", manifest_text("6"));
  add_install(m, "/games/lib2/steamapps/common/Counter-Strike Global Offensive");
  m.dir("/games/lib3");
  add_install(m, "/games/lib3/steamapps/common/Counter-Strike Global Offensive");
  m.dir("/games/lib4");
  add_install(m, "/games/lib4/steamapps/common/Counter-Strike Global Offensive");

  auto libs = libraries(m, steam);
  EXPECT_EQ(libs, (std::vector<fs::path>{steam, "/games/lib1", "/games/lib2", "/games/lib4"}));

  auto found = find_installs(m, Platform::Linux, fs::path(home), kNoEnv);
  ASSERT_EQ(found.size(), 4u);
  // Ready installs first (lib1 flags 4, lib2 flags 6), then the others in discovery order.
  EXPECT_EQ(found[0].path, "/games/lib1/steamapps/common/cs2");
  EXPECT_EQ(found[1].path, "/games/lib2/steamapps/common/Counter-Strike Global Offensive");
  // The path keeps the link spelling through which it was found, although duplicates are compared
  // by their resolved paths. Its flags, 1026 = 1024 + 2, lack the value 4 that both 4 and 6
  // contain, so it comes after the ready ones.
  EXPECT_EQ(found[2].path, home + "/.steam/steam/steamapps/common/Counter-Strike Global Offensive");
  EXPECT_EQ(found[2].state, (InstallState{true, 1026}));
  EXPECT_EQ(found[3].path, "/games/lib4/steamapps/common/Counter-Strike Global Offensive");
  // lib4 has no manifest, so its install is listed with an empty state rather than dropped.
  EXPECT_FALSE(found[3].state);
  EXPECT_EQ(detect_in(m, Platform::Linux, fs::path(home), kNoEnv).size(), 4u);
  EXPECT_TRUE(steam_present(m, Platform::Linux, fs::path(home), kNoEnv));
  // Without a home folder there is nowhere to look on Linux, and the same goes for macOS in the
  // next check.
  EXPECT_FALSE(steam_present(m, Platform::Linux, std::nullopt, kNoEnv));
  EXPECT_TRUE(find_installs(m, Platform::MacOs, std::nullopt, kNoEnv).empty());
}

TEST(install, old_format_lists_and_wine_paths) {
  MemFs m;
  const std::string root = "/pfx/drive_c/Program Files (x86)/Steam";
  m.dir(root);
  // In this older layout the numbered keys hold the paths directly. The C: path is mapped onto the
  // drive_c folder that contains the Steam root. The D: path and the keys that are not numbers
  // give no library.
  m.file(root + "/steamapps/libraryfolders.vdf",
         R"("LibraryFolders" { "TimeNextStatsReport" "123" "1" "D:\\Other" "2" "C:\\Games\\Lib" "x1" "/nope" })");
  m.dir("/pfx/drive_c/Games/Lib");
  EXPECT_EQ(libraries(m, root), (std::vector<fs::path>{root, "/pfx/drive_c/Games/Lib"}));
}

TEST(install, state_flags_and_install_dir) {
  // The flags must be one unsigned 32-bit number, with an optional plus sign and blanks around it,
  // including the wide space U+3000. 4294967296 is 2^32, one more than fits, so there is no state.
  // The last literal is split in two because a hex escape would otherwise take the digit 4 as part
  // of itself.
  const std::pair<const char*, std::optional<InstallState>> flags[] = {
      {"4", InstallState{false, 4}},     {"6", InstallState{false, 6}},   {"1026", InstallState{true, 1026}},
      {" 4 ", InstallState{false, 4}},   {"+4", InstallState{false, 4}},  {"-4", std::nullopt},
      {"4x", std::nullopt},              {"4294967296", std::nullopt},    {"", std::nullopt},
      {"\xE3\x80\x80" "4", InstallState{false, 4}},
  };
  for (const auto& [text, want] : flags) {
    MemFs m;
    m.file("/lib/steamapps/appmanifest_730.acf", manifest_text(text));
    EXPECT_EQ(install_state(m, "/lib"), want) << text;
  }
  MemFs none;
  EXPECT_FALSE(install_state(none, "/lib"));
  // None of these names a single folder inside the library, so the default name is used instead of
  // a path that could lead elsewhere.
  for (const char* bad : {"", "..", "a/b", "a\\b", "c:x", "."}) {
    MemFs m;
    m.file("/lib/steamapps/appmanifest_730.acf", manifest_text("4", bad));
    EXPECT_EQ(install_dir(m, "/lib"), "Counter-Strike Global Offensive") << bad;
  }
}

TEST(install, folder_checks_and_programs) {
  MemFs m;
  m.file("/cs/game/csgo/pak01_dir.vpk");
  // The checks run in the order pack, maps, program and report the first thing missing. std::get
  // throws if the result holds a path instead, which also fails the test.
  EXPECT_EQ(std::get<Missing>(check_folder(m, Platform::Linux, "/cs")), Missing::NoMaps);
  m.dir("/cs/game/csgo/maps");
  EXPECT_EQ(std::get<Missing>(check_folder(m, Platform::Linux, "/cs")), Missing::NoProgram);
  EXPECT_EQ(std::get<Missing>(check_folder(m, Platform::Linux, "/none")), Missing::NoPak);
  m.file("/cs/game/bin/linuxsteamrt64/cs2");
  EXPECT_EQ(server_binary(m, Platform::Linux, "/cs")->first, "/cs/game/bin/linuxsteamrt64/cs2");
  m.file("/cs/game/cs2.sh");
  // Once the script exists it is preferred over the binary found just before, and the second path
  // of the pair is the folder holding the script.
  EXPECT_EQ(*server_binary(m, Platform::Linux, "/cs"), (std::pair<fs::path, fs::path>{"/cs/game/cs2.sh", "/cs/game"}));
  EXPECT_EQ(std::get<fs::path>(check_folder(m, Platform::Linux, "/cs")), "/cs");
  EXPECT_FALSE(game_program(m, Platform::MacOs, "/cs"));
  m.file("/cs/game/bin/win64/cs2.exe");
  // On macOS the Windows program is the one accepted, yet the same folder offers no server there.
  EXPECT_EQ(*game_program(m, Platform::MacOs, "/cs"), "/cs/game/bin/win64/cs2.exe");
  EXPECT_FALSE(server_binary(m, Platform::MacOs, "/cs"));

  // A name is refused when it starts with a slash of either kind, has a drive colon, or has ".."
  // as a whole path part. Dots inside a part, as in "a..b", are fine, and so is an empty name.
  const std::pair<const char*, bool> names[] = {
      {"de_dust2", true}, {"maps/x", true}, {"/etc", false}, {"\\x", false}, {"c:x", false},
      {"a/../b", false},  {"a\\..\\b", false}, {"a..b", true}, {"", true}, {"..", false},
  };
  for (const auto& [n, ok] : names) EXPECT_EQ(safe_game_name(n), ok) << n;
  Install inst{"/cs"};
  EXPECT_EQ(*inst.map_pack("de_dust2"), "/cs/game/csgo/maps/de_dust2.vpk");
  EXPECT_FALSE(inst.map_pack("../x"));
}

TEST(install, steam_roots_per_platform) {
  MemFs m;
  m.registry = fs::path("R:/Steam");
  EnvLookup env = [](std::string_view n) -> std::optional<std::string> {
    if (n == "ProgramFiles(x86)") return "X:/PF86";
    return std::nullopt;
  };
  auto win = steam_roots(m, Platform::Windows, std::nullopt, env);
  // One root comes from the registry and one from the environment, then three folders for each of
  // 24 drive letters starting at C, 74 in total. None of these folders exists in m, so the roots
  // are candidates and not yet checked.
  ASSERT_EQ(win.size(), 2u + 24u * 3u);
  EXPECT_EQ(win[0], "R:/Steam");
  EXPECT_EQ(win[1], fs::path("X:/PF86") / "Steam");
  EXPECT_EQ(win[2], fs::path("C:\\") / "SteamLibrary");
  // The bottle has to exist as a folder, since its roots come from listing the children of
  // Bottles. Each bottle gives two roots, the (x86) one first.
  m.dir("/h/Library/Application Support/CrossOver/Bottles/b1");
  auto mac = steam_roots(m, Platform::MacOs, fs::path("/h"), kNoEnv);
  EXPECT_EQ(mac[0], "/h/Library/Application Support/Steam");
  EXPECT_EQ(mac[1], "/h/Library/Application Support/CrossOver/Bottles/b1/drive_c/Program Files (x86)/Steam");
  EXPECT_EQ(mac[2], "/h/Library/Application Support/CrossOver/Bottles/b1/drive_c/Program Files/Steam");
  EXPECT_EQ(steam_roots(m, Platform::Linux, fs::path("/h"), kNoEnv).size(), 5u);
}

// The real file system in a synthetic home, with the usual symbolic links.
TEST(install, real_fs_in_a_synthetic_home) {
  const tovrin::fakes::files::TempDir dir;
  const fs::path& home = dir.path();
  const fs::path steam = home / ".local/share/Steam";
  const fs::path cs = steam / "steamapps/common/Counter-Strike Global Offensive";
  fs::create_directories(cs / "game/csgo/maps");
  std::ofstream(cs / "game/csgo/pak01_dir.vpk") << "x";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the search reads it.
  std::ofstream(steam / "steamapps/appmanifest_730.acf") << manifest_text("4");
  // The list names the Steam folder itself, which adds one more route to the install besides the
  // two links and the plain path.
  std::ofstream(steam / "steamapps/libraryfolders.vdf") << "\"libraryfolders\" { \"0\" { \"path\" \"" << steam.string()
                                                       << "\" } }";
  fs::create_directories(home / ".steam");
  fs::create_directory_symlink(steam, home / ".steam/steam");
  fs::create_directory_symlink(steam, home / ".steam/root");
  RealFs real;
  auto found = find_installs(real, Platform::Linux, home, kNoEnv);
  ASSERT_EQ(found.size(), 1u);
  // One result remains, and it keeps the spelling of the first link, as in the in-memory test.
  EXPECT_EQ(found[0].path, home / ".steam/steam/steamapps/common/Counter-Strike Global Offensive");
  EXPECT_EQ(found[0].state, (InstallState{false, 4}));
}

}  // namespace
}  // namespace cs2_assets
