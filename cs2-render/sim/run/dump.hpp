// Plain-text dumps of a simulated run, so that two runs can be compared
// byte for byte: the state a run stands at (tick, poses, the preview lines,
// row checks, applied actions, verdicts and the outcome), and a whole run
// played tick by tick as the render helper plays it.
#pragma once

#include <cstdint>
#include <string>

#include "cs2-render/sim/run/sim_run.hpp"

namespace cs2_render::sim {

std::string dump_poses(const SimRun& run);
std::string dump_state(const SimRun& run);

// Plays ticks 0 to ticks - 1, one advance each at the middle of the next
// tick, with each tick's poses, then the state.
std::string dump_play(SimRun& run, const Worlds& worlds, std::uint64_t ticks);

}  // namespace cs2_render::sim
