/*
 * Answers plan requests from a cache and bakes a motion on a miss. Baking compiles the variant,
 * reads the bot, applies the variation and plays the result; a failure on the way gives null,
 * which is cached as well and leads to the hold plan. Plans share the baked run read-only and own
 * just their clock and a few settings. Ticking moves that clock, and the queries sample the motion
 * at it.
 */
#include "cs2-render/sim/run/preview_plans.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "cs2-render/sim/recipes.hpp"

namespace cs2_render::sim {
namespace {

using Kind = motion::Step::Kind;

// The limits are tested before the cast, because converting a double outside the target's range is
// undefined. 12.34 with factor 10 gives 123.
std::int32_t scaled(double v, double factor) {
  const double r = std::round(v * factor);
  if (std::isnan(r)) return 0;
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// Whether a crouch comes before the first top-level Move. Repeats are passed over without looking
// inside, and a pose that leaves crouch unset does not count.
bool starts_crouched(const motion::Motion& m) {
  if (m.start_extra) return true;
  for (const auto& step : m.steps) {
    if (step.kind() == Kind::Move) break;
    if (step.kind() == Kind::Pose && std::get<motion::PoseStep>(step.content).crouch == true) return true;
  }
  return false;
}

}  // namespace

// Rounding lets nearly equal requests share a run: positions count in tenths and offsets in
// hundredths, so x of 100.01 and 100.04 both become 1000.
PlanKey plan_key(const pacing::PlanRequest& r) {
  return PlanKey{r.index,
                 r.variant,
                 r.activation,
                 r.rng.state,
                 {scaled(r.pos.x, 10), scaled(r.pos.y, 10), scaled(r.pos.z, 10)},
                 {scaled(r.offset.first, 100), scaled(r.offset.second, 100)}};
}

namespace last_look {

// Searches from the end. A Look followed by a Wait gives that look; a Look followed by Frames
// gives NoLook. NoLook is still a value, so finding it inside a repeat ends the outer search too,
// while a repeat that decides nothing is passed over.
Found find(const std::vector<motion::Step>& steps) {
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    switch (it->kind()) {
      case Kind::Repeat:
        if (auto inner = find(std::get<motion::RepeatStep>(it->content).steps)) return inner;
        break;
      case Kind::Frames:
        return NoLook{};
      case Kind::Look:
        return pacing::look_of(std::get<motion::LookStep>(it->content));
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace last_look

std::shared_ptr<const BakedRun> PreviewPlans::bake(const pacing::PlanRequest& request) {
  // A bot without a tuning entry may throw and counts as difficulty 4.
  BotTuning tuning{request.index, true, 4};
  for (const auto& t : tunings_)
    if (t.index == request.index) {
      tuning = t;
      break;
    }
  if (!request.variant || request.index >= bots_.size()) return nullptr;
  const auto& bot = bots_[request.index].get();
  if (!bot.is_object()) return nullptr;
  const auto variants = bot.find("Variants");
  if (variants == bot.end() || !variants->is_array() || variants->size() <= *request.variant) return nullptr;
  const auto& variant = (*variants)[*request.variant];
  auto compiled = compile(bot, variant, world_);
  if (!compiled) return nullptr;
  auto in = BotIn::of(bot);
  if (!in) return nullptr;
  // The start is the requested position less the offset, which travels separately in the
  // variation: x of 100 with an offset of 8 starts at 92.
  if (request.again)
    in->pos = D3{static_cast<double>(request.pos.x) - request.offset.first,
                 static_cast<double>(request.pos.y) - request.offset.second, static_cast<double>(request.pos.z)};
  // The draws advance the log's own generator and leave the request unchanged.
  recipes::RollLog log{{}, request.rng};
  recipes::Variation variation;
  variation.offset = {request.offset.first, request.offset.second};
  variation.speed = request.speed;
  variation.reach = request.reach;
  variation.waits = request.waits;
  // A throw without a from depends on can_utility alone; one with a from also needs at least that
  // difficulty.
  const recipes::ThrowFilter allowed = [tuning](const motion::Throw& t) {
    return tuning.can_utility && (!t.from || tuning.difficulty >= static_cast<std::uint8_t>(*t.from));
  };
  auto played = recipes::preview_at(*in, compiled->motion, world_, &log, variation, allowed);
  if (!played) return nullptr;
  auto out = std::make_shared<BakedRun>();
  out->motion = std::make_shared<const Motion>(std::move(*played));
  // A motion that begins crouched is entered half a second in.
  out->start = starts_crouched(compiled->motion) ? 0.5 : 0;
  // NoLook leaves the look empty, and hold_look then falls back to the sampled yaw.
  if (auto found = last_look::find(compiled->motion.steps))
    if (auto* look = std::get_if<pacing::HoldLook>(&*found)) out->look = *look;
  return out;
}

std::unique_ptr<pacing::Plan> PreviewPlans::create(const pacing::PlanRequest& request) {
  const PlanKey key = plan_key(request);
  auto cached = baked_.find(key);
  if (cached == baked_.end()) cached = baked_.emplace(key, bake(request)).first;
  if (!cached->second) return pacing::HoldPlans().create(request);
  auto plan = std::make_unique<BakedPlan>();
  plan->t = cached->second->start;
  plan->baked = cached->second;
  plan->home = request.pos;
  plan->own_on_sight = request.bot && request.bot->engage && request.bot->engage->on_sight
                           ? *request.bot->engage->on_sight
                           : OnSightMode::Fight;
  return plan;
}

// Counts the gaps between frames: 33 frames at a rate of 32 last one second. The empty test keeps
// size() - 1 from wrapping.
double BakedPlan::end() const {
  const auto& m = *baked->motion;
  return m.frames.empty() ? 0 : static_cast<double>(m.frames.size() - 1) / m.rate;
}

std::size_t BakedPlan::frame() const {
  const auto& m = *baked->motion;
  if (m.frames.empty()) return 0;
  const double i = std::floor(t * m.rate);
  // Written as a negation so that NaN also lands on the first frame.
  if (!(i > 0)) return 0;
  return i >= static_cast<double>(m.frames.size() - 1) ? m.frames.size() - 1 : static_cast<std::size_t>(i);
}

// A stopped plan keeps its clock, so resuming goes on from the same point.
void BakedPlan::tick(double, double step) {
  if (stopped) return;
  const double e = end();
  t = std::isnan(e) ? t + step : std::min(t + step, e);
}

pacing::PlanPose BakedPlan::pose() const {
  const auto& m = *baked->motion;
  // The crouch comes from the frame at or before the clock. A motion that yields no sample leaves
  // the bot at home.
  if (auto s = m.sample(t)) return {s->pos, s->yaw, s->pitch, !m.frames.empty() && m.frames[frame()].crouch, false};
  return {home, 0, 0, false, false};
}

OnSightMode BakedPlan::on_sight() const {
  const auto& m = *baked->motion;
  if (!m.frames.empty() && m.frames[frame()].ignore) return OnSightMode::Ignore;
  return own_on_sight;
}

// The slack absorbs rounding. A motion without frames is done at once.
bool BakedPlan::done() const { return t >= end() - 1e-9; }

bool BakedPlan::moved() const {
  auto s = baked->motion->sample(t);
  return s && s->dist > 1.0f;
}

pacing::HoldLook BakedPlan::hold_look() const {
  // The found look applies from the end of the motion on; until then the bot holds the yaw of the
  // current sample.
  if (baked->look && t >= end() - 1e-9) return *baked->look;
  auto s = baked->motion->sample(t);
  return pacing::HoldLook{false, {}, s ? s->yaw : 0.0f, 0};
}

}  // namespace cs2_render::sim
