// A viewpoint shared by the renderer, the shot planning and the gunfire
// effects: the eye, its heading and elevation, the field of view and the
// picture size, with the ray through a pixel and the pixel of a point.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "cs2-render/vec.hpp"

namespace cs2_render {

using Mat4 = std::array<float, 16>;  // column-major, applied to column vectors

struct Camera {
  float width = 1;
  float height = 1;
  Vec3 eye;
  float yaw = 0;    // degrees, counter-clockwise from +x
  float pitch = 0;  // radians, positive looks up
  float fov = 1;    // vertical, radians

  Vec3 forward() const;
  // Right-handed view from the eye along forward, +z up.
  Mat4 view() const;
  // Infinite reversed-depth perspective: depth = near / view distance.
  static Mat4 perspective(float fov, float aspect, float near);
  float aspect() const;
  // The frame's own world-to-clip matrix (near plane at 2 units).
  Mat4 view_proj() const;

  // Eye and unit direction through the pixel (top-left origin).
  std::pair<Vec3, Vec3> ray(float px, float py) const;
  // The pixel a point lands on; none behind the eye (clip w at most 0.05).
  std::optional<std::array<float, 2>> project(const Vec3& point) const;
};

Mat4 multiply(const Mat4& a, const Mat4& b);
Mat4 inverse(const Mat4& m);
std::array<float, 4> transform(const Mat4& m, const std::array<float, 4>& v);

}  // namespace cs2_render
