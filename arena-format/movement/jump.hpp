// Jump planning: where a bot must take off to land on a point across a gap or
// up a ledge, found by flying candidate jumps through the movement step and
// searching the take-off distance until a flight lands on the target.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arena-format/movement/follow.hpp"
#include "arena-format/movement/sim.hpp"

namespace arena_format::sim::jump {

struct JumpPlan {
  std::vector<D3> path;  // positions after every airborne tick, landing included
  D3 takeoff;
  double run_up = 0;
  double speed = 0;  // horizontal, at take-off
  double air_time = 0;
  double apex = 0;
  D3 landing;
  D3 aim;
};

struct JumpError {
  enum class Kind { TooHigh, TooFar, TooClose, HitsMap, NoFloor };
  Kind kind = Kind::HitsMap;
  double a = 0;
  double b = 0;
  double c = 0;
  // The one sentence callers show, numbers rounded to whole units.
  std::string text() const;
  friend bool operator==(const JumpError&, const JumpError&) = default;
};

struct Takeoff {
  D3 pos;
  double run_up = 0;
  double speed = 0;
};

// One flown candidate.
struct Flight {
  std::optional<Takeoff> takeoff;
  std::optional<D3> landing;
  std::optional<D3> hit;   // first position disturbed by the map
  std::optional<D3> fell;  // left the ground before the jump
  std::vector<D3> path;
  double apex = -1.7976931348623157e308;
  double air_time = 0;
};

std::expected<JumpPlan, JumpError> plan_jump(const Params& params, const World& world, const PlayerState& from,
                                             const D3& to, double yaw, bool crouch, bool walk);
std::expected<JumpPlan, JumpError> plan_jump_looking(const Params& params, const World& world,
                                                     const PlayerState& from, const D3& to, double yaw, bool crouch,
                                                     bool walk);
std::expected<JumpPlan, JumpError> plan_jump_with(const Params& params, const World& world, const PlayerState& from,
                                                  const D3& to, double yaw, bool crouch, bool walk, bool looking);

// The route through the take-off point (two or three points) and the run-up.
std::pair<std::vector<D3>, double> jump_route(const D3& start, const D3& takeoff, const D3& to);

// How high a standing jump lifts the feet.
double stepped_rise(const Params& params, bool crouch);

Flight fly_follow(const Params& params, const World& world, const PlayerState& from, const D3& to, double yaw,
                  const D3& takeoff, bool crouch, bool walk);

}  // namespace arena_format::sim::jump
