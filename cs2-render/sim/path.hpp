// A timeline's position keys as a chain of cubic segments measured by arc
// length, the points at distances along it, and the jumps planned onto the
// keys marked as jump points. `Mover` is what the bot is moved by.
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <vector>

#include "arena-format/movement/jump.hpp"
#include "cs2-render/sim/timeline.hpp"
#include "cs2-render/sim/timing.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render::sim {

using arena_format::movement::Params;
using arena_format::sim::World;
using arena_format::sim::jump::JumpError;

struct Mover {
  const World* world = nullptr;  // none: flat ground
  Params params;
};

// Where the bot leaves the ground on a segment, measured from its start.
struct TakeOffAt {
  double distance = 0;
  bool crouch = false;
};
// Absent when the segment does not end on a jump point.
using TakeOff = std::optional<std::expected<TakeOffAt, JumpError>>;

struct Path {
  std::vector<Vec3> points;               // the start, then each key's V
  std::vector<bool> smooth;               // per point
  std::vector<std::optional<bool>> jumps;  // per point: jumped onto, crouched
  std::vector<std::array<float, 25>> arcs;  // per segment: lengths at u = k/24
  std::vector<double> cum;                // per point: distance from the start
  Timing timing;

  std::size_t segments() const { return arcs.size(); }
  double total() const { return cum.back(); }

  Vec3 tangent(std::size_t i, bool outgoing, float scale) const;
  Vec3 curve(std::size_t segment, float u) const;
  std::vector<double> lengths() const;
  Vec3 point_at(double s) const;
  TakeOff jump_plan(const Mover& mover, std::span<const double> pauses, std::size_t segment, bool walking) const;
  std::vector<TakeOff> take_offs(const Mover& mover, std::span<const double> pauses, bool walking) const;
};

Path geometry(const Timeline& timeline, const Vec3& start);

// Each key's Wait, negative raised to 0.
std::vector<double> pauses_of(const Timeline& timeline);

// The take-offs of the timeline's path with its own pauses and walking.
std::vector<TakeOff> timeline_jumps(const Timeline& timeline, const Vec3& start, const Mover& mover);

// A pause as the follower plays it: whole ticks of the rifle, at least 0.
double tick_rounded(double seconds);

}  // namespace cs2_render::sim
