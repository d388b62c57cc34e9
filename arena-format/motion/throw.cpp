/*
 * Describes a plan's throw to the record layer: three member tables, handed out by record_desc
 * overloads that each build their description once, on the first call, and return the same object
 * afterwards. Two name lists give the enumerators of Technique and ThrowClick their written form.
 */
#include "arena-format/motion/throw.hpp"

namespace arena_format::motion {
namespace {

// Listed in the order of the enumerators: Technique::Jump has value 3 and entry 3 is "Jump". An
// enumerator added in the middle needs its name at the same place.
constexpr std::string_view kTechnique[] = {"Stand", "Walk", "Run", "Jump", "RunJump"};
constexpr std::string_view kClick[] = {"Left", "Right", "Both"};

constexpr FieldDesc kAim[] = {
    field<&ThrowAim::pitch>("Pitch"),
    field<&ThrowAim::yaw>("Yaw"),
    field<&ThrowAim::technique>("Technique"),
    field<&ThrowAim::click>("Click"),
};
constexpr FieldDesc kRelease[] = {
    field<&ThrowRelease::pos>("Pos"),
    field<&ThrowRelease::velocity>("Velocity"),
};
constexpr FieldDesc kThrow[] = {
    field<&Throw::item>("Item"),     field<&Throw::aim>("Aim"),   field<&Throw::release>("Release"),
    field<&Throw::chance>("Chance"), field<&Throw::from>("From"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<Technique>) { return kTechnique; }
std::span<const std::string_view> variant_names(std::type_identity<ThrowClick>) { return kClick; }

const RecordDesc& record_desc(std::type_identity<ThrowAim>) {
  static const RecordDesc desc{"ThrowAim", kAim, kept_of<&ThrowAim::kept>};
  return desc;
}

const RecordDesc& record_desc(std::type_identity<ThrowRelease>) {
  static const RecordDesc desc{"ThrowRelease", kRelease, kept_of<&ThrowRelease::kept>};
  return desc;
}

const RecordDesc& record_desc(std::type_identity<Throw>) {
  static const RecordDesc desc{"Throw", kThrow, kept_of<&Throw::kept>};
  return desc;
}

}  // namespace arena_format::motion
