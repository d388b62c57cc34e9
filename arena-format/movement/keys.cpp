/*
 * Models keys that act only after a delay. Pressed inputs enter a queue, and each tick moves the
 * player by a blend of the two oldest, so choosing a key means first simulating what is still
 * queued. The stopping model does this along one line with fractional key amounts, while the tap
 * functions simulate two further ticks on a flat floor and pick the real key pair whose velocities
 * come closest to an ideal.
 */
#include "arena-format/movement/keys.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arena_format::sim::follow {

// Projects the move onto the view's forward axis and its right-hand side, so a move towards +y at
// yaw 0 becomes forward 0 and side -1. The yaw must already be set.
void express(Input& input, const D3& move) {
  double r = input.yaw * kDegToRad;
  double c = std::cos(r);
  double s = std::sin(r);
  input.forward = move.x * c + move.y * s;
  input.side = move.x * s - move.y * c;
}

namespace {

D3 flat(const D3& v) { return {v.x, v.y, 0}; }

PlayerState probe_of(const PlayerState& state) {
  PlayerState probe;
  probe.vel = flat(state.vel);
  probe.duck = state.duck;
  probe.ducked = state.ducked;
  probe.jump_held = state.jump_held;
  probe.on_ground = true;
  return probe;
}

Input without_jump(Input input) {
  input.jump = false;
  return input;
}

D3 projected(const D3& v, const D3& d) { return d * (v.x * d.x + v.y * d.y); }

double squared_gap(const D3& v, const D3& ref) {
  double dx = v.x - ref.x;
  double dy = v.y - ref.y;
  return dx * dx + dy * dy;
}

// Tries the nine key pairs through the two ticks the pending input still
// shares with them and keeps the one closest to the reference velocities.
Input best_keys(const Params& params, const Keys& keys, const PlayerState& ahead, const Input& input, const D3& ref1,
                const D3& ref2) {
  const Floor floor(0);
  const Input& newest = keys.newest();
  double best = std::numeric_limits<double>::max();
  int best_f = 0;
  int best_s = 0;
  for (int f = -1; f <= 1; ++f) {
    for (int sd = -1; sd <= 1; ++sd) {
      Input candidate = without_jump(input);
      double a = (f != 0 && sd != 0) ? kDiagonal : 1.0;
      candidate.forward = f * a;
      candidate.side = sd * a;
      PlayerState c1 = step(params, floor, ahead, without_jump(Keys::blend(newest, candidate, keys.frac)));
      PlayerState c2 = step(params, floor, c1, candidate);
      // The 0.001 per pressed axis settles near ties in favour of fewer keys; at equal velocities,
      // releasing both axes scores 0.002 better than a diagonal.
      double score = squared_gap(c1.vel, ref1) + squared_gap(c2.vel, ref2) + 0.001 * ((f != 0) + (sd != 0));
      if (score < best) {
        best = score;
        best_f = f;
        best_s = sd;
      }
    }
  }
  Input out = input;
  double a = (best_f != 0 && best_s != 0) ? kDiagonal : 1.0;
  out.forward = best_f * a;
  out.side = best_s * a;
  return out;
}

}  // namespace

std::pair<std::uint64_t, double> split_latency(double latency) {
  double l = std::fmax(latency, 0.0);
  double w = std::floor(l);
  std::uint64_t whole = 0;
  // 2^64 does not fit the integer and converting it would be undefined, so such values are pinned
  // to the maximum. A latency of 2.25 gives {2, 0.25}.
  if (w >= 18446744073709551616.0) whole = std::numeric_limits<std::uint64_t>::max();
  else if (w > 0) whole = static_cast<std::uint64_t>(w);
  return {whole, l - static_cast<double>(whole)};
}

Keys Keys::filled(double latency, const Input& idle) {
  Keys keys;
  auto [whole, frac] = split_latency(latency);
  // A delay beyond any sensible table is held to a queue that still fits.
  keys.whole = std::min<std::uint64_t>(whole, kMaxWhole);
  keys.frac = frac;
  keys.queue.assign(static_cast<std::size_t>(keys.whole + 2), idle);
  return keys;
}

