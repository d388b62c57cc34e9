// Step playback: plays a bot's compiled motion steps from a start position
// through the movement model, tick by tick with key latency, and returns the
// whole played motion with the view and flags of every tick.
#pragma once

#include <expected>
#include <string>
#include <variant>
#include <vector>

#include "arena-format/motion/steps.hpp"
#include "arena-format/movement/follow.hpp"
#include "arena-format/movement/sim.hpp"

namespace arena_format::sim::plan {

// The first five lists hold one entry per tick, the start first.
struct Played {
  std::vector<follow::Tick> ticks;
  std::vector<double> yaw;
  std::vector<bool> crouch;
  std::vector<bool> ignore;
  std::vector<double> pitch;
  std::vector<follow::Problem> problems;
};

struct Options {
  D3 offset;  // how far the bot was moved from where its motion was authored
  double speed_scale = 1;
  // 0 interpolates recordings; 1 replays their inputs in the world; other
  // values replay them with the recorded heights.
  int frames_mode = 0;
};

// A text, or the span of a Move that does not fit the path.
using PlayError = std::variant<std::string, motion::PathSpan>;

std::expected<Played, PlayError> play_from(const Params& params, const World& world, const D3& start, bool crouched,
                                           double yaw, const D3& start_velocity, const motion::Motion& motion,
                                           const Options& options);

}  // namespace arena_format::sim::plan
