/*
 * Loads maps from packs on disk through the whole path: a made-up install folder, map::read with
 * its progress reports, the upload to a renderer and one drawn frame. Both maps share one lock and
 * one pack cache, as repeated loads in one process would. A second test checks the exact error
 * texts for a bad name and for a map that is not installed. Both tests are skipped when the test
 * data folder is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "tests/fakes/testdata.hpp"
#include "cs2-render/gpu/renderer.hpp"
#include "cs2-render/load/map.hpp"
#include "cs2-render/tests/fake_install.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"

namespace cs2_render::load {
namespace {

namespace fs = std::filesystem;

const fs::path kData = gpu::testing::testdata();

using testing::FakeInstall;

class map_load : public gpu::testing::GpuTest {};

TEST_F(map_load, real_map_packs_load_upload_and_draw) {
  if (!fs::is_directory(kData)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(kData);
  const std::vector<std::pair<std::string, std::string>> maps{
      {"ui/nametag", "vpk/cs2_map/small_map_with_material.vpk"},
      {"point_template_test", "vpk/cs2_map/point_template_test.vpk"}};
  FakeInstall install(maps);
  std::mutex lock;
  PackCache cache;
  gpu::Renderer renderer(*gpu);
  for (const auto& [name, pack] : maps) {
    LoadRequest req{{install.root}, name, install.root / "scratch", 1024, true};
    std::vector<std::pair<std::string, float>> stages;
    // The callback has a lock of its own, apart from the one handed to map::read, so reporting a
    // stage never waits on that one.
    std::mutex stage_lock;
    auto loaded = map::read(req, lock, cache, [&](const std::string& s, float f) {
      std::lock_guard l(stage_lock);
      stages.emplace_back(s, f);
    });
    ASSERT_TRUE(loaded) << name << ": " << loaded.error();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front().first, "Opening the game files");
    EXPECT_EQ(stages.back().first, "Uploading to the GPU");
    // Progress may stand still between two stages but must not go back.
    for (std::size_t i = 1; i < stages.size(); ++i) EXPECT_GE(stages[i].second, stages[i - 1].second) << stages[i].first;
    std::size_t triangles = 0;
    for (const Chunk& c : loaded->chunks) {
      // Indices count from the start of their own chunk, while a draw's material counts in the
      // list of the whole map. An index out of range stops the test before the upload.
      for (auto i : c.indices) ASSERT_LT(i, c.vertices.size());
      for (const Draw& d : c.draws) ASSERT_LT(d.material, loaded->materials.size());
      triangles += c.indices.size() / 3;
    }
    if (name == "ui/nametag") {
      EXPECT_GT(triangles, 0u);
    }
    // The pick tree may leave triangles out but cannot hold more than the map draws.
    EXPECT_EQ(loaded->pick_tree.triangles.size() <= triangles, true);
    renderer.set_map(*loaded);
    const auto [lo, hi] = loaded->bounds;
    const Vec3 centre{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    // From 400 back and 200 up, the centre is about 0.46 radians below the horizon, so a pitch of
    // -0.4 keeps it in view.
    Camera cam{48, 32, centre + Vec3{-400, 0, 200}, 0, -0.4f, 1.2f};
    renderer.render(cam, 48, 32, 0, 4, {true, true, true, true});
    auto frame = renderer.read();
    ASSERT_TRUE(frame) << frame.error().text();
  }
  EXPECT_EQ(cache.key, install.root);
}

TEST(map_read, names_and_missing_packs) {
  if (!fs::is_directory(kData)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(kData);
  FakeInstall install({});
  std::mutex lock;
  PackCache cache;
  auto none = [](const std::string&, float) {};
  // A name that holds a path gets its own message instead of being reported as a missing pack.
  auto bad = map::read({{install.root}, "../etc", {}, 1024, true}, lock, cache, none);
  EXPECT_EQ(bad.error(), "../etc is not a map's name");
  auto missing = map::read({{install.root}, "de_nowhere", {}, 1024, true}, lock, cache, none);
  EXPECT_EQ(missing.error(),
            "de_nowhere isn't in your CS2 install (" + (install.root / "game/csgo/maps/de_nowhere.vpk").string() + ")");
  EXPECT_EQ(map::skybox_scratch_name(""), "skybox-cbf29ce484222325.vpk");
}

}  // namespace
}  // namespace cs2_render::load