const Input& Keys::newest() const {
  static const Input idle;
  return queue.empty() ? idle : queue.back();
}

Input Keys::blend(const Input& older, const Input& newer, double frac) {
  D3 wn = wish_vector(newer);
  D3 wo = wish_vector(older);
  D3 w{(1 - frac) * wn.x + frac * wo.x, (1 - frac) * wn.y + frac * wo.y, 0};
  Input out = newer;
  // Opposite keys can cancel to a rounding remnant, which is cleared so that it does not count as
  // a tiny press.
  if (std::sqrt(w.x * w.x + w.y * w.y) <= 1e-12) w = {};
  express(out, w);
  // Flags cannot be mixed, so they come whole from the input with the larger share, the older one
  // at exactly half.
  const Input& flags = frac >= 0.5 ? older : newer;
  out.walk = flags.walk;
  out.duck = flags.duck;
  out.jump = flags.jump;
  return out;
}

Input Keys::press(const Input& input) {
  queue.push_back(input);
  while (queue.size() > whole + 2) queue.pop_front();
  // A queue handed in too short is filled up with its oldest input.
  while (queue.size() < whole + 2) queue.push_front(queue.front());
  std::size_t len = queue.size();
  // At a latency of 2.25 the queue holds four inputs and the oldest two act, a quarter of queue[0]
  // with three quarters of queue[1]. The input just pressed first acts two ticks later.
  return blend(queue[len - whole - 2], queue[len - whole - 1], frac);
}

std::vector<std::pair<Input, Input>> Keys::pending() const {
  std::vector<std::pair<Input, Input>> out;
  std::size_t len = queue.size();
  if (len < whole + 1) return out;
  for (std::uint64_t i = 0; i < whole; ++i) out.emplace_back(queue[len - whole - 1 + i], queue[len - whole + i]);
  return out;
}

PlayerState Keys::ahead(const Params& params, const PlayerState& state) const {
  const Floor floor(0);
  PlayerState probe = probe_of(state);
  for (const auto& [older, newer] : pending()) probe = step(params, floor, probe, without_jump(blend(older, newer, frac)));
  return probe;
}

std::vector<double> pending_amounts(const Keys& keys, const D3& dir) {
  std::vector<double> out;
  for (const auto& [older, newer] : keys.pending()) {
    D3 n = wish_vector(newer);
    D3 o = wish_vector(older);
    out.push_back((1 - keys.frac) * (n.x * dir.x + n.y * dir.y) + keys.frac * (o.x * dir.x + o.y * dir.y));
  }
  return out;
}

// Returns the signed distance covered while braking, simulated for at most 256 ticks. `carried` is
// the part of the previous press that still acts in the first tick. Needs scale above 0 and frac
// below 1, because h is a divisor.
double stop_distance_late(const Params& params, Gait gait, double speed, double carried, double frac, double scale) {
  const double t = params.tick;
  double v = speed;
  double distance = 0;
  if (frac <= 0 && scale >= 1) {
    v = std::fmax(v, 0.0);
    if (v <= 0) return 0;
    for (int i = 0; i < 256; ++i) {
      v = brake_1d(params, gait, v).second;
      distance += t * v;
      if (v <= 0) break;
    }
    return distance;
  }
  const double h = (1 - frac) * scale;
  double c = carried;
  for (int i = 0; i < 256; ++i) {
    if (v == 0 && std::fabs(c) < 1e-9) break;
    double wanted = 0;
    if (v > 0) wanted = brake_1d(params, gait, v).first;
    else if (v < 0) wanted = -brake_1d(params, gait, -v).first;
    // Solves for the new press r whose share h, added to the carried c, gives the wanted amount.
    // With frac 0.25, scale 1, nothing carried and -1 wanted, r is -1 and -0.75 acts now; the
    // other -0.25 is carried into the next tick.
    double r = std::clamp((std::clamp(wanted, c - h, c + h) - c) / h, -1.0, 1.0);
    v = ground_speed_1d(params, gait, v, h * r + c);
    distance += t * v;
    c = r * frac * scale;
    if (v == 0 && std::fabs(c) < 1e-9) break;
  }
  return distance;
}

