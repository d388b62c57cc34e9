/*
 * Describes the eight key types to the record layer: one table per type pairs a document member
 * name with the C++ field that holds it, and one record_desc overload per type hands the table
 * out. The overload is picked by its std::type_identity argument, so no key object is needed to
 * look a description up.
 */
#include "arena-format/motion/keys.hpp"

namespace arena_format::motion {
namespace {

constexpr FieldDesc kPosKey[] = {
    field<&PosKey::t>("T"),        field<&PosKey::v>("V"),      field<&PosKey::smooth>("Smooth"),
    field<&PosKey::wait>("Wait"),  field<&PosKey::cut>("Cut"),  field<&PosKey::jump>("Jump"),
    field<&PosKey::crouch_jump>("CrouchJump"),
};
constexpr FieldDesc kYawKey[] = {field<&YawKey::t>("T"), field<&YawKey::v>("V"), field<&YawKey::at>("At")};
constexpr FieldDesc kNumKey[] = {field<&NumKey::t>("T"), field<&NumKey::v>("V")};
constexpr FieldDesc kBoolKey[] = {field<&BoolKey::t>("T"), field<&BoolKey::v>("V")};
constexpr FieldDesc kOnSightKey[] = {field<&OnSightKey::t>("T"), field<&OnSightKey::v>("V")};
constexpr FieldDesc kStrKey[] = {field<&StrKey::t>("T"), field<&StrKey::v>("V")};
constexpr FieldDesc kEvKey[] = {field<&EvKey::t>("T")};
constexpr FieldDesc kThrowKey[] = {
    field<&ThrowKey::t>("T"),       field<&ThrowKey::item>("Item"), field<&ThrowKey::path>("Path"),
    field<&ThrowKey::det>("Det"),   field<&ThrowKey::end>("End"),
};

}  // namespace

// The static is built on the first call and lives on, so the returned reference stays valid. The
// kept members are passed apart from the fields, which is why no table above lists them.
#define ARENA_KEY_DESC(Type, fields)                                    \
  const RecordDesc& record_desc(std::type_identity<Type>) {             \
    static const RecordDesc desc{#Type, fields, kept_of<&Type::kept>}; \
    return desc;                                                        \
  }

ARENA_KEY_DESC(PosKey, kPosKey)
ARENA_KEY_DESC(YawKey, kYawKey)
ARENA_KEY_DESC(NumKey, kNumKey)
ARENA_KEY_DESC(BoolKey, kBoolKey)
ARENA_KEY_DESC(OnSightKey, kOnSightKey)
ARENA_KEY_DESC(StrKey, kStrKey)
ARENA_KEY_DESC(EvKey, kEvKey)
ARENA_KEY_DESC(ThrowKey, kThrowKey)

#undef ARENA_KEY_DESC

}  // namespace arena_format::motion
