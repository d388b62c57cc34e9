// Reads the real game files of the shared test data folder; skips when the
// folder is absent.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>

#include "tests/fakes/testdata.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/install/install.hpp"
#include "cs2-assets/resource/kv3.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-assets/texture/texture.hpp"
#include "cs2-assets/packs/vpk.hpp"
#include "cs2-assets/tests/support.hpp"

namespace cs2_assets {
namespace {

using test::testdata;

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body. Inside a helper function it would leave only the helper and the test would run
// on.
#define REQUIRE_TESTDATA() \
  if (!std::filesystem::is_directory(testdata())) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(testdata())

// The ASSERT macros need a function returning void, so a failed parse is recorded with EXPECT and
// an empty Resource is returned. Callers carry on with that value, and the test is already marked
// as failed.
Resource load(const std::string& rel) {
  auto r = Resource::parse(test::slurp(testdata() / rel));
  EXPECT_TRUE(r) << rel << ": " << (r ? "" : r.error().text());
  return r ? std::move(*r) : Resource{};
}

// A width of 0 means the case states no size of its own, and the image is then compared with the
// reference picture's size alone. The tolerance is the largest difference allowed per colour byte.
struct TextureCase {
  const char* file;
  const char* picture;
  const char* format;
  std::uint32_t width, height;
  int tolerance;  // 0: exact
};

// The reference pictures show a one-channel texture as grey and store the
// RGBA8 texture's red and blue exchanged; compare what the readers define.
void align_reference(const char* format, Bytes& want) {
  // Works on whole four-byte pixels and changes the reference in place. For Bc4 a grey pixel 90,
  // 90, 90, 255 becomes 90, 0, 0, 255; for Rgba8 bytes 0 and 2 trade places. Other formats stay as
  // they are.
  for (std::size_t i = 0; i + 3 < want.size(); i += 4) {
    if (std::string(format) == "Bc4") want[i + 1] = want[i + 2] = 0;
    if (std::string(format) == "Rgba8") std::swap(want[i], want[i + 2]);
  }
}

TEST(real_files, textures_decode_to_the_reference_pictures) {
  REQUIRE_TESTDATA();
  const TextureCase cases[] = {
      {"DXT1_dota_default_cube_tga_c95513b9", "DXT1_dota_default_cube_tga_c95513b9", "Dxt1", 256, 256, 0},
      {"DXT5_mod_dire_lava_000b_vmat_g_tnormal1_5a28bd86", "DXT5_mod_dire_lava_000b_vmat_g_tnormal1_5a28bd86", "Dxt5", 0, 0, 0},
      {"ATI1N_testgrid_morph_vmat_g_tsquishambientocclusion_57d513e",
       "ATI1N_testgrid_morph_vmat_g_tsquishambientocclusion_57d513e", "Bc4", 0, 0, 0},
      {"ATI2N_hotel_tarp_001_freedom_psd_993397bd", "ATI2N_hotel_tarp_001_freedom_psd_993397bd", "Bc5", 512, 512, 0},
      // The reference decoder interpolates 3-bit BC7 indices with weights
      // other than the format's table (19 for index 2 where the table says
      // 18), so blocks of modes 0 and 1 differ slightly.
      {"BC7_testgrid_color_tga_2d6cc34", "BC7_testgrid_color_tga_2d6cc34", "Bc7", 512, 512, 40},
      {"BGRA8888_cancel_search_png", "BGRA8888_cancel_search_png", "Bgra8", 38, 37, 0},
      {"RGBA8888_red_large_on_png", "RGBA8888_red_large_on_png", "Rgba8", 330, 70, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Resource res = load(std::string("resource/texture/") + c.file + ".vtex_c");
    auto img = texture::read(res, 1u << 16);
    // The plain reader refuses cube textures with exactly this text, which is the only sign to try
    // the cube reader. If the wording changes, this check and the same one in the next texture
    // test must follow.
    if (!img && img.error().text() == "cube textures are not used for map surfaces") img = texture::read_cube(res, 1u << 16);
    ASSERT_TRUE(img) << img.error().text();
    EXPECT_EQ(img->format.name(), c.format);
    auto pic = test::read_png(testdata() / "resource/texture/expected_png" / (std::string(c.picture) + ".png"));
    ASSERT_TRUE(pic);
    if (c.width) {
      EXPECT_EQ(img->width, c.width);
      EXPECT_EQ(img->height, c.height);
    }
    ASSERT_EQ(img->width, pic->width);
    ASSERT_EQ(img->height, pic->height);
    auto rgba = img->to_rgba(0);
    ASSERT_TRUE(rgba) << rgba.error().text();
    ASSERT_EQ(rgba->size(), pic->rgba.size());
    align_reference(c.format, pic->rgba);
    // Counts colour bytes, not pixels, that differ by more than the tolerance. One check after the
    // loop reports the count and the worst difference, where a check per byte could flood the
    // output.
    std::size_t off = 0;
    int worst = 0;
    for (std::size_t i = 0; i < rgba->size(); ++i) {
      int d = std::abs(int((*rgba)[i]) - int(pic->rgba[i]));
      if (d > c.tolerance) ++off;
      worst = std::max(worst, d);
    }
    EXPECT_EQ(off, 0u) << "worst difference " << worst;
  }
}

}  // namespace
}  // namespace cs2_assets

namespace cs2_assets {
namespace {

TEST(real_files, every_texture_decodes_or_names_its_format) {
  REQUIRE_TESTDATA();
  int decoded = 0;
  for (const auto& e : std::filesystem::directory_iterator(testdata() / "resource/texture")) {
    if (e.path().extension() != ".vtex_c") continue;
    Resource res = load(std::filesystem::relative(e.path(), testdata()).string());
    auto img = texture::read(res, 1u << 16);
    if (!img && img.error().text() == "cube textures are not used for map surfaces") img = texture::read_cube(res, 1u << 16);
    if (!img) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // An unsupported format is the one failure accepted here.
      EXPECT_EQ(img.error().text().rfind("texture format Other(", 0), 0u) << e.path() << ": " << img.error().text();
      continue;
    }
    auto rgba = img->to_rgba(0);
    ASSERT_TRUE(rgba) << e.path() << ": " << rgba.error().text();
    // Four bytes per pixel. Widening the first factor to size_t makes the whole product use that
    // type instead of 32 bits.
    EXPECT_EQ(rgba->size(), std::size_t{img->width} * img->height * 4);
    ++decoded;
  }
  // The count is exact, so adding a texture to the folder or support for another format means
  // updating it. It also exposes textures that quietly stop decoding.
  EXPECT_EQ(decoded, 10);  // BC1, BC3 (three), BC4, BC5, BC6H, BC7, BGRA8 and RGBA8
  // PNG-format textures hand out their picture.
  Resource png = load("resource/texture/PNG_RGBA8888_dynamic_images_ti7_sentinel.vtex_c");
  auto bytes = texture::embedded_png(png);
  ASSERT_TRUE(bytes && *bytes);
  // A PNG signature has the letters PNG from its second byte on, so index 1 must be P.
  EXPECT_EQ((**bytes)[1], 'P');
  // The sprite sheet of the lava drops.
  Resource sheet = load("resource/texture/DXT5_lava_drops_sheet.vtex_c");
  auto seqs = texture::sheet(sheet);
  ASSERT_TRUE(seqs) << seqs.error().text();
  EXPECT_FALSE(seqs->empty());
}

TEST(real_files, vpk_packs_read_their_entries) {
  REQUIRE_TESTDATA();
  auto multi = Vpk::open(testdata() / "vpk/multipart/steamdb_test_dir.vpk");
  auto single = Vpk::open(testdata() / "vpk/single/steamdb_test_single.vpk");
  ASSERT_TRUE(multi) << multi.error().text();
  ASSERT_TRUE(single) << single.error().text();
  EXPECT_EQ((*multi)->entries().size(), 3u);
  std::uint64_t total = 0;
  // Both packs hold the same content in different layouts, so reading a name from either must give
  // equal bytes. The outer check on each result covers errors, the inner one a name that is not
  // found.
  for (const auto& [name, e] : (*multi)->entries()) {
    auto a = (*multi)->read(name);
    auto b = (*single)->read(name);
    ASSERT_TRUE(a && *a) << name;
    ASSERT_TRUE(b && *b) << name;
    EXPECT_EQ(**a, **b) << name;
    total += (*a)->size();
  }
  EXPECT_EQ(total, 58101u);  // the whole of archive 000
  // Every entry of the packs whose data is here matches the CRC-32 its directory states.
  for (const char* f : {"vpk/single/steamdb_test_single.vpk", "vpk/preload/preload.vpk",
                        "vpk/cs2_signed_single/cs2_new_signature_actually_signed.vpk", "vpk/cs2_map/point_template_test.vpk",
                        "vpk/cs2_map/small_map_with_material.vpk", "vpk/multipart/steamdb_test_dir.vpk"}) {
    auto p = Vpk::open(testdata() / f);
    ASSERT_TRUE(p) << f;
    for (const auto& [name, e] : (*p)->entries()) {
      auto bytes = (*p)->read(name);
      ASSERT_TRUE(bytes && *bytes) << f << " " << name;
      EXPECT_EQ(::crc32(0, (*bytes)->data(), static_cast<uInt>((*bytes)->size())), e.crc) << f << " " << name;
    }
  }

  auto preload = Vpk::open(testdata() / "vpk/preload/preload.vpk");
  ASSERT_TRUE(preload);
  ASSERT_EQ((*preload)->entries().size(), 1u);
  EXPECT_EQ((*preload)->entries().begin()->second.preload_len, 56);

  auto signed_pack = Vpk::open(testdata() / "vpk/cs2_signed_single/cs2_new_signature_actually_signed.vpk");
  ASSERT_TRUE(signed_pack);
  EXPECT_EQ((*signed_pack)->entries().size(), 7u);
  for (const auto& [name, e] : (*signed_pack)->entries()) {
    auto bytes = (*signed_pack)->read(name);
    ASSERT_TRUE(bytes && *bytes) << name;
    // The bytes are moved into the parser, so they must not be used after this line.
    EXPECT_TRUE(Resource::parse(std::move(**bytes))) << name;
  }
  // For this pack and the next only the number of directory entries is checked; no entry is read.
  auto dir_only = Vpk::open(testdata() / "vpk/cs2_dir_only/cs2_new_signature.vpk");
  ASSERT_TRUE(dir_only);
  EXPECT_EQ((*dir_only)->entries().size(), 18u);
  auto platform = Vpk::open(testdata() / "vpk/steam_platform_dir_only/platform_misc_dir.vpk");
  ASSERT_TRUE(platform);
  EXPECT_EQ((*platform)->entries().size(), 393u);
}

TEST(real_files, every_kv3_block_and_resource_data_reads) {
  REQUIRE_TESTDATA();
  int blocks = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(testdata() / "kv3/binary")) {
    if (!e.is_regular_file()) continue;
    auto v = kv3::parse(test::slurp(e.path()));
    EXPECT_TRUE(v) << e.path() << ": " << (v ? "" : v.error().text());
    ++blocks;
  }
  // An exact count guards against a missing or partly copied folder, where the loop would
  // otherwise pass with little or nothing checked.
  EXPECT_EQ(blocks, 26);
  // Every block of every compiled resource that opens with a KV3 magic decodes.
  for (const auto& e : std::filesystem::recursive_directory_iterator(testdata() / "resource")) {
    if (!e.is_regular_file() || e.path().extension() == ".png" || e.path().extension() == ".nav") continue;
    auto res = Resource::parse(test::slurp(e.path()));
    ASSERT_TRUE(res) << e.path() << ": " << res.error().text();
    for (std::size_t i = 0; i < res->blocks.size(); ++i) {
      // A block counts as KV3 by its opening bytes, not by its name, so blocks in other layouts
      // are passed over. Once recognised, a block must decode without error.
      if (!kv3::sniff(res->block_bytes(res->blocks[i]))) continue;
      auto v = res->kv3_at(i);
      EXPECT_TRUE(v) << e.path() << ": " << (v ? "" : v.error().text());
    }
  }
}

TEST(real_files, steam_library_lists_and_manifests_read) {
  REQUIRE_TESTDATA();
  RealFs fs;
  for (const auto& e : std::filesystem::directory_iterator(testdata() / "steam/libraryfolders")) {
    auto text = fs.read(e.path() / "libraryfolders.vdf");
    // A folder without this file is passed over, unlike the manifests below, where each file has
    // to be readable.
    if (!text) continue;
    Vdf tree = parse_vdf(*text);
    EXPECT_TRUE(tree.find("libraryfolders")) << e.path();
  }
  for (const auto& e : std::filesystem::directory_iterator(testdata() / "steam/appmanifest")) {
    for (const auto& f : std::filesystem::directory_iterator(e.path())) {
      auto text = fs.read(f.path());
      ASSERT_TRUE(text) << f.path();
      Vdf tree = parse_vdf(*text);
      auto app = tree.find("AppState");
      // The object check comes first because appid is looked up inside AppState, which a plain
      // value could not hold.
      ASSERT_TRUE(app && app->is_obj()) << f.path();
      EXPECT_TRUE(app->find("appid")) << f.path();
    }
  }
}

}  // namespace
}  // namespace cs2_assets

#include "cs2-assets/model/material.hpp"

namespace cs2_assets {
namespace {

TEST(real_files, cs2_material_reads) {
  REQUIRE_TESTDATA();
  Resource res = load("resource/world/cs2_maps/small_map_with_material/materials/cs_italy/ground/tile_floor_diamond_1.vmat_c");
  auto data = res.data();
  ASSERT_TRUE(data) << data.error().text();
  // The material is named by its source path, without the _c ending of the compiled file that was
  // loaded.
  Material m = Material::from_kv("materials/cs_italy/ground/tile_floor_diamond_1.vmat", *data);
  EXPECT_EQ(m.shader, "csgo_environment.vfx");
  EXPECT_EQ(m.kind, SurfaceKind::Opaque);
  ASSERT_TRUE(m.color);
  // Only part of the colour texture's path is compared, so the test does not depend on its folder
  // or on what follows the name.
  EXPECT_NE(m.color->find("tile_floor_diamond_1_color"), std::string::npos) << *m.color;
}

#undef REQUIRE_TESTDATA

}  // namespace
}  // namespace cs2_assets
