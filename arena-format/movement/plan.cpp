/*
 * Plays the steps of a motion in order from a start state and records the outcome tick by tick in
 * parallel lists. Routes run through the path follower, while waiting and throwing press keys one
 * tick at a time through the delayed key queue; recorded frames instead set the state directly.
 * Pose, look and sight settings persist from step to step. The first step that cannot be played
 * ends the play with an error; otherwise it finishes by braking towards a standstill and idling
 * for a quarter second.
 */
#include "arena-format/movement/plan.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "arena-format/movement/jump.hpp"
#include "arena-format/movement/keys.hpp"
#include "arena-format/movement/replay.hpp"
#include "arena-format/movement/table.hpp"
#include "common/try.hpp"

namespace arena_format::sim::plan {
namespace {

constexpr double kRadToDeg = 57.29577951308232;

double hspeed(const D3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Shortest text that reads back exactly, never with an exponent.
std::string shortest(double x) {
  // In fixed notation the largest double takes 309 digits and the tiniest ones stay under 350
  // characters, so the buffer holds every finite value and the result needs no error check.
  char buf[400];
  auto done = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, done.ptr);
}

// A range with two different ends has no single value to play, so the error quotes both, as in
// "Wait [0.5, 1]".
std::unexpected<PlayError> range_error(std::string_view what, const common::NumRange& r) {
  return std::unexpected(PlayError{PlayError::Kind::NotFixed,
                                   std::string(what) + " [" + shortest(r.low) + ", " + shortest(r.high) + "]"});
}

// Turns an angle difference in degrees into [-180, 180).
double wrapped(double degrees) {
  // fmod keeps the sign of its argument, hence the correction below. 190 gives 10 and so -170;
  // -190 gives -10, then 350, and so 170.
  double w = std::fmod(degrees + 180, 360.0);
  if (w < 0) w += 360;
  return w - 180;
}

// A gait named by the step overrides both held keys, returned as {duck, walk}; without one the
// current pose stays in force.
std::pair<bool, bool> gait_keys(const std::optional<motion::Gait>& gait, bool duck, bool walk) {
  if (!gait) return {duck, walk};
  switch (*gait) {
    case motion::Gait::Run: return {false, false};
    case motion::Gait::Walk: return {false, true};
    case motion::Gait::Crouch: return {true, false};
  }
  return {duck, walk};
}

D3 d3(const common::V3& v) { return {v.x, v.y, v.z}; }
D3 d3(const std::array<double, 3>& v) { return {v[0], v[1], v[2]}; }

// Holds the running state of one play. An instance serves a single call, because play neither
// resets the clock nor keeps played_, which it moves out. The parameters are a copy, since a
// weapon step replaces them; the world is a reference and must outlive the player.
class Player {
 public:
  Player(const Params& params, const World& world, const Options& options) : params_(params), world_(world),
                                                                             options_(options) {}

  std::expected<Played, PlayError> play(const D3& start, bool crouched, double yaw, const D3& start_velocity,
                                        const motion::Motion& motion) {
    state_.pos = start;
    state_.on_ground = true;
    if (crouched) {
      state_.duck = 1;
      state_.ducked = true;
    }
    state_ = settle(params_, world_, state_, 2);
    // Set after settling, so the requested velocity replaces whatever settle left in the state.
    state_.vel = start_velocity;
    yaw_ = yaw;
    duck_ = crouched;
    reset_keys();
    // This entry at time 0 keeps the lists from being empty, which play_look relies on when it
    // rewrites their last element.
    push({0, 0, state_, Input{0, 0, yaw, false, crouched, false}}, crouched, yaw);
    if (motion.path)
      for (const auto& point : *motion.path) path_.push_back(d3(point));

    const auto& steps = motion.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const motion::Step* next = i + 1 < steps.size() ? &steps[i + 1] : nullptr;
      TRY(play_step(steps[i], next));
    }
    for (int i = 0; i < 128; ++i) {
      if (state_.on_ground && state_.vel.x == 0 && state_.vel.y == 0) break;
      idle_for(params_.tick);
    }
    idle_for(0.25);
    return std::move(played_);
  }

