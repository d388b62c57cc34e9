/*
 * Describes the test records and enums to the record tables: one array per type pairs JSON names
 * with members, and small overloads hand these out. The std::type_identity argument carries no
 * data; it only selects the overload by type and lets argument-dependent lookup find it from other
 * namespaces.
 */
#include "arena-format/tests/test_records.hpp"

namespace arena_format::testing {

namespace {
// The names in these arrays stand in the order of the enumerators, and a new enumerator needs its
// name at the same place. The arrays have static storage, so the returned spans stay valid.
constexpr std::string_view kBombSite[] = {"A", "B"};
constexpr std::string_view kTeam[] = {"T", "CT", "Any"};
constexpr std::string_view kOnLost[] = {"Hold", "Resume", "Rush"};

constexpr FieldDesc kWalker[] = {
    field<&Walker::name>("Name"),
    field<&Walker::wait>("Wait"),
    field<&Walker::path>("Path"),
};
constexpr FieldDesc kPoint3[] = {
    field<&Point3::x>("X"),
    field<&Point3::y>("Y"),
    field<&Point3::z>("Z"),
};
// The writers follow the order of this table, and the JSON name may differ from the member's:
// count is written as "A".
constexpr FieldDesc kLeaf[] = {
    field<&Leaf::count>("A"),
    field<&Leaf::site>("Site"),
    field<&Leaf::team>("Team"),
    field<&Leaf::on_lost>("OnLost"),
    field<&Leaf::seed>("Seed"),
    field<&Leaf::any>("Any"),
    field<&Leaf::enabled>("Enabled"),
};
constexpr FieldDesc kHolder[] = {
    field<&Holder::leaves>("B"),
    field<&Holder::points>("Points"),
    field<&Holder::at>("At"),
    field<&Holder::tags>("Tags"),
    field<&Holder::quads>("Path"),
    field<&Holder::format>("Format", Presence::Defaulted),
};
}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<BombSite>) { return kBombSite; }
std::span<const std::string_view> variant_names(std::type_identity<Team>) { return kTeam; }
std::span<const std::string_view> variant_names(std::type_identity<OnLost>) { return kOnLost; }

const RecordDesc& record_desc(std::type_identity<Walker>) {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const RecordDesc desc{"Walker", kWalker, kept_of<&Walker::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Point3>) {
  // Point3 has no KeptMembers field, hence the null where the other records pass kept_of.
  static const RecordDesc desc{"V3", kPoint3, nullptr, true};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Leaf>) {
  static const RecordDesc desc{"Leaf", kLeaf, kept_of<&Leaf::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Holder>) {
  static const RecordDesc desc{"Holder", kHolder, kept_of<&Holder::kept>};
  return desc;
}

}  // namespace arena_format::testing
