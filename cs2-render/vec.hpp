// The renderer's single-precision point and vector, shared by the collision
// tree, the camera and the simulation; `D3` is the movement model's double.
#pragma once

#include <cmath>

#include "arena-format/movement/geometry.hpp"

namespace cs2_render {

using arena_format::sim::D3;

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The unit vector, or zero when the length's reciprocal is not a finite
// positive number.
inline Vec3 normalize_or_zero(const Vec3& v) {
  const float r = 1.0f / std::sqrt(dot(v, v));
  if (!(std::isfinite(r) && r > 0)) return {};
  return v * r;
}

constexpr D3 widen(const Vec3& v) { return {v.x, v.y, v.z}; }
constexpr Vec3 narrow(const D3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

inline D3 cross(const D3& a, const D3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace cs2_render
