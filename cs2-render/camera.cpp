/*
 * Builds view and projection matrices from a viewpoint and uses them to map between pixels and
 * world points. GLM does the matrix arithmetic, and two small helpers copy between its
 * column-major matrices and plain arrays. Picking inverts the same combined matrix that projecting
 * applies, so the two directions agree. Nothing is cached, so a changed field counts from the next
 * call on.
 */
#include "cs2-render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace cs2_render {
namespace {

glm::mat4 to_glm(const Mat4& m) { return glm::make_mat4(m.data()); }
Mat4 from_glm(const glm::mat4& m) {
  Mat4 out;
  std::copy_n(glm::value_ptr(m), 16, out.begin());
  return out;
}

}  // namespace

Mat4 multiply(const Mat4& a, const Mat4& b) { return from_glm(to_glm(a) * to_glm(b)); }
Mat4 inverse(const Mat4& m) { return from_glm(glm::inverse(to_glm(m))); }
std::array<float, 4> transform(const Mat4& m, const std::array<float, 4>& v) {
  const glm::vec4 r = to_glm(m) * glm::vec4(v[0], v[1], v[2], v[3]);
  return {r.x, r.y, r.z, r.w};
}

Vec3 Camera::forward() const {
  const float y = yaw * (std::numbers::pi_v<float> / 180.0f);
  return {std::cos(pitch) * std::cos(y), std::cos(pitch) * std::sin(y), std::sin(pitch)};
}

Mat4 Camera::view() const {
  const Vec3 f = forward();
  const Vec3 s = normalize_or_zero(cross(f, Vec3{0, 0, 1}));
  const Vec3 u = cross(s, f);
  // Rows (s, u, -f), written column by column.
  return {s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0, -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
}

// A point d units ahead gets clip z = near and w = d, so with near 2 a point 200 units away has
// depth 0.01.
Mat4 Camera::perspective(float fov, float aspect, float near) {
  const float f = std::cos(fov / 2) / std::sin(fov / 2);
  return {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, 0, -1, 0, 0, near, 0};
}

float Camera::aspect() const { return std::max(width / std::max(height, 1.0f), 0.01f); }

Mat4 Camera::view_proj() const { return multiply(perspective(fov, aspect(), 2.0f), view()); }

std::pair<Vec3, Vec3> Camera::ray(float px, float py) const {
  const float nx = px / width * 2 - 1;
  const float ny = 1 - py / height * 2;
  // Depth 0.001 with the near plane at 2 lies 2 / 0.001 = 2000 units ahead. Depth 0 would be
  // infinitely far and make the divisor p[3] zero.
  const auto p = transform(inverse(view_proj()), {nx, ny, 0.001f, 1});
  const Vec3 far{p[0] / p[3], p[1] / p[3], p[2] / p[3]};
  return {eye, normalize_or_zero(far - eye)};
}

std::optional<std::array<float, 2>> Camera::project(const Vec3& point) const {
  const auto clip = transform(view_proj(), {point.x, point.y, point.z, 1});
  if (clip[3] <= 0.05f) return std::nullopt;
  const float nx = clip[0] / clip[3], ny = clip[1] / clip[3];
  return std::array<float, 2>{(nx * 0.5f + 0.5f) * width, (0.5f - ny * 0.5f) * height};
}

}  // namespace cs2_render
