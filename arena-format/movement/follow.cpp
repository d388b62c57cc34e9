/*
 * Plays a course of legs and events over a route and returns the recorded run. Between ticks, due
 * events switch ducking and walking; then an input is chosen by steering, braking or leaving the
 * keys alone, goes through the key queue, and moves the player one step. Steering aims at a point
 * ahead on the route, and the new position is projected back onto it to measure progress. Clock,
 * player state and distance covered carry over from leg to leg, so legs must be played in order
 * and the closing hold comes last.
 */
#include "arena-format/movement/follow.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arena_format::sim::follow {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Simulated seconds the legs may take together. The closing phase can run up to two seconds past
// this while the player comes to rest.
constexpr double kRunBudget = 300;

double hspeed(const D3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The horizontal direction, or zero when it cannot be normalised.
D3 flat_dir(const D3& v) {
  // A zero vector makes the inverse infinite, an enormous one makes it 0 and a NaN fails the
  // comparison, so these cases end as the zero direction.
  double inverse = 1 / std::sqrt(v.x * v.x + v.y * v.y);
  if (!(inverse > 0) || !std::isfinite(inverse)) return {};
  return {v.x * inverse, v.y * inverse, 0};
}

bool is_zero(const D3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

double flat_distance(const D3& a, const D3& b) { return hspeed(a - b); }

double flat_dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y; }

// Good for one run, since run moves the queue and the record out. It keeps references to the
// caller's parameters, world, route, course and look, which must outlive it; the key queue is its
// own until handed back.
class Follower {
 public:
  Follower(const Params& params, const World& world, const Route& route, const Course& course, const Look& look,
           Keys keys, const PlayerState& start, double start_time)
      : p_(params), world_(world), route_(route), course_(course), look_(look), keys_(std::move(keys)),
        state_(start), now_(start_time), prev_time_(start_time), deadline_(start_time + kRunBudget),
        duck_(course.duck), walk_(course.walk), fired_(course.events.size(), false),
        fire_times_(course.events.size(), 0) {
    // The starting state is recorded before a step is made, so ticks.back() is valid from here on.
    // The extra bound leaves bounds one entry longer than starts: leg i lies between bounds i and
    // i + 1.
    run_.ticks.push_back({start_time, 0, start, keys_.newest()});
    run_.bounds.push_back(start_time);
  }

  Run run(Keys& keys_out) {
    const std::size_t count = course_.legs.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (now_ >= deadline_) {
        run_.problems.push_back({Problem::Kind::TimedOut, i, {}, now_});
        // Skipped legs still get their entries, with no duration, so indexes into starts and
        // bounds keep matching the course.
        for (std::size_t j = i; j < count; ++j) {
          run_.starts.push_back(now_);
          run_.bounds.push_back(now_);
        }
        break;
      }
      play_leg(i);
    }
    finish();
    keys_out = std::move(keys_);
    return std::move(run_);
  }

 private:
  const Params& p_;
  const World& world_;
  const Route& route_;
  const Course& course_;
  const Look& look_;
  Keys keys_;
  PlayerState state_;
  Run run_;

  double now_;
  // Never decreases, even when the player is pushed back or turns round after an overshoot.
  double along_ = 0;
  std::size_t leg_ = 0;
  double leg_start_ = 0;
  double move_start_ = 0;
  D3 look_dir_{1, 0, 0};
  double prev_time_;
  double prev_along_ = 0;
  double deadline_;
  bool duck_;
  bool walk_;
  bool moving_ = false;
  // Set when the jump is pressed, while airborne_ waits until the player has really left the
  // ground; the key queue can put ticks between the two.
  bool jumped_ = false;
  bool airborne_ = false;
  bool coasting_ = false;
  bool at_speed_ = false;
  bool at_speed_prev_ = false;
  std::vector<bool> fired_;
  std::vector<double> fire_times_;

  static double clamped(double seconds) { return std::clamp(seconds, 0.0, 60.0); }
  const Leg& leg() const { return course_.legs[leg_]; }
  bool moves() const { return state_.vel.x != 0 || state_.vel.y != 0; }

  Gait gait() const {
    if ((duck_ && state_.on_ground) || state_.ducked) return Gait::Crouch;
    if (walk_) return Gait::Walk;
    return Gait::Run;
  }

  void play_leg(std::size_t i) {
    leg_ = i;
    leg_start_ = now_;
    moving_ = jumped_ = airborne_ = coasting_ = false;
    const double wait = clamped(leg().wait);
    // Events fire before the time check, so one due exactly at the end of the wait, or in a leg
    // without a wait, takes effect before the first moving tick. The 1e-9 absorbs rounding from
    // summing ticks.
    while (true) {
      fire();
      if (now_ >= leg_start_ + wait - 1e-9 || now_ >= deadline_) break;
      tick(idle());
    }
    // With moving_ set, the second call also fires this leg's remaining wait events and the
    // distance events already reached.
    moving_ = true;
    fire();
    run_.starts.push_back(now_);
    move_start_ = now_;
    const double until = leg().until;
    if (until - along_ <= 1e-6) {
      along_ = std::fmax(along_, until);
    } else {
      bool braked = move_until_done();
      // A leg that did not end braking is snapped to its nominal end, so the next one starts from
      // an exact distance. After braking the player may stand well short, and the measured
      // distance stays.
      if (!braked) {
        along_ = until;
        run_.ticks.back().along = until;
      }
    }
    fire();
    run_.bounds.push_back(now_);
  }

  // The moving part of a leg; true when its last tick was a braking tick.
  bool move_until_done() {
    const Leg& current = leg();
    const double until = current.until;
    // Thirty seconds plus the remaining distance at 20 units a second: 600 units give 60 seconds,
    // unless the deadline comes sooner.
    const double budget = std::fmin(deadline_, now_ + 30 + (until - along_) / 20);
    double best_along = along_;
    double best_gap = std::numeric_limits<double>::max();
    double last_progress = now_;
    bool braking = false;
    while (true) {
      fire();
      const double p = route_.project(state_.pos, along_);
      const Gait g = gait();
      // Last tick's choice is saved before clearing because steer compares against it. A tick in
      // the air or braking leaves the flag false, so the stricter threshold applies again
      // afterwards.
      at_speed_prev_ = at_speed_;
      at_speed_ = false;
      bool braking_tick = false;
      Input input;
      // Once the leg's duration is used up it brakes until the player stands still, wherever that
      // is, and does not go back to steering.
      if (braking || (current.dur && now_ - move_start_ >= *current.dur - 1e-9)) {
        input = idle();
        braking = true;
        braking_tick = true;
      } else if (!state_.on_ground) {
        input = Input{0, 0, look_(now_, look_dir_), walk_, duck_, false};
        braking = false;
      } else {
        input = steer(p, g);
      }
      // steer sets jumped_ in the same tick it presses jump, so the duck key goes down together
      // with it and stays down for the rest of the leg.
      if (jumped_ && current.jump.value_or(false)) input.duck = true;
      tick(input);

      const double hs = hspeed(state_.vel);
      bool done = false;
      if (braking_tick) {
        done = hs == 0 && state_.on_ground;
      } else if (!current.stop) {
        // Reaching the distance is not enough for a leg with a jump: the player must have left the
        // ground and landed again.
        if (along_ >= until - 1e-6) done = !current.jump || (airborne_ && state_.on_ground);
      } else if (state_.on_ground) {
        double dist = flat_distance(state_.pos, route_.point(until));
        // A stop counts in three cases: nearly still within half a unit; fully still within 4
        // units after 0.1 seconds without progress; or fully still within 3 units after coasting.
        // With stop speed 80, friction 5.2 and 64 ticks a second, nearly still means at most 6.5
        // units a second.
        done = (hs <= p_.stop_speed * p_.friction * p_.tick && dist <= 0.5) ||
               (hs == 0 && (!current.jump || airborne_) && dist <= 4 && now_ - last_progress > 0.1) ||
               (hs == 0 && coasting_ && dist < 3);
      }
      if (done) return braking_tick;

      double gap = flat_distance(state_.pos, route_.point(until));
      // Both measures are needed: after an overshoot the distance along the route stays at the
      // leg's end, and only the shrinking gap shows that the player is coming back.
      if (along_ > best_along + 0.25 || gap < best_gap - 0.25) {
        best_along = std::fmax(best_along, along_);
        best_gap = std::fmin(best_gap, gap);
        last_progress = now_;
      } else if (now_ >= budget || (now_ - last_progress > 0.5 && state_.on_ground)) {
        // The problem is stored before the player is moved, so a Stuck entry keeps the place where
        // progress ended.
        if (now_ >= deadline_) run_.problems.push_back({Problem::Kind::TimedOut, leg_, {}, now_});
        else run_.problems.push_back({Problem::Kind::Stuck, leg_, state_.pos, now_});
        // The player is put at the leg's end, one unit up, and settled there with the stance and
        // jump flags kept, so later legs can still be played.
        PlayerState placed;
        placed.pos = route_.point(until) + D3{0, 0, 1};
        placed.duck = state_.duck;
        placed.on_ground = state_.on_ground;
        placed.ducked = state_.ducked;
        placed.jump_held = state_.jump_held;
        state_ = settle(p_, world_, placed, 4);
        // The last record must match the state the next tick starts from.
        run_.ticks.back().state = state_;
        return braking_tick;
      }
    }
  }

  // Looks past legs that do not stop, so braking can begin before the stopping leg does. With ends
  // at 200 without a stop and 500 with one, the answer is 500; a jump still to come on the way
  // makes it infinite, and the player keeps running.
  double stop_point() const {
    for (std::size_t j = leg_; j < course_.legs.size(); ++j) {
      const Leg& l = course_.legs[j];
      bool has_jump = l.jump.has_value() && !(j == leg_ && airborne_);
      if (has_jump) return kInfinity;
      if (l.stop) return l.until;
    }
    return kInfinity;
  }

  Input steer(double p, Gait g) {
    const double hs = hspeed(state_.vel);
    const double stop = stop_point();
    // From 16 units at rest up to 48, reached at about 267 units a second.
    const double look_ahead = std::fmin(0.12 * hs + 16, 48);
    double remaining = stop - p;
    const bool far = look_ahead < remaining || stop == kInfinity;

    D3 aim;
    const double len = route_.len();
    if (far) {
      double d = std::fmin(p + look_ahead, stop);
      if (d > len) {
        // Past the route's end the aim continues along its last unit, so a player who need not
        // stop has a point ahead to run at.
        D3 a = route_.point(len);
        D3 run = flat_dir(a - route_.point(len - 1));
        aim = a + run * (d - len);
      } else {
        aim = route_.point(d);
      }
    } else {
      aim = route_.point(std::fmin(stop, len));
    }
    D3 dir = flat_dir(aim - state_.pos);
    if (is_zero(dir)) dir = flat_dir(route_.point(p + 1) - route_.point(p));
    // Close to the stop the straight distance counts, because a sideways offset must be covered as
    // well.
    if (!far) remaining = flat_distance(state_.pos, route_.point(stop));

    const std::vector<double> pending = pending_amounts(keys_, dir);
    const double angle = yaw_of(dir) - look_(now_, dir);
    // Keys push in eight directions around the view, so this is the angle to the nearest multiple
    // of 45 degrees. Both 100 and 80 give 10, and scale becomes about 0.985.
    double m = std::fmod(angle, 45.0);
    if (m < 0) m += 45;
    const double dev = std::fmin(m, 45 - m);
    const double scale = dev >= 1e-6 ? std::cos(dev * kDegToRad) : 1.0;
    const double last = flat_dot(wish_vector(keys_.newest()), dir);
    const double along_speed = flat_dot(state_.vel, dir);
    const double press = press_late(p_, g, pending, along_speed, remaining, last, keys_.frac, scale);

    const D3 view_dir = is_zero(dir) ? look_dir_ : dir;
    Input input{0, 0, look_(now_, view_dir), walk_, duck_, false};
    express(input, dir * press);

    const double top = class_cap(p_, g);
    bool at_speed = false;
    if (state_.on_ground && far && press >= 0.999999999 && along_speed <= top + 1e-6) {
      // Two thresholds stop the choice between held and tapped keys from flickering: at a top
      // speed of 250, holding starts at 212.5 and lasts down to 200.
      double threshold = at_speed_prev_ ? 0.8 : 0.85;
      if (ground_speed_1d(p_, g, along_speed, press) >= threshold * top) at_speed = true;
    }
    const D3 sideways = D3{state_.vel.x, state_.vel.y, 0} - dir * along_speed;
    if (at_speed) {
      at_speed_ = true;
      input = key_press(p_, state_, input);
    } else {
      Input tap{0, 0, look_(now_, view_dir), walk_, duck_, false};
      const double s = scale * press;
      D3 move = dir * s;
      if (hspeed(sideways) > 1e-9 && !is_zero(dir)) {
        // What the forward part leaves of a unit press goes to cancelling sideways speed: a
        // forward part of 0.6 leaves 0.8. Dividing by gain turns that speed into the share of a
        // press that removes it in one tick.
        const double spare = std::sqrt(std::fmax(1 - s * s, 0.0));
        if (spare > 1e-9) {
          const double gain = class_reference(p_, g) * p_.accelerate * p_.tick;
          D3 corr{-sideways.x / gain, -sideways.y / gain, 0};
          double corr_len = hspeed(corr);
          if (corr_len > spare) corr = D3{corr.x / corr_len, corr.y / corr_len, 0} * spare;
          D3 w = move + corr;
          double w_len = hspeed(w);
          if (w_len > 1e-12) move = D3{w.x / w_len, w.y / w_len, 0} * std::fmin(w_len, 1.0);
        }
      }
      express(tap, move);
      input = tap_press(p_, keys_, state_, tap, dir);
    }
    // Near the stop, a mostly sideways motion is braked away first, since steering at a spot so
    // close would circle it.
    if (!far && hspeed(sideways) > std::fmax(std::fabs(along_speed), 30.0)) input = idle();

    if (remaining < 3) {
      // Coasting lasts until the player is 3 or more units away again. It clears the movement
      // keys, including those braking chose just above.
      if (!(far || coasting_))
        coasting_ = hs < 30 && (flat_distance(state_.pos, route_.point(p)) > 0.25 || along_speed < 0.5 * hs);
      if (coasting_) {
        input.forward = 0;
        input.side = 0;
        input.yaw = look_(now_, look_dir_);
      }
    } else {
      coasting_ = false;
    }

    const Leg& current = leg();
    if (current.jump && !jumped_) {
      // Jump is pressed early by the queue's delay rounded to whole ticks, plus half a tick to
      // land on the nearest one. A delay of 2 ticks at 250 units a second and 64 ticks a second
      // means about 9.8 units before jump_at.
      double n = static_cast<double>(keys_.whole + (keys_.frac >= 0.5 ? 1 : 0));
      if (p + (n + 0.5) * hs * p_.tick >= current.jump_at) {
        input.jump = true;
        jumped_ = true;
      }
    }
    if (!is_zero(dir)) look_dir_ = dir;
    return input;
  }

  Input idle() {
    if (moves() && state_.on_ground) {
      D3 d = flat_dir(state_.vel);
      Input base{0, 0, look_(now_, d), walk_, duck_, false};
      Gait g = (duck_ || state_.ducked) ? Gait::Crouch : walk_ ? Gait::Walk : Gait::Run;
      return tap_brake(p_, keys_, state_, base, g);
    }
    return Input{0, 0, look_(now_, look_dir_), walk_, duck_, false};
  }

  void tick(const Input& input) {
    // The queue returns the input that acts now, while the record below keeps the one pressed now.
    Input acting = keys_.press(input);
    state_ = step(p_, world_, state_, acting);
    if (jumped_ && !state_.on_ground) airborne_ = true;
    // The old time and distance must be saved before they advance, because fire interpolates
    // between the two pairs.
    prev_time_ = now_;
    prev_along_ = along_;
    now_ += p_.tick;
    if (moving_ && leg_ < course_.legs.size())
      along_ = std::fmax(along_, std::fmin(leg().until, route_.project(state_.pos, prev_along_)));
    run_.ticks.push_back({now_, along_, state_, input});
  }

  void apply(std::size_t e, double at) {
    const Event& event = course_.events[e];
    if (event.duck) duck_ = *event.duck;
    if (event.walk) walk_ = *event.walk;
    fired_[e] = true;
    // An event noticed late is not dated before the last tick began, so recorded times never point
    // into ticks played without it.
    fire_times_[e] = std::fmax(at, std::fmin(prev_time_, now_));
  }

  // An event fires once. Those due together apply in list order, so the later entry wins where
  // both set the same switch.
  void fire() {
    for (std::size_t e = 0; e < course_.events.size(); ++e) {
      if (fired_[e]) continue;
      const auto& when = course_.events[e].when;
      if (const auto* w = std::get_if<AtWait>(&when)) {
        if (w->leg < leg_) {
          apply(e, now_);
        } else if (w->leg == leg_ && leg_ < course_.legs.size()) {
          double at = leg_start_ + std::fmin(w->after, clamped(leg().wait));
          if (moving_ || now_ >= at - 1e-9) apply(e, std::fmin(at, now_));
        }
      } else if (const auto* d = std::get_if<AtDistance>(&when)) {
        if (d->leg < leg_) {
          apply(e, now_);
        } else if (d->leg == leg_ && moving_ && along_ >= d->distance - 1e-9) {
          double at = now_;
          // The crossing is interpolated inside the tick: going from 100 at 1.000 s to 104 at
          // 1.016 s, an event at 101 is dated 1.004 s.
          if (d->distance > prev_along_ && along_ > prev_along_)
            at = prev_time_ + (now_ - prev_time_) * (d->distance - prev_along_) / (along_ - prev_along_);
          apply(e, at);
        }
      } else {
        const auto& t = std::get<AtTime>(when);
        if (now_ >= t.seconds - 1e-9) apply(e, std::fmin(t.seconds, now_));
      }
    }
  }

  void finish() {
    // Being past the last leg makes leg() invalid, so nothing from here on may call it; tick and
    // fire check the index first.
    leg_ = course_.legs.size();
    moving_ = false;
    const double hold_end = std::fmin(deadline_, now_ + clamped(course_.hold));
    // A course that ends in a stop, or has no legs, gets up to two more seconds to come to rest.
    const bool settles = course_.legs.empty() || course_.legs.back().stop;
    while (now_ < hold_end - 1e-9 || (settles && now_ < hold_end + 2 && moves())) {
      fire();
      tick(idle());
    }
    // Events that never came due take the end time, which gives event_times a real entry for them
    // too.
    for (std::size_t e = 0; e < course_.events.size(); ++e) {
      if (fired_[e]) continue;
      const Event& event = course_.events[e];
      if (event.duck) duck_ = *event.duck;
      if (event.walk) walk_ = *event.walk;
      fired_[e] = true;
      fire_times_[e] = now_;
    }
    run_.event_times = fire_times_;
  }
};

}  // namespace

