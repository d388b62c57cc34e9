/*
 * Checks that project and ray undo one another and that the view matches the world's axes: yaw
 * turns from +x toward +y, z is up and pixel rows grow downward. World points go through project
 * and come back as pixels. project returns nothing for points behind or too close, so a result is
 * tested before it is read.
 */
#include "cs2-render/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace cs2_render {
namespace {

// The eye is off the origin on each axis, so a projection that forgot to subtract it would fail.
Camera cam(float yaw = 0, float pitch = 0) { return Camera{1280, 720, {100, -50, 64}, yaw, pitch, 1.2f}; }

TEST(camera, straight_ahead_lands_in_the_middle) {
  for (float yaw : {0.0f, 37.0f, 90.0f, -135.0f})
    for (float dist : {1.0f, 10.0f, 5000.0f}) {
      Camera c = cam(yaw, 0.3f);
      auto p = c.project(c.eye + c.forward() * dist);
      ASSERT_TRUE(p) << yaw << " " << dist;
      EXPECT_NEAR((*p)[0], 640, 1e-2) << yaw << " " << dist;
      EXPECT_NEAR((*p)[1], 360, 1e-2) << yaw << " " << dist;
    }
}

TEST(camera, points_behind_or_at_the_eye_have_no_pixel) {
  Camera c = cam(20);
  EXPECT_FALSE(c.project(c.eye - c.forward() * 10));
  EXPECT_FALSE(c.project(c.eye + c.forward() * 0.04f));
  EXPECT_TRUE(c.project(c.eye + c.forward() * 0.06f));
  // At the origin the distance is exactly 0.05f, free of rounding from adding the eye, which shows
  // that the limit itself is excluded.
  Camera at_origin{1280, 720, {}, 0, 0, 1.2f};
  EXPECT_FALSE(at_origin.project({0.05f, 0, 0}));
}

TEST(camera, ray_and_project_agree) {
  Camera c = cam(90, -0.2f);
  auto [o, d] = c.ray(640, 360);
  EXPECT_EQ(o, c.eye);
  const Vec3 f = c.forward();
  EXPECT_NEAR(d.x, f.x, 1e-4);
  EXPECT_NEAR(d.y, f.y, 1e-4);
  EXPECT_NEAR(d.z, f.z, 1e-4);
  for (auto [px, py] : {std::pair{10.0f, 20.0f}, std::pair{1200.0f, 700.0f}, std::pair{640.0f, 5.0f}}) {
    auto [o2, d2] = c.ray(px, py);
    EXPECT_NEAR(std::sqrt(dot(d2, d2)), 1, 1e-5);
    auto back = c.project(o2 + d2 * 300);
    ASSERT_TRUE(back);
    EXPECT_NEAR((*back)[0], px, 0.05);
    EXPECT_NEAR((*back)[1], py, 0.05);
  }
}

TEST(camera, yaw_ninety_looks_along_y_with_x_on_the_right) {
  Camera c = cam(90);
  const Vec3 f = c.forward();
  EXPECT_NEAR(f.x, 0, 1e-6);
  EXPECT_NEAR(f.y, 1, 1e-6);
  auto right = c.project(c.eye + Vec3{50, 500, 0});
  ASSERT_TRUE(right);
  EXPECT_GT((*right)[0], 640);
  auto up = c.project(c.eye + Vec3{0, 500, 50});
  ASSERT_TRUE(up);
  EXPECT_LT((*up)[1], 360);
}

TEST(camera, aspect_limits) {
  // A height of 0 counts as 1, giving 100 / 1, and 0.5 / 1000 = 0.0005 is raised to 0.01.
  EXPECT_FLOAT_EQ((Camera{100, 0, {}, 0, 0, 1}).aspect(), 100);
  EXPECT_FLOAT_EQ((Camera{0.5f, 1000, {}, 0, 0, 1}).aspect(), 0.01f);
  EXPECT_FLOAT_EQ((Camera{1280, 720, {}, 0, 0, 1}).aspect(), 1280.0f / 720.0f);
}

TEST(camera, reversed_depth_with_the_near_plane_at_two_units) {
  Camera c = cam();
  for (float dist : {2.0f, 4.0f, 1000.0f}) {
    auto clip = transform(c.view_proj(), {c.eye.x + dist, c.eye.y, c.eye.z, 1});
    // Depth is 2 / distance: 1 at the near plane, 0.5 at 4 and 0.002 at 1000.
    EXPECT_NEAR(clip[2] / clip[3], 2 / dist, 1e-6) << dist;
  }
}

}  // namespace
}  // namespace cs2_render
