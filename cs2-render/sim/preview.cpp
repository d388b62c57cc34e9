/*
 * Plays a compiled motion through the movement simulation and bakes the result into evenly spaced
 * samples. preview_at resolves the steps, shifts them with apply when a roll log is given, drops
 * throws the filter refuses, and rejects motions whose fixed waits are too long before any
 * simulation runs. played_motion then samples the simulated ticks. Failures of resolving, of the
 * time limit and of the simulation come back as text.
 */
#include <algorithm>
#include <cmath>

#include "arena-format/movement/plan.hpp"
#include "cs2-render/sim/numbers.hpp"
#include "cs2-render/sim/recipes.hpp"

namespace cs2_render::sim::recipes {
namespace {

using Kind = motion::Step::Kind;
using arena_format::movement::Params;
using arena_format::sim::Floor;
namespace plan = arena_format::sim::plan;

// Seconds the waits, recordings and aimed throws take at the least.
double fixed_seconds(const std::vector<motion::Step>& steps) {
  double total = 0;
  for (const motion::Step& step : steps) {
    if (step.kind() == Kind::Wait) {
      // NaN passes this negated test on purpose of the sum: the total becomes NaN and fails the
      // limit check in preview_at.
      const double s = std::get<motion::WaitStep>(step.content).s.high;
      if (!(s <= 0)) total += s;
    } else if (step.kind() == Kind::Frames) {
      const auto& frames = std::get<motion::Frames>(step.content);
      // n frames span n - 1 intervals, so 33 frames at a rate of 32 take 1 s. The empty check
      // keeps size() - 1 from wrapping around.
      if (frames.rate > 0 && !frames.frames.empty())
        total += static_cast<double>(frames.frames.size() - 1) / frames.rate;
    } else if (step.kind() == Kind::Throw && std::get<motion::Throw>(step.content).aim) {
      total += 1.7;
    }
  }
  return total;
}

}  // namespace

std::string play_time_text() {
  return "it would play for more than " + std::to_string(static_cast<int>(kMaxPlaySeconds)) + " s";
}

// Moves everything that holds absolute coordinates by the same offset, then shortens the last
// move. last_move is an index into m.steps, so this must run before steps are erased or inserted.
void apply(motion::Motion& m, const Variation& variation, std::optional<std::size_t> last_move) {
  const auto [ox, oy] = variation.offset;
  if (m.path)
    for (auto& point : *m.path) {
      point[0] = round2(point[0] + ox);
      point[1] = round2(point[1] + oy);
    }
  if (ox != 0 || oy != 0)
    for (motion::Step& step : m.steps) {
      if (step.kind() == Kind::Jump) {
        auto& jump = std::get<motion::JumpStep>(step.content);
        jump.from.x += ox;
        jump.from.y += oy;
        jump.to.x += ox;
        jump.to.y += oy;
      } else if (step.kind() == Kind::Frames) {
        for (motion::Frame& frame : std::get<motion::Frames>(step.content).frames) {
          frame.x += ox;
          frame.y += oy;
        }
      }
    }
  if (variation.reach > 0 && last_move && *last_move < m.steps.size() &&
      m.steps[*last_move].kind() == Kind::Move) {
    auto& move = std::get<motion::MoveStep>(m.steps[*last_move].content);
    // A move without a limit, or with a time limit, counts as reaching its full length, 1. One
    // limited by reach alone starts from its low end: low 0.8 with a variation of 0.3 gives a
    // fixed reach of 0.5. A time limit stays in force beside the new reach.
    double e = 1;
    if (!move.until) move.until.emplace();
    else if (!move.until->time && move.until->reach) e = std::clamp(move.until->reach->low, 0.0, 1.0);
    const double v = std::max(e - variation.reach, 0.0);
    move.until->reach = arena_format::common::NumRange{v, v};
  }
}

Motion played_motion(const plan::Played& played) {
  std::vector<Baked> samples;
  const auto& ticks = played.ticks;
  if (ticks.empty()) return Motion::from_frames({}, kBakeRate);
  const double span = std::floor(ticks.back().time * kBakeRate);
  // The extra one is the sample at time 0, so even a very short play yields one.
  const std::uint64_t n = (span > 0 ? saturating_u64(span) : 0) + 1;
  samples.reserve(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    // The tiny addition makes a tick that falls on the sample time count as already reached
    // despite rounding.
    const double t = static_cast<double>(i) * 0.03125 + 1e-9;
    auto after = std::upper_bound(ticks.begin(), ticks.end(), t,
                                  [](double x, const arena_format::sim::follow::Tick& tick) { return x < tick.time; });
    // Takes the last tick at or before t, or the first tick if none is that early. The yaw, crouch
    // and ignore lists need an entry for each tick; only pitch may be shorter.
    const std::size_t k = after == ticks.begin() ? 0 : static_cast<std::size_t>(after - ticks.begin()) - 1;
    Baked b;
    b.pos = narrow(ticks[k].state.pos);
    b.pitch = k < played.pitch.size() ? static_cast<float>(played.pitch[k]) : 0.0f;
    // Wraps yaw into -180 up to but not including 180: 270 becomes 450, then 90, then -90.
    double w = std::fmod(played.yaw[k] + 180, 360.0);
    if (w < 0) w += 360;
    b.yaw = static_cast<float>(w - 180);
    b.crouch = played.crouch[k];
    b.air = !ticks[k].state.on_ground;
    b.ignore = played.ignore[k];
    samples.push_back(b);
  }
  return Motion::from_frames(std::move(samples), kBakeRate);
}

std::expected<Motion, std::string> preview_at(const BotIn& bot, const motion::Motion& compiled, const World* world,
                                              RollLog* log, const Variation& variation, const ThrowFilter& allowed) {
  Params params = Params::for_weapon(bot.weapon);
  D3 start = bot.pos;
  motion::Motion working;
  working.path = compiled.path;
  plan::Options options;
  options.speed_scale = 1;
  if (log) {
    auto resolved = resolve_top(compiled.steps, Dice{log, variation.waits});
    if (!resolved) return std::unexpected(std::move(resolved).error());
    working.steps = std::move(resolved->steps);
    apply(working, variation, resolved->last_move);
    start.x += variation.offset.first;
    start.y += variation.offset.second;
    start.z += variation.lift;
    // A variation can only slow the bot down: values above 1 are capped, and NaN means unchanged
    // speed.
    const double s = std::isnan(variation.speed) ? 1.0 : std::min(variation.speed, 1.0);
    params.weapon_speed *= s;
    options.offset = D3{variation.offset.first, variation.offset.second, variation.lift};
    options.speed_scale = s;
  } else {
    auto resolved = resolve(compiled.steps, Dice{});
    if (!resolved) return std::unexpected(std::move(resolved).error());
    working.steps = std::move(*resolved);
  }
  std::erase_if(working.steps, [&](const motion::Step& step) {
    return step.kind() == Kind::Throw && !allowed(std::get<motion::Throw>(step.content));
  });

  bool crouched = false;
  for (const motion::Step& step : working.steps) {
    // Only a crouch ordered before the first move affects the starting stance.
    if (step.kind() == Kind::Move) break;
    if (step.kind() == Kind::Pose && std::get<motion::PoseStep>(step.content).crouch.value_or(false)) {
      crouched = true;
      break;
    }
  }
  // The pause goes right after the first sight step, or to the front when there is none. Only the
  // presence of start_extra matters here, not its range.
  if (crouched || compiled.start_extra) {
    auto at = std::find_if(working.steps.begin(), working.steps.end(),
                           [](const motion::Step& s) { return s.kind() == Kind::OnSight; });
    at = at == working.steps.end() ? working.steps.begin() : at + 1;
    working.steps.insert(at, motion::Step{motion::WaitStep{{0.5, 0.5}, {}}});
  }

  // Checked after the pause is inserted so that its 0.5 s counts too.
  if (!(fixed_seconds(working.steps) <= kMaxPlaySeconds)) return std::unexpected(play_time_text());

  const Floor flat(start.z);
  const World& play_world = world ? *world : static_cast<const World&>(flat);
  // The start snaps to the floor only when that is less than 48 units away, so a distant floor
  // doesn't pull the bot to another level.
  if (auto f = floor_z(&play_world, start); f && std::fabs(*f - start.z) < 48) start.z = *f;
  double yaw = bot.yaw;
  for (const motion::Step& step : working.steps)
    if (step.kind() == Kind::Look) {
      yaw = std::get<motion::LookStep>(step.content).yaw;
      break;
    }
  options.frames_mode = world ? 1 : 2;
  auto played = plan::play_from(params, play_world, start, crouched, yaw, D3{}, working, options);
  if (!played) return std::unexpected(played.error().message);
  return played_motion(*played);
}

}  // namespace cs2_render::sim::recipes
