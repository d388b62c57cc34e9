/*
 * Draws small hand-built scenes through the renderer and checks single pixels of the frames read
 * back. A test builds a map in memory, hands it over with set_map, calls render, then read, which
 * returns the latest picture. Expected values come from outside the renderer: clear_value
 * recomputes the background colour on the CPU, and Camera::project says where a world point should
 * land. The GPU is shared by the tests through the fixture, while each test makes its own
 * Renderer, so maps and overlays do not carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cs2-render/gpu/renderer.hpp"
#include "cs2-render/load/map.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"
#include "cs2-render/tests/map_builder.hpp"

namespace cs2_render::gpu {
namespace {

using load::LoadedMap;

// The empty scene's colour after ACES and sRGB, as 8-bit.
std::uint8_t clear_value() {
  // The rows of both matrices sum to 1 (within rounding), so grey stays grey and working out the
  // first output channel is enough.
  const float m_in[3][3] = {{0.59719f, 0.35458f, 0.04823f}, {0.07600f, 0.90834f, 0.01566f}, {0.02840f, 0.13383f, 0.83777f}};
  const float m_out[3][3] = {{1.60475f, -0.53108f, -0.07367f}, {-0.10208f, 1.10813f, -0.00605f}, {-0.00327f, -0.07276f, 1.07602f}};
  float x[3], y[3];
  // This is about 0.0136; the curve takes it to about 0.00176, which is on the linear part of
  // sRGB, and 12.92 * 0.00176 * 255 rounds to 6.
  for (int i = 0; i < 3; ++i) x[i] = 0.0086f * 0.95f / 0.6f;
  for (int i = 0; i < 3; ++i) y[i] = m_in[i][0] * x[0] + m_in[i][1] * x[1] + m_in[i][2] * x[2];
  for (float& v : y) v = (v * (v + 0.0245786f) - 0.000090537f) / (v * (0.983729f * v + 0.4329510f) + 0.238081f);
  float o = std::clamp(m_out[0][0] * y[0] + m_out[0][1] * y[1] + m_out[0][2] * y[2], 0.0f, 1.0f);
  o = o <= 0.0031308f ? 12.92f * o : 1.055f * std::pow(o, 1 / 2.4f) - 0.055f;
  return static_cast<std::uint8_t>(std::lround(o * 255));
}

// Rows are packed without padding, four bytes a pixel. Nothing checks the range, so x and y must
// lie inside the frame.
std::array<std::uint8_t, 4> pixel(const Frame& f, std::uint32_t x, std::uint32_t y) {
  const std::size_t i = (std::size_t{y} * f.width + x) * 4;
  return {f.pixels[i], f.pixels[i + 1], f.pixels[i + 2], f.pixels[i + 3]};
}

// One step of slack per colour channel absorbs rounding differences between CPU and GPU; alpha
// must be exactly opaque. The bytes promote to int before the subtraction, so a negative
// difference does not wrap.
bool is_clear(const std::array<std::uint8_t, 4>& p, std::uint8_t c) {
  return std::abs(p[0] - c) <= 1 && std::abs(p[1] - c) <= 1 && std::abs(p[2] - c) <= 1 && p[3] == 255;
}

using cs2_render::testing::add_quad;

LoadedMap quad_map() {
  LoadedMap m;
  load::MatInfo mat;
  // With two-sided faces the tests need not care about the winding of their corners.
  mat.two_sided = true;
  m.materials.push_back(mat);
  // The box is fixed here, before any quad is added; it holds the floor (500 each way) and the
  // caster (height 100) of the shadow test.
  m.bounds = {{-600, -600, -100}, {600, 600, 300}};
  return m;
}

// Looking along +x from the origin.
Camera ahead(float w, float h) { return Camera{w, h, {0, 0, 0}, 0, 0, 1.2f}; }

// TEST_F takes the suite name from its fixture class, so this empty class gives the tests the name
// "frame" with the GpuTest setup.
class frame : public testing::GpuTest {};

TEST_F(frame, empty_scene_is_the_clear_colour_at_one_and_four_samples) {
  Renderer r(*gpu);
  EXPECT_EQ(r.read().error().text(), "nothing was drawn yet");
  const std::uint8_t c = clear_value();
  // Rows of 37 pixels are 148 bytes and rows of 64 are 256, so the size check below covers widths
  // with different alignment.
  for (std::uint32_t samples : {1u, 4u})
    for (auto [w, h] : {std::pair{37u, 21u}, std::pair{64u, 16u}}) {
      r.render(ahead(float(w), float(h)), w, h, 0, samples, {});
      auto f = r.read();
      ASSERT_TRUE(f) << f.error().text();
      ASSERT_EQ(f->width, w);
      ASSERT_EQ(f->height, h);
      ASSERT_EQ(f->pixels.size(), std::size_t{w} * h * 4);
      for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
          ASSERT_TRUE(is_clear(pixel(*f, x, y), c)) << samples << " samples at " << x << "," << y;
    }
  // A target of zero size is raised to one pixel instead of failing.
  r.render(ahead(10, 10), 0, 0, 0, 1, {});
  auto one = r.read();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->width, 1u);
  EXPECT_EQ(one->height, 1u);
}

TEST_F(frame, a_lit_quad_covers_its_projected_pixels) {
  Renderer r(*gpu);
  const std::array<Vec3, 4> corners{Vec3{300, -60, -40}, Vec3{300, 80, -40}, Vec3{300, 80, 50}, Vec3{300, -60, 50}};
  LoadedMap without = quad_map();
  // Both maps hold this tiny quad, so they differ only in the white one. It lies behind the white
  // quad's middle, where it cannot disturb the pixels that must stay equal.
  add_quad(without, {Vec3{900, 0, 0}, Vec3{900, 1, 0}, Vec3{900, 1, 1}, Vec3{900, 0, 1}}, {0, 0, 0, 0});
  LoadedMap with = without;
  add_quad(with, corners, {255, 255, 255, 255});
  const std::uint32_t w = 90, h = 50;  // rows need padding
  const Camera cam = ahead(float(w), float(h));
  // The quad stands at constant x, square to the view, so its image is an upright rectangle and
  // the extremes of its corners describe it fully.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Vec3& c : corners) {
    auto p = cam.project(c);
    ASSERT_TRUE(p);
    x0 = std::min(x0, (*p)[0]);
    x1 = std::max(x1, (*p)[0]);
    y0 = std::min(y0, (*p)[1]);
    y1 = std::max(y1, (*p)[1]);
  }
  for (std::uint32_t samples : {1u, 4u}) {
    // The reference picture must be read before the second render, since read returns the latest
    // frame.
    r.set_map(without);
    r.render(cam, w, h, 0, samples, {});
    auto sky = r.read();
    r.set_map(with);
    r.render(cam, w, h, 0, samples, {});
    auto f = r.read();
    ASSERT_TRUE(f && sky);
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x) {
        const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
        // Pixels within one pixel of an edge count as neither in nor out, because their coverage
        // depends on rasterization and the sample count.
        const bool in = cx > x0 + 1 && cx < x1 - 1 && cy > y0 + 1 && cy < y1 - 1;
        const bool out = cx < x0 - 1 || cx > x1 + 1 || cy < y0 - 1 || cy > y1 + 1;
        const auto p = pixel(*f, x, y), s = pixel(*sky, x, y);
        const int diff = std::abs(p[0] - s[0]) + std::abs(p[1] - s[1]) + std::abs(p[2] - s[2]);
        if (in) {
          ASSERT_GT(diff, 30) << samples << " samples at " << x << "," << y;
        }
        if (out) {
          ASSERT_EQ(diff, 0) << samples << " samples at " << x << "," << y;
        }
      }
    // Reading does not use the frame up: a second read without a render gives the same bytes.
    auto again = r.read();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, f->pixels);
  }
}

TEST_F(frame, a_nearer_quad_hides_a_farther_one) {
  Renderer r(*gpu);
  LoadedMap m = quad_map();
  // Seen from the origin the red quad reaches a slope of 100/200 = 0.5 and the green one 20/100 =
  // 0.2. The pixel 16 right of the middle looks along about 0.35, so it passes the green quad and
  // meets the red.
  add_quad(m, {Vec3{200, -100, -100}, Vec3{200, 100, -100}, Vec3{200, 100, 100}, Vec3{200, -100, 100}}, {255, 0, 0, 255});
  add_quad(m, {Vec3{100, -20, -20}, Vec3{100, 20, -20}, Vec3{100, 20, 20}, Vec3{100, -20, 20}}, {0, 255, 0, 255});
  r.set_map(m);
  r.render(ahead(64, 64), 64, 64, 0, 4, {});
  auto f = r.read();
  ASSERT_TRUE(f);
  const auto mid = pixel(*f, 32, 32);
  EXPECT_GT(mid[1], mid[0] + 30) << int(mid[0]) << " " << int(mid[1]);
  const auto side = pixel(*f, 32 + 16, 32);  // beside the near quad, on the far one
  EXPECT_GT(side[0], side[1] + 30) << int(side[0]) << " " << int(side[1]);
}

TEST_F(frame, a_caster_shadows_the_floor) {
  Renderer r(*gpu);
  LoadedMap m = quad_map();
  // A vertical sun puts the shadow straight below the caster, on the floor within 60 units of the
  // origin. The point at y = -20 is therefore shaded and the one at y = -100 is lit.
  m.sun_direction = {0, 0, 1};
  add_quad(m, {Vec3{-500, -500, 0}, Vec3{500, -500, 0}, Vec3{500, 500, 0}, Vec3{-500, 500, 0}}, {200, 200, 200, 255});
  add_quad(m, {Vec3{-60, -60, 100}, Vec3{60, -60, 100}, Vec3{60, 60, 100}, Vec3{-60, 60, 100}}, {200, 200, 200, 255});
  r.set_map(m);
  // From below the caster, looking down past its edge at the floor.
  const Camera cam{64, 64, {0, -150, 60}, 90, -0.9f, 1.2f};
  r.render(cam, 64, 64, 0, 1, {});
  auto f = r.read();
  ASSERT_TRUE(f);
  auto under = cam.project({0, -20, 0});
  auto open = cam.project({0, -100, 0});
  ASSERT_TRUE(under && open);
  // The camera is at height 60 and the caster at 100, so the caster cannot block the view of
  // either floor point. The cast truncates to the pixel that contains the projected point.
  const auto a = pixel(*f, std::uint32_t((*under)[0]), std::uint32_t((*under)[1]));
  const auto b = pixel(*f, std::uint32_t((*open)[0]), std::uint32_t((*open)[1]));
  EXPECT_LT(int(a[0]) + 25, int(b[0])) << "shadowed " << int(a[0]) << ", lit " << int(b[0]);

  // Without lighting there are no shadows.
  r.render(cam, 64, 64, 0, 1, FrameOptions{false, false, false, false});
  auto flat = r.read();
  ASSERT_TRUE(flat);
  const auto fa = pixel(*flat, std::uint32_t((*under)[0]), std::uint32_t((*under)[1]));
  const auto fb = pixel(*flat, std::uint32_t((*open)[0]), std::uint32_t((*open)[1]));
  EXPECT_NEAR(fa[0], fb[0], 2);
}

TEST_F(frame, figures_overlay_and_view_model_draw_without_errors) {
  Renderer r(*gpu);
  r.set_overlay({{{100, -10, -10}, {1, 0, 0, 1}}, {{100, 10, -10}, {1, 0, 0, 1}}, {{100, 0, 10}, {1, 0, 0, 1}}});
  // No map is set in this test, so these model names refer to nothing it has loaded; the calls
  // must still pass the validation layers.
  r.fill_figures({pose::kIdentity}, {{"agents/none.vmdl", 1}});
  EXPECT_EQ(r.figure_capacity(), 256u);
  r.set_view_model({pose::kIdentity}, {{"weapons/none.vmdl", 1}}, 0.8f);
  r.render(ahead(32, 32), 32, 32, 0, 4, {true, false, true, false});
  auto f = r.read();
  ASSERT_TRUE(f);
  const auto mid = pixel(*f, 16, 16);
  EXPECT_GT(mid[0], 100);
  EXPECT_LT(mid[1], 60);
  r.set_overlay({});
  r.render(ahead(32, 32), 32, 32, 0, 4, {});
  EXPECT_TRUE(is_clear(pixel(*r.read(), 16, 16), clear_value()));
  // 300 figures do not fit in 256 places, so the capacity has to grow, here to 512.
  std::vector<pose::Mat4> many(300, pose::kIdentity);
  r.fill_figures(many, {{"agents/none.vmdl", 300}});
  EXPECT_EQ(r.figure_capacity(), 512u);
}

}  // namespace
}  // namespace cs2_render::gpu
