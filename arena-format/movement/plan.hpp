// Step playback: plays a bot's compiled motion steps from a start position
// through the movement model, tick by tick with key latency, and returns the
// whole played motion with the view and flags of every tick.
#pragma once

#include <expected>
#include <string>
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

// Why a motion cannot be played: the message names the step ("Wait [1, 2]",
// "Repeat", ...); a Move off its path also gives its span.
struct PlayError {
  enum class Kind {
    NotFixed,         // a Wait or Until range whose ends differ
    Repeat,           // a Repeat left unexpanded
    BackWithoutMove,  // a Back with no Move before it
    OffPath,          // a Move over points the path does not have
  };
  Kind kind = Kind::NotFixed;
  std::string message;
  motion::PathSpan span{};  // OffPath only

  friend bool operator==(const PlayError&, const PlayError&) = default;
};

std::expected<Played, PlayError> play_from(const Params& params, const World& world, const D3& start, bool crouched,
                                           double yaw, const D3& start_velocity, const motion::Motion& motion,
                                           const Options& options);

}  // namespace arena_format::sim::plan
