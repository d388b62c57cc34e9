// Recordings and timed timelines as motion steps: `Frames` steps cut around
// the moments where a weapon changes, a grenade is thrown or the on-sight
// behaviour changes, those moments' steps placed between them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "arena-format/motion/frames.hpp"
#include "cs2-render/sim/compile.hpp"
#include "cs2-render/sim/timeline.hpp"

namespace cs2_render::sim {

// A step due at a frame of the recording.
using FrameEvent = std::pair<std::uint64_t, motion::Step>;

Compiled frames_plan(const BotIn& bot, const motion::Frames& recording, const motion::Motion* compiled);

std::vector<motion::Step> split_frames(std::span<const motion::Frame> frames,
                                       const std::optional<arena_format::inputs::Inputs>& inputs,
                                       std::vector<FrameEvent> events, double rate);

// The throw released along the first two samples (t, x, y, z) of a flight;
// nothing with fewer than two.
std::optional<motion::Step> release_throw(const std::string& item, std::span<const std::array<double, 4>> flight);

// A timeline with "Timed" set, baked at 32 per second and played as frames.
Compiled timed(const BotIn& bot, const Timeline& timeline);

}  // namespace cs2_render::sim
