/*
 * Turns arena settings and a seed into the fixed choices of a simulated run, and supplies the
 * fall-back motion in which a bot stands still. The run roll picks a layout, a spawn, the bots
 * that play and their order; the per-bot roll picks a variant, delays, an offset and a speed for
 * one activation. Both draw from seeded streams, so the order of draws is part of the result:
 * adding or moving one changes those after it. Tuning starts from a difficulty row, or a blend of
 * two, and is then adjusted by bot and arena skill.
 */
#include "cs2-render/sim/pacing/records.hpp"

#include <algorithm>
#include <cmath>

#include "arena-format/arena/skill.hpp"

namespace cs2_render::sim::pacing {
namespace {

using Kind = motion::Step::Kind;
using arena_format::arena::Pacing;
using arena_format::arena::Skill;

// The bot's value wins over the arena's, field by field. The test is for presence, so an explicit
// 0 or false on the bot still overrides the arena.
template <class T>
std::optional<T> pick(const std::optional<Skill>& own, const std::optional<Skill>& arena, std::optional<T> Skill::*m) {
  if (own && (*own).*m) return (*own).*m;
  if (arena && (*arena).*m) return (*arena).*m;
  return std::nullopt;
}

}  // namespace

void stance_scan(const std::vector<motion::Step>& steps, bool& crouch, bool& walk) {
  for (const auto& step : steps) {
    if (step.kind() == Kind::Weapon || step.kind() == Kind::Look) continue;
    if (step.kind() != Kind::Pose) return;
    // A later Pose replaces only the fields it sets, so a crouch from the first and a walk from
    // the second both hold.
    const auto& pose = std::get<motion::PoseStep>(step.content);
    if (pose.crouch) crouch = *pose.crouch;
    if (pose.walk) walk = *pose.walk;
  }
}

HoldLook look_scan(const std::vector<motion::Step>& steps, float fallback_yaw) {
  for (const auto& step : steps) {
    const Kind kind = step.kind();
    if (kind == Kind::Weapon || kind == Kind::Pose || kind == Kind::OnSight) continue;
    if (kind != Kind::Look) break;
    return look_of(std::get<motion::LookStep>(step.content));
  }
  return HoldLook{false, {}, fallback_yaw, 0};
}

HoldLook look_of(const motion::LookStep& look) {
  HoldLook out;
  if (look.at) {
    out.at_point = true;
    out.point = Vec3{static_cast<float>(look.at->x), static_cast<float>(look.at->y), static_cast<float>(look.at->z)};
  }
  out.yaw = static_cast<float>(look.yaw);
  out.pitch = static_cast<float>(look.pitch.value_or(0));
  return out;
}

// Null when there is no variant, the index is past the list or the variant has no motion. The
// pointer reaches into the bot, so it is valid only while that bot's variants stay unchanged.
const std::vector<motion::Step>* variant_steps(const Bot& bot, std::optional<std::size_t> variant) {
  if (!variant || !bot.variants || *variant >= bot.variants->size()) return nullptr;
  const auto& chosen = (*bot.variants)[*variant];
  if (!chosen.motion) return nullptr;
  return &chosen.motion->steps;
}

std::unique_ptr<Plan> HoldPlans::create(const PlanRequest& request) {
  auto plan = std::make_unique<HoldPlan>();
  // Set before the steps are read, so a bot without usable steps still looks along the requested
  // yaw.
  plan->look = HoldLook{false, {}, request.yaw, 0};
  if (request.bot) {
    if (const auto* steps = variant_steps(*request.bot, request.variant); steps && !steps->empty()) {
      stance_scan(*steps, plan->crouch, plan->walk);
      plan->look = look_scan(*steps, request.yaw);
    }
  }
  plan->pos = request.pos;
  plan->yaw = request.yaw;
  return plan;
}

const char* phase_name(Phase phase) {
  // Looked up by enum value, so the order must follow Phase and a new phase needs its entry here.
  static constexpr const char* kNames[] = {"Idle",     "Released", "Before",   "Moving", "Holding",
                                           "Reacting", "Fighting", "Lost",     "Gone"};
  return kNames[static_cast<int>(phase)];
}

bool active_phase(Phase phase) {
  switch (phase) {
    case Phase::Released:
    case Phase::Moving:
    case Phase::Holding:
    case Phase::Reacting:
    case Phase::Fighting:
    case Phase::Lost:
      return true;
    // Idle, Before and Gone end up here, so RunBot::in_play is false for them even while the bot
    // is present.
    default:
      return false;
  }
}

// ---- rolls ------------------------------------------------------------------

ActivationRolls ActivationRolls::roll_as(std::uint64_t seed, const Bot& bot, const Pacing& pacing,
                                         std::uint64_t activation, bool named, std::size_t named_index) {
  ActivationRolls out;
  out.activation = activation;
  // Keyed by seed, bot id and activation, so repeating an activation with the same settings
  // repeats its rolls, whatever other bots have drawn.
  Rng rng = Rng::stream(seed, "bot:" + bot.id, activation);
  const std::size_t n = bot.variants ? bot.variants->size() : 0;
  if (n > 0) {
    std::vector<double> weights;
    weights.reserve(n);
    for (const auto& v : *bot.variants) weights.push_back(v.weight.value_or(1));
    // Drawn even when a variant is named, so naming one does not remove this draw from the stream.
    // A named index out of range falls back to this pick.
    const std::size_t picked = rng.pick_weighted(weights);
    out.variant = named && named_index < n ? named_index : picked;
  }
  // The bot's own start range comes first, then the arena's wait, then 0.6 to 2. With the last, a
  // draw of 0.5 gives 0.6 + 1.4 * 0.5 = 1.3.
  arena_format::common::NumRange start{0.6, 2};
  if (bot.randomness && bot.randomness->start)
    start = *bot.randomness->start;
  else if (pacing.wait)
    start = *pacing.wait;
  out.start_delay = start.low + (start.high - start.low) * rng.unit();
  if (out.variant) {
    const auto& v = (*bot.variants)[*out.variant];
    // Only a variant with start_extra uses this draw, so the later rolls of one activation can
    // differ between variants.
    if (v.motion && v.motion->start_extra) {
      const auto& r = *v.motion->start_extra;
      out.start_extra = r.low + (r.high - r.low) * rng.unit();
    }
  }
  const double theta = rng.unit() * 360.0;
  const double offset = bot.randomness ? bot.randomness->offset.value_or(0) : 0;
  double offset_max = bot.randomness ? bot.randomness->offset_max.value_or(0) : 0;
  if (std::isnan(offset_max)) offset_max = offset;
  // The square root spreads points evenly over the disc instead of crowding its centre. With
  // offset 32, offset_max 64 and a draw of 0.25, r is 0.5 * 32 = 16.
  double r = std::sqrt(rng.unit()) * std::min(offset, offset_max);
  // The negated test catches NaN as well as negative radii.
  if (!(r >= 0)) r = 0;
  const double rad = theta * (3.14159265358979323846 / 180.0);
  out.offset = {static_cast<float>(r * std::cos(rad)), static_cast<float>(r * std::sin(rad))};
  const double speed = bot.randomness ? bot.randomness->speed.value_or(0) : 0;
  // Speed 0.1 gives factors around 1 from 0.9 to 1.1; a draw of 0.75 gives 1.05.
  out.speed = 1 + speed * (2 * rng.unit() - 1);
  const double reach = bot.randomness ? bot.randomness->reach.value_or(0) : 0;
  out.reach = rng.unit() * reach;
  // Copied after the draws above, so later use continues the stream instead of repeating them.
  out.rng = rng;
  return out;
}

RunSetup RunSetup::roll(const std::vector<Bot>& bots, const Pacing& pacing, std::size_t spawn_count,
                        std::uint64_t seed) {
  using arena_format::arena::LayoutPick;
  using arena_format::arena::Order;
  RunSetup out;
  Rng rng = Rng::stream(seed, "run", 0);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < bots.size(); ++i)
    if (bots[i].enabled.value_or(true)) candidates.push_back(i);
  std::vector<std::int32_t> layouts;
  for (std::size_t i : candidates) layouts.push_back(bots[i].layout.value_or(0));
  std::sort(layouts.begin(), layouts.end());
  layouts.erase(std::unique(layouts.begin(), layouts.end()), layouts.end());
  // First means the lowest layout number among the enabled bots, since the list is sorted and a
  // bot without a layout counts as 0.
  if (pacing.layouts.value_or(LayoutPick::RandomOne) == LayoutPick::First) {
    out.layout = layouts.empty() ? 0 : layouts.front();
  } else {
    const auto n = static_cast<double>(layouts.size());
    const std::int64_t at = rng.range_int(0, n - 1);
    if (layouts.empty()) {
      out.layout = 0;
    } else {
      const auto clamped = std::clamp<std::int64_t>(at, 0, static_cast<std::int64_t>(layouts.size()) - 1);
      out.layout = layouts[static_cast<std::size_t>(clamped)];
    }
  }
  // With fewer than two spawns nothing is drawn and spawn stays 0.
  if (spawn_count >= 2) {
    const std::int64_t at = rng.range_int(0, static_cast<double>(spawn_count) - 1);
    out.spawn = at < 0 ? 0 : static_cast<std::size_t>(at);
  }
  const double percent = pacing.spawn_percent.value_or(100);
  for (std::size_t i : candidates) {
    if (bots[i].layout.value_or(0) != out.layout) continue;
    // These bots use no draw, so changing the flag shifts the rolls of the bots after them. For
    // the others, a percent of 50 admits a draw of 0.49 but not 0.5.
    if (bots[i].always_plays.value_or(false)) {
      out.chosen.push_back(i);
    } else if (percent > rng.unit() * 100) {
      out.chosen.push_back(i);
    }
  }
  out.order = out.chosen;
  if (pacing.order.value_or(Order::Random) != Order::Listed && out.order.size() >= 2) {
    // Shuffles from the end, swapping each place with one at or before it. Only order is shuffled;
    // chosen keeps the listed sequence. Stopping at 1 also keeps the unsigned index from wrapping.
    for (std::size_t i = out.order.size() - 1; i >= 1; --i) {
      const auto j = static_cast<std::size_t>(rng.range_int(0, static_cast<double>(i)));
      std::swap(out.order[i], out.order[std::min(j, i)]);
    }
  }
  if (pacing.together.value_or(false)) {
    const auto wait = pacing.wait.value_or(arena_format::common::NumRange{0.6, 2});
    out.together_wait = wait.low + (wait.high - wait.low) * rng.unit();
  }
  return out;
}