 private:
  Params params_;
  const World& world_;
  Options options_;
  Played played_;
  follow::Keys keys_;
  PlayerState state_;
  double t_ = 0;
  double yaw_ = 0;
  double pitch_ = 0;
  bool duck_ = false;
  bool walk_ = false;
  bool ignore_ = false;
  bool looking_ = false;
  std::vector<D3> path_;
  // Points of the latest move in walking order, and how far along them it really got; play_back
  // retraces from these.
  std::optional<std::pair<std::vector<D3>, double>> last_move_;

  void reset_keys() { keys_ = follow::Keys::filled(params_.input_latency, Input{0, 0, yaw_, false, duck_, false}); }

  // Appends to all five lists together, so one index means the same tick in each of them.
  void push(const follow::Tick& tick, bool crouch, double yaw) {
    played_.ticks.push_back(tick);
    played_.yaw.push_back(yaw);
    played_.crouch.push_back(crouch);
    played_.ignore.push_back(ignore_);
    played_.pitch.push_back(pitch_);
  }

  Gait brake_gait(bool walk) const {
    if (duck_ || state_.ducked) return Gait::Crouch;
    return walk ? Gait::Walk : Gait::Run;
  }

  // Records the keys pressed now, although the state moves by the delayed input that the queue
  // returns for this tick.
  void advance(const Input& keys, bool crouch, double yaw) {
    state_ = step(params_, world_, state_, keys_.press(keys));
    t_ += params_.tick;
    push({t_, 0, state_, keys}, crouch, yaw);
  }

  void idle_for(double seconds) {
    // The 1e-9 keeps rounding in t_ from adding a tick. Partial ticks round up: with a tick of
    // 1/64 second, 0.1 seconds takes 7 ticks.
    const double end = t_ + seconds - 1e-9;
    while (t_ < end) {
      Input keys{0, 0, yaw_, walk_, duck_, false};
      if (state_.on_ground && hspeed(state_.vel) != 0)
        keys = follow::tap_brake(params_, keys_, state_, keys, brake_gait(walk_));
      advance(keys, duck_, yaw_);
    }
  }

  void go(const follow::Route& route, const follow::Course& course) {
    const bool looking = looking_;
    const double fixed = yaw_;
    const follow::Look look = [looking, fixed](double, const D3& dir) {
      return looking ? fixed : follow::yaw_of(dir);
    };
    follow::Run run = follow::follow_keys(params_, world_, route, t_, course, state_, look, keys_);
    for (const auto& problem : run.problems) played_.problems.push_back(problem);
    for (std::size_t i = 1; i < run.ticks.size(); ++i) {
      const follow::Tick& tick = run.ticks[i];
      // Unless a look step fixed the view, it turns with the actual motion. At a speed of 1 or
      // less the direction says little, so the previous yaw is kept.
      if (!looking_ && hspeed(tick.state.vel) > 1) yaw_ = std::atan2(tick.state.vel.y, tick.state.vel.x) * kRadToDeg;
      push(tick, duck_ || course.duck, yaw_);
    }
    state_ = run.ticks.back().state;
    t_ = run.ticks.back().time;
  }

  static follow::Course one_leg(const follow::Leg& leg, bool duck, bool walk) {
    follow::Course course;
    course.legs.push_back(leg);
    course.duck = duck;
    course.walk = walk;
    return course;
  }

