/*
 * Describes Timeline to the record layer: the table pairs each document member name with its
 * field, and record_desc wraps it in one description that is built on the first call and shared by
 * later calls. The kept members are passed separately, outside the table.
 */
#include "arena-format/motion/timeline.hpp"

namespace arena_format::motion {
namespace {

constexpr FieldDesc kTimeline[] = {
    field<&Timeline::fps>("Fps"),         field<&Timeline::hold>("Hold"),     field<&Timeline::pos>("Pos"),
    field<&Timeline::yaw>("Yaw"),         field<&Timeline::pitch>("Pitch"),   field<&Timeline::walk>("Walk"),
    field<&Timeline::crouch>("Crouch"),   field<&Timeline::on_sight>("OnSight"), field<&Timeline::timed>("Timed"),
    field<&Timeline::air>("Air"),         field<&Timeline::alive>("Alive"),   field<&Timeline::health>("Health"),
    field<&Timeline::weapon>("Weapon"),   field<&Timeline::fire>("Fire"),     field<&Timeline::throws>("Throws"),
};

}  // namespace

const RecordDesc& record_desc(std::type_identity<Timeline>) {
  static const RecordDesc desc{"Timeline", kTimeline, kept_of<&Timeline::kept>};
  return desc;
}

}  // namespace arena_format::motion
