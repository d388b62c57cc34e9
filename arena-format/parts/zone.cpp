/*
 * Describes Zone as a record and answers two separate questions about one: whether it holds a
 * position, and what entering or leaving it does to a run. The caller detects the entering or
 * leaving and passes it to zone_verdict. Neither function looks at enabled, so a disabled zone
 * gives the same answers.
 */
#include "arena-format/parts/zone.hpp"

#include <algorithm>
#include <cmath>

#include "arena-format/movement/geometry.hpp"

namespace arena_format::parts {
namespace {

constexpr std::string_view kShape[] = {"Box", "Cylinder"};
constexpr std::string_view kRole[] = {"Fail", "Keep", "Checkpoint", "Finish", "Wake", "Marker"};
constexpr std::string_view kOnLeave[] = {"Fail", "Push"};

constexpr FieldDesc kZone[] = {
    field<&Zone::id>("Id"),         field<&Zone::name>("Name"),     field<&Zone::enabled>("Enabled"),
    field<&Zone::shape>("Shape"),   field<&Zone::role>("Role"),     field<&Zone::min>("Min"),
    field<&Zone::max>("Max"),       field<&Zone::yaw>("Yaw"),       field<&Zone::center>("Center"),
    field<&Zone::radius>("Radius"), field<&Zone::height>("Height"), field<&Zone::on_leave>("OnLeave"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<ZoneShape>) { return kShape; }
std::span<const std::string_view> variant_names(std::type_identity<ZoneRole>) { return kRole; }
std::span<const std::string_view> variant_names(std::type_identity<OnLeave>) { return kOnLeave; }

const RecordDesc& record_desc(std::type_identity<Zone>) {
  static const RecordDesc desc{"Zone", kZone, kept_of<&Zone::kept>};
  return desc;
}

bool Zone::contains(const V3& p) const {
  if (shape == ZoneShape::Box) {
    if (!min || !max) return false;
    // Sorting each axis lets the two corners be given in either order.
    const double lx = std::min(min->x, max->x), hx = std::max(min->x, max->x);
    const double ly = std::min(min->y, max->y), hy = std::max(min->y, max->y);
    const double lz = std::min(min->z, max->z), hz = std::max(min->z, max->z);
    double x = p.x, y = p.y;
    if (yaw && *yaw != 0) {
      // Turning the point by -Yaw about the footprint's centre is turning
      // the box by +Yaw.
      const double cx = (lx + hx) / 2, cy = (ly + hy) / 2;
      // With x 0 to 100, y 0 to 20 and a yaw of 90, the point (50,50) lies 40 from the centre
      // (50,10) along y. It turns to (90,10), which is inside. Height is not affected by the turn.
      const double a = -*yaw * sim::kDegToRad;
      const double dx = p.x - cx, dy = p.y - cy;
      x = cx + dx * std::cos(a) - dy * std::sin(a);
      y = cy + dx * std::sin(a) + dy * std::cos(a);
    }
    return x >= lx && x <= hx && y >= ly && y <= hy && p.z >= lz && p.z <= hz;
  }
  if (!center) return false;
  // The height is measured up from the centre's z, which is the cylinder's base, not its middle.
  const double h = height.value_or(128);
  // With radius 0 only points exactly on the axis are held.
  const double r = radius.value_or(0);
  if (p.z < center->z || p.z > center->z + h) return false;
  const double dx = p.x - center->x, dy = p.y - center->y;
  return std::sqrt(dx * dx + dy * dy) <= r;
}

Verdict zone_verdict(const Zone& zone, bool entered, bool finish_wins) {
  if (entered && zone.role == ZoneRole::Fail) return Verdict::Fail;
  // An absent on_leave counts as Fail, so leaving a Keep zone ends the run unless Push is set.
  if (!entered && zone.role == ZoneRole::Keep && zone.on_leave.value_or(OnLeave::Fail) != OnLeave::Push)
    return Verdict::Fail;
  // A Finish zone does nothing here when the arena is won some other way.
  if (entered && zone.role == ZoneRole::Finish && finish_wins) return Verdict::Win;
  return Verdict::None;
}

}  // namespace arena_format::parts
