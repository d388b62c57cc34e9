/*
 * Chooses the cameras for a job's stills from the arena's positions and the world's geometry. An
 * arena gets a view from its first spawn and an overview; a lineup gets a view of the thrower, one
 * along the aim and one of the landing. Where a camera could be blocked, a fixed list of places is
 * tried in order and the first with a clear line of sight wins, and a shot with no such place is
 * left out. Camera yaw is in degrees but pitch is in radians, positive upward.
 */
#include "cs2-render/helper/shots.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena-format/arena/arena.hpp"
#include "cs2-render/faces.hpp"
#include "cs2-render/visibility.hpp"

namespace cs2_render::helper::shots {
namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

Vec3 v3(const arena_format::common::V3& p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

bool finite(const Shot& s) {
  const Camera& c = s.view.camera;
  return std::isfinite(c.eye.x) && std::isfinite(c.eye.y) && std::isfinite(c.eye.z) && std::isfinite(c.yaw) &&
         std::isfinite(c.pitch);
}

Camera camera_at(const Vec3& eye, float yaw, float pitch) { return Camera{kWidth, kHeight, eye, yaw, pitch, kFov}; }

// Starts inside out, so the first point added becomes both corners; the middle of a box without
// points is not a usable number. extended() returns a copy, which lets a caller test a larger box
// before keeping it. The stored bound comes first in std::min and std::max, so a NaN coordinate
// leaves it unchanged.
struct Box {
  Vec3 lo{INFINITY, INFINITY, INFINITY};
  Vec3 hi{-INFINITY, -INFINITY, -INFINITY};
  Box extended(const Vec3& p) const {
    return {{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
            {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)}};
  }
  Vec3 middle() const { return (lo + hi) * 0.5f; }
  float half_diagonal() const {
    const Vec3 d = hi - lo;
    return std::sqrt(dot(d, d)) / 2;
  }
};

Vec3 unit(float x, float y, float z) { return normalize_or_zero(Vec3{x, y, z}); }

}  // namespace

std::string_view kind_name(std::uint8_t kind) {
  switch (kind) {
    case Start: return "start";
    case Overview: return "overview";
    case View: return "view";
    case Stand: return "stand";
    case Aim: return "aim";
    case Landing: return "landing";
  }
  return "start";
}

// Brings a yaw into 0 up to but not including 360: fmod keeps the sign, so -90 becomes 270. The
// last test is needed because a tiny negative value plus 360 rounds to exactly 360 in a float.
float reduce_yaw(float yaw) {
  float r = std::fmod(yaw, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Gives -180 up to but not including 180: 270 becomes -90, and 180 becomes -180.
float wrap_yaw(float yaw) { return reduce_yaw(yaw + 540.0f) - 180.0f; }

// Returns yaw in degrees and pitch in radians. Points closer than about a thousandth of a unit
// give zeros, which avoids dividing by zero, and the clamp keeps the pitch just short of straight
// up or down.
std::pair<float, float> look(const Vec3& from, const Vec3& at) {
  const Vec3 d = at - from;
  const float s = dot(d, d);
  if (s < 1e-6f) return {0.0f, -0.0f};
  const float yaw = std::atan2(d.y, d.x) / kDeg;
  const float pitch = std::clamp(std::asin(d.z / std::sqrt(s)), -1.55f, 1.55f);
  return {yaw, pitch};
}

Camera looking(const Vec3& from, const Vec3& at) {
  const auto [yaw, pitch] = look(from, at);
  return camera_at(from, yaw, pitch);
}

std::vector<Vec3> arena_points(const arena_format::arena::Arena& arena) {
  std::vector<Vec3> out;
  if (arena.player && arena.player->spawns)
    for (const auto& s : *arena.player->spawns) out.push_back(v3(s.pos));
  if (arena.bots)
    for (const auto& b : *arena.bots) out.push_back(v3(b.pos));
  if (arena.targets)
    for (const auto& set : *arena.targets) {
      if (set.grid)
        for (std::uint64_t c = 0; c < set.grid->cells(); ++c) out.push_back(v3(set.grid->cell_pos(c)));
      // A target set can add both its grid cells and its zone. A zone id that matches nothing is
      // skipped; a zone with both corners adds their midpoint, otherwise its centre raised by half
      // its height.
      if (!set.zone || !arena.zones) continue;
      const auto zone = std::find_if(arena.zones->begin(), arena.zones->end(), [&](const auto& z) { return z.id == *set.zone; });
      if (zone == arena.zones->end()) continue;
      if (zone->min && zone->max) {
        out.push_back((v3(*zone->min) + v3(*zone->max)) * 0.5f);
      } else if (zone->center) {
        Vec3 c = v3(*zone->center);
        if (zone->height) c.z += static_cast<float>(*zone->height) / 2;
        out.push_back(c);
      }
    }
  if (arena.walls)
    for (const auto& w : *arena.walls) {
      out.push_back(v3(w.from));
      out.push_back(v3(w.to));
    }
  return out;
}

// The radius is at least 200, so an arena with one point, or none, still gets a usable camera
// distance.
std::pair<Vec3, float> arena_extent(const arena_format::arena::Arena& arena) {
  const auto points = arena_points(arena);
  if (points.empty()) return {Vec3{}, 200.0f};
  Box box;
  for (const Vec3& p : points) box = box.extended(p);
  return {box.middle(), std::max(box.half_diagonal(), 200.0f)};
}

// An arena with a radius up to 500 is framed whole. For a larger one the box grows from the first
// spawn, nearest points first, so the overview stays around the player and its radius never passes
// 500.
std::pair<Vec3, float> overview_focus(const arena_format::arena::Arena& arena) {
  const auto extent = arena_extent(arena);
  if (!arena.player || !arena.player->spawns || arena.player->spawns->empty() || extent.second <= 500) return extent;
  const Vec3 spawn = v3(arena.player->spawns->front().pos);
  auto points = arena_points(arena);
  auto distance = [&](const Vec3& p) {
    const Vec3 d = p - spawn;
    return dot(d, d);
  };
  std::stable_sort(points.begin(), points.end(), [&](const Vec3& a, const Vec3& b) {
    // A total order: NaN distances sort last.
    const float da = distance(a), db = distance(b);
    if (std::isnan(da) || std::isnan(db)) return !std::isnan(da) && std::isnan(db);
    return da < db;
  });
  Box box = Box{}.extended(spawn);
  for (const Vec3& p : points) {
    const Box grown = box.extended(p);
    // A point that would make the box too large is skipped without ending the loop, as a later
    // point in another direction may still fit.
    if (grown.half_diagonal() <= 500) box = grown;
  }
  return {box.middle(), std::max(box.half_diagonal(), 200.0f)};
}

// Gives nine places: elevations of 35, 50 and 65 degrees, each straight behind the focus as seen
// along yaw and then 40 degrees to either side. The distance grows with the radius; 200 gives
// about 385 units.
std::vector<Vec3> overview_tries(const Vec3& focus, float radius, float yaw) {
  const float d = radius / 0.52010596f;
  std::vector<Vec3> out;
  for (float e : {35.0f, 50.0f, 65.0f})
    for (float a : {0.0f, 40.0f, -40.0f}) {
      const float er = e * kDeg, ar = (yaw + a) * kDeg;
      out.push_back(focus + Vec3{-std::cos(er) * std::cos(ar), -std::cos(er) * std::sin(ar), std::sin(er)} * d);
    }
  return out;
}

std::vector<Shot> arena_shots(const arena_format::arena::Arena& arena, const Bvh& world) {
  std::vector<Shot> out;
  if (!arena.player || !arena.player->spawns || arena.player->spawns->empty()) return out;
  const auto& spawn = arena.player->spawns->front();
  const Vec3 eye = v3(spawn.pos) + Vec3{0, 0, 64};
  const float spawn_yaw = static_cast<float>(spawn.yaw.value_or(0));
  Shot start;
  start.id = "start";
  start.kind = Start;
  start.view.camera = camera_at(eye, wrap_yaw(spawn_yaw), -0.0f);
  out.push_back(std::move(start));

  const auto [focus, radius] = overview_focus(arena);
  const auto tries = overview_tries(focus, radius, reduce_yaw(spawn_yaw));
  std::optional<Vec3> taken;
  // Prefers a place that sees both the focus and the spawn's eye point. The second pass asks for
  // the focus alone, and if that fails too there is no overview.
  for (const Vec3& c : tries)
    if (visibility::line_of_sight(world, c, focus) && visibility::line_of_sight(world, c, eye)) {
      taken = c;
      break;
    }
  if (!taken)
    for (const Vec3& c : tries)
      if (visibility::line_of_sight(world, c, focus)) {
        taken = c;
        break;
      }
  if (taken) {
    Shot overview;
    overview.id = "overview";
    overview.kind = Overview;
    overview.view.camera = looking(*taken, focus);
    out.push_back(std::move(overview));
  }
  // NaN or infinite arena values pass through the arithmetic above, and such cameras are dropped
  // here.
  std::erase_if(out, [](const Shot& s) { return !finite(s); });
  return out;
}

// Expects a direction of unit length. Sight is tested from one unit out, so that a surface at the
// anchor itself does not count as blocking. Returns the wanted place, a nearer one, or nullopt
// when less than the shortest distance is left.
std::optional<Vec3> placed(const Bvh& world, const Vec3& anchor, const Vec3& direction, float distance, float shortest) {
  const Vec3 near = anchor + direction;
  const Vec3 wanted = anchor + direction * distance;
  if (visibility::line_of_sight(world, wanted, near)) return wanted;
  float d = shortest;
  // Stops 4 units before the hit. With distance 320 and t 0.5 this gives 319 * 0.5 + 1 - 4 =
  // 156.5, which passes a shortest of 120; t 0.3 gives 92.7 and is refused. Without a hit the
  // shortest distance is tried.
  if (auto hit = world.cast(near, direction * (distance - 1), 1.0f)) d = (distance - 1) * hit->t + 1 - 4;
  if (d < shortest) return std::nullopt;
  const Vec3 candidate = anchor + direction * d;
  if (visibility::line_of_sight(world, candidate, near)) return candidate;
  return std::nullopt;
}

// Looks at the target from the thrower's side, 30 degrees up, then from 45 degrees to either side.
// A thrower at (300, 0) and a target at the origin put a clear camera near (277, 0, 160).
std::optional<Camera> landing_camera(const Bvh& world, const Vec3& target, float thrower_x, float thrower_y,
                                     float throw_yaw) {
  float dx = thrower_x - target.x, dy = thrower_y - target.y;
  const float s = dx * dx + dy * dy;
  if (s > 1e-6f) {
    const float l = std::sqrt(s);
    dx /= l, dy /= l;
  } else {
    // The thrower is straight above or below the target, so the direction back along the throw is
    // used instead.
    dx = -std::cos(throw_yaw * kDeg), dy = -std::sin(throw_yaw * kDeg);
  }
  const float c = std::atan2(dy, dx) / kDeg;
  for (float a : {c, c + 45.0f, c - 45.0f}) {
    const float r = a * kDeg;
    const Vec3 u = unit(0.8660254f * std::cos(r), 0.8660254f * std::sin(r), 0.5f);
    if (auto at = placed(world, target, u, 320, 120)) return looking(*at, target);
  }
  return std::nullopt;
}

// Returns nullopt for an unknown id or a lineup without a stand position.
std::optional<std::vector<Shot>> lineup_shots(const arena_format::arena::Arena& arena, std::string_view id,
                                              const Bvh& world) {
  if (!arena.lineups) return std::nullopt;
  const auto found = std::find_if(arena.lineups->begin(), arena.lineups->end(), [&](const auto& l) { return l.id == id; });
  if (found == arena.lineups->end() || !found->stand_pos) return std::nullopt;
  const auto& lineup = *found;
  const Vec3 stand = v3(*lineup.stand_pos);
  const float eye_height = static_cast<float>(lineup.eye_height.value_or(64));
  const Vec3 eye = stand + Vec3{0, 0, eye_height};
  const float yaw = reduce_yaw(static_cast<float>(lineup.throw_yaw.value_or(0)));
  const float pitch = std::clamp(static_cast<float>(lineup.throw_pitch.value_or(0)), -89.0f, 89.0f);
  std::vector<Shot> out;

  // Points backward from the throw: a yaw of 90 gives -90. Together with the distance below, the
  // camera stands 150 units behind the eye and 40 above it.
  const float base = std::atan2(-std::sin(yaw * kDeg), -std::cos(yaw * kDeg)) / kDeg;
  for (float a : {base, base + 45.0f, base - 45.0f}) {
    const float r = a * kDeg;
    const Vec3 u = unit(0.9662349f * std::cos(r), 0.9662349f * std::sin(r), 0.25766268f);
    auto at = placed(world, eye, u, std::hypot(150.0f, 40.0f), 60);
    if (!at) continue;
    Shot stand_shot;
    stand_shot.id = "stand";
    stand_shot.kind = Stand;
    stand_shot.view.camera = looking(*at, eye);
    scene::Figure thrower;
    const bool ct = arena.player && arena.player->team == arena_format::arena::Team::CT;
    thrower.model = ct ? "agents/models/ctm_sas/ctm_sas.vmdl" : "agents/models/tm_phoenix/tm_phoenix.vmdl";
    thrower.weapon = lineup.grenade.value_or("weapon_smokegrenade");
    thrower.pos = {stand.x, stand.y, stand.z};
    thrower.yaw = yaw;
    thrower.pitch = pitch;
    thrower.crouch = eye_height < 55 ? 1.0f : 0.0f;
    stand_shot.view.figures.push_back(std::move(thrower));
    out.push_back(std::move(stand_shot));
    break;
  }

  Shot aim;
  aim.id = "aim";
  aim.kind = Aim;
  aim.view.aim_ring = true;
  // The lineup's pitch is in degrees and positive downward, so it is negated and converted: -30
  // becomes about 0.52 radians, looking up.
  aim.view.camera = camera_at(eye, wrap_yaw(yaw), std::clamp(-pitch * kDeg, -1.55f, 1.55f));
  out.push_back(std::move(aim));

  if (lineup.target) {
    const Vec3 target = v3(*lineup.target);
    if (auto camera = landing_camera(world, target, stand.x, stand.y, yaw)) {
      Shot landing;
      landing.id = "landing";
      landing.kind = Landing;
      landing.view.camera = *camera;
      faces::ring(landing.view.faces, target, {200.0f / 255, 245.0f / 255, 60.0f / 255, 0.9f},
                  static_cast<float>(lineup.radius.value_or(40)));
      out.push_back(std::move(landing));
    }
  }
  // If the aim shot itself is dropped here, render finds no poster and fails the job.
  std::erase_if(out, [](const Shot& s) { return !finite(s); });
  return out;
}

}  // namespace cs2_render::helper::shots