  std::expected<void, PlayError> play_step(const motion::Step& step, const motion::Step* next) {
    using Kind = motion::Step::Kind;
    const auto next_is = [&](Kind kind) { return next && next->kind() == kind; };
    switch (step.kind()) {
      case Kind::Weapon: {
        auto params = Params::make(movement::table(), std::get<std::string>(step.content), false);
        // The carried table always has what the parameters need.
        if (params) {
          params_ = *params;
          // make returns the table's plain speed, so the scale has to be applied again after each
          // weapon change.
          params_.weapon_speed *= options_.speed_scale;
        }
        return {};
      }
      case Kind::Wait: {
        const auto& s = std::get<motion::WaitStep>(step.content).s;
        if (s.low != s.high) return range_error("Wait", s);
        idle_for(s.low);
        return {};
      }
      case Kind::Move: return play_move(std::get<motion::MoveStep>(step.content), next_is(Kind::Jump));
      case Kind::Back: return play_back(std::get<motion::BackStep>(step.content));
      case Kind::Jump: {
        const auto& jump = std::get<motion::JumpStep>(step.content);
        auto [points, run_up] = jump::jump_route(state_.pos, d3(jump.from), d3(jump.to));
        follow::Polyline route = follow::Polyline::make(std::move(points));
        follow::Leg leg;
        leg.jump_at = run_up;
        leg.jump = jump.crouch.value_or(false);
        // Reaches at least one unit past the take-off, so the leg cannot end before its jump. With
        // the take-off at 100 on a route of length 100, it runs to 101.
        leg.until = std::fmax(route.len(), run_up + 1);
        leg.stop = !next_is(Kind::Move);
        go(route, one_leg(leg, duck_, walk_));
        return {};
      }
      case Kind::Pose: {
        const auto& pose = std::get<motion::PoseStep>(step.content);
        if (pose.crouch) duck_ = *pose.crouch;
        if (pose.walk) walk_ = *pose.walk;
        return {};
      }
      case Kind::Look: play_look(std::get<motion::LookStep>(step.content)); return {};
      case Kind::OnSight: ignore_ = std::get<bot::OnSightMode>(step.content) == bot::OnSightMode::Ignore; return {};
      case Kind::Throw: play_throw(std::get<motion::Throw>(step.content)); return {};
      case Kind::Repeat: return std::unexpected(PlayError{PlayError::Kind::Repeat, "Repeat"});
      case Kind::Frames: play_frames(std::get<motion::Frames>(step.content)); return {};
    }
    return {};
  }

  std::expected<void, PlayError> play_move(const motion::MoveStep& move, bool jump_follows) {
    const std::uint32_t first = move.path.first;
    const std::uint32_t last = move.path.last;
    // Both indices are checked before any iterator is formed from them; this also rejects every
    // move when the motion has no path.
    if (std::max(first, last) >= path_.size()) {
      return std::unexpected(PlayError{PlayError::Kind::OffPath,
                                       "a move over points " + std::to_string(first) + " to " +
                                           std::to_string(last) + " runs off its path",
                                       move.path});
    }
    // Both ends are included. A move from 5 to 3 copies points 3, 4, 5 and then reverses them to
    // 5, 4, 3.
    std::vector<D3> points(path_.begin() + std::min(first, last), path_.begin() + std::max(first, last) + 1);
    if (first > last) std::reverse(points.begin(), points.end());
    auto [duck, walk] = gait_keys(move.gait, duck_, walk_);
    double share = 1;
    std::optional<double> time;
    if (move.until) {
      if (move.until->reach) {
        const auto& r = *move.until->reach;
        if (r.low != r.high) return range_error("Until.Reach", r);
        share = std::clamp(r.low, 0.0, 1.0);
      }
      if (move.until->time) {
        const auto& r = *move.until->time;
        if (r.low != r.high) return range_error("Until.Time", r);
        time = r.low;
      }
    }
    follow::Polyline route = follow::Polyline::make(points);
    follow::Leg leg;
    leg.until = route.len() * share;
    leg.dur = time;
    // A jump that follows needs the speed built up here as its run-up, so the move does not brake
    // at its end.
    leg.stop = !jump_follows;
    go(route, one_leg(leg, duck, walk));
    last_move_ = {std::move(points), played_.ticks.back().along};
    return {};
  }