// fmin/fmax keep a length below 0 or not a number defined: everything at 0.
D3 Line::point(double d) const { return {std::fmax(0.0, std::fmin(d, length_)), 0, 0}; }

double Line::project(const D3& pos, double) const { return std::fmax(0.0, std::fmin(pos.x, length_)); }

Polyline Polyline::make(std::vector<D3> points) {
  Polyline line;
  line.dist_.reserve(points.size());
  // Points (0,0,0), (3,4,0) and (3,4,12) get the distances 0, 5 and 17.
  for (std::size_t i = 0; i < points.size(); ++i)
    line.dist_.push_back(i == 0 ? 0.0 : line.dist_[i - 1] + (points[i] - points[i - 1]).length());
  line.points_ = std::move(points);
  return line;
}

Polyline Polyline::measured(std::vector<D3> points, std::vector<double> dist) {
  // Lists of different lengths keep what they have in common.
  const std::size_t n = std::min(points.size(), dist.size());
  points.resize(n);
  dist.resize(n);
  Polyline line;
  line.points_ = std::move(points);
  line.dist_ = std::move(dist);
  return line;
}

double Polyline::len() const { return dist_.empty() ? 0.0 : dist_.back(); }

// Needs at least two points, or the subtraction wraps round; both callers return earlier. With
// distances 0, 5 and 17, d = 5 gives segment 1, and so does d = 20.
std::size_t Polyline::segment_at(double d) const {
  std::size_t e = 0;
  while (e < dist_.size() && dist_[e] <= d) ++e;
  if (e == 0) return 0;
  return std::min(e - 1, points_.size() - 2);
}

