/*
 * Advances a player by one tick of ground or air movement against a World that answers hull
 * traces. step is the core: it settles the duck state first, since that selects the hull and speed
 * cap, then applies jump, gravity, friction and acceleration, and hands the velocity to
 * ground_move or try_player_move. pick_keys runs step on trial inputs, and key_press uses it to
 * turn a free direction into keys. The one-dimensional functions at the end apply the same ground
 * friction and acceleration along a line, without any tracing. State is passed in and returned, so
 * nothing is kept between calls.
 */
#include "arena-format/movement/sim.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace arena_format::sim {
namespace {

// Removes the part of v that runs along the normal. Rounding can leave a tiny remainder pointing
// into the plane, which the second pass takes out.
D3 clip_velocity(const D3& v, const D3& n) {
  D3 out = v - n * v.dot(n);
  double again = out.dot(n);
  if (again < 0) out = out - n * again;
  return out;
}

D3 cross(const D3& a, const D3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double horizontal_speed(const D3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// At least one step, so the progress per tick, 1 / steps, never exceeds 1. A time of 0.2 with a
// tick of 1/64 gives 12.8, rounded to 13 steps.
double duck_steps(double time, double tick) { return std::fmax(std::round(time / tick), 1.0); }

// The share of the hull height difference by which the origin moves when ducking in the air:
// heights 72 and 54 with a factor of 0.5 give 9.
double air_lift(const Params& p) {
  return ((p.hull_standing.maxs.z - p.hull_standing.mins.z) - (p.hull_crouched.maxs.z - p.hull_crouched.mins.z)) *
         p.air_duck_lift;
}

bool standable(const Trace& t, const Params& p) { return t.normal.z >= p.standable_normal; }

struct Wish {
  D3 dir;
  double scale = 0;
  double length = 0;
};

// At yaw 0 forward points to +x and positive side to -y. The scale is capped at 1, so forward and
// side held together at full strength are no faster than one key.
Wish wish_of(const Input& input) {
  double r = input.yaw * kDegToRad;
  double c = std::cos(r);
  double s = std::sin(r);
  double wx = c * input.forward + s * input.side;
  double wy = s * input.forward + -c * input.side;
  double len = std::sqrt(wx * wx + wy * wy);
  if (len < 1e-9) return {};
  return {{wx / len, wy / len, 0}, std::fmin(len, 1.0), len};
}

double gait_factor(const Params& p, Gait gait) {
  switch (gait) {
    case Gait::Walk: return p.walk_factor;
    case Gait::Crouch: return p.crouch_factor;
    case Gait::Run: break;
  }
  return 1;
}

// Below stop_speed the loss is computed as if moving at stop_speed, so slow motion ends at zero
// instead of fading forever.
double friction_1d(const Params& p, double speed) {
  double s = std::fabs(speed);
  if (s >= 0.1) s = std::fmax(s - std::fmax(s, p.stop_speed) * p.friction * p.tick, 0.0);
  return speed < 0 ? -s : s;
}

// Tries the straight path first. If it is blocked, the move is made twice, once at the current
// height and once lifted by a step, and the variant that got farther horizontally is kept.
void ground_move(const Params& p, const World& world, PlayerState& s) {
  const Hull& hull = hull_of(p, s);
  Trace direct = world.trace(hull, s.pos, s.pos + s.vel * p.tick);
  if (direct.fraction >= 1 && !direct.start_solid) {
    s.pos = direct.end;
    return;
  }
  const D3 origin = s.pos;
  PlayerState low = s;
  try_player_move(p, world, low, p.tick);

  PlayerState raised = s;
  // The extra 0.03125 matches the gap that trace_from leaves in front of a surface, so an obstacle
  // of full step height can still be cleared.
  const D3 lift{0, 0, p.step_height + 0.03125};
  Trace up = world.trace(hull, raised.pos, raised.pos + lift);
  if (!up.start_solid) raised.pos = up.end;
  try_player_move(p, world, raised, p.tick);
  Trace down = world.trace(hull, raised.pos, raised.pos - lift);

  // Nothing to stand on below the lifted path, or too steep a surface: the step up is rejected.
  if (down.normal.z < p.standable_normal) {
    s.pos = low.pos;
    s.vel = low.vel;
  } else {
    if (!down.start_solid) raised.pos = down.end;
    D3 dl = low.pos - origin;
    D3 dr = raised.pos - origin;
    if (dl.x * dl.x + dl.y * dl.y > dr.x * dr.x + dr.y * dr.y) {
      s.pos = low.pos;
      s.vel.x = low.vel.x;
      s.vel.y = low.vel.y;
    } else {
      s.pos = raised.pos;
      s.vel = raised.vel;
    }
  }
  // Vertical speed comes from the low move in both cases, so climbing a step adds no upward speed.
  s.vel.z = low.vel.z;
}

// Keeps a walking player attached to descending slopes and stairs. It traces from up to 2 units
// above to one step height below, and snaps down only to a standable surface.
void stay_on_ground(const Params& p, const World& world, PlayerState& s) {
  const Hull& hull = hull_of(p, s);
  Trace up = world.trace(hull, s.pos, s.pos + D3{0, 0, 2});
  Trace down = world.trace(hull, up.end, s.pos - D3{0, 0, p.step_height});
  if (down.fraction > 0 && down.fraction < 1 && !down.start_solid && standable(down, p) &&
      std::fabs(down.end.z - s.pos.z) > 1e-6)
    s.pos = down.end;
}

}  // namespace

// Pulls a hit back along the path until the hull stays 0.03125 from the plane, measured along the
// normal. Moving 10 units straight into a plane with a hit at 0.5 gives 0.5 - 0.003125 = 0.496875.
// A start already inside that gap clamps to 0.
Trace trace_from(const D3& start, const D3& end, const D3& normal, bool start_solid, double fraction) {
  if (start_solid) return {0, start, normal, true};
  D3 d = end - start;
  double dot = normal.dot(d);
  if (dot < -1e-9) fraction -= 0.03125 / (-dot);
  else fraction = 0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  return {fraction, start + d * fraction, normal, false};
}

Trace Floor::trace(const Hull& hull, const D3& start, const D3& end) const {
  const double bottom_start = start.z + hull.mins.z;
  const double bottom_end = end.z + hull.mins.z;
  const Trace clear{1, end, {}, false};
  // Below the floor only downward movement is solid; level, upward and zero-length traces are
  // clear, so a player under it can rise out.
  if (height - 1e-9 > bottom_start) {
    if (!(bottom_end < bottom_start)) return clear;
    return {0, start, {0, 0, 1}, true};
  }
  if (bottom_end >= height) return clear;
  double t = (bottom_start - height) / (bottom_start - bottom_end);
  return trace_from(start, end, {0, 0, 1}, false, t);
}

// ducked, not the duck progress, selects the hull, so a half-finished crouch still collides at
// standing height.
const Hull& hull_of(const Params& params, const PlayerState& state) {
  return state.ducked ? params.hull_crouched : params.hull_standing;
}

// Slides along obstacles in at most four sweeps, each using the time the last one left. planes
// holds the surfaces touched since the last progress, and clip the velocity held then, so that in
// a corner each plane is tested against the same velocity.
void try_player_move(const Params& params, const World& world, PlayerState& state, double time) {
  const Hull& hull = hull_of(params, state);
  const D3 first = state.vel;
  D3 clip = state.vel;
  std::vector<D3> planes;
  double left = time;
  for (int sweep = 0; sweep < 4; ++sweep) {
    if (state.vel.dot(state.vel) == 0) return;
    const D3 sweep_vel = state.vel;
    Trace t = world.trace(hull, state.pos, state.pos + state.vel * left);
    if (t.start_solid) {
      state.vel = {};
      return;
    }
    // Progress means the old corner is behind, so its planes no longer restrict the direction.
    if (t.fraction > 0) {
      state.pos = t.end;
      clip = state.vel;
      planes.clear();
    }
    if (t.fraction >= 1) return;
    if (planes.size() >= 5) {
      state.vel = {};
      return;
    }
    planes.push_back(t.normal);
    // In the air a single plane only deflects the velocity; this path skips the reversal check
    // below.
    if (planes.size() == 1 && !state.on_ground) {
      state.vel = clip_velocity(clip, planes[0]);
      clip = state.vel;
    } else {
      bool found = false;
      // Looks for a plane whose clipped velocity does not run into any of the others.
      for (std::size_t i = 0; i < planes.size() && !found; ++i) {
        D3 v = clip_velocity(clip, planes[i]);
        bool ok = true;
        for (std::size_t j = 0; j < planes.size(); ++j)
          if (j != i && v.dot(planes[j]) < 0) ok = false;
        if (ok) {
          state.vel = v;
          found = true;
        }
      }
      if (!found) {
        if (planes.size() != 2) {
          state.vel = {};
          return;
        }
        // Two planes that block each other leave only the crease between them. Parallel planes
        // have no crease: the cross product is zero, its inverse is not finite, and the velocity
        // becomes zero.
        D3 dir = cross(planes[0], planes[1]);
        double inverse = 1 / dir.length();
        dir = (inverse > 0 && std::isfinite(inverse)) ? dir * inverse : D3{};
        state.vel = dir * dir.dot(sweep_vel);
      }
      // A result at right angles to the entry velocity, or against it, stops the player, which
      // prevents jitter in tight corners.
      if (state.vel.dot(first) <= 0) {
        state.vel = {};
        return;
      }
    }
    // With 0.016 left and a fraction of 0.25, 0.012 remains for the next sweep.
    left = left - left * t.fraction;
  }
}

// The order matters: the duck state must be final before the cap, and the jump must clear
// on_ground before the ground or air branch is chosen, so a jump tick has no ground friction.
PlayerState step(const Params& p, const World& world, const PlayerState& state, const Input& input) {
  PlayerState s = state;
  const double tick = p.tick;

  // 1. Duck transitions; the hull changes only at their ends.
  if (input.duck) {
    if (s.ducked) {
      s.duck = 1;
    } else if (s.on_ground) {
      s.duck = std::fmin(s.duck + 1 / duck_steps(p.duck_down_time, tick), 1.0);
      // The tolerance absorbs the rounding of repeated 1 / steps additions; without it the crouch
      // could finish one tick late.
      if (s.duck >= 0.999999) {
        s.duck = 1;
        s.ducked = true;
      }
    } else {
      // In the air the crouch is immediate and raises the origin as far as the trace allows.
      Trace t = world.trace(p.hull_crouched, s.pos, s.pos + D3{0, 0, air_lift(p)});
      if (!t.start_solid) s.pos = t.end;
      s.ducked = true;
      s.duck = 1;
    }
  } else if (s.on_ground && (s.ducked || s.duck > 0)) {
    bool room = true;
    // Only the crouched hull needs the room test. When something is overhead, progress returns to
    // 1 and standing up starts over.
    if (s.ducked) room = !world.trace(p.hull_standing, s.pos, s.pos).start_solid;
    if (!room) {
      s.duck = 1;
    } else {
      s.duck = std::fmax(s.duck - 1 / duck_steps(p.duck_up_time, tick), 0.0);
      if (s.duck <= 0.000001) {
        s.duck = 0;
        s.ducked = false;
      }
    }
  } else if (!s.on_ground && s.ducked) {
    // Undoes the air lift, but only if the standing hull fits there; otherwise the player stays
    // ducked and tries again next tick.
    D3 lowered = s.pos - D3{0, 0, air_lift(p)};
    if (!world.trace(p.hull_standing, lowered, lowered).start_solid) {
      s.pos = lowered;
      s.ducked = false;
      s.duck = 0;
    }
  } else if (!s.on_ground && s.duck > 0) {
    s.duck = 0;
  }

  // 2. Speed cap and class.
  const double top = std::fmin(p.max_speed, p.weapon_speed);
  double cap = top;
  Gait gait = Gait::Run;
  // Holding duck on the ground lowers the cap at once, before the hull changes, and takes
  // precedence over walking.
  if ((input.duck && s.on_ground) || s.ducked) {
    cap = top * p.crouch_factor;
    gait = Gait::Crouch;
  } else if (input.walk) {
    cap = top * p.walk_factor;
    gait = Gait::Walk;
  }

  // 3. Jump and the first half of gravity.
  if (s.on_ground && input.jump && !s.jump_held) {
    s.vel.z = p.jump_impulse - (p.jump_tick_gravity + 0.5) * p.gravity * tick;
    s.on_ground = false;
  } else if (!s.on_ground) {
    s.vel.z -= 0.5 * p.gravity * tick;
  }
  s.jump_held = input.jump;

  // 4. Wish.
  const Wish wish = wish_of(input);
  const double wish_speed = wish.length < 1e-9 ? 0 : cap * wish.scale;

  if (s.on_ground) {
    // 5. Ground: friction, acceleration, move, stay on the ground.
    double speed = horizontal_speed(s.vel);
    if (speed >= 0.1) {
      double fresh = std::fmax(speed - std::fmax(speed, p.stop_speed) * p.friction * tick, 0.0);
      s.vel.x *= fresh / speed;
      s.vel.y *= fresh / speed;
    }
    if (wish_speed > 0) {
      // Only the speed along the wish direction counts, and gain never exceeds what is missing, so
      // acceleration cannot overshoot the cap in that direction.
      double add = wish_speed - (s.vel.x * wish.dir.x + s.vel.y * wish.dir.y);
      if (add > 0) {
        double accel = p.accelerate * tick * class_reference(p, gait) * wish.scale;
        double gain = std::fmin(accel, add);
        s.vel.x += wish.dir.x * gain;
        s.vel.y += wish.dir.y * gain;
      }
    }
    s.vel.z = 0;
    if (horizontal_speed(s.vel) < 1) {
      s.vel = {};
    } else {
      ground_move(p, world, s);
      stay_on_ground(p, world, s);
    }
  } else {
    // 6. Air: capped acceleration, no friction.
    if (wish_speed > 0) {
      // The limit applies to the speed along the wish, while the gain uses the uncapped wish
      // speed. Moving at 250 along x with a wish along y and a limit of 30 still leaves 30 to add,
      // so turning in the air can raise the total speed.
      double add = std::fmin(wish_speed, p.air_max_wishspeed) - (s.vel.x * wish.dir.x + s.vel.y * wish.dir.y);
      if (add > 0) {
        double gain = std::fmin(wish_speed * p.air_accelerate * tick, add);
        s.vel.x += wish.dir.x * gain;
        s.vel.y += wish.dir.y * gain;
      }
    }
    try_player_move(p, world, s, tick);
  }

  // 7. Ground test and the second half of gravity.
  if (s.vel.z > 140) {
    s.on_ground = false;
  } else {
    Trace t = world.trace(hull_of(p, s), s.pos, s.pos - D3{0, 0, 2});
    s.on_ground = t.fraction < 1 && !t.start_solid && standable(t, p);
  }
  if (s.on_ground) s.vel.z = 0;
  else s.vel.z -= 0.5 * p.gravity * tick;
  return s;
}

// Frees a stuck hull by trying heights in quarter units up to the step height, so 18 gives 72
// tries, then drops it at most down units. If no height is free the position stays, and without a
// hit below on_ground keeps its value.
PlayerState settle(const Params& params, const World& world, const PlayerState& state, double down) {
  PlayerState s = state;
  const Hull& hull = hull_of(params, s);
  if (world.trace(hull, s.pos, s.pos).start_solid) {
    double steps = std::floor(params.step_height * 4);
    long count = steps > 0 ? static_cast<long>(std::fmin(steps, 1e9)) : 0;
    for (long i = 1; i <= count; ++i) {
      D3 at = s.pos + D3{0, 0, 0.25 * static_cast<double>(i)};
      if (!world.trace(hull, at, at).start_solid) {
        s.pos = at;
        break;
      }
    }
  }
  Trace t = world.trace(hull, s.pos, s.pos - D3{0, 0, down});
  if (t.fraction < 1 && !t.start_solid) {
    s.pos = t.end;
    s.on_ground = standable(t, params);
  }
  return s;
}

D3 wish_vector(const Input& input) {
  Wish w = wish_of(input);
  return w.dir * w.scale;
}

// Plays one tick on a flat floor for each of the nine key combinations and keeps the one whose
// velocity lands nearest to wanted. The small cost per key favours fewer keys when results are
// nearly equal, and on an exact tie the first one tried stays.
std::pair<int, int> pick_keys(const Params& params, const PlayerState& state, const Input& input, const D3& wanted,
                              double strength) {
  const Floor floor(0);
  double best = std::numeric_limits<double>::max();
  std::pair<int, int> keys{0, 0};
  for (int f = -1; f <= 1; ++f) {
    for (int sd = -1; sd <= 1; ++sd) {
      Input candidate = input;
      candidate.forward = f * strength;
      candidate.side = sd * strength;
      if (f != 0 && sd != 0) {
        candidate.forward *= kDiagonal;
        candidate.side *= kDiagonal;
      }
      PlayerState next = step(params, floor, state, candidate);
      double dx = next.vel.x - wanted.x;
      double dy = next.vel.y - wanted.y;
      double score = dx * dx + dy * dy + wanted.z * wanted.z + 0.001 * ((f != 0) + (sd != 0));
      if (score < best) {
        best = score;
        keys = {f, sd};
      }
    }
  }
  return keys;
}

// Replaces a free direction on the ground by the nearest key combination of the same strength.
// Airborne or empty input comes back unchanged.
Input key_press(const Params& params, const PlayerState& state, const Input& input) {
  if (!state.on_ground) return input;
  double strength = std::sqrt(input.forward * input.forward + input.side * input.side);
  if (strength < 1e-12) return input;
  Wish wish = wish_of(input);
  double target = std::fmin(params.max_speed, params.weapon_speed);
  if (state.ducked || input.duck) target *= params.crouch_factor;
  else if (input.walk) target *= params.walk_factor;
  // Aims above the cap, for example 275 for a cap of 250, so that keys which keep the player at
  // full speed are not scored as too fast.
  target += 25;
  D3 wanted{wish.dir.x * target, wish.dir.y * target, 0};
  // The probe keeps velocity and duck state but not the position, since pick_keys plays on a floor
  // of its own.
  PlayerState probe;
  probe.vel = {state.vel.x, state.vel.y, 0};
  probe.duck = state.duck;
  probe.ducked = state.ducked;
  probe.jump_held = state.jump_held;
  probe.on_ground = true;
  auto [f, sd] = pick_keys(params, probe, input, wanted, strength);
  double s = (f != 0 && sd != 0) ? kDiagonal * strength : strength;
  Input out = input;
  out.forward = f * s;
  out.side = sd * s;
  return out;
}

double class_cap(const Params& params, Gait gait) {
  return std::fmin(params.max_speed, params.weapon_speed) * gait_factor(params, gait);
}

// Acceleration scales with this speed, not with the cap. Walking and crouching use
// top_weapon_speed whatever the flag says; only running can follow the held weapon.
double class_reference(const Params& p, Gait gait) {
  switch (gait) {
    case Gait::Walk: return p.top_weapon_speed * p.walk_factor;
    case Gait::Crouch: return p.top_weapon_speed * p.crouch_factor;
    case Gait::Run: break;
  }
  return p.accelerate_uses_weapon_speed ? std::fmin(p.max_speed, p.weapon_speed) : p.top_weapon_speed;
}

// The sign of key gives the direction and its size, up to 1, the strength. From rest with key 1,
// accelerate 5, tick 0.01 and a reference of 200, the gain is 10 if the cap allows it. Results
// under 1 become 0, as in step.
double ground_speed_1d(const Params& params, Gait gait, double speed, double key) {
  double v = friction_1d(params, speed);
  double k = std::fmin(std::fabs(key), 1.0);
  double wish = class_cap(params, gait) * k;
  if (wish > 0) {
    double sign = key < 0 ? -1.0 : 1.0;
    double add = wish - sign * v;
    if (add > 0) {
      double accel = k * params.accelerate * params.tick * class_reference(params, gait);
      v = v + sign * std::fmin(accel, add);
    }
  }
  return std::fabs(v) < 1 ? 0 : v;
}

// Finds the key that slows a positive speed the most without reversing it, and the speed after
// that tick. No key is needed when friction alone stops the motion.
std::pair<double, double> brake_1d(const Params& params, Gait gait, double speed) {
  double v = friction_1d(params, speed);
  if (std::fabs(v) < 1 || v <= 0) return {0, 0};
  double cap = class_cap(params, gait);
  if (cap > 0) {
    double add = cap + v;
    if (add > 0) v = v - std::fmin(params.accelerate * params.tick * class_reference(params, gait), add);
  }
  if (std::fabs(v) < 1) v = 0;
  // Full reverse does not overshoot, so it is the strongest brake.
  if (v >= 0) return {-1, v};
  double lo = 0;
  double hi = 1;
  // Halves the interval so that lo still leaves forward speed and hi does not. Returning hi
  // therefore means the player stops within this tick.
  for (int round = 0; round < 40; ++round) {
    double mid = (lo + hi) / 2;
    if (ground_speed_1d(params, gait, speed, -mid) > 0) lo = mid;
    else hi = mid;
  }
  return {-hi, std::fmax(ground_speed_1d(params, gait, speed, -hi), 0.0)};
}

}  // namespace arena_format::sim
