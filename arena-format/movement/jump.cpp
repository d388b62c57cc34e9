/*
 * Finds where to take off so that a jump lands on a target, by flying trial jumps in the
 * simulation. Simple estimates first reject targets that are too high or too far; then the
 * take-off point is moved along the line to the target by each landing error, and bisected once
 * one try fell short and another went long. A trial either presses ideal keys directly or goes
 * through the route follower with a fixed view. For the latter, a second search tries spots around
 * the first plan, along and across the line.
 */
#include "arena-format/movement/jump.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace arena_format::sim::jump {
namespace {

constexpr double kRadToDeg = 57.29577951308232;

double hspeed(const D3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double flat_dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y; }

// Whole ticks in `seconds`, saturating; NaN and negatives give 0.
std::uint64_t tick_count(double seconds, double tick) {
  double n = std::floor(seconds / tick);
  if (!(n > 0)) return 0;
  // Converting 2^64 or more to this type is undefined, so the limit is checked first. Four seconds
  // at 64 ticks a second give 256.
  if (n >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(n);
}

std::string whole(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", x);
  return buf;
}

struct Geometry {
  D3 p;
  D3 dir;
  double dist = 0;
};

Geometry geometry(const PlayerState& from, const D3& to) {
  Geometry g;
  g.p = from.pos;
  D3 d{to.x - g.p.x, to.y - g.p.y, 0};
  g.dist = hspeed(d);
  // A target straight above or below has no horizontal direction, so +x stands in and nothing is
  // divided by zero.
  g.dir = g.dist <= 1e-6 ? D3{1, 0, 0} : D3{d.x / g.dist, d.y / g.dist, 0};
  return g;
}

// The upward speed from which the flight checks count down. An impulse of 300 with half a tick of
// gravity 800 at 64 ticks a second leaves 293.75.
double first_up_speed(const Params& p) { return p.jump_impulse - p.jump_tick_gravity * p.gravity * p.tick; }

D3 landing_of(const Params& p, const World& world, const PlayerState& s) {
  return world.trace(hull_of(p, s), s.pos, s.pos - D3{0, 0, 2}).end;
}

// The checks of one airborne tick: gravity alone should have acted.
bool disturbed(const Params& p, double expected_before, double vz, double hs_before, double hs_after) {
  // From 100 upward, gravity 800 at 64 ticks a second should leave 87.5; a speed of 0 there means
  // a ceiling was hit. Horizontally only a loss counts, not a gain.
  double expected = expected_before - p.gravity * p.tick;
  return std::fabs(expected - vz) > 1 || hs_before - hs_after > 1;
}

// Runs straight at the target from the first tick, without key latency, and jumps at distance s
// along the line. If the budget runs out, the flight comes back without a landing.
Flight fly_straight(const Params& p, const World& world, const PlayerState& from, const Geometry& g, double s,
                    bool crouch, bool walk, std::uint64_t budget) {
  Flight flight;
  const double yaw_line = std::atan2(g.dir.y, g.dir.x) * kRadToDeg;
  const double r = yaw_line * kDegToRad;
  const double v_up = first_up_speed(p);
  PlayerState state = from;
  for (std::uint64_t t = 0; t < budget; ++t) {
    Input keys;
    // The direction is split into the view's forward and right parts. As the view looks along the
    // line, this is practically a full forward press.
    keys.forward = std::cos(r) * g.dir.x + std::sin(r) * g.dir.y;
    keys.side = std::sin(r) * g.dir.x - std::cos(r) * g.dir.y;
    keys.yaw = yaw_line;
    keys.walk = walk;
    const bool taken_off = flight.takeoff.has_value();
    bool takeoff_tick = false;
    const double hs = hspeed(state.vel);
    if (!taken_off) {
      // The floor ended before the take-off point was reached.
      if (!state.on_ground) {
        flight.fell = state.pos;
        return flight;
      }
      D3 off = state.pos - g.p;
      // Hardly any speed after having moved more than a unit means something blocks the run-up. At
      // the very start low speed is normal, hence the distance check.
      if (hs < 1 && !(state.pos == g.p) && flight.path.empty() && hspeed(off) > 1) {
        flight.hit = state.pos;
        return flight;
      }
      double along = flat_dot(off, g.dir);
      // Half a tick of travel is added so that the jump falls on the tick nearest to s; at 250
      // units a second and 64 ticks that is about 2 units.
      if (along + 0.5 * hs * p.tick >= s) {
        keys.jump = true;
        keys.duck = crouch;
        flight.takeoff = Takeoff{state.pos, along, hs};
        takeoff_tick = true;
      }
    } else {
      keys.duck = crouch;
      if (!state.on_ground) {
        keys.forward = 0;
        keys.side = 0;
      }
    }
    const double vz_before = state.vel.z;
    state = step(p, world, state, keys);
    // Run-up ticks are left out of the path, the air time and the apex.
    if (!flight.takeoff) continue;
    flight.path.push_back(state.pos);
    flight.air_time += p.tick;
    flight.apex = std::fmax(flight.apex, state.pos.z);
    if (state.on_ground) {
      flight.landing = landing_of(p, world, state);
      return flight;
    }
    // On the take-off tick the old vertical speed is that of standing, so the check starts from
    // v_up instead. Only the first contact is kept, and the flight goes on, because the search can
    // still use its landing.
    if (!flight.hit && disturbed(p, takeoff_tick ? v_up : vz_before, state.vel.z, hs, hspeed(state.vel)))
      flight.hit = state.pos;
  }
  return flight;
}

// Needs a flight with both take-off and landing, as they are read without a check. A flight that
// has a landing has a take-off too.
JumpPlan plan_of(const Flight& flight, const D3& aim) {
  JumpPlan plan;
  plan.path = flight.path;
  plan.apex = flight.apex;
  plan.air_time = flight.air_time;
  plan.landing = *flight.landing;
  plan.takeoff = flight.takeoff->pos;
  plan.run_up = flight.takeoff->run_up;
  plan.speed = flight.takeoff->speed;
  plan.aim = aim;
  return plan;
}

bool eligible(const Flight& f, const D3& to) {
  return f.takeoff && f.landing && !f.hit && !f.fell && std::fabs(f.landing->z - to.z) <= 2;
}

}  // namespace

// The three numbers change meaning with the kind: two heights, two distances, one overshoot or a
// position.
std::string JumpError::text() const {
  switch (kind) {
    case Kind::TooHigh: return "too high: " + whole(a) + " u up, a jump lifts the feet " + whole(b) + " u";
    case Kind::TooFar: return "too far: " + whole(a) + " u, the jump carries " + whole(b) + " u";
    case Kind::TooClose: return "too close: the jump lands " + whole(a) + " u past it";
    case Kind::HitsMap: return "the jump hits the map at " + whole(a) + " " + whole(b) + " " + whole(c);
    case Kind::NoFloor: return "no floor to take off from near " + whole(a) + " " + whole(b) + " " + whole(c);
  }
  return {};
}

std::pair<std::vector<D3>, double> jump_route(const D3& start, const D3& takeoff, const D3& to) {
  double run_up = hspeed(takeoff - start);
  double rest = hspeed(to - takeoff);
  // The bend at the take-off is kept only when both parts are at least a unit long; shorter ones
  // would give a direction of little use. The run-up length is returned either way.
  if (run_up >= 1 && rest >= 1) return {{start, D3{takeoff.x, takeoff.y, start.z}, to}, run_up};
  return {{start, to}, run_up};
}

// Measures the highest point of the feet in a simulated standing jump on a flat floor, so the
// result follows the tick steps instead of a formula. Jump is pressed on the first tick only, and
// four seconds is the limit.
double stepped_rise(const Params& p, bool crouch) {
  const std::uint64_t budget = tick_count(4, p.tick);
  if (budget == 0) return 0;
  const Floor floor(0);
  PlayerState s;
  s.on_ground = true;
  double top = 0;
  for (std::uint64_t t = 0; t < budget; ++t) {
    Input keys;
    keys.duck = crouch;
    keys.jump = t == 0;
    s = step(p, floor, s, keys);
    top = std::fmax(top, s.pos.z);
    if (s.on_ground) break;
  }
  return top;
}

// Flies the trial through the route follower as a course of one leg, then reads take-off, path and
// landing from the recorded ticks. A result without a landing means the jump failed.
Flight fly_follow(const Params& p, const World& world, const PlayerState& from, const D3& to, double yaw,
                  const D3& takeoff, bool crouch, bool walk) {
  const PlayerState settled = settle(p, world, from, 2);
  auto [points, run_up] = jump_route(settled.pos, takeoff, to);
  const follow::Polyline route = follow::Polyline::make(std::move(points));
  follow::Course course;
  follow::Leg leg;
  leg.jump_at = run_up;
  // Having a value at all is what makes the leg jump; false still jumps, just without crouching.
  leg.jump = crouch;
  // The leg must reach at least one unit past the take-off, or it could end before the jump is
  // due.
  leg.until = std::fmax(route.len(), run_up + 1);
  leg.stop = true;
  course.legs.push_back(leg);
  course.walk = walk;
  const follow::Look look = [yaw](double, const D3&) { return yaw; };
  const follow::Run run = follow::follow(p, world, route, 0, course, settled, look);

  Flight flight;
  double t_off = std::numeric_limits<double>::infinity();
  for (const auto& tick : run.ticks)
    if (!tick.state.on_ground) {
      t_off = tick.time;
      break;
    }
  // Getting stuck before the player first leaves the ground means the run-up is blocked, and that
  // place is reported.
  for (const auto& problem : run.problems)
    if (problem.kind == follow::Problem::Kind::Stuck && problem.time < t_off) {
      flight.hit = problem.pos;
      return flight;
    }
  std::size_t j = 0;
  while (j < run.ticks.size() && !run.ticks[j].input.jump) ++j;
  if (j == run.ticks.size()) return flight;
  // Off the ground before the jump was pressed: the player ran over an edge.
  for (std::size_t k = 0; k < j; ++k)
    if (!run.ticks[k].state.on_ground) {
      flight.fell = run.ticks[k].state.pos;
      return flight;
    }
  // Latency can leave ground ticks between the press and the take-off, so the first airborne tick
  // is looked up separately. The tick before it supplies position and speed.
  std::size_t i = j;
  while (i < run.ticks.size() && run.ticks[i].state.on_ground) ++i;
  if (i == run.ticks.size() || i == 0) return flight;
  const PlayerState& before = run.ticks[i - 1].state;
  flight.takeoff = Takeoff{before.pos, run_up, hspeed(before.vel)};
  const double v_up = first_up_speed(p);
  for (std::size_t k = i; k < run.ticks.size(); ++k) {
    const PlayerState& s = run.ticks[k].state;
    D3 pos = s.pos;
    // When the follower gives up, it overwrites that tick's state with the leg's end. The place
    // stored in the problem is where the player really was, so the path uses that one.
    for (const auto& problem : run.problems)
      if (problem.kind == follow::Problem::Kind::Stuck && std::fabs(problem.time - run.ticks[k].time) <= 1e-9) {
        pos = problem.pos;
        break;
      }
    flight.path.push_back(pos);
    flight.air_time += p.tick;
    flight.apex = std::fmax(flight.apex, pos.z);
    if (s.on_ground) {
      flight.landing = landing_of(p, world, s);
      return flight;
    }
    const PlayerState& prev = run.ticks[k - 1].state;
    if (!flight.hit &&
        disturbed(p, prev.on_ground ? v_up : prev.vel.z, s.vel.z, hspeed(prev.vel), hspeed(s.vel)))
      flight.hit = pos;
  }
  return flight;
}

std::expected<JumpPlan, JumpError> plan_jump_with(const Params& p, const World& world, const PlayerState& from,
                                                  const D3& to, double yaw, bool crouch, bool walk, bool looking) {
  using Kind = JumpError::Kind;
  const Geometry g = geometry(from, to);
  const double rise = to.z - g.p.z;
  const double reach = stepped_rise(p, crouch);
  if (rise > reach) return std::unexpected(JumpError{Kind::TooHigh, rise, reach, 0});

  const double v_up = first_up_speed(p);
  // Crouching in the air pulls the feet up by a share of the height difference between the hulls:
  // 72 against 54 with a share of 0.5 gives 9 units, which lowers the height the jump itself must
  // gain.
  const double lift =
      crouch ? ((p.hull_standing.maxs.z - p.hull_standing.mins.z) - (p.hull_crouched.maxs.z - p.hull_crouched.mins.z)) *
                   p.air_duck_lift
             : 0;
  const double h = rise - lift;
  // The later time at which the feet pass height h, on the way down. With v_up 300, gravity 800
  // and h = 0 it is 0.75 seconds; the fmax keeps the root defined when h lies above the peak.
  const double t_air = (v_up + std::sqrt(std::fmax(0.0, v_up * v_up - 2 * p.gravity * h))) / p.gravity;
  const double top = std::fmin(p.weapon_speed, p.max_speed);
  const double run = walk ? top * p.walk_factor : top;

  if (g.dist > 0) {
    // Tests for standable floor within a step height of the starting level, with two units to
    // spare below. Steep ground and a start inside something solid count as no floor.
    auto has_floor = [&](double s) {
      D3 at{g.p.x + s * g.dir.x, g.p.y + s * g.dir.y, 0};
      Trace t = world.trace(p.hull_standing, {at.x, at.y, g.p.z + p.step_height},
                            {at.x, at.y, g.p.z - p.step_height - 2});
      return t.fraction < 1 && !t.start_solid && t.normal.z >= p.standable_normal;
    };
    std::optional<double> gap_at;
    for (std::uint64_t k = 0; 4.0 * static_cast<double>(k) < g.dist; ++k)
      if (!has_floor(4.0 * static_cast<double>(k))) {
        gap_at = 4.0 * static_cast<double>(k);
        break;
      }
    if (gap_at) {
      // The estimate is made only if floor begins again before the target.
      for (double s = *gap_at; s < g.dist; s += 4)
        if (has_floor(s)) {
          // Counted from the last sample with floor, less the hull's half width. A gap first seen
          // at 100, a target at 300 and a half width of 16 make 188, just too far for 250 units a
          // second over 0.75 seconds, which carry 187.5.
          double gap = std::fmax(0.0, g.dist - std::fmax(0.0, *gap_at - 4) - p.hull_standing.maxs.x);
          double carry = run * t_air;
          if (gap > carry) return std::unexpected(JumpError{Kind::TooFar, gap, carry, 0});
          break;
        }
    }
  }

  const std::uint64_t budget = tick_count(10, p.tick);
  // The first guess assumes full running speed at take-off. A run-up too short to reach it makes
  // the trial land short, and the search corrects from there.
  double s = std::fmax(0.0, g.dist - run * t_air);
  const double a_ref = walk ? p.walk_factor * p.top_weapon_speed
                            : (p.accelerate_uses_weapon_speed ? top : p.top_weapon_speed);
  const double a_tick = p.accelerate * p.tick * a_ref;

  struct Best {
    Flight flight;
    D3 aim;
    double over = 0;
    double tol2 = 0;
  };
  std::optional<Best> best;
  std::optional<double> lo;
  std::optional<double> hi;
  Flight last;
  double final_s = s;
  for (int attempt = 1; attempt <= 30; ++attempt) {
    const D3 c{g.p.x + s * g.dir.x, g.p.y + s * g.dir.y, g.p.z};
    Flight flight = looking ? fly_follow(p, world, from, to, yaw, c, crouch, walk)
                            : fly_straight(p, world, from, g, s, crouch, walk, budget);
    if (flight.fell) return std::unexpected(JumpError{Kind::NoFloor, flight.fell->x, flight.fell->y, flight.fell->z});
    if (!flight.landing) {
      D3 at = flight.hit ? *flight.hit : !flight.path.empty() ? flight.path.back() : to;
      return std::unexpected(JumpError{Kind::HitsMap, at.x, at.y, at.z});
    }
    const double over = flat_dot(*flight.landing - to, g.dir);
    const double speed = flight.takeoff ? flight.takeoff->speed : 0;
    // Take-off can only happen on a tick, so landings come in steps of one tick's travel, and half
    // of that is the best to hope for. At 250 units a second and 64 ticks this allows about 2.5
    // units.
    const double tol = 0.5 + 0.5 * p.tick * speed;
    const bool clean = !flight.hit && std::fabs(flight.landing->z - to.z) <= 2;
    if (std::fabs(over) <= tol && clean) return plan_of(flight, c);
    if (clean && (!best || std::fabs(over) < std::fabs(best->over))) {
      // Below running speed, a tick more of run-up also adds speed, which carries further during
      // the whole flight. Landings then lie further apart, so the final check after the search is
      // looser.
      double extra = speed < run - 1e-6 ? flight.air_time * a_tick : 0;
      best = Best{flight, c, over, 0.5 + 0.5 * (p.tick * speed + extra)};
    }
    // The landing is already near the target along the line, so shifting the take-off would not
    // cure a wrong height or a contact; the search ends here.
    if (std::fabs(over) <= 8 && (std::fabs(flight.landing->z - to.z) > 2 || flight.hit)) {
      D3 at = flight.hit ? *flight.hit : *flight.landing;
      return std::unexpected(JumpError{Kind::HitsMap, at.x, at.y, at.z});
    }
    // lo is the furthest take-off known to land short, hi the nearest known to land on or past the
    // target.
    if (over < 0) lo = lo ? std::fmax(*lo, s) : s;
    else hi = hi ? std::fmin(*hi, s) : s;
    last = std::move(flight);
    double next = 0;
    bool stop = false;
    if (lo && hi) {
      next = (*lo + *hi) / 2;
      stop = std::fabs(next - s) < 0.001 && std::fabs(*hi - *lo) < 0.001;
    } else {
      // Until both sides are known, the take-off moves by the error itself: landing 10 units short
      // moves it 10 units forward, but not behind the start or past the target.
      next = std::clamp(s - over, 0.0, g.dist);
    }
    // An unchanged point would only repeat the same flight, as happens when the clamp holds it at
    // either end.
    if (stop || next == s) {
      final_s = s;
      break;
    }
    s = next;
    final_s = s;
  }

  if (best && std::fabs(best->over) <= best->tol2) return plan_of(best->flight, best->aim);
  const D3 landed = last.landing ? *last.landing : to;
  const double over = flat_dot(landed - to, g.dir);
  // Even a take-off at the start itself goes past the target, so no run-up is left to shorten.
  if (over > 0 && final_s <= 0) return std::unexpected(JumpError{Kind::TooClose, over, 0, 0});
  if (last.hit) return std::unexpected(JumpError{Kind::HitsMap, last.hit->x, last.hit->y, last.hit->z});
  const double carry = last.takeoff ? hspeed(landed - last.takeoff->pos) : 0;
  return std::unexpected(JumpError{Kind::TooFar, g.dist, carry, 0});
}

std::expected<JumpPlan, JumpError> plan_jump(const Params& params, const World& world, const PlayerState& from,
                                             const D3& to, double yaw, bool crouch, bool walk) {
  // The yaw has no effect on this path, because direct trials look along the line to the target.
  return plan_jump_with(params, world, from, to, yaw, crouch, walk, false);
}

std::expected<JumpPlan, JumpError> plan_jump_looking(const Params& p, const World& world,
                                                     const PlayerState& from, const D3& to, double yaw, bool crouch,
                                                     bool walk) {
  // Only this first search can fail; the scans below replace its plan with a better one or leave
  // it.
  auto first = plan_jump_with(p, world, from, to, yaw, crouch, walk, true);
  if (!first) return first;
  const Geometry g = geometry(from, to);
  JumpPlan best = *first;
  auto along_error = [&](const D3& landing) { return flat_dot(landing - to, g.dir); };
  // Positive to the right of the line, negative to the left.
  auto lateral_error = [&](const D3& landing) {
    D3 d = landing - to;
    return d.x * g.dir.y - d.y * g.dir.x;
  };
  double a = along_error(best.landing);
  if (std::fabs(a) > 2) {
    // An eighth of a tick's travel, so 16 steps reach two ticks to either side. The minimum speed
    // of 1 keeps the step from becoming zero.
    const double step_len = std::fmax(best.speed, 1.0) * p.tick * 0.125;
    const double base = flat_dot(best.aim - g.p, g.dir);
    for (int i = -16; i <= 16; ++i) {
      if (i == 0) continue;
      double s = base + i * step_len;
      if (s < 0) continue;
      D3 c{g.p.x + s * g.dir.x, g.p.y + s * g.dir.y, g.p.z};
      Flight f = fly_follow(p, world, from, to, yaw, c, crouch, walk);
      if (!eligible(f, to)) continue;
      double fa = along_error(*f.landing);
      if (std::fabs(fa) < std::fabs(a)) {
        best = plan_of(f, c);
        a = fa;
      }
    }
  }
  double l = lateral_error(best.landing);
  // Close enough already, which saves 32 more flights.
  if (std::fabs(a) <= 2 && std::fabs(l) <= 0.5) return best;
  auto score = [](double a_err, double l_err) {
    // Up to 8 units sideways cost almost nothing and up to 2 along the line are free; beyond that,
    // each unit along weighs four times one sideways. Errors of 3 along and 10 sideways score
    // 6.01.
    return 0.001 * std::fabs(l_err) + std::fmax(std::fabs(l_err) - 8, 0.0) + 4 * std::fmax(std::fabs(a_err) - 2, 0.0);
  };
  double best_score = score(a, l);
  // The centre is fixed before the scan, so finding a better plan does not move the remaining
  // spots.
  const double centre_along = flat_dot(best.aim - g.p, g.dir);
  const D3 centre{g.p.x + centre_along * g.dir.x, g.p.y + centre_along * g.dir.y, g.p.z};
  for (int i = -16; i <= 16; ++i) {
    if (i == 0) continue;
    double off = 0.5 * i;
    // Steps of half a unit across the line, up to 8 units each way, with positive offsets to the
    // left.
    D3 c{centre.x + off * -g.dir.y, centre.y + off * g.dir.x, g.p.z};
    Flight f = fly_follow(p, world, from, to, yaw, c, crouch, walk);
    if (!eligible(f, to)) continue;
    double fs = score(along_error(*f.landing), lateral_error(*f.landing));
    if (fs < best_score) {
      best = plan_of(f, c);
      best_score = fs;
    }
  }
  return best;
}

}  // namespace arena_format::sim::jump