double press_late(const Params& params, Gait gait, std::span<const double> pending, double speed, double remaining,
                  double last, double frac, double scale) {
  const double t = params.tick;
  double u = speed;
  double sum = 0;
  for (double p : pending) {
    u = ground_speed_1d(params, gait, u, p);
    sum += u * t;
  }
  const double rest = params.stop_speed * params.friction * t;
  // The player ends up within half a unit of the target and is slow enough for one tick of
  // friction to stop, so no key is pressed.
  if (std::fabs(remaining - sum) <= 0.5 && rest >= std::fabs(u) && rest >= std::fabs(speed)) return 0;
  const double carried = last * frac;
  double u1 = ground_speed_1d(params, gait, u, carried + (1 - frac) * scale);
  if (stop_distance_late(params, gait, u1, frac * scale, frac, scale) + t * u1 + sum - remaining <= 0) return 1;
  double u2 = ground_speed_1d(params, gait, u, carried - (1 - frac) * scale);
  if (stop_distance_late(params, gait, u2, -frac * scale, frac, scale) + t * u2 + sum - remaining >= 0) return -1;
  // Full press overshoots and full reverse stops short, so the answer lies between. Each round
  // halves the interval, and lo, which is returned, stays on the side that does not pass
  // `remaining`.
  double lo = -1;
  double hi = 1;
  for (int round = 0; round < 40; ++round) {
    double m = (lo + hi) / 2;
    double u3 = ground_speed_1d(params, gait, u, scale * m * (1 - frac) + carried);
    if (remaining < stop_distance_late(params, gait, u3, frac * scale * m, frac, scale) + t * u3 + sum) hi = m;
    else lo = m;
  }
  return lo;
}

// Works out the ideal fractional brake for the state the pending keys lead to, then returns the
// real keys that imitate it best. For a standing player d is zero, so the goal is zero velocity.
Input tap_brake(const Params& params, const Keys& keys, const PlayerState& state, const Input& input, Gait gait) {
  if (!state.on_ground) return input;
  const Floor floor(0);
  PlayerState a = keys.ahead(params, state);
  Input ideal = without_jump(input);
  D3 d;
  double speed = std::sqrt(a.vel.x * a.vel.x + a.vel.y * a.vel.y);
  if (a.vel.x == 0 && a.vel.y == 0) {
    ideal.forward = 0;
    ideal.side = 0;
  } else {
    d = {a.vel.x / speed, a.vel.y / speed, 0};
    express(ideal, d * brake_1d(params, gait, speed).first);
  }
  PlayerState s1 = step(params, floor, a, without_jump(Keys::blend(keys.newest(), ideal, keys.frac)));
  PlayerState s2 = step(params, floor, s1, ideal);
  return best_keys(params, keys, a, input, projected(s1.vel, d), projected(s2.vel, d));
}

// Keeps just the part along `direction` of the velocities that `input` would produce, so sideways
// drift counts against a candidate. Forward and side are replaced; the flags of `input` survive.
Input tap_press(const Params& params, const Keys& keys, const PlayerState& state, const Input& input,
                const D3& direction) {
  if (!state.on_ground) return input;
  const Floor floor(0);
  PlayerState a = keys.ahead(params, state);
  PlayerState s1 = step(params, floor, a, without_jump(Keys::blend(keys.newest(), input, keys.frac)));
  PlayerState s2 = step(params, floor, s1, without_jump(input));
  return best_keys(params, keys, a, input, projected(s1.vel, direction), projected(s2.vel, direction));
}

}  // namespace arena_format::sim::follow