  std::expected<void, PlayError> play_back(const motion::BackStep& back) {
    if (!last_move_) return std::unexpected(PlayError{PlayError::Kind::BackWithoutMove, "Back without a Move before it"});
    const auto& [points, along] = *last_move_;
    std::vector<D3> reached;
    double length = 0;
    // Collects the points the move really passed. With points at distances 0, 100 and 250 and
    // `along` at 180, just the one at 100 is kept, and the way back runs from the current position
    // over it to the first point. A point reached exactly is left out, since the player already
    // stands there.
    for (std::size_t i = 1; i < points.size(); ++i) {
      length += (points[i] - points[i - 1]).length();
      if (!(length < along - 1e-6)) break;
      reached.push_back(points[i]);
    }
    std::vector<D3> route_points{state_.pos};
    route_points.insert(route_points.end(), reached.rbegin(), reached.rend());
    if (!points.empty()) route_points.push_back(points.front());
    follow::Polyline route = follow::Polyline::make(std::move(route_points));
    auto [duck, walk] = gait_keys(back.gait, duck_, walk_);
    follow::Leg leg;
    leg.until = route.len();
    leg.stop = true;
    go(route, one_leg(leg, duck, walk));
    return {};
  }

  void play_look(const motion::LookStep& look) {
    double pitch = look.pitch.value_or(0);
    double yaw = look.yaw;
    if (look.at) {
      const D3 at = d3(*look.at);
      const D3& p = state_.pos;
      // Blends the eye height by the duck amount, so a half-finished crouch looks from halfway
      // between the two heights.
      const double eye = p.z + params_.eye_standing + (params_.eye_crouched - params_.eye_standing) * state_.duck;
      const double a1 = std::atan2(at.y - p.y, at.x - p.x);
      // look.yaw holds for the position without the offset, so it is corrected by the bearing from
      // here minus the bearing from there. With the target at (100, 0), the player at (0, 10) and
      // an offset of (0, 10), the bearings are about -5.7 and 0 degrees, which turns the view by
      // -5.7.
      const double a2 = std::atan2(at.y - (p.y - options_.offset.y), at.x - (p.x - options_.offset.x));
      yaw = look.yaw + wrapped((a1 - a2) * kRadToDeg);
      pitch = -std::atan2(at.z - eye, hspeed(at - p)) * kRadToDeg;
    }
    yaw_ = yaw;
    pitch_ = pitch;
    looking_ = true;
    // A look takes no time, so it rewrites the tick already recorded instead of adding one.
    played_.yaw.back() = yaw;
    played_.pitch.back() = pitch;
  }

  void play_throw(const motion::Throw& throw_step) {
    if (!throw_step.aim) return;
    const motion::ThrowAim& aim = *throw_step.aim;
    const motion::Technique technique = aim.technique.value_or(motion::Technique::Stand);
    const bool moving_technique = technique == motion::Technique::Walk || technique == motion::Technique::Run ||
                                  technique == motion::Technique::RunJump;
    const bool jumps = technique == motion::Technique::Jump || technique == motion::Technique::RunJump;
    const bool ignore_before = ignore_;
    const double pitch_before = pitch_;
    const double t0 = t_;
    bool jumped = false;
    // The throw lasts 1.7 seconds, with a jump pressed once at the 1-second mark. While on the
    // ground, a moving technique holds forward along the aim from 0.6 seconds until eight ticks
    // past that mark, which is 1.125 seconds with a tick of 1/64; outside that window the player
    // brakes.
    while (t_ < t0 + 1.7 - 1e-9) {
      const double elapsed = t_ - t0;
      Input keys{0, 0, aim.yaw, walk_ || technique == motion::Technique::Walk, duck_, false};
      if (moving_technique && state_.on_ground && elapsed >= 0.6 && elapsed < 8 * params_.tick + 1 - 1e-9) {
        keys.forward = 1;
      } else if (state_.on_ground && hspeed(state_.vel) != 0) {
        keys = follow::tap_brake(params_, keys_, state_, keys, brake_gait(keys.walk));
      }
      if (jumps && !jumped && elapsed >= 0.999999999) {
        keys.jump = true;
        jumped = true;
      }
      ignore_ = true;
      pitch_ = aim.pitch;
      advance(keys, duck_, aim.yaw);
    }
    ignore_ = ignore_before;
    pitch_ = pitch_before;
    if (!looking_) yaw_ = aim.yaw;
    // Lets a jump come down before the next step starts, waiting at most 128 ticks.
    for (int i = 0; i < 128 && !state_.on_ground; ++i) advance(Input{0, 0, yaw_, walk_, duck_, false}, duck_, yaw_);
  }