D3 Polyline::point(double d) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0];
  std::size_t seg = segment_at(d);
  double span = dist_[seg + 1] - dist_[seg];
  double t = std::fmax((d - dist_[seg]) / span, 0.0);
  // A segment without length would divide by zero, so its end point is used.
  t = span > 0 ? std::fmin(t, 1.0) : 1.0;
  return points_[seg] * (1 - t) + points_[seg + 1] * t;
}

double Polyline::project(const D3& pos, double hint) const {
  if (points_.size() < 2) return 0;
  // Searching only the segments from 24 units behind the hint to 96 ahead keeps a route that
  // crosses itself or doubles back from pulling progress to a distant part.
  std::size_t first = segment_at(hint - 24);
  std::size_t last = segment_at(hint + 96);
  if (first > last) return hint;
  double best_cost = kInfinity;
  double best = hint;
  bool any = false;
  for (std::size_t i = first; i <= last; ++i) {
    const D3& a = points_[i];
    const D3& b = points_[i + 1];
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double l2 = dx * dx + dy * dy;
    double t = l2 <= 1e-12 ? 0.0 : std::clamp(((pos.x - a.x) * dx + (pos.y - a.y) * dy) / l2, 0.0, 1.0);
    D3 q = a + (b - a) * t;
    // Height counts little, so a jump hardly shifts the result: 10 units of height weigh as much
    // as 1 horizontal unit.
    double cost = (pos.x - q.x) * (pos.x - q.x) + (pos.y - q.y) * (pos.y - q.y) + 0.01 * ((pos.z - q.z) * (pos.z - q.z));
    if (!any || cost < best_cost) {
      any = true;
      best_cost = cost;
      best = dist_[i] + t * (dist_[i + 1] - dist_[i]);
    }
  }
  return best;
}

double yaw_of(const D3& direction) { return std::atan2(direction.y, direction.x) * 57.29577951308232; }

Run follow(const Params& params, const World& world, const Route& route, double start_time, const Course& course,
           const PlayerState& start, const Look& look) {
  double yaw0 = look(start_time, {1, 0, 0});
  // The queue starts full of empty inputs at the opening yaw, so the view does not swing before
  // the first real input acts.
  Keys keys = Keys::filled(params.input_latency, Input{0, 0, yaw0, false, false, false});
  return follow_keys(params, world, route, start_time, course, start, look, keys);
}

Run follow_keys(const Params& params, const World& world, const Route& route, double start_time,
                const Course& course, const PlayerState& start, const Look& look, Keys& keys) {
  // The follower works on a copy of the queue, and run writes the final one back, so a following
  // call can continue with keys still on their way.
  Follower follower(params, world, route, course, look, keys, start, start_time);
  return follower.run(keys);
}

}  // namespace arena_format::sim::follow
