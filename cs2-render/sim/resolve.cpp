/*
 * Turns compiled steps with open ranges into the flat list that one playing uses. Both entry
 * points first bound how far the steps can unroll, then walk them recursively, fixing ranges,
 * dropping throws that lose their roll and copying out the bodies of repeats. With a log, values
 * come from its generator and are noted as they are drawn; without one, midpoints are used and
 * throws stay. An equal generator state gives equal steps as long as the order and number of draws
 * stay as they are.
 */
#include <algorithm>
#include <cmath>
#include <span>

#include "cs2-render/sim/recipes.hpp"

namespace cs2_render::sim::recipes {
namespace {

using Kind = motion::Step::Kind;
using arena_format::common::NumRange;

// Saturates just past the cap.
std::size_t capped_add(std::size_t a, std::size_t b) { return std::min(a + b, kMaxUnrolled + 1); }
std::size_t capped_mul(std::size_t a, std::size_t b) {
  if (a == 0 || b == 0) return 0;
  // Tested by division before multiplying, so the product cannot wrap. With 600 times 600 the
  // limit is 262145 / 600 = 436, so the result is the saturated 262145.
  if (a > (kMaxUnrolled + 1) / b) return kMaxUnrolled + 1;
  return std::min(a * b, kMaxUnrolled + 1);
}

// A negative count becomes 0 and the repeat vanishes; 80 becomes 50.
std::int64_t clamp_repeats(std::int64_t m) { return std::clamp<std::int64_t>(m, 0, kMaxDrawnRepeats); }

// The most repetitions a Repeat can take, with or without a log.
std::size_t most_repeats(const motion::RepeatStep& repeat) {
  // Without a count, a body that takes time repeats up to the endless limit, while one that takes
  // none is laid out a single time.
  if (!repeat.count) {
    for (const motion::Step& step : repeat.steps)
      if (takes_time(step)) return kEndlessRepeats;
    return 1;
  }
  // The larger end is used whichever field holds it, so low 8 with high 3 still gives 8.
  const std::int64_t lo = arena_format::saturating_i64(repeat.count->low);
  const std::int64_t hi = arena_format::saturating_i64(repeat.count->high);
  return static_cast<std::size_t>(clamp_repeats(std::max(lo, hi)));
}

// How many steps the steps can unroll to at most; a recording repeated
// counts its frames too, since each repetition copies them.
std::size_t unrolled_bound(std::span<const motion::Step> steps, bool repeated) {
  std::size_t total = 0;
  for (const motion::Step& step : steps) {
    std::size_t size = 1;
    // A recording outside any repeat counts as one step. Inside a repeat of 50, one of 100 frames
    // without inputs counts 101 and the repeat 5050.
    if (step.kind() == Kind::Frames && repeated) {
      const auto& frames = std::get<motion::Frames>(step.content);
      size = capped_add(size, frames.frames.size());
      if (frames.inputs) size = capped_add(size, frames.inputs->ticks.size());
    } else if (step.kind() == Kind::Repeat) {
      const auto& repeat = std::get<motion::RepeatStep>(step.content);
      size = capped_mul(most_repeats(repeat), unrolled_bound(repeat.steps, true));
    }
    total = capped_add(total, size);
    // The answer can no longer change once the total is past the cap.
    if (total > kMaxUnrolled) break;
  }
  return total;
}

// With low 2, high 6 and a unit draw of 0.25 the value is 3.
double draw(RollLog& log, const NumRange& r) {
  const double u = log.rng.unit();
  return r.low + u * (r.high - r.low);
}

double midpoint(const NumRange& r) { return (r.low + r.high) * 0.5; }

// One value from the range: drawn and recorded, or the midpoint.
double value_of(const Dice& dice, const NumRange& r) {
  if (!dice.log) return midpoint(r);
  const double v = draw(*dice.log, r);
  dice.log->drawn.push_back(v);
  return v;
}

// Appends to out, so nested repeats end up in one flat list. It checks no limit itself: callers
// must have tested unrolled_bound first.
void resolve_into(std::span<const motion::Step> steps, const Dice& dice, std::vector<motion::Step>& out) {
  for (const motion::Step& step : steps) {
    switch (step.kind()) {
      case Kind::Wait: {
        const NumRange& s = std::get<motion::WaitStep>(step.content).s;
        double v = 0;
        if (dice.log) {
          v = value_of(dice, s);
          // The jitter is drawn even when wait_jitter is 0, which keeps the number of draws per
          // wait the same. With a jitter of 0.1 and u2 of 0.75, j is 0.05 and a wait of 2 becomes
          // 2.1. The log gets the 2 and then the 0.05.
          const double u2 = dice.log->rng.unit();
          const double j = u2 * (2 * dice.wait_jitter) - dice.wait_jitter;
          dice.log->drawn.push_back(j);
          v = v * (j + 1);
        } else {
          v = midpoint(s);
        }
        out.push_back(motion::Step{motion::WaitStep{{v, v}, {}}});
        break;
      }
      case Kind::Move: {
        motion::MoveStep move = std::get<motion::MoveStep>(step.content);
        // A time limit wins over a reach: the reach is cleared and nothing is drawn for it.
        if (move.until && move.until->time) {
          const double v = value_of(dice, *move.until->time);
          move.until->time = NumRange{v, v};
          move.until->reach.reset();
        } else if (move.until && move.until->reach) {
          const double v = value_of(dice, *move.until->reach);
          move.until->reach = NumRange{v, v};
        }
        out.push_back(motion::Step{std::move(move)});
        break;
      }
      case Kind::Throw: {
        const auto& th = std::get<motion::Throw>(step.content);
        // With a chance of 30, a roll of 29.9 keeps the throw and 30 drops it. The outcome is
        // logged before the drop, so a dropped throw leaves a 0 in the log.
        if (dice.log && th.chance) {
          const double u = dice.log->rng.unit() * 100;
          const bool kept = u < *th.chance;
          dice.log->drawn.push_back(kept ? 1 : 0);
          if (!kept) break;
        }
        motion::Throw copy = th;
        copy.chance.reset();
        out.push_back(motion::Step{std::move(copy)});
        break;
      }
      case Kind::Repeat: {
        const auto& repeat = std::get<motion::RepeatStep>(step.content);
        std::int64_t m = 0;
        if (!repeat.count) {
          m = static_cast<std::int64_t>(most_repeats(repeat));
        } else if (dice.log) {
          // The log keeps the count as drawn, before the clamp: 80 is logged as 80 but repeated 50
          // times.
          m = dice.log->rng.range_int(repeat.count->low, repeat.count->high);
          dice.log->drawn.push_back(static_cast<double>(m));
          m = clamp_repeats(m);
        } else {
          // Bounded like a drawn count, so a huge midpoint cannot run away.
          m = clamp_repeats(arena_format::saturating_i64(midpoint(*repeat.count)));
        }
        // The body is resolved anew in every round, so a range inside it can take a different
        // value each time.
        for (std::int64_t i = 0; i < m; ++i) resolve_into(repeat.steps, dice, out);
        break;
      }
      default: out.push_back(step); break;
    }
  }
}

}  // namespace

std::string unroll_cap_text() {
  return "its repeats unroll past " + std::to_string(kMaxUnrolled) + " steps";
}

bool takes_time(const motion::Step& step) {
  switch (step.kind()) {
    case Kind::Wait:
    case Kind::Move:
    case Kind::Back:
    case Kind::Jump:
    case Kind::Frames: return true;
    case Kind::Throw: return std::get<motion::Throw>(step.content).aim.has_value();
    // The repeat's own count is ignored here: a wait inside makes it take time whatever the count
    // says.
    case Kind::Repeat: {
      for (const motion::Step& inner : std::get<motion::RepeatStep>(step.content).steps)
        if (takes_time(inner)) return true;
      return false;
    }
    default: return false;
  }
}

std::expected<std::vector<motion::Step>, std::string> resolve(const std::vector<motion::Step>& steps,
                                                              const Dice& dice) {
  // Comes before any draw, so a refusal leaves the log and its generator untouched.
  if (unrolled_bound(steps, false) > kMaxUnrolled) return std::unexpected(unroll_cap_text());
  std::vector<motion::Step> out;
  resolve_into(steps, dice, out);
  return out;
}

std::expected<Resolved, std::string> resolve_top(const std::vector<motion::Step>& steps, const Dice& dice) {
  if (unrolled_bound(steps, false) > kMaxUnrolled) return std::unexpected(unroll_cap_text());
  // Looks at the top level alone; a Move inside a Repeat does not count.
  std::optional<std::size_t> last_top;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].kind() == Kind::Move) last_top = i;
  Resolved out;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A Move resolves to exactly one step, so the size before resolving it is its index. A Wait, a
    // Repeat of three Waits and then a Move give 4.
    if (last_top && i == *last_top) out.last_move = out.steps.size();
    resolve_into(std::span(steps).subspan(i, 1), dice, out.steps);
  }
  return out;
}

}  // namespace cs2_render::sim::recipes
