// When a bot reaches and leaves each point of a timeline's path: timed
// straight from the keys, or walked by the route follower and warped so
// that each key is reached at its T. Raw runs without a collision world are
// remembered per thread.
#pragma once

#include <utility>
#include <vector>

#include "arena-format/movement/follow.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render::sim {

namespace follow = arena_format::sim::follow;

struct Timeline;
struct Path;
struct Mover;

struct Knot {
  double time = 0;
  double dist = 0;
  friend bool operator==(const Knot&, const Knot&) = default;
};

struct Timing {
  std::vector<double> arrive{0.0};  // per point
  std::vector<double> depart;       // per segment
  std::vector<double> dist{0.0};    // per point
  std::vector<Knot> curve{Knot{}};  // non-decreasing times
  std::vector<follow::Problem> problems;
};

// The path distance at t along the knots: clamped before the first and after
// the last, linear between (equal times give the later knot).
double distance_at(const std::vector<Knot>& curve, double t);

struct Warp {
  std::vector<double> from{0.0};
  std::vector<double> to{0.0};

  static Warp make(const Timing& raw, const std::vector<double>& times);
  double map(double t) const;
};

Timing warp(const Timing& raw, const std::vector<double>& times);

// The timing of a follower run over segments of these lengths, its times in
// whole microseconds.
Timing timing_of(const follow::Run& run, const std::vector<double>& lengths);

// The follower's walk of the path: pauses per key, crouch and walk events at
// key times, the posture at the start.
follow::Run mover_run(const Mover& mover, const Path& path, const Vec3& start, const std::vector<double>& pauses,
                      const std::vector<follow::Event>& events, bool crouched, bool walking);

std::pair<follow::Run, Timing> port_run(const Timeline& timeline, const Path& path, const Vec3& start,
                                        const Mover& mover);

// Through this thread's memo when the mover has no world.
Timing raw_timing(const Timeline& timeline, const Path& path, const Vec3& start, const Mover& mover);

Timing timeline_timing(const Timeline& timeline, const Path& path, const Vec3& start, const Mover& mover);

// How many raw runs this thread has walked, for tests of the memo.
std::size_t follower_runs();

}  // namespace cs2_render::sim
