/*
 * Turns position keys into a chain of cubic segments, measures them and plans the jumps along
 * them. geometry fills the per-point lists first, because curve and tangent read them, and then
 * measures each segment into arcs and cum. point_at uses those two lists to turn a distance back
 * into a place, while jump_plan needs only the points and jump marks.
 */
#include "cs2-render/sim/path.hpp"

#include <algorithm>
#include <cmath>

#include "common/try.hpp"

namespace cs2_render::sim {
namespace {

using arena_format::sim::Floor;
using arena_format::sim::PlayerState;

float length(const Vec3& v) { return std::sqrt(dot(v, v)); }

}  // namespace

double tick_rounded(double seconds) {
  const double tick = Params::rifle().tick;
  const double r = std::round(seconds / tick) * tick;
  return r > 0 ? r : 0.0;
}

Path geometry(const Timeline& timeline, const Vec3& start) {
  Path path;
  path.points.push_back(start);
  path.smooth.push_back(false);
  path.jumps.push_back(std::nullopt);
  for (const motion::PosKey& key : timeline.pos()) {
    path.points.push_back(narrow(D3{key.v.x, key.v.y, key.v.z}));
    path.smooth.push_back(key.smooth.value_or(false));
    std::optional<bool> jump;
    // A timed timeline gets no jump points. The inner bool only says whether the jump is crouched,
    // so an engaged false is still a jump.
    if (!timeline.timed() && key.jump.value_or(false)) jump = key.crouch_jump.value_or(false);
    path.jumps.push_back(jump);
  }
  path.cum.push_back(0);
  for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
    // Entry 0 stays 0 and each later entry adds one chord, so entry 24 is the segment's length.
    std::array<float, 25> table{};
    Vec3 prev = path.curve(i, 0.0f);
    for (int k = 1; k <= 24; ++k) {
      const Vec3 q = path.curve(i, static_cast<float>(k) / 24.0f);
      table[static_cast<std::size_t>(k)] = table[static_cast<std::size_t>(k - 1)] + length(q - prev);
      prev = q;
    }
    path.arcs.push_back(table);
    path.cum.push_back(path.cum.back() + static_cast<double>(table[24]));
  }
  return path;
}

Vec3 Path::tangent(std::size_t i, bool outgoing, float scale) const {
  const std::size_t n = points.size();
  Vec3 c;
  if (outgoing) {
    c = points[std::min(i + 1, n - 1)] - points[i];
    // A segment that ends on a jump point uses its chord as the tangent at both ends, which makes
    // the cubic a straight line at even speed.
    if (i + 1 < n && jumps[i + 1]) return c;
  } else {
    c = points[i] - points[i == 0 ? 0 : i - 1];
    if (jumps[i]) return c;
  }
  if (i == 0 || !smooth[i] || i + 1 >= n) return c;
  const float d = length(points[i + 1] - points[i]) + length(points[i] - points[i - 1]);
  if (d < 0.001f) return c;
  // The tangent shrinks or grows with the segment it serves. For points at 0, 10 and 40 on a line,
  // the middle one gets 40 * 10 / 40 = 10 on the first segment and 30 on the second.
  return (points[i + 1] - points[i - 1]) * (scale / d);
}

Vec3 Path::curve(std::size_t i, float u) const {
  const Vec3& p0 = points[i];
  const Vec3& p1 = points[i + 1];
  const float scale = length(p1 - p0);
  const Vec3 m0 = tangent(i, true, scale);
  const Vec3 m1 = tangent(i + 1, false, scale);
  const float t2 = u * u;
  const float t3 = t2 * u;
  return p0 * (2 * t3 - 3 * t2 + 1) + m0 * (t3 - 2 * t2 + u) + p1 * (3 * t2 - 2 * t3) + m1 * (t3 - t2);
}

std::vector<double> Path::lengths() const {
  std::vector<double> out;
  for (std::size_t i = 0; i + 1 < cum.size(); ++i) out.push_back(cum[i + 1] - cum[i]);
  return out;
}