  void play_frames(const motion::Frames& frames) {
    // Written as a negated comparison so that a rate that is not a number is rejected too.
    if (frames.frames.empty() || !(frames.rate > 0)) return;
    const double t0 = t_;
    const double rate = frames.rate;
    const std::size_t last = frames.frames.size() - 1;
    // Mode 0 leaves this empty and interpolates between the frames, mode 1 simulates them against
    // the world, and other modes simulate without it.
    std::optional<std::vector<replay::ReplayTick>> simulated;
    if (options_.frames_mode == 1) simulated = replay::chunk(frames, params_, &world_, state_);
    else if (options_.frames_mode != 0) simulated = replay::chunk(frames, params_, nullptr, state_);
    const bool ignore_before = ignore_;
    std::size_t k = 0;
    while (t_ < t0 + static_cast<double>(last) / rate - 1e-9) {
      ++k;
      t_ += params_.tick;
      // Position in the recording, counted in frames. At 32 frames a second, 0.05 seconds gives
      // 1.6, which is frame 1 blended with 0.6 of the way to frame 2.
      const double f = std::clamp((t_ - t0) * rate, 0.0, static_cast<double>(last));
      const std::size_t e = std::min(static_cast<std::size_t>(std::floor(f)), last);
      const motion::Frame& fe = frames.frames[e];
      ignore_ = fe.i.value_or(false) ? true : ignore_before;
      // Once the simulated ticks run out, the remaining time falls through to the interpolation
      // below.
      if (simulated && k < simulated->size()) {
        const replay::ReplayTick& r = (*simulated)[k];
        state_ = r.state;
        pitch_ = r.pitch;
        push({t_, 0, state_, Input{0, 0, r.yaw, false, r.state.ducked, false}}, r.state.ducked, r.yaw);
        continue;
      }
      const std::size_t e1 = std::min(e + 1, last);
      const motion::Frame& fn = frames.frames[e1];
      const double s = f - static_cast<double>(e);
      const D3 a{fe.x, fe.y, fe.z};
      const D3 b{fn.x, fn.y, fn.z};
      state_.pos = a * (1 - s) + b * s;
      state_.vel = e1 > e ? (b - a) * rate : D3{};
      // Turns the short way round. From 170 to -170 the wrapped difference is 20, so halfway gives
      // 180 rather than 0.
      const double yaw = fe.w + s * wrapped(fn.w - fe.w);
      const bool ducked = fe.d.value_or(false);
      state_.duck = ducked ? 1 : 0;
      state_.ducked = ducked;
      state_.on_ground = !fe.a.value_or(false);
      pitch_ = fe.p;
      push({t_, 0, state_, Input{0, 0, yaw, false, ducked, false}}, ducked, yaw);
    }
    ignore_ = ignore_before;
    // Later steps continue from the last frame's yaw and crouch. Both must be set before
    // reset_keys, which fills the queue with them and so drops inputs pressed before the
    // recording.
    yaw_ = frames.frames.back().w;
    pitch_ = 0;
    looking_ = false;
    duck_ = frames.frames.back().d.value_or(false);
    reset_keys();
  }
};

}  // namespace

std::expected<Played, PlayError> play_from(const Params& params, const World& world, const D3& start, bool crouched,
                                           double yaw, const D3& start_velocity, const motion::Motion& motion,
                                           const Options& options) {
  Player player(params, world, options);
  return player.play(start, crouched, yaw, start_velocity, motion);
}

}  // namespace arena_format::sim::plan
