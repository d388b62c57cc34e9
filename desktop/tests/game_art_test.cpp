/*
 * Follows a map's art from the files of a CS2 install to the pages that serve it. Most cases lay
 * out a small install in a temporary folder, largely of links to shared test data, open an
 * InstallArt on it and compare the picture, size and placement it gives with the texture and
 * overview behind the links. Smaller cases test the overview parser and the PNG encoder alone, and
 * what happens without a usable install. The last one puts the same art behind the page routes and
 * expects the same bytes. Cases that need the shared data skip when it is absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "common/json.hpp"
#include "common/log.hpp"
#include "core/game_art/game_art.hpp"
#include "core/routes/training/radar.hpp"
#include "core/tests/english.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-assets/texture/texture.hpp"
#include "desktop/game_art.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/testdata.hpp"

namespace tovrin::desktop {
namespace {

namespace fs = std::filesystem;
using fakes::files::TempDir;

const fs::path kData = TOVRIN_TESTDATA_DIR;

// Reads a big-endian number, as PNG stores them: the width is at byte 16 and the height at byte
// 20, after the signature and the first chunk's length and type. The bytes 00 00 02 00 give 512.
// Each char turns unsigned first, or a byte of 0x80 and up would be sign-extended over the higher
// ones. The caller makes sure that at + 3 lies inside the string.
std::uint32_t be32(const std::string& png, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
}

void link(const fs::path& target, const fs::path& at) {
  // create_symlink makes no parent folders and throws if the path is taken. It does not mind a
  // missing target, so the cases check the test data themselves before linking.
  fs::create_directories(at.parent_path());
  fs::create_symlink(target, at);
}

// An install of links to the shared test data: a real pack, a real overview
// and a real texture as that map's radar.
fs::path synthetic_install(const TempDir& dir, const fs::path& texture) {
  const fs::path csgo = dir / "cs2" / "game" / "csgo";
  link(kData / "vpk/single/steamdb_test_single.vpk", csgo / "pak01_dir.vpk");
  fs::create_directories(csgo / "maps");
  // PatchVersion is the value build() is expected to give.
  fakes::files::write_text(csgo / "steam.inf", "ClientVersion=1\nPatchVersion=1.40.2.1\n");
  link(kData / "overview/cs2_pak01/de_cbble.txt", csgo / "resource/overviews/de_cbble.txt");
  link(texture, csgo / "panorama/images/overheadmaps/de_cbble_radar_psd.vtex_c");
  return dir / "cs2";
}

TEST(InstallArt, a_radar_from_the_real_files_has_the_textures_size_and_the_overviews_placement) {
  for (const char* name : {"DXT5_lava_drops_sheet.vtex_c", "PNG_RGBA8888_dynamic_images_ti7_sentinel.vtex_c"}) {
    const fs::path texture = kData / "resource/texture" / name;
    if (!fs::exists(texture) || !fs::exists(kData / "overview/cs2_pak01/de_cbble.txt"))
      GTEST_SKIP() << fakes::files::testdata_absent(texture);
    TempDir dir;
    InstallArt art(synthetic_install(dir, texture), nullptr, nullptr);
    EXPECT_EQ(art.build(), "1.40.2.1");
    auto radar = art.radar("de_cbble");
    ASSERT_TRUE(radar) << name;
    // More than 24 bytes, so both be32 reads below, the last of which ends at byte 23, stay inside
    // the image.
    ASSERT_GT(radar->image.size(), 24u);
    // The first byte of a PNG is not a letter; the name follows it.
    EXPECT_EQ(radar->image.substr(1, 3), "PNG");
    auto bytes = fakes::files::read_text(texture);
    auto resource = cs2_assets::Resource::parse(cs2_assets::Bytes(bytes.begin(), bytes.end()));
    ASSERT_TRUE(resource);
    // A PNG stored in the texture passes as it is; else the decoded size.
    std::uint32_t width = 0, height = 0;
    // Two layers: the outer one tells whether the look-up worked, the inner one whether the
    // texture holds a PNG at all.
    auto embedded = cs2_assets::texture::embedded_png(*resource);
    ASSERT_TRUE(embedded);
    if (*embedded) {
      const std::string stored((*embedded)->begin(), (*embedded)->end());
      EXPECT_EQ(radar->image, stored);
      width = be32(stored, 16);
      height = be32(stored, 20);
    } else {
      auto image = cs2_assets::texture::read(*resource, 4096);
      ASSERT_TRUE(image);
      std::tie(width, height) = image->level_size(0);
    }
    EXPECT_EQ(be32(radar->image, 16), width) << name;
    EXPECT_EQ(be32(radar->image, 20), height) << name;
    EXPECT_EQ(radar->info.width, width);
    EXPECT_EQ(radar->info.height, height);
    EXPECT_EQ(radar->info.origin, (std::pair<double, double>{-3615, 2712}));
    EXPECT_DOUBLE_EQ(radar->info.scale, 4.724792);
    ASSERT_EQ(radar->info.levels.size(), 1u);
    EXPECT_EQ(radar->info.levels[0].name, "default");
    EXPECT_EQ(art.radar_level("de_cbble", "default"), radar->image);
    // This overview names no height sections, so "default" is the one level there is.
    EXPECT_FALSE(art.radar_level("de_cbble", "lower"));
    EXPECT_FALSE(art.radar("de_dust2"));
    // No artwork is linked yet. The same object finds it once the link below exists, so a miss is
    // not remembered.
    EXPECT_FALSE(art.map_art("de_cbble"));
    // The same texture as the map's artwork: a PNG of the same picture.
    link(texture, dir / "cs2/game/csgo/panorama/images/map_icons/screenshots/720p/de_cbble_png.vtex_c");
    auto artwork = art.map_art("de_cbble");
    ASSERT_TRUE(artwork) << name;
    EXPECT_EQ(artwork->substr(1, 3), "PNG");
    // Only a stored PNG is compared byte for byte; for a decoded texture the signature is enough
    // here.
    if (*embedded) {
      EXPECT_EQ(*artwork, radar->image);
    }
  }
}

// The whole road of a radar: the real overview of de_nuke read from an
// install, its two levels, and a lineup's throw placed on them.
TEST(InstallArt, the_radar_of_a_two_level_map_places_a_throw_on_the_level_of_its_stand) {
  const fs::path texture = kData / "resource/texture/PNG_RGBA8888_dynamic_images_ti7_sentinel.vtex_c";
  const fs::path overview = kData / "overview/csgo_era/de_nuke.txt";
  for (const auto& needed : {texture, overview})
    if (!fs::exists(needed)) GTEST_SKIP() << fakes::files::testdata_absent(needed);
  TempDir dir;
  const fs::path csgo = dir / "cs2" / "game" / "csgo";
  link(kData / "vpk/single/steamdb_test_single.vpk", csgo / "pak01_dir.vpk");
  fs::create_directories(csgo / "maps");
  fakes::files::write_text(csgo / "steam.inf", "PatchVersion=1.40.3.2\n");
  link(overview, csgo / "resource/overviews/de_nuke.txt");
  link(texture, csgo / "panorama/images/overheadmaps/de_nuke_radar_psd.vtex_c");
  // Each level has its own picture, with the level's name in the file name; the default level's
  // has none.
  link(texture, csgo / "panorama/images/overheadmaps/de_nuke_lower_radar_psd.vtex_c");
  InstallArt art(dir / "cs2", nullptr, nullptr);
  auto radar = art.radar("de_nuke");
  ASSERT_TRUE(radar);
  EXPECT_EQ(radar->info.origin, (std::pair<double, double>{-3453, 2887}));
  EXPECT_EQ(radar->info.scale, 7);
  // The two levels meet at -495, with no gap between them.
  EXPECT_EQ(radar->info.levels, (std::vector<core::ports::RadarLevel>{{"default", -495, 10000}, {"lower", -10000, -495}}));
  EXPECT_TRUE(art.radar_level("de_nuke", "lower"));

  contract::training::LineupSummary lineup;
  lineup.arena_id = "a";
  lineup.lineup_id = "l";
  // The height of -600 lies below -495, which puts the throw on the lower level.
  lineup.stand = contract::Point{-1000, 500, -600};
  lineup.target = contract::Point{-500, 0, -600};
  const std::vector lineups{lineup};
  auto view = core::routes::training::radar::MapView::make(
      core::testing::english(), radar->info, [](std::string_view level) { return std::string(level); }, lineups,
      std::string("a:l"), [](const auto&, std::string_view key) { return std::string(key); });
  ASSERT_TRUE(view);
  ASSERT_EQ(view->levels.size(), 2u);
  EXPECT_EQ(view->levels[1].label, "Lower");
  ASSERT_EQ(view->levels[1].throws.size(), 1u);
  const auto& shot = view->levels[1].throws[0];
  // A place is its distance from the origin, divided by the scale and then halved, since the view
  // is half as wide as the picture. For the stand: (-1000 + 3453) / 7 / 2 = 175.2 and (2887 - 500)
  // / 7 / 2 = 170.5. The y axis is turned round because the map's grows upwards and the picture's
  // downwards.
  EXPECT_EQ(std::tie(shot.stand.x, shot.stand.y, shot.target.x, shot.target.y),
            std::tie("175.2", "170.5", "210.9", "206.2"));
  EXPECT_EQ(view->width, core::routes::training::radar::plain_number(radar->info.width / 2.0));
}

TEST(InstallArt, no_install_or_a_root_without_packs_gives_no_art) {
  common::log::Capture log;
  // Without a root the install comes from the finder, which here finds none.
  InstallArt none(std::nullopt, nullptr, [] { return std::optional<cs2_assets::Install>{}; });
  EXPECT_FALSE(none.build());
  EXPECT_FALSE(none.map_art("de_cbble"));
  TempDir dir;
  fakes::files::write_text(dir / "game/csgo/steam.inf", "PatchVersion=\n");
  InstallArt broken(dir.path(), nullptr, nullptr);
  EXPECT_FALSE(broken.install_root());
  EXPECT_FALSE(log.contains("the CS2 install's packages could not be opened"));  // no build, no warning
  fakes::files::write_text(dir / "game/csgo/pak01_dir.vpk", "not a pack");
  // The same object looks again, so it notices the pack added since the first call; now there is
  // something to open, and failing to open it is worth a warning.
  EXPECT_FALSE(broken.install_root());
  EXPECT_TRUE(log.contains("the CS2 install's packages could not be opened"));
  // An empty PatchVersion names no build, so another name takes its place. Its 10 matches the
  // length in bytes of "not a pack".
  EXPECT_TRUE(game_art::build_of(dir / "game/csgo").value_or("").starts_with("10-"));
}

TEST(GameArtText, reads_the_overviews_numbers_and_height_levels) {
  const std::string overview = R"("de_x"
{
  "pos_x" "-100.5" // comment
  "scale" "2"
  "verticalsections"
  {
    "lower" { "AltitudeMin" "-1000" "AltitudeMax" "-10" }
    "default" { "altitudemin" "-10" "altitudemax" "5000" }
    "Upper" { "AltitudeMin" "0" "AltitudeMax" "1" }
    "flat" { "AltitudeMin" "5" "AltitudeMax" "5" }
    "lower" { "AltitudeMin" "1" "AltitudeMax" "2" }
    "broken" { "AltitudeMin" "x" "AltitudeMax" "2" }
  }
})";
  EXPECT_EQ(game_art::overview_number(overview, "pos_x"), -100.5);
  EXPECT_EQ(game_art::overview_number(overview, "scale"), 2.0);
  // A missing number is told apart from a zero.
  EXPECT_EQ(game_art::overview_number(overview, "pos_y"), std::nullopt);
  auto levels = game_art::vertical_sections(overview);
  // Two of the six sections remain. "flat" has no height, the second "lower" repeats a name and
  // "broken" has a bound that is not a number; "Upper" is dropped too. The keys inside a section
  // are read in either case.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0], (core::ports::RadarLevel{"lower", -1000, -10}));
  EXPECT_EQ(levels[1], (core::ports::RadarLevel{"default", -10, 5000}));
  EXPECT_TRUE(game_art::vertical_sections("\"x\" { }").empty());
}

TEST(GameArtText, encodes_rgba_pixels_as_png) {
  // 3 by 2 pixels of four bytes each make the 24 bytes.
  auto png = game_art::png_of(3, 2, std::vector<std::uint8_t>(24, 200));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(1, 3), "PNG");
  EXPECT_EQ(be32(*png, 16), 3u);
  EXPECT_EQ(be32(*png, 20), 2u);
  EXPECT_FALSE(game_art::png_of(0, 2, {}));
}

// The map-art routes of the pages over the install's own files.
class InstallArtPages : public core::test_pages::SignedInPages {};

TEST_F(InstallArtPages, the_radar_routes_answer_the_textures_png_and_the_overviews_placement) {
  const fs::path texture = kData / "resource/texture/DXT5_lava_drops_sheet.vtex_c";
  if (!fs::exists(texture) || !fs::exists(kData / "overview/cs2_pak01/de_cbble.txt"))
    GTEST_SKIP() << fakes::files::testdata_absent(texture);
  TempDir dir;
  auto art = std::make_shared<InstallArt>(synthetic_install(dir, texture), nullptr, nullptr);
  // Asked for directly, as the measure for what the routes answer.
  const auto direct = art->radar("de_cbble");
  ASSERT_TRUE(direct);
  *state = std::move(*state).with_game_art(std::make_shared<core::game_art::GameArt>(art, dir / "cache"));
  // The state gets its art before the server starts on it.
  serve();
  auto picture = get("/game/maps/de_cbble/radar.png?b=1.40.2.1");
  ASSERT_EQ(picture.status, 200);
  EXPECT_EQ(picture.header("content-type"), "image/png");
  EXPECT_EQ(picture.body, direct->image);
  EXPECT_EQ(be32(picture.body, 16), direct->info.width);
  EXPECT_EQ(be32(picture.body, 20), direct->info.height);
  auto info = get("/game/maps/de_cbble/radar.json?b=1.40.2.1");
  ASSERT_EQ(info.status, 200);
  auto placed = common::json::parse(info.body);
  ASSERT_TRUE(placed) << info.body;
  ASSERT_TRUE(placed->find("origin") && placed->find("scale")) << info.body;
  // Compared as text, so the route must write whole numbers without a decimal part and the scale
  // with all its digits.
  EXPECT_EQ(placed->find("origin")->items.at(0).text, "-3615");
  EXPECT_EQ(placed->find("origin")->items.at(1).text, "2712");
  EXPECT_EQ(placed->find("scale")->text, "4.724792");
  EXPECT_EQ(placed->find("width")->text, std::to_string(direct->info.width));
  EXPECT_EQ(get("/game/maps/de_dust2/radar.png?b=1.40.2.1").status, 404);
}

}  // namespace
}  // namespace tovrin::desktop
