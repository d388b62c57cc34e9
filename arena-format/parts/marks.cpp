/*
 * Describes walls, points and guide paths as records and decides whether one tick's move crosses a
 * wall. The crossing test works in the ground plane first, finding where the move meets the wall's
 * line, and then checks the height at that spot. What a crossing means is left to crossing_fails.
 */
#include "arena-format/parts/marks.hpp"

#include <algorithm>
#include <cmath>

namespace arena_format::parts {
namespace {

constexpr std::string_view kWallRole[] = {"Fail", "Marker"};
constexpr std::string_view kPointRole[] = {"Wake", "Marker"};

constexpr FieldDesc kWall[] = {
    field<&Wall::id>("Id"), field<&Wall::name>("Name"),     field<&Wall::enabled>("Enabled"), field<&Wall::from>("From"),
    field<&Wall::to>("To"), field<&Wall::height>("Height"), field<&Wall::role>("Role"),
};

constexpr FieldDesc kPoint[] = {
    field<&Point::id>("Id"),   field<&Point::name>("Name"),     field<&Point::enabled>("Enabled"),
    field<&Point::pos>("Pos"), field<&Point::radius>("Radius"), field<&Point::role>("Role"),
};

constexpr FieldDesc kPath[] = {
    field<&GuidePath::id>("Id"),
    field<&GuidePath::name>("Name"),
    field<&GuidePath::enabled>("Enabled"),
    field<&GuidePath::points>("Points"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<WallRole>) { return kWallRole; }
std::span<const std::string_view> variant_names(std::type_identity<PointRole>) { return kPointRole; }

const RecordDesc& record_desc(std::type_identity<Wall>) {
  static const RecordDesc desc{"Wall", kWall, kept_of<&Wall::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Point>) {
  static const RecordDesc desc{"Point", kPoint, kept_of<&Point::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<GuidePath>) {
  static const RecordDesc desc{"GuidePath", kPath, kept_of<&GuidePath::kept>};
  return desc;
}

bool crosses(const Wall& wall, const std::optional<V3>& prev, const V3& cur) {
  // An absent enabled is not equal to false, so such a wall counts as enabled.
  if (!prev || wall.enabled == false) return false;
  const float px = static_cast<float>(prev->x), py = static_cast<float>(prev->y), pz = static_cast<float>(prev->z);
  const float qx = static_cast<float>(cur.x), qy = static_cast<float>(cur.y), qz = static_cast<float>(cur.z);
  const float mx = qx - px, my = qy - py, mz = qz - pz;
  if (std::sqrt(mx * mx + my * my + mz * mz) > kMaxCrossingStep) return false;

  const float ax = static_cast<float>(wall.from.x), ay = static_cast<float>(wall.from.y);
  const float bx = static_cast<float>(wall.to.x), by = static_cast<float>(wall.to.y);
  const float ux = bx - ax, uy = by - ay;
  const float len2 = ux * ux + uy * uy;
  // Only the horizontal length counts, so ends stacked above each other make no wall. This also
  // keeps the division by len2 below away from zero.
  if (len2 < 1.0f) return false;

  // The signs of s and t tell which side of the wall's line each end of the move is on. Zero
  // belongs to the positive side, so stopping on the line and then going on counts as one
  // crossing, not two.
  const float s = ux * (py - ay) - uy * (px - ax);
  const float t = ux * (qy - ay) - uy * (qx - ax);
  const bool sides = (s >= 0 && t < 0) || (t >= 0 && s < 0);
  if (!sides) return false;

  // One of s and t is negative and the other is not, so the divisor cannot be zero. For a wall
  // from (0,0) to (100,0) and a move from (50,-10) to (50,30), s = -1000 and t = 3000, so f =
  // 0.25, the meeting point is (50,0) and along is 0.5.
  const float f = s / (s - t);
  const float cx = px + f * mx, cy = py + f * my;
  const float along = ((cx - ax) * ux + (cy - ay) * uy) / len2;
  // Written as a negation so that a NaN is rejected too.
  if (!(along >= 0.0f && along <= 1.0f)) return false;

  const float z = pz + f * mz;
  const float fz = static_cast<float>(wall.from.z), tz = static_cast<float>(wall.to.z);
  // The band is level even when the wall's ends are not: ends at z 0 and 50 with the default
  // height give -16 to 178 along the whole wall.
  const float low = std::min(fz, tz) - 16.0f;
  const float high = std::max(fz, tz) + static_cast<float>(wall.height.value_or(128));
  return z >= low && z <= high;
}

bool crossing_fails(const Wall& wall) { return wall.role.value_or(WallRole::Fail) == WallRole::Fail; }

}  // namespace arena_format::parts
