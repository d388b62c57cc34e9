/*
 * Turns a timeline of keys into evenly spaced poses and plays them back. bake builds the path and
 * its timing, then gives bake_by a position sampler; bake_by adds yaw, pitch and flags at each
 * step. A timed timeline interpolates yaw between keys, while an untimed one turns at a limited
 * rate and carries prev from pose to pose, so the poses must be computed in order. Motion keeps
 * them with the running ground distance and blends neighbours.
 */
#include "cs2-render/sim/bake.hpp"

#include <algorithm>
#include <cmath>

#include "cs2-render/sim/numbers.hpp"
#include "cs2-render/sim/path.hpp"
#include "cs2-render/sim/timing.hpp"

namespace cs2_render::sim {
namespace {

// y0 turned the short way through the leading keys with T <= limit.
double unwrapped(std::span<const motion::YawKey> keys, double y0, double limit) {
  // The value may leave the ±180 range: from 170, a key of -170 is a step of +20 and gives 190,
  // not a turn of -340.
  double value = y0;
  for (const motion::YawKey& key : keys) {
    if (!(key.t <= limit)) break;
    value += wrap_deg(key.v - value);
  }
  return value;
}

double timed_yaw(std::span<const motion::YawKey> keys, double y0, double t) {
  // Reads keys[0] unchecked, so keys must not be empty; bake_by tests that first.
  double a = y0 + wrap_deg(keys[0].v - y0);
  if (t < keys[0].t) return y0 + key_fraction(t, 0, keys[0].t) * wrap_deg(keys[0].v - y0);
  for (std::size_t k = 1; k < keys.size(); ++k) {
    const double step = wrap_deg(keys[k].v - a);
    if (t < keys[k].t) return a + key_fraction(t, keys[k - 1].t, keys[k].t) * step;
    a += step;
  }
  return a;
}

float flat_distance(const Vec3& a, const Vec3& b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

std::vector<Baked> bake(const Timeline& timeline, const Vec3& start, const FloorFn& floor, double start_yaw) {
  const Mover mover{nullptr, Params::rifle()};
  Path path = geometry(timeline, start);
  path.timing = timeline_timing(timeline, path, start, mover);
  const bool timed = timeline.timed();
  // Untimed paths snap to the floor where one is found; timed ones keep the path's own height.
  const SampleFn sample = [&](double t) {
    Vec3 pos = path.point_at(distance_at(path.timing.curve, t));
    if (!timed)
      if (auto z = floor(pos)) pos.z = *z;
    return std::pair{pos, false};
  };
  return bake_by(timeline, sample, start_yaw);
}

std::vector<Baked> bake_by(const Timeline& timeline, const SampleFn& sample, double start_yaw) {
  double end = 0;
  for (int track = 0; track <= static_cast<int>(Track::Throws); ++track)
    for (double t : timeline.times(static_cast<Track>(track)))
      if (t > end) end = t;
  const double hold = timeline.hold() > 0 ? timeline.hold() : 0.0;
  const double span = std::floor((end + hold) * kBakeRate);
  // The negated test also sends NaN to 0, and the cap comes before the cast because converting an
  // out-of-range double is undefined. The loop includes n, so even 0 gives one pose.
  const std::uint64_t n = !(span > 0) ? 0 : span >= static_cast<double>(kMaxPoses) ? kMaxPoses
                                                                                 : static_cast<std::uint64_t>(span);

  const auto yaws = timeline.yaw();
  const auto pitches = timeline.pitch();
  const bool timed = timeline.timed();
  const double y0 = start_yaw;
  float prev = static_cast<float>(y0);
  // Keys at time zero apply at once, so the first pose already faces their way instead of turning
  // towards it.
  if (!timed && !yaws.empty()) prev = static_cast<float>(unwrapped(yaws, y0, 1e-9));

  std::vector<Baked> out;
  out.reserve(n + 1);
  for (std::uint64_t j = 0; j <= n; ++j) {
    const double t = static_cast<double>(j) * 0.03125;
    const auto [p, flag] = sample(t);
    float yaw = prev;
    if (!yaws.empty() && timed) {
      yaw = static_cast<float>(timed_yaw(yaws, y0, t));
    } else if (!yaws.empty()) {
      const double target = unwrapped(yaws, y0, t + 1e-9);
      // Poses are 1/32 s apart, so 11.25 degrees each is 360 degrees a second: a turn of 90 takes
      // 8 poses.
      const float delta = std::clamp(wrap_deg(static_cast<float>(target - static_cast<double>(prev))), -11.25f, 11.25f);
      prev += delta;
      yaw = prev;
    } else {
      // Without yaw keys the pose faces where it will be 0.12 s later, so sample must accept times
      // past the end and out of order. A move of one unit or less leaves the yaw alone.
      const Vec3 q = sample(t + 0.12).first;
      if (flat_distance(p, q) > 1.0f) {
        const float target = std::atan2(q.y - p.y, q.x - p.x) * 57.29578f;
        prev += std::clamp(wrap_deg(target - prev), -22.5f, 22.5f);
      }
      yaw = prev;
    }
    Baked pose;
    pose.pos = p;
    pose.yaw = wrap_deg(yaw);
    pose.pitch = static_cast<float>(pitch_at(pitches, t));
    const motion::BoolKey* crouch = in_force(timeline.crouch(), t);
    pose.crouch = crouch && crouch->v;
    const motion::BoolKey* air = in_force(timeline.air(), t);
    pose.air = flag || (air && air->v);
    const motion::OnSightKey* sight = in_force(timeline.on_sight(), t);
    pose.ignore = sight && sight->v == arena_format::bot::OnSightMode::Ignore;
    out.push_back(pose);
  }
  return out;
}

Motion Motion::from_frames(std::vector<Baked> frames, double rate) {
  Motion m;
  m.rate = rate;
  for (std::size_t i = 0; i < frames.size(); ++i)
    m.dist.push_back(i == 0 ? 0.0f : m.dist.back() + flat_distance(frames[i - 1].pos, frames[i].pos));
  m.frames = std::move(frames);
  return m;
}

std::optional<MotionSample> Motion::sample(double t) const {
  if (frames.empty()) return std::nullopt;
  const double last = static_cast<double>(frames.size() - 1);
  const double at = t * rate;
  // Times outside the frames hold the first or last one. At a rate of 32, t = 0.1 gives a = 3.2,
  // so frames 3 and 4 blend with u = 0.2.
  const double a = at > 0 ? std::min(at, last) : 0.0;
  const std::size_t i0 = std::min(static_cast<std::size_t>(std::floor(a)), frames.size() - 1);
  const std::size_t i1 = std::min(i0 + 1, frames.size() - 1);
  const float u = static_cast<float>(a - static_cast<double>(i0));
  const Baked& f0 = frames[i0];
  const Baked& f1 = frames[i1];
  MotionSample s;
  s.pos = f0.pos + (f1.pos - f0.pos) * u;
  s.pitch = f0.pitch + u * (f1.pitch - f0.pitch);
  s.dist = dist[i0] + u * (dist[i1] - dist[i0]);
  // Blends the short way and is not wrapped again: from 170 to -170 at u = 0.75 the result is 185.
  s.yaw = f0.yaw + u * wrap_deg(f1.yaw - f0.yaw);
  return s;
}

}  // namespace cs2_render::sim
