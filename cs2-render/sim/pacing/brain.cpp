/*
 * Drives one bot through its phases, from spawn through release, the Before steps, the plan,
 * holding and fighting until it is gone. spawn must come first, as it makes the rolls and start
 * pose the rest reads; tick then advances the phase from what the bot sees at that time. Movement
 * comes from a plan built by start_plan, whose pose is copied into the bot while it is Moving.
 * Happenings are appended to the bot's moments for the caller to collect, and problems to its
 * notes. Random numbers come from the activation's rolls, so the order of draws matters.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "cs2-render/sim/pacing/engine.hpp"
#include "cs2-render/sim/recipes.hpp"

namespace cs2_render::sim::pacing::brain {
namespace {

using Kind = motion::Step::Kind;
using arena_format::bot::AtEnd;
using arena_format::bot::OnLost;

constexpr double kRadToDeg = 57.29577951308232;

void moment(RunBot& b, double at, MomentKind kind) { b.moments.push_back({at, kind, b.variant}); }

// Into (-180, 180].
float wrap_top(float x) {
  float r = std::fmod(x + 180.0f, 360.0f);
  // The test includes zero, so -180 and 180 both come out as 180, where wrap_deg would give -180.
  if (r <= 0) r += 360.0f;
  return r - 180.0f;
}

float eye_z(const RunBot& b) { return b.pos.z + (b.crouch ? 46.0f : 64.0f); }

// Yaw and pitch in degrees from the bot's eye to p. Pitch is negated because looking up is
// negative: a point 100 ahead and 100 above the eye gives -45.
std::pair<float, float> angles_to(const RunBot& b, const Vec3& p) {
  const double dx = double(p.x) - b.pos.x, dy = double(p.y) - b.pos.y, dz = double(p.z) - eye_z(b);
  const double yaw = std::atan2(dy, dx) * kRadToDeg;
  const double pitch = -std::atan2(dz, std::sqrt(dx * dx + dy * dy)) * kRadToDeg;
  return {static_cast<float>(yaw), static_cast<float>(pitch)};
}

// Turns each axis by at most turn_speed * dt degrees and lands exactly on the wanted angle once
// within that step. At 360 degrees a second and dt 0.01 the step is 3.6 degrees.
void turn(RunBot& b, float want_yaw, float want_pitch, double dt) {
  const auto m = static_cast<float>(b.tuning.turn_speed * dt);
  const float dp = want_pitch - b.look_pitch;
  b.look_pitch = std::abs(dp) <= m ? want_pitch : b.look_pitch + (dp > 0 ? m : -m);
  b.look_pitch = std::clamp(b.look_pitch, -89.0f, 89.0f);
  // Wrapping the difference picks the shorter way round: from 170 to -170 it is -340, which wraps
  // to 20, so the bot turns through 180.
  const float dy = wrap_top(want_yaw - b.look_yaw);
  if (std::abs(dy) <= m) {
    b.look_yaw = want_yaw;
  } else {
    b.look_yaw = wrap_top(b.look_yaw + (dy > 0 ? m : -m));
  }
}

void aim(RunBot& b, const Sight& sight, double dt) {
  const auto [yaw, pitch] = angles_to(b, sight.target);
  turn(b, yaw, pitch, dt);
}

void turn_toward(RunBot& b, const HoldLook& look, double dt) {
  if (look.at_point) {
    const auto [yaw, pitch] = angles_to(b, look.point);
    turn(b, yaw, pitch, dt);
  } else {
    turn(b, look.yaw, look.pitch, dt);
  }
}

// Starts the delay before fighting; tick moves on to Fighting once now reaches shoot_at.
// first_seen keeps the earliest sighting since the spawn.
void react(RunBot& b, double reaction, double now) {
  b.phase = Phase::Reacting;
  b.phase_since = now;
  b.shoot_at = now + reaction;
  if (b.crouch_on_spot) b.crouch = true;
  if (!b.first_seen) b.first_seen = now;
}

float bot_yaw(const RunBot& b) { return static_cast<float>(b.bot.yaw.value_or(0)); }

// Settles the bot in place and picks where it looks: from the plan if there is one, else from the
// variant's steps, else along its spawn yaw. With after_plan set, the engage setting may at once
// start another plan, so the phase can be Moving on return.
void enter_holding(RunBot& b, bool after_plan, Plans& plans, double now) {
  b.phase = Phase::Holding;
  b.phase_since = now;
  b.hold_since = now;
  b.hold_after_plan = after_plan;
  if (b.plan) {
    b.hold_look = b.plan->hold_look();
    b.has_moved = b.has_moved || b.plan->moved();
  } else if (const auto* steps = variant_steps(b.bot, b.variant)) {
    b.hold_look = look_scan(*steps, bot_yaw(b));
  } else {
    b.hold_look = HoldLook{false, {}, bot_yaw(b), 0};
  }
  // A hold entered after losing the player ends here: it records no Held moment and does not apply
  // AtEnd.
  if (!after_plan) return;
  moment(b, now, MomentKind::Held);
  if (!b.bot.engage) return;
  switch (b.bot.engage->at_end.value_or(AtEnd::Hold)) {
    case AtEnd::Loop:
      if (!b.variant) return;
      // Without this a plan that takes no time would end and restart on each tick. One started at
      // 5.00 and done at 5.05 holds instead of looping.
      if (now - b.plan_started < 0.1) {
        note(b, "AtEnd: Loop on a plan that takes no time: holds instead");
        return;
      }
      activate_as(b, b.rolls ? b.rolls->activation + 1 : 1, false, 0);
      start_plan(b, true, plans, now);
      moment(b, now, MomentKind::Played);
      return;
    case AtEnd::Rush:
      note(b, "AtEnd: Rush is not supported yet (needs the native AI): holds instead");
      return;
    case AtEnd::Hold:
      return;
  }
}

// Decides what follows once the player has been out of sight for the grace time: resume the
// stopped plan, start the first one, or hold.
void on_lost(RunBot& b, Plans& plans, double now) {
  const OnLost mode = b.bot.engage ? b.bot.engage->on_lost.value_or(OnLost::Hold) : OnLost::Hold;
  if (mode == OnLost::Resume) {
    if (b.plan && !b.plan->done()) {
      b.plan->resume(now);
      b.phase = Phase::Moving;
      b.phase_since = now;
      return;
    }
    // The bot was drawn into a fight before it had a plan. It counts as started now, and Before
    // steps still pending are dropped. A plan that is already done falls through to holding.
    if (!b.plan) {
      if (!b.started) {
        b.started = now;
        moment(b, now, MomentKind::Started);
      }
      b.before_pending = false;
      start_plan(b, false, plans, now);
      return;
    }
  } else if (mode == OnLost::Rush) {
    note(b, "OnLost: Rush is not supported yet (needs the native AI): holds instead");
  }
  enter_holding(b, false, plans, now);
}

// True when the bot sees the player but its plan ignores it.
bool tick_moving(RunBot& b, const Sight& sight, bool sees, bool recent, Plans& plans, double now, double dt) {
  // Plays the plan while the player is unseen or the plan's sight mode lets it go on; otherwise
  // stops the plan and starts the reaction.
  if (!b.plan) return false;
  const OnSightMode mode = b.plan->on_sight();
  if (!sees || mode == OnSightMode::Shoot || mode == OnSightMode::Ignore) {
    // A plan may have begun partway through this tick, so it advances by the time since its start
    // at most: started at 1.005 with now 1.010 and dt 0.016, it gets 0.005.
    b.plan->tick(now, std::clamp(now - b.plan_started, 0.0, dt));
    const PlanPose pose = b.plan->pose();
    b.has_moved = b.has_moved || b.plan->moved();
    const bool done = b.plan->done();
    b.pos = pose.pos;
    b.crouch = pose.crouch;
    b.walk = pose.walk;
    if (sees && mode == OnSightMode::Shoot) {
      if (!b.first_seen) b.first_seen = now;
      aim(b, sight, dt);
    } else {
      b.look_yaw = pose.yaw;
      b.look_pitch = pose.pitch;
    }
    // This comes after the pose is copied, because a looping bot builds its next plan from b.pos.
    if (done) enter_holding(b, true, plans, now);
    return sees && mode == OnSightMode::Ignore;
  }
  // The plan is stopped but kept, so that on_lost can resume it.
  b.plan->stop(now);
  if (mode == OnSightMode::Rush) note(b, "On sight: Rush is not supported yet (needs the native AI): fights instead");
  react(b, recent ? b.tuning.reaction[1] : b.tuning.reaction[0], now);
  return false;
}

// Everything is dated at release_at instead of the tick's time, so the plan does not lose the part
// of the tick that has already passed.
void start(RunBot& b, Plans& plans) {
  b.started = b.release_at;
  moment(b, b.release_at, MomentKind::Started);
  if (b.before_pending) {
    b.before_pending = false;
    b.step_index = 0;
    // The bot plays from a copy, since Repeat rewrites the list in place.
    b.steps = b.bot.before.value_or(std::vector<motion::Step>{});
    b.phase = Phase::Before;
    b.phase_since = b.release_at;
  } else {
    start_plan(b, false, plans, b.release_at);
  }
}

// True when a step, or one nested inside a Repeat, can take the bot off its spot; is_holder builds
// on it.
bool leaves(const motion::Step& step) {
  switch (step.kind()) {
    case Kind::Move:
    case Kind::Back:
    case Kind::Jump:
    case Kind::Frames:
      return true;
    case Kind::Repeat: {
      const auto& inner = std::get<motion::RepeatStep>(step.content).steps;
      return std::any_of(inner.begin(), inner.end(), leaves);
    }
    default:
      return false;
  }
}

const char* step_name(Kind kind) {
  switch (kind) {
    case Kind::Back: return "Back";
    case Kind::Jump: return "Jump";
    default: return "Frames";
  }
}

// Plays one Before step; false when it stays (its wait or aim moves on).
bool play_step(RunBot& b, const motion::Step& step, Rng& rng, double now) {
  switch (step.kind()) {
    case Kind::Weapon:
    case Kind::OnSight:
      return true;
    case Kind::Wait: {
      const auto& s = std::get<motion::WaitStep>(step.content).s;
      // Two draws: the first picks a time in the range, the second stretches or shrinks it by up
      // to the share w. For 1 to 2 s with draws 0.5 and 0.9 and w 0.25, that is 1.5 * 1.2 = 1.8 s.
      const double u1 = rng.unit(), u2 = rng.unit();
      const double w = b.bot.randomness ? b.bot.randomness->waits.value_or(0.25) : 0.25;
      const double d = (s.low + (s.high - s.low) * u1) * (1 + w * (2 * u2 - 1));
      b.wait_until = now + std::max(d, 0.0);
      return false;
    }
    case Kind::Move: {
      note(b, "Move in Before is not played");
      const auto& until = std::get<motion::MoveStep>(step.content).until;
      // The number is thrown away, but the draw moves the stream on; without it later steps and
      // the plan would get different numbers.
      if (until && (until->time || until->reach)) rng.unit();
      return true;
    }
    case Kind::Back:
    case Kind::Jump:
    case Kind::Frames:
      note(b, fmt::format("{} in Before is not played", step_name(step.kind())));
      return true;
    case Kind::Pose: {
      const auto& pose = std::get<motion::PoseStep>(step.content);
      if (pose.crouch) b.crouch = *pose.crouch;
      if (pose.walk) b.walk = *pose.walk;
      return true;
    }
    case Kind::Look: {
      const auto& look = std::get<motion::LookStep>(step.content);
      if (look.at) {
        const auto [yaw, pitch] = angles_to(
            b, Vec3{static_cast<float>(look.at->x), static_cast<float>(look.at->y), static_cast<float>(look.at->z)});
        b.look_yaw = yaw;
        b.look_pitch = pitch;
      } else {
        b.look_yaw = static_cast<float>(look.yaw);
        b.look_pitch = static_cast<float>(look.pitch.value_or(0));
      }
      return true;
    }
    case Kind::Throw: {
      const auto& t = std::get<motion::Throw>(step.content);
      // The chance is drawn before the utility and difficulty checks, so the stream moves on
      // equally whatever the tuning. A chance of 30 passes when the draw is below 0.3.
      const bool passes = t.chance ? *t.chance > rng.unit() * 100 : true;
      if (!passes || !b.tuning.can_utility) return true;
      if (t.from && static_cast<std::uint8_t>(*t.from) > b.tuning.difficulty) return true;
      // The throw keeps the current look unless an aim is given or, failing that, a release
      // velocity to derive the angles from. A velocity of (100, 0, 100) gives pitch -45 and yaw 0.
      ThrowAim aim{now, b.look_pitch, b.look_yaw};
      if (t.aim) {
        aim.pitch = static_cast<float>(t.aim->pitch);
        aim.yaw = static_cast<float>(t.aim->yaw);
      } else if (t.release) {
        const auto& v = t.release->velocity;
        aim.pitch = static_cast<float>(-std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)) * kRadToDeg);
        aim.yaw = static_cast<float>(std::atan2(v.y, v.x) * kRadToDeg);
      }
      b.throw_aim = aim;
      return false;
    }
    // Replaces the Repeat by its copies and leaves step_index alone, so the next pass plays the
    // first copy, or the following step when there are none. A nested Repeat is unrolled when its
    // turn comes.
    case Kind::Repeat: {
      const auto& r = std::get<motion::RepeatStep>(step.content);
      std::int64_t n = 1;
      if (r.count) {
        n = rng.range_int(r.count->low, r.count->high);
      } else {
        note(b, "Repeat without Count in Before plays once");
      }
      // The unrolled list stays within the motion compilers' bound, so a
      // count written absurdly cannot exhaust memory.
      const std::size_t room = recipes::kMaxUnrolled > b.steps.size() ? recipes::kMaxUnrolled - b.steps.size() : 0;
      // An empty Repeat counts as one step to avoid dividing by zero below.
      const std::size_t each = std::max<std::size_t>(r.steps.size(), 1);
      // Whole copies are fitted into the room: with room for 10 steps and 3 per copy, a count of 8
      // becomes 3. A negative count becomes 0.
      const auto times = static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(room / each)));
      std::vector<motion::Step> inner = r.steps;
      auto at = b.steps.erase(b.steps.begin() + static_cast<std::ptrdiff_t>(b.step_index));
      std::vector<motion::Step> unrolled;
      unrolled.reserve(inner.size() * times);
      for (std::size_t k = 0; k < times; ++k) unrolled.insert(unrolled.end(), inner.begin(), inner.end());
      b.steps.insert(at, unrolled.begin(), unrolled.end());
      return false;
    }
  }
  return true;
}

// Plays Before steps until one needs time or the list ends, so several instant steps can pass in
// one tick. A pending throw aim or wait is served first, and finishing it is what moves step_index
// on.
void run_before(RunBot& b, Plans& plans, double now, double dt) {
  while (b.phase == Phase::Before) {
    if (b.throw_aim) {
      const auto m = static_cast<float>(b.tuning.turn_speed * dt);
      const float dp = b.throw_aim->pitch - b.look_pitch;
      b.look_pitch = std::abs(dp) <= m ? b.throw_aim->pitch : wrap_top(b.look_pitch + (dp > 0 ? m : -m));
      const float dy = wrap_top(b.throw_aim->yaw - b.look_yaw);
      b.look_yaw = std::abs(dy) <= m ? b.throw_aim->yaw : wrap_top(b.look_yaw + (dy > 0 ? m : -m));
      // The look turns toward the throw and stays on it until 1.7 s after the step began, even if
      // the angle is reached sooner.
      if (now - b.throw_aim->since < 1.7) return;
      b.throw_aim.reset();
      ++b.step_index;
      continue;
    }
    // NaN means no wait is pending, so it has to be put back once the wait is over.
    if (!std::isnan(b.wait_until)) {
      if (b.wait_until > now) return;
      b.wait_until = std::numeric_limits<double>::quiet_NaN();
      ++b.step_index;
      continue;
    }
    if (b.step_index >= b.steps.size()) {
      start_plan(b, false, plans, now);
      return;
    }
    Rng rng = b.rolls ? b.rolls->rng : Rng{};
    // Copied, because play_step may erase and insert in b.steps, which would leave a reference
    // dangling.
    const motion::Step step = b.steps[b.step_index];
    const bool advances = play_step(b, step, rng, now);
    // The advanced generator is stored back so that the next step, and then the plan, continue the
    // same stream.
    if (b.rolls) b.rolls->rng = rng;
    if (advances) ++b.step_index;
  }
}

}  // namespace

// Resets what an earlier life left behind and puts the bot at its start, Idle and unreleased. It
// does not clear notes.
void spawn(RunBot& b, std::uint64_t activation, double now) {
  b.present = true;
  b.released = false;
  b.in_turn = false;
  // Minus infinity makes the first sighting count as not recent.
  b.last_seen = -std::numeric_limits<double>::infinity();
  b.first_seen.reset();
  b.started.reset();
  b.plan.reset();
  b.hold_after_plan = false;
  b.has_moved = false;
  b.throw_aim.reset();
  b.wait_until = std::numeric_limits<double>::quiet_NaN();
  b.seen = false;
  // The rolls must exist before the lines below, which read the offset and the chosen variant from
  // them.
  activate_as(b, activation, false, 0);
  b.offset = b.rolls->offset;
  b.before_pending = b.bot.before && !b.bot.before->empty();
  b.crouch = false;
  b.walk = false;
  if (const auto* steps = variant_steps(b.bot, b.variant)) stance_scan(*steps, b.crouch, b.walk);
  b.pos = Vec3{static_cast<float>(b.bot.pos.x), static_cast<float>(b.bot.pos.y), static_cast<float>(b.bot.pos.z)};
  b.yaw = bot_yaw(b);
  b.pitch = 0;
  b.look_yaw = b.yaw;
  b.look_pitch = 0;
  b.hold_look = HoldLook{false, {}, b.yaw, 0};
  b.phase = Phase::Idle;
  b.phase_since = now;
}

// Rolls the variant and the other random choices for one activation number. The crouch roll has
// its own stream, so drawing it leaves the rolls' generator untouched.
void activate_as(RunBot& b, std::uint64_t activation, bool named, std::size_t named_index) {
  b.rolls = ActivationRolls::roll_as(b.seed, b.bot, b.pacing, activation, named, named_index);
  b.variant = b.rolls->variant;
  Rng combat = Rng::stream(b.seed, "combat:" + b.bot.id, activation);
  b.crouch_on_spot = b.tuning.crouch_percent > combat.unit() * 100;
}

// Builds a plan from the current rolls and the bot's present position and makes the bot Moving.
// Any earlier plan is replaced.
void start_plan(RunBot& b, bool again, Plans& plans, double now) {
  if (!b.rolls) activate_as(b, 0, false, 0);
  PlanRequest request;
  request.variant = b.variant;
  request.bot = &b.bot;
  request.index = b.index;
  // The bot's own offset is used, not the one in the rolls: replaying rolls a new activation but
  // keeps the offset set by spawn or name_variant.
  request.offset = b.offset;
  request.speed = b.rolls->speed;
  request.reach = b.rolls->reach;
  request.waits = b.bot.randomness ? b.bot.randomness->waits.value_or(0.25) : 0.25;
  request.rng = b.rolls->rng;
  request.activation = b.rolls->activation;
  request.pos = b.pos;
  request.yaw = b.yaw;
  request.again = again;
  b.plan = PlanBox(plans.create(request));
  b.plan_started = now;
  b.phase = Phase::Moving;
  b.phase_since = now;
}

// Switches a bot in play to a new activation and plan at once; false, with nothing changed, when
// it is not in play.
bool play_variant(RunBot& b, bool named, std::size_t named_index, Plans& plans, double now) {
  if (!b.in_play()) return false;
  activate_as(b, b.rolls ? b.rolls->activation + 1 : 1, named, named_index);
  start_plan(b, true, plans, now);
  moment(b, now, MomentKind::Played);
  return true;
}

// Fixes the variant of a bot still waiting for release. The activation number stays the same, but
// offset and stance are taken again because they depend on the variant.
void name_variant(RunBot& b, std::size_t named_index, double now) {
  if (!b.present || b.phase != Phase::Idle) return;
  activate_as(b, b.rolls ? b.rolls->activation : 0, true, named_index);
  b.offset = b.rolls->offset;
  b.crouch = false;
  b.walk = false;
  if (const auto* steps = variant_steps(b.bot, b.variant)) stance_scan(*steps, b.crouch, b.walk);
  b.phase_since = now;
}

void replay(RunBot& b, Plans& plans, double now) {
  activate_as(b, b.rolls ? b.rolls->activation + 1 : 1, false, 0);
  start_plan(b, true, plans, now);
  moment(b, now, MomentKind::Played);
}

// Does nothing for a bot that is not alive, so a death is recorded once per life.
void kill(RunBot& b, double now) {
  if (!b.alive()) return;
  b.plan.reset();
  b.throw_aim.reset();
  b.phase = Phase::Gone;
  b.phase_since = now;
  moment(b, now, MomentKind::Died);
}

// Each text is kept once, since callers may repeat it on many ticks.
void note(RunBot& b, std::string text) {
  if (std::find(b.notes.begin(), b.notes.end(), text) == b.notes.end()) b.notes.push_back(std::move(text));
}

// A bot without steps, or with none that leave the spot, is a holder; tick gives it the fast
// reaction when it is seen on release.
bool is_holder(const RunBot& b) {
  const auto* steps = variant_steps(b.bot, b.variant);
  if (!steps) return true;
  return std::none_of(steps->begin(), steps->end(), leaves);
}

void tick(RunBot& b, const Sight& sight, Plans& plans, double now, double dt) {
  if (!b.alive()) return;
  const bool sees = sight.present && sight.visible;
  // Taken before last_seen is updated at the end, so it compares with an earlier tick's sighting.
  const bool recent = b.tuning.recent >= now - b.last_seen;
  bool counts = sees;
  const double fast = b.tuning.reaction[1], slow = b.tuning.reaction[0];
  // A due start runs before the switch, so the bot's first steps play in this same tick. A bot
  // that sees the player skips the start and reacts below, even before release_at.
  if (b.phase == Phase::Released && !sees && now >= b.release_at) start(b, plans);
  switch (b.phase) {
    case Phase::Idle:
    case Phase::Gone:
      break;
    case Phase::Released:
      if (!sees) {
        b.seen = false;
        return;
      }
      react(b, recent || is_holder(b) ? fast : slow, now);
      break;
    case Phase::Before:
      run_before(b, plans, now, dt);
      // Seeing the player does not interrupt Before steps or refresh last_seen, unless the steps
      // end in this tick and the plan takes over.
      counts = false;
      if (b.phase == Phase::Moving) counts = sees && !tick_moving(b, sight, sees, recent, plans, now, dt);
      break;
    case Phase::Moving:
      if (tick_moving(b, sight, sees, recent, plans, now, dt)) counts = false;
      break;
    case Phase::Holding:
      if (!sees) {
        turn_toward(b, b.hold_look, dt);
        const double timeout = b.pacing.hold_timeout.value_or(0);
        // Replay needs a positive timeout, an in-turn release and at least one variant; the time
        // runs from when this hold began.
        if (timeout > 0 && b.in_turn && b.bot.variants && !b.bot.variants->empty() &&
            now - b.hold_since >= timeout) {
          note(b, fmt::format("held unseen {:.1f} s: plays a variant again", timeout));
          replay(b, plans, now);
        }
        b.seen = false;
        return;
      }
      // The slow reaction is for a bot that has moved and has not seen the player recently.
      react(b, recent ? fast : (b.has_moved ? slow : fast), now);
      break;
    case Phase::Reacting:
      if (now < b.shoot_at) break;
      b.phase = Phase::Fighting;
      b.phase_since = now;
      [[fallthrough]];
    // Reached in the same tick the reaction ends. A player gone by then turns the bot Lost right
    // away.
    case Phase::Fighting:
      if (!sees) {
        b.phase = Phase::Lost;
        b.phase_since = now;
        b.lost_at = now;
      }
      if (sight.present) aim(b, sight, dt);
      counts = sight.present && sight.visible;
      break;
    case Phase::Lost:
      if (sees) {
        b.phase = Phase::Fighting;
        b.phase_since = now;
        aim(b, sight, dt);
        break;
      }
      // Until the grace time is over the bot keeps aiming at a target that is present though
      // hidden, and seeing it again returns straight to Fighting.
      if (now - b.lost_at >= b.tuning.lost_grace) {
        on_lost(b, plans, now);
      } else if (sight.present) {
        aim(b, sight, dt);
      }
      b.seen = false;
      return;
  }
  if (counts && b.alive()) b.last_seen = now;
  const bool seen_now = sees && b.present && active_phase(b.phase);
  // Spotted is recorded when sight begins, not on each tick it lasts; losing sight clears the flag
  // so the next sighting records again.
  if (seen_now && !b.seen) moment(b, now, MomentKind::Spotted);
  b.seen = seen_now;
}

}  // namespace cs2_render::sim::pacing::brain
