// Recipes, the ready-made manoeuvres of bot variants: compiled into motion
// steps with their ranges left open, resolved once per playing (every range
// drawn, every chance decided, every repeat unrolled), and previewed: varied
// for one activation, played through the movement model and sampled at 32
// per second.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arena-format/bots/bot.hpp"
#include "arena-format/movement/plan.hpp"
#include "arena-format/movement/rng.hpp"
#include "cs2-render/sim/bake.hpp"
#include "cs2-render/sim/compile.hpp"

namespace cs2_render::sim::recipes {

std::expected<Compiled, std::string> compile(const BotIn& bot, const arena_format::bot::Recipe& recipe,
                                             const World* world);

// The draws of one playing, in draw order.
struct RollLog {
  std::vector<double> drawn;
  arena_format::Rng rng;
};

struct Dice {
  RollLog* log = nullptr;  // none: every range at its midpoint
  double wait_jitter = 0;
};

// Repeats are unrolled to at most this many steps in all (a repeated
// recording counting its frames), so that nested repeats of a community
// document cannot exhaust memory; a motion that could unroll past it is
// refused before anything is drawn or copied.
inline constexpr std::size_t kMaxUnrolled = std::size_t{1} << 18;
inline constexpr int kMaxDrawnRepeats = 50;
inline constexpr int kEndlessRepeats = 600;

// The refusal of a motion whose repeats could unroll past kMaxUnrolled.
std::string unroll_cap_text();

bool takes_time(const motion::Step& step);

std::expected<std::vector<motion::Step>, std::string> resolve(const std::vector<motion::Step>& steps,
                                                              const Dice& dice);

struct Resolved {
  std::vector<motion::Step> steps;
  std::optional<std::size_t> last_move;  // the resolved last top-level Move
};
std::expected<Resolved, std::string> resolve_top(const std::vector<motion::Step>& steps, const Dice& dice);

struct Variation {
  std::pair<double, double> offset{0, 0};
  double lift = 0;
  double speed = 1;
  double reach = 0;
  double waits = 0;
};

void apply(motion::Motion& motion, const Variation& variation, std::optional<std::size_t> last_move);

using ThrowFilter = std::function<bool(const motion::Throw&)>;

// A playing whose waits, recordings and throws add up to more than this is
// refused before it is played, so that a wait or a recording rate written
// absurdly cannot hold the movement model for days of ticks.
inline constexpr double kMaxPlaySeconds = 3600;
std::string play_time_text();

// The variant's motion played once and sampled; the error says why it
// could not be (its repeats unroll too far, it would play too long, or the
// movement model refused).
std::expected<Motion, std::string> preview_at(const BotIn& bot, const motion::Motion& compiled, const World* world,
                                              RollLog* log, const Variation& variation, const ThrowFilter& allowed);

// The played ticks sampled at 32 per second.
Motion played_motion(const arena_format::sim::plan::Played& played);

}  // namespace cs2_render::sim::recipes
