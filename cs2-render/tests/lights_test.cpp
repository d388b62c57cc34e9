/*
 * Checks how runtime lights become the records the GPU reads. gpu_light packs one light, cleaning
 * up its directions and limiting its values, and gpu_lights drops lights that give nothing, sorts
 * the rest by brightness and fills a table of 64. The light helper gives a plain valid light, and
 * each test changes just the fields it is about.
 */
#include "cs2-render/gpu/lights.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace cs2_render::gpu::lights {
namespace {

RuntimeLight light(float intensity, Vec3 color = {1, 1, 1}) {
  RuntimeLight l;
  l.intensity = intensity;
  l.color = color;
  l.dir = {0, 0, -1};
  l.up = {1, 0, 0};
  l.range = 300;
  l.kind = 2;
  return l;
}

TEST(gpu_lights, keeps_the_brightest_sixty_four_in_a_stable_order) {
  EXPECT_EQ(gpu_lights({}, 0).count, 0u);
  // Zero, negative and black lights are dropped, and unused records stay zeroed.
  const Table none = gpu_lights({light(0), light(-1), light(100, {0, 0, 0})}, 0);
  EXPECT_EQ(none.count, 0u);
  for (const GpuLight& r : none.records) EXPECT_EQ(r, GpuLight{});

  std::vector<RuntimeLight> many;
  for (int i = 0; i < 70; ++i) {
    // Intensities 1 to 35 each occur twice, at i and i + 35; the x position marks which input a
    // record came from.
    many.push_back(light(static_cast<float>(i % 35 + 1)));
    many.back().pos = {static_cast<float>(i), 0, 0};
  }
  const Table t = gpu_lights(many, 0);
  ASSERT_EQ(t.count, 64u);
  // Intensity 35 belongs to inputs 34 and 69, the earlier first.
  EXPECT_EQ(t.records[0].pos_range[0], 34);
  EXPECT_EQ(t.records[1].pos_range[0], 69);
  for (std::size_t i = 1; i < 64; ++i)
    EXPECT_GE(t.records[i - 1].color_channel[0], t.records[i].color_channel[0]);
  // The six weakest (intensities 1 to 3) are left out.
  EXPECT_EQ(t.records[63].color_channel[0], gpu_light(light(4), 0).color_channel[0]);
}

TEST(gpu_light, barn_light_record) {
  RuntimeLight l = light(2, {0.5f, 1, 0});
  l.kind = 0;
  l.pos = {10, 0, 100};
  // Lengths 4 and 3 show that both directions are normalised.
  l.dir = {0, 0, -4};
  l.up = {0, 3, 0};
  l.frustum_scale = 0.001f;
  l.half_width = 100;
  l.half_height = 300;
  // Range 0.5 is raised to 1, skirt 2 is lowered to 1 and the soft edge of -1 to 0.
  l.range = 0.5f;
  l.skirt = 2;
  l.soft_edge = {-1, 0.5f};
  l.shadow_channel = 2;
  const GpuLight r = gpu_light(l, 3);
  // Apex 200 units back (the clamp), tangents from the unclamped scale.
  EXPECT_EQ(r.pos_range, (std::array<float, 4>{10, 0, 300, 1}));
  EXPECT_EQ(r.fwd_skirt, (std::array<float, 4>{0, 0, -1, 1}));
  // The tangents are half size times frustum scale: 300 * 0.001 = 0.3 upwards and 100 * 0.001 =
  // 0.1 sideways.
  EXPECT_EQ(r.up_tan, (std::array<float, 4>{0, 1, 0, 0.3f}));
  EXPECT_FLOAT_EQ(r.right_tan[0], -1);
  EXPECT_FLOAT_EQ(r.right_tan[3], 0.1f);
  const float scale = 300.0f * 300.0f * 2 / 3.14159265f;
  // Colour goes from sRGB to linear before scaling: 0.5 becomes about 0.214.
  EXPECT_NEAR(r.color_channel[0], std::pow((0.5f + 0.055f) / 1.055f, 2.4f) * scale, 1e-2);
  EXPECT_NEAR(r.color_channel[1], scale, 1e-2);
  EXPECT_EQ(r.color_channel[2], 0);
  EXPECT_EQ(r.color_channel[3], 2);
  // 40000 is the clamped apex distance of 200, squared.
  EXPECT_EQ(r.params, (std::array<float, 4>{40000, 0, 0.5f, 0}));
}

TEST(gpu_light, channels_directions_and_kinds) {
  RuntimeLight l = light(1);
  // The second argument is the number of shadow channels, so 4 of 4 is out of range and gives -1,
  // as does no channel.
  l.shadow_channel = 4;
  EXPECT_EQ(gpu_light(l, 4).color_channel[3], -1);
  l.shadow_channel = 3;
  EXPECT_EQ(gpu_light(l, 4).color_channel[3], 3);
  l.shadow_channel.reset();
  EXPECT_EQ(gpu_light(l, 4).color_channel[3], -1);

  // Directions of zero length fall back to +x forward and +z up; right is up cross forward, hence
  // +y.
  l.dir = {};
  l.up = {};
  const GpuLight r = gpu_light(l, 0);
  EXPECT_EQ(r.fwd_skirt[0], 1);
  EXPECT_EQ(r.up_tan[2], 1);
  EXPECT_EQ(r.right_tan[1], 1);
  EXPECT_EQ(r.params[0], 1);  // no frustum: g = 1

  // Kinds above 2 are treated as 2.
  for (auto [kind, want] : {std::pair{1, 1.0f}, std::pair{2, 2.0f}, std::pair{7, 2.0f}}) {
    l.kind = static_cast<std::uint8_t>(kind);
    EXPECT_EQ(gpu_light(l, 0).params[3], want);
  }
}

}  // namespace
}  // namespace cs2_render::gpu::lights