TuningRow difficulty_row(std::uint8_t difficulty) {
  static constexpr float kTable[5][3] = {
      {0.55f, 0.35f, 180}, {0.40f, 0.25f, 270}, {0.30f, 0.18f, 360}, {0.22f, 0.14f, 480}, {0.16f, 0.10f, 640}};
  // Values above 4 use the last row, which lets tuning_smart ask for the row after the top one.
  const auto& r = kTable[std::min<int>(difficulty, 4)];
  return {r[0], r[1], r[2]};
}

Tuning tuning_from_numbers(const TuningRow& row, std::uint8_t difficulty, const std::optional<Skill>& arena_skill,
                           const std::optional<Skill>& bot_skill) {
  Tuning t;
  const double q = pick(bot_skill, arena_skill, &Skill::reaction).value_or(0);
  // Skill reaction is added and aim_speed multiplies. On the last row, a reaction of -0.12 turns
  // 0.16 into 0.04, and 0.10 is held at 0.
  t.reaction = {std::max(row.reaction_slow + q, 0.0), std::max(row.reaction_fast + q, 0.0)};
  t.turn_speed = row.turn_speed * pick(bot_skill, arena_skill, &Skill::aim_speed).value_or(1);
  t.crouch_percent = pick(bot_skill, arena_skill, &Skill::crouch_on_spot).value_or(0);
  t.can_utility = pick(bot_skill, arena_skill, &Skill::can_utility).value_or(true);
  t.difficulty = difficulty;
  return t;
}

Tuning tuning_smart(const std::optional<Skill>& arena_skill, const std::optional<Skill>& bot_skill, double elo) {
  const auto level = arena_format::arena::SmartLevel::of_elo(static_cast<float>(elo));
  const auto k = static_cast<std::uint8_t>(level.lower);
  const TuningRow a = difficulty_row(k), b = difficulty_row(static_cast<std::uint8_t>(k + 1));
  const double f = level.blend;
  // Halfway between rows 1 and 2, slow reaction 0.40 and 0.30 give 0.35, and turn speed 270 and
  // 360 give 315.
  auto mix = [f](double x, double y) { return static_cast<double>(static_cast<float>(x + (y - x) * f)); };
  const TuningRow row{mix(a.reaction_slow, b.reaction_slow), mix(a.reaction_fast, b.reaction_fast),
                      mix(a.turn_speed, b.turn_speed)};
  return tuning_from_numbers(row, static_cast<std::uint8_t>(level.nearest), arena_skill, bot_skill);
}

}  // namespace cs2_render::sim::pacing
