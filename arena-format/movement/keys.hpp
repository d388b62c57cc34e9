// The game's input latency: the queue of keys pressed but not yet acting, the
// blend of two queued inputs that moves the player on a tick, and the timing
// models that press late enough to stop on a spot and choose real keys (each
// axis -1, 0 or 1) that brake or press best over the next two ticks.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "arena-format/movement/sim.hpp"

namespace arena_format::sim::follow {

struct Keys {
  std::deque<Input> queue;  // oldest first
  std::uint64_t whole = 0;  // whole ticks of delay
  double frac = 0;          // the rest of the delay, in [0, 1)

  // A queue for `latency` ticks filled with `whole` + 2 copies of `idle`.
  static Keys filled(double latency, const Input& idle);

  static constexpr std::uint64_t kMaxWhole = 1u << 16;

  // The input pressed last, or no keys for an empty queue.
  const Input& newest() const;
  // Queues the pressed input and returns the one that acts this tick.
  Input press(const Input& input);
  // (older, newer) pairs of the inputs that are pressed and will still act.
  std::vector<std::pair<Input, Input>> pending() const;
  // Where the pending inputs take the player on a flat floor.
  PlayerState ahead(const Params& params, const PlayerState& state) const;

  static Input blend(const Input& older, const Input& newer, double frac);
};

// A world-space move expressed as the keys of a view yaw.
void express(Input& input, const D3& move);

// Whole ticks and the rest of a latency, saturating; negative counts as 0.
std::pair<std::uint64_t, double> split_latency(double latency);

// For each pending pair, the blended key amount along `dir`.
std::vector<double> pending_amounts(const Keys& keys, const D3& dir);

double stop_distance_late(const Params& params, Gait gait, double speed, double carried, double frac, double scale);

// The key amount (-1 to 1) to press along the direction this tick so that the
// player can still stop `remaining` units ahead.
double press_late(const Params& params, Gait gait, std::span<const double> pending, double speed, double remaining,
                  double last, double frac, double scale);

Input tap_brake(const Params& params, const Keys& keys, const PlayerState& state, const Input& input, Gait gait);
Input tap_press(const Params& params, const Keys& keys, const PlayerState& state, const Input& input,
                const D3& direction);

}  // namespace arena_format::sim::follow
