// Baking a timeline into poses at 32 per second, and `Motion`, a pose list
// that can be sampled at any time. Timed timelines compile from their baked
// poses; previews and the run's plans sample played motion the same way.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "cs2-render/sim/timeline.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render::sim {

struct Baked {
  Vec3 pos;  // feet
  float pitch = 0;
  float yaw = 0;  // [-180, 180)
  bool crouch = false;
  bool air = false;
  bool ignore = false;
  friend bool operator==(const Baked&, const Baked&) = default;
};

inline constexpr double kBakeRate = 32;

// Bakes are bounded to an hour of poses, so that a key written at an absurd
// time cannot make a list that exhausts memory.
inline constexpr std::uint64_t kMaxPoses = 32 * 3600;

using FloorFn = std::function<std::optional<float>(const Vec3&)>;
// The position and the in-the-air flag at a time.
using SampleFn = std::function<std::pair<Vec3, bool>(double)>;

std::vector<Baked> bake(const Timeline& timeline, const Vec3& start, const FloorFn& floor, double start_yaw);
std::vector<Baked> bake_by(const Timeline& timeline, const SampleFn& sample, double start_yaw);

struct MotionSample {
  Vec3 pos;
  float yaw = 0;
  float pitch = 0;
  float dist = 0;
};

struct Motion {
  std::vector<Baked> frames;
  std::vector<float> dist;  // horizontal distance walked up to each frame
  double rate = 0;

  static Motion from_frames(std::vector<Baked> frames, double rate);
  std::optional<MotionSample> sample(double t) const;
  friend bool operator==(const Motion&, const Motion&) = default;
};

}  // namespace cs2_render::sim
