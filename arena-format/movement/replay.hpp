// Recorded input replay: plays a recording's input ticks back through the
// movement step so a bot moves physically through the world, and stops as
// soon as the simulation drifts away from the recorded positions.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "arena-format/motion/frames.hpp"
#include "arena-format/movement/sim.hpp"

namespace arena_format::sim::replay {

struct ReplayTick {
  std::uint64_t buttons = 0;
  double pitch = 0;
  double yaw = 0;
  PlayerState state;
};

// Button bits of a recorded input tick.
inline constexpr std::uint64_t kJump = 2;
inline constexpr std::uint64_t kDuck = 4;
inline constexpr std::uint64_t kForward = 8;
inline constexpr std::uint64_t kBack = 16;
inline constexpr std::uint64_t kLeft = 512;
inline constexpr std::uint64_t kRight = 1024;
inline constexpr std::uint64_t kWalk = 65536;

// Nothing for a recording without input ticks, with a rate that is not
// positive or with fewer than two frames. Without a world the recording
// dictates the height and the keys the horizontal motion. The first tick is
// the start; each later one is one movement tick on.
std::optional<std::vector<ReplayTick>> chunk(const motion::Frames& frames, const Params& params, const World* world,
                                             const std::optional<PlayerState>& start);

}  // namespace arena_format::sim::replay
