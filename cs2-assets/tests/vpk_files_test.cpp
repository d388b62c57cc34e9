/*
 * Tests reading of VPK packs and the lookup of game files across several packs and loose folders.
 * The packs are built by the writer helpers, saved in a temporary folder and opened again, so the
 * contents read back can be compared with known byte sequences. Damaged packs are made by changing
 * single fields of a good one, and their exact error texts are checked. The lookup tests give the
 * same file name different contents in different packs, which shows which source answered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/resource/kv3.hpp"
#include "cs2-assets/packs/vpk.hpp"
#include "cs2-assets/tests/writers.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_assets {
namespace {

using namespace test;
namespace fs = std::filesystem;

using tovrin::fakes::files::TempDir;

// Returns "ok" when the read did not fail. That includes a name the pack does not hold, since an
// absent file is a success with an empty result.
std::string read_err(const Vpk& v, std::string_view name) {
  auto r = v.read(name);
  return r ? std::string("ok") : r.error().text();
}

TEST(vpk, multi_archive_pack_reads_byte_for_byte) {
  TempDir t;
  const fs::path dir = t.path() / "pak01_dir.vpk";
  // The last number picks where the data goes: 0 and 1000 name separate archive files, and 0x7FFF
  // keeps it in the directory file itself. A single space stands for an empty folder or extension,
  // so the entries read back as "readme.txt" and "bin/blob".
  write_vpk(dir, {
                     {"vmat_c", "Materials/Ground", "Tile", {}, seq(300, 31, 1), 0},
                     {"txt", " ", "README", {'h', 'i'}, seq(10, 31, 2), 0x7FFF},
                     {" ", "bin", "blob", {}, seq(70, 31, 3), 1000},
                     {"cfg", "only", "preload", {'p', 'r', 'e'}, {}, 0x7FFF},
                 });
  ASSERT_TRUE(fs::exists(t.path() / "pak01_000.vpk"));
  ASSERT_TRUE(fs::exists(t.path() / "pak01_1000.vpk"));
  auto pack = Vpk::open(dir);
  ASSERT_TRUE(pack) << pack.error().text();
  const Vpk& v = **pack;
  // The count is the highest archive index plus one, 1000 + 1, although just two archive files
  // exist.
  EXPECT_EQ(v.archive_count(), 1001u);
  // The result has two layers: the outer one tells whether reading failed, the inner one whether
  // the name exists. Both must be tested before the bytes are used. Letter case in the name does
  // not matter.
  auto a = v.read("MATERIALS/ground/tile.VMAT_C");
  ASSERT_TRUE(a && *a);
  EXPECT_EQ(**a, seq(300, 31, 1));
  auto readme = v.read("readme.txt");
  ASSERT_TRUE(readme && *readme);
  // The expected content is the preload bytes from the tree followed by the stored data, in that
  // order.
  Bytes want{'h', 'i'};
  Bytes rest = seq(10, 31, 2);
  want.insert(want.end(), rest.begin(), rest.end());
  EXPECT_EQ(**readme, want);
  auto blob = v.read("bin/blob");
  ASSERT_TRUE(blob && *blob) << read_err(v, "bin/blob");
  EXPECT_EQ(**blob, seq(70, 31, 3));
  EXPECT_EQ(**v.read("only/preload.cfg"), (Bytes{'p', 'r', 'e'}));
  EXPECT_FALSE(*v.read("missing.txt"));
  EXPECT_FALSE(*v.read("materials\\ground\\tile.vmat_c"));  // backslashes are not folded

  // Reads from many threads at once.
  std::vector<std::thread> threads;
  // Threads count successes in an atomic and the check follows after the joins. Odd rounds read
  // archive 1000 and even rounds archive 0, so both files are in use at the same time; 8 threads
  // with 50 rounds give 400.
  std::atomic<int> good{0};
  for (int k = 0; k < 8; ++k)
    threads.emplace_back([&] {
      for (int r = 0; r < 50; ++r)
        if (auto x = v.read(r % 2 ? "bin/blob" : "materials/ground/tile.vmat_c"); x && *x) ++good;
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(good.load(), 400);
}

TEST(vpk, missing_archive_fails_then_reads_once_present) {
  TempDir t;
  const fs::path dir = t.path() / "pak02_dir.vpk";
  write_vpk(dir, {{"txt", "a", "b", {}, seq(20, 31, 5), 3}});
  const fs::path archive = t.path() / "pak02_003.vpk";
  Bytes data;
  {
    // Saves the archive's bytes so that the identical file can be put back later. The inner block
    // closes the stream before the file is removed.
    std::ifstream in(archive, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::remove(archive);
  // Opening needs the directory file alone, so the missing archive first shows up when an entry is
  // read.
  auto pack = Vpk::open(dir);
  ASSERT_TRUE(pack);
  auto r = (*pack)->read("a/b.txt");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "opening " + archive.string());
  write_file(archive, data);
  // The same pack object is used again, which shows that a failed open of an archive is not
  // remembered.
  auto again = (*pack)->read("a/b.txt");
  ASSERT_TRUE(again && *again);
  EXPECT_EQ(**again, seq(20, 31, 5));
  // An archive shorter than the entry fails before reading.
  write_file(archive, Bytes(10));
  // Opens a new pack so that nothing kept from the earlier reads plays a part. The entry needs 20
  // bytes and the archive now holds 10.
  auto pack2 = Vpk::open(dir);
  EXPECT_EQ(read_err(**pack2, "a/b.txt"), "the VPK entry a/b.txt reaches past the end of archive 3");
}

TEST(vpk, pack_not_named_dir_keeps_in_directory_entries) {
  TempDir t;
  const fs::path p = t.path() / "single.vpk";
  // The null pointer drops the data of archive 0, but its tree entries remain. Reading "out" must
  // therefore fail, while "pre" works because its content is entirely in the preload.
  write_file(p, vpk_bytes({{"txt", "x", "in", {}, seq(5, 31, 1), 0x7FFF}, {"txt", "x", "out", {}, seq(5, 31, 2), 0},
                    {"txt", "x", "pre", {1, 2}, {}, 0}},
                   1, nullptr));
  auto pack = Vpk::open(p);
  ASSERT_TRUE(pack) << pack.error().text();
  EXPECT_EQ(**(*pack)->read("x/in.txt"), seq(5, 31, 1));
  EXPECT_EQ(**(*pack)->read("x/pre.txt"), (Bytes{1, 2}));
  EXPECT_EQ(read_err(**pack, "x/out.txt"), "VPK entry points at an archive, but the pack isn't a _dir.vpk");
}

TEST(vpk, damaged_directories_give_their_messages) {
  TempDir t;
  const fs::path p = t.path() / "bad_dir.vpk";
  const std::string ps = p.string();
  Bytes good = vpk_bytes({{"txt", "x", "y", {}, seq(4, 31, 0), 0x7FFF}}, 2, nullptr);
  // Overwrites four bytes of a copy of the good pack. Offset 0 holds the signature, 4 the version
  // and 8 the tree size, as vpk_bytes writes them.
  auto with32 = [&](std::size_t at, std::uint32_t v) {
    Bytes b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  Bytes bad_term = vpk_bytes({{"txt", "x", "y", {}, seq(4, 31, 0), 0x7FFF, 0x1234}}, 2, nullptr);
  Bytes past_data = good;
  past_data.pop_back();
  // The tree claims 5 bytes, placed right after the 28-byte version 2 header, and they are all
  // letters, so no string in it ever ends.
  Bytes no_nul = with32(8, 5);
  no_nul.resize(28 + 5);
  std::fill(no_nul.begin() + 28, no_nul.end(), 'a');
  Bytes short_tree = good;
  short_tree.resize(28 + 4);
  // The size case is one byte over the limit, 16777216 + 1. It must report the limit and not the
  // end of the file, which shows that the limit is checked first.
  const std::pair<Bytes, std::string> cases[] = {
      {Bytes{0x34, 0x12, 0xAA}, ps + " is not a VPK"},
      {with32(0, 0x12345678), ps + " is not a VPK"},
      {Bytes(good.begin(), good.begin() + 10), "VPK tree truncated"},
      {with32(4, 3), "unsupported VPK version 3"},
      {with32(8, 16777217), ps + ": the VPK directory is 16777217 bytes, over the limit of 16777216"},
      {with32(8, 100000), ps + ": VPK tree past end of file"},
      {bad_term, ps + ": bad VPK entry terminator"},
      {past_data, ps + ": the VPK entry x/y.txt reaches past the end of the data"},
      {no_nul, "VPK string not terminated"},
  };
  for (const auto& [bytes, message] : cases) {
    write_file(p, bytes);
    auto r = Vpk::open(p);
    ASSERT_FALSE(r) << message;
    EXPECT_EQ(r.error().text(), message);
  }
  // An empty tree opens as an empty pack.
  Out empty;
  // A version 1 header with a tree of one byte: the zero ends the list of extensions before it
  // starts.
  empty.u32(0x55AA1234).u32(1).u32(1).u8(0);
  write_file(p, empty.b);
  auto e = Vpk::open(p);
  ASSERT_TRUE(e) << e.error().text();
  EXPECT_TRUE((*e)->entries().empty());
  EXPECT_EQ(Vpk::open(t.path() / "none_dir.vpk").error().message(), "opening " + (t.path() / "none_dir.vpk").string());
}

TEST(game_files, lookup_order_names_and_loose_files) {
  TempDir t;
  const fs::path game = t.path() / "game";
  // The text inside tells which pack a material came from, since the same name is stored in both.
  Bytes from_map = resource_bytes({{"DATA", kv3_bytes(test::s("map"), 3, 0)}});
  Bytes from_shared = resource_bytes({{"DATA", kv3_bytes(test::s("shared"), 3, 0)}});
  write_vpk(game / "csgo/maps/de_test_dir.vpk", {{"vmat_c", "materials/ground", "tile", {}, from_map, 0x7FFF}});
  fs::create_directories(game / "csgo");
  fs::create_directories(game / "core");
  write_vpk(game / "csgo/pak01_dir.vpk", {{"vmat_c", "materials/ground", "tile", {}, from_shared, 0x7FFF},
                                          {"vmat_c", "materials/ground", "other", {}, from_shared, 0x7FFF},
                                          {"txt", "scripts", "notes", {}, {'n'}, 0x7FFF}});
  write_file(game / "core/materials/disk/only.vmat_c", {'d', 'i', 's', 'k'});
  // This file and the next one exist on disk, so the empty results further down come from their
  // names being refused.
  write_file(game / "core/materials/nul.vmat_c", {'x'});
  write_file(game / "core/materials/a b.vmat_c", {'x'});

  auto shared = GameFiles::shared(game);
  ASSERT_TRUE(shared) << shared.error().text();
  // Only csgo has a shared pack; core has loose files and adds none.
  EXPECT_EQ(shared->size(), 1u);
  auto own = Vpk::open(game / "csgo/maps/de_test_dir.vpk");
  ASSERT_TRUE(own);
  auto set = GameFiles::for_map(game, "de_test", *own, *shared);
  ASSERT_TRUE(set) << set.error().text();
  ASSERT_EQ(set->roots.size(), 2u);

  // Backslashes and capitals are folded here, unlike in a direct pack read, and the name without
  // _c finds the compiled file. The map's own pack answers before the shared one.
  auto r = set->resource("Materials\\Ground\\TILE.vmat");
  ASSERT_TRUE(r && *r);
  EXPECT_EQ(*(*r)->data()->str(), "map");
  EXPECT_TRUE(*set->read("materials/ground/other.vmat_c"));
  EXPECT_EQ(**set->read("SCRIPTS/notes.TXT"), (Bytes{'n'}));
  EXPECT_EQ(**set->read("materials/disk/only.vmat"), (Bytes{'d', 'i', 's', 'k'}));
  // A name that is not acceptable as a loose file counts as absent, not as an error.
  EXPECT_FALSE(*set->read("materials/nul.vmat"));
  EXPECT_FALSE(*set->read("materials/a b.vmat"));
  // Names that lead out of the install are errors instead, and the message repeats the name
  // exactly as it was given.
  for (const char* bad : {"../x", "/etc/passwd", "\\x", "c:/x", "a\\..\\b"})
    EXPECT_EQ(set->read(bad).error().text(), std::string("refused a game file name that leaves the install: ") + bad);

  auto names = set->list("", "");
  // The list is sorted and merges the packs, so the tile stored in both appears once. The loose
  // files under core are not in it.
  EXPECT_EQ(names, (std::vector<std::string>{"materials/ground/other.vmat_c", "materials/ground/tile.vmat_c",
                                             "scripts/notes.txt"}));
  EXPECT_EQ(set->list("materials/", "_c").size(), 2u);

  // An added pack goes second.
  auto extra = Vpk::open(game / "csgo/pak01_dir.vpk");
  set->add_pack(*extra);
  // The new pack sits behind the map's own pack, so the map's files still win over it.
  EXPECT_EQ(set->packs[1], *extra);
  EXPECT_EQ(set->packs[0], *own);

  // A corrupt addon pack fails the whole set.
  write_file(game / "csgo_community_addons/de_test/de_test_dir.vpk", {1, 2, 3});
  // A null map pack is accepted. The earlier call succeeded with no addon pack on disk, so a
  // missing one is fine and a damaged one is not.
  auto broken = GameFiles::for_map(game, "de_test", nullptr, *shared);
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().message(), "opening " + (game / "csgo_community_addons/de_test/de_test_dir.vpk").string());

  EXPECT_EQ(GameFiles::shared(t.path() / "nothing").error().text(), "no pak01_dir.vpk under " + (t.path() / "nothing").string());
  EXPECT_FALSE(GameFiles::addon_pack(game, "../x"));
  // The file p.vpk was never written, so the path is formed without checking that it exists.
  EXPECT_EQ(*GameFiles::prefab_pack(game, "p"), game / "csgo/maps/p.vpk");
}

TEST(game_files, loose_names) {
  // Empty parts, parts made of dots, capitals and a plus sign are refused. Windows device names
  // are refused with an extension too, as in "lpt9.a.b", but "com0" and "console.txt" are not
  // device names and pass.
  const std::pair<const char*, bool> cases[] = {
      {"materials/a.vmat_c", true}, {"", false},         {"a//b", false},     {"a/../b", false},
      {"a/.../b", false},           {"con.txt", false},  {"x/com1", false},   {"x/com0", true},
      {"lpt9.a.b", false},          {"a+b", false},      {"A/b", false},      {"console.txt", true},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(loose_name(name), ok) << name;
}

}  // namespace
}  // namespace cs2_assets