Vec3 Path::point_at(double s) const {
  const std::size_t n = points.size();
  if (s <= 0 || n == 1) return points[0];
  if (s >= cum[n - 1]) return points[n - 1];
  // Zero-length segments are skipped: with cum 0, 10, 10, 30 and s = 10, upper_bound gives index 3
  // and seg becomes 2.
  std::size_t seg = static_cast<std::size_t>(std::upper_bound(cum.begin(), cum.end(), s) - cum.begin());
  seg = seg == 0 ? 0 : std::min(seg - 1, n - 2);
  const auto& table = arcs[seg];
  if (table[24] < 1e-4f) return points[seg + 1];
  const float local = static_cast<float>(s - cum[seg]);
  const auto f = static_cast<std::size_t>(std::lower_bound(table.begin(), table.end(), local) - table.begin());
  // The clamp keeps k - 1 valid when local is 0, and keeps k in the table when rounding to float
  // puts local past its end.
  const std::size_t k = std::clamp<std::size_t>(f, 1, 24);
  const float w = table[k - 1] < table[k] ? (local - table[k - 1]) / (table[k] - table[k - 1]) : 0.0f;
  const float u = std::clamp((static_cast<float>(k - 1) + w) / 24.0f, 0.0f, 1.0f);
  return curve(seg, u);
}

TakeOff Path::jump_plan(const Mover& mover, std::span<const double> pauses, std::size_t i, bool walking) const {
  if (!jumps[i + 1]) return std::nullopt;
  const D3 p0 = widen(points[i]);
  const D3 p1 = widen(points[i + 1]);
  D3 dir{p1.x - p0.x, p1.y - p0.y, 0};
  const double flat = dir.horizontal_length();
  dir = flat > 0 ? D3{dir.x / flat, dir.y / flat, 0} : D3{};
  PlayerState start;
  start.pos = p0;
  start.on_ground = true;
  const double pause = i < pauses.size() ? pauses[i] : 0;
  // Key i ends segment i, but its wait counts here as the pause before that segment. The bot
  // starts at speed only after the first segment, with a pause under 0.1 s and not from a jump
  // point; otherwise it starts at rest.
  if (i > 0 && tick_rounded(pause) < 0.1 && !jumps[i]) {
    double speed = std::min(mover.params.max_speed, mover.params.weapon_speed);
    if (walking) speed *= mover.params.walk_factor;
    start.vel = D3{dir.x * speed, dir.y * speed, 0};
  }
  const bool crouch = *jumps[i + 1];
  auto planned = [&](const World& world, const D3& target) -> TakeOff {
    auto plan = TRY(arena_format::sim::jump::plan_jump(mover.params, world, start, target, 0, crouch, walking));
    return TakeOffAt{plan.run_up, crouch};
  };
  if (mover.world) return planned(*mover.world, p1);
  // Without a world the target's height is replaced by the start's, so both lie on the same flat
  // floor.
  const Floor floor(p0.z);
  return planned(floor, D3{p1.x, p1.y, p0.z});
}

std::vector<TakeOff> Path::take_offs(const Mover& mover, std::span<const double> pauses, bool walking) const {
  std::vector<TakeOff> out;
  for (std::size_t i = 0; i < segments(); ++i) out.push_back(jump_plan(mover, pauses, i, walking));
  return out;
}

std::vector<double> pauses_of(const Timeline& timeline) {
  std::vector<double> out;
  for (const motion::PosKey& key : timeline.pos()) {
    const double wait = key.wait.value_or(0);
    out.push_back(wait > 0 ? wait : 0.0);
  }
  return out;
}

std::vector<TakeOff> timeline_jumps(const Timeline& timeline, const Vec3& start, const Mover& mover) {
  const Path path = geometry(timeline, start);
  return path.take_offs(mover, pauses_of(timeline), value_at_start(timeline.walk()));
}

}  // namespace cs2_render::sim
