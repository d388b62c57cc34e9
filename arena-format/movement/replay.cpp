/*
 * Rebuilds a recording as simulated player states. chunk walks the recorded span one movement tick
 * at a time, turns the input tick for that time into an Input through keys_of, and feeds the
 * previous state to step. Each result is compared with the position interpolated between the two
 * surrounding frames, and becomes the start of the next tick.
 */
#include "arena-format/movement/replay.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arena_format::sim::replay {
namespace {

D3 at(const motion::Frame& f) { return {f.x, f.y, f.z}; }

// NaN and negative values give 0; 2^64 and above saturate, because casting them would be
// undefined.
std::uint64_t saturating_count(double x) {
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(x);
}

Input keys_of(const inputs::InputTick& tick) {
  auto bit = [&](std::uint64_t b) { return (tick.keys & b) != 0 ? 1.0 : 0.0; };
  Input input;
  input.forward = bit(kForward) - bit(kBack);
  input.side = bit(kRight) - bit(kLeft);
  input.yaw = tick.w;
  input.walk = (tick.keys & kWalk) != 0;
  input.duck = (tick.keys & kDuck) != 0;
  input.jump = (tick.keys & kJump) != 0;
  return input;
}

}  // namespace

std::optional<std::vector<ReplayTick>> chunk(const motion::Frames& frames, const Params& params, const World* world,
                                             const std::optional<PlayerState>& start) {
  if (!frames.inputs || frames.inputs->ticks.empty() || !(frames.inputs->rate > 0) || frames.frames.size() < 2 ||
      !(frames.rate > 0))
    return std::nullopt;
  const auto& ticks = frames.inputs->ticks;
  const double input_rate = frames.inputs->rate;
  const double rate = frames.rate;
  const auto& fr = frames.frames;
  const std::size_t last = fr.size() - 1;

  PlayerState state;
  if (start) {
    state = *start;
  } else {
    // Without a given start, velocity is extrapolated back to frame 0 from the mean speeds of the
    // first two intervals: 100 then 120 units per second give 150 - 60 = 90.
    const motion::Frame& f2 = fr.size() > 2 ? fr[2] : fr[last];
    D3 d1 = (at(fr[1]) - at(fr[0])) * rate;
    D3 d2 = (at(f2) - at(fr[1])) * rate;
    state.pos = at(fr[0]);
    state.vel = d1 * 1.5 - d2 * 0.5;
    state.ducked = fr[0].d.value_or(false);
    state.duck = state.ducked ? 1 : 0;
    state.on_ground = !fr[0].a.value_or(false);
  }

  std::vector<ReplayTick> out;
  out.push_back({ticks[0].keys, ticks[0].p, ticks[0].w, state});

  const double n_ticks = std::round(static_cast<double>(last) / rate / params.tick);
  const std::uint64_t n = saturating_count(n_ticks);
  for (std::uint64_t u = 1; u <= n; ++u) {
    const double v = static_cast<double>(u) * params.tick;
    // The small addition keeps a product such as 2.9999999 from picking the input tick before the
    // one that is due.
    const std::uint64_t j = saturating_count(std::floor(input_rate * v + 1e-6));
    if (j >= ticks.size()) break;
    const Input keys = keys_of(ticks[j]);

    const double f = std::clamp(v * rate, 0.0, static_cast<double>(last));
    const std::size_t e = std::min(static_cast<std::size_t>(std::floor(f)), last);
    const std::size_t e1 = std::min(e + 1, last);
    const double s = f - static_cast<double>(e);
    const D3 recorded = at(fr[e]) * (1 - s) + at(fr[e1]) * s;
    const bool airborne = fr[e].a.value_or(false);

    PlayerState next;
    if (world) {
      next = step(params, *world, state, keys);
    } else {
      // The floor sits at the recorded height, or 1000 below it in the air so that the step finds
      // nothing to land on.
      PlayerState held = state;
      held.pos.z = recorded.z;
      held.on_ground = !airborne;
      next = step(params, Floor(airborne ? recorded.z - 1000 : recorded.z), held, keys);
      next.pos.z = recorded.z;
      next.on_ground = !airborne;
      if (!airborne) next.vel.z = 0;
    }
    // The drifted tick itself is dropped. Without a world the heights are equal here, so just
    // horizontal drift counts.
    if ((next.pos - recorded).length() > 16) break;
    out.push_back({ticks[j].keys, ticks[j].p, ticks[j].w, next});
    state = next;
  }
  return out;
}

}  // namespace arena_format::sim::replay
