// The movement model's vector and collision box, shared by the parameters
// and the one-tick step.
#pragma once

#include <cmath>

namespace arena_format::sim {

inline constexpr double kDegToRad = 0.017453292519943295;

struct D3 {
  double x = 0;
  double y = 0;
  double z = 0;

  constexpr D3 operator+(const D3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr D3 operator-(const D3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr D3 operator*(double k) const { return {x * k, y * k, z * k}; }
  constexpr D3 operator-() const { return {-x, -y, -z}; }
  constexpr double dot(const D3& o) const { return x * o.x + y * o.y + z * o.z; }
  double length() const { return std::sqrt(dot(*this)); }
  double horizontal_length() const { return std::sqrt(x * x + y * y); }
  friend constexpr bool operator==(const D3&, const D3&) = default;
};

// Corners relative to the middle of the feet. Equal only when all six
// numbers compare equal, so a NaN never matches.
struct Hull {
  D3 mins;
  D3 maxs;
  friend constexpr bool operator==(const Hull&, const Hull&) = default;
};

}  // namespace arena_format::sim
