/*
 * Describes Flight and Lineup as records by tying their members to the text names used for them.
 * The record_desc overloads are told apart by their type_identity argument, which carries a type
 * and no data.
 */
#include "arena-format/parts/lineup.hpp"

namespace arena_format::parts {
namespace {

constexpr FieldDesc kFlight[] = {field<&Flight::path>("Path"), field<&Flight::det>("Det")};

using L = Lineup;
// Member and text are paired by hand, so a new Lineup member needs its own entry here. The kept
// member has none, as it is passed to the descriptor separately.
constexpr FieldDesc kLineup[] = {
    field<&L::id>("Id"),
    field<&L::name>("Name"),
    field<&L::enabled>("Enabled"),
    field<&L::grenade>("Grenade"),
    field<&L::start_pos>("StartPos"),
    field<&L::start_yaw>("StartYaw"),
    field<&L::stand_pos>("StandPos"),
    field<&L::throw_pitch>("ThrowPitch"),
    field<&L::throw_yaw>("ThrowYaw"),
    field<&L::eye_height>("EyeHeight"),
    field<&L::technique>("Technique"),
    field<&L::target>("Target"),
    field<&L::radius>("Radius"),
    field<&L::aim_distance>("AimDistance"),
    field<&L::release_pos>("ReleasePos"),
    field<&L::release_velocity>("ReleaseVelocity"),
    field<&L::flight>("Flight"),
    field<&L::stand_radius>("StandRadius"),
    field<&L::ghost>("Ghost"),
    field<&L::click>("Click"),
    field<&L::note>("Note"),
};

}  // namespace

const RecordDesc& record_desc(std::type_identity<Flight>) {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const RecordDesc desc{"Flight", kFlight, kept_of<&Flight::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Lineup>) {
  static const RecordDesc desc{"Lineup", kLineup, kept_of<&Lineup::kept>};
  return desc;
}

}  // namespace arena_format::parts
