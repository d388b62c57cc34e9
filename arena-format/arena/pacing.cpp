/*
 * Gives the pacing record its keys and its three enums their document words. Callers reach both
 * through overloads picked by a type_identity tag, so no Pacing object is needed to ask for them.
 */
#include "arena-format/arena/pacing.hpp"

namespace arena_format::arena {
namespace {

// This table and the two below list their words in enumerator order; reordering one side alone
// would pair values with the wrong words.
constexpr std::string_view kOrder[] = {"Random", "Listed"};
constexpr std::string_view kLayoutPick[] = {"RandomOne", "First"};
constexpr std::string_view kRespawn[] = {"Never", "Endless"};

constexpr FieldDesc kPacing[] = {
    field<&Pacing::at_once>("AtOnce"),
    field<&Pacing::wait>("Wait"),
    field<&Pacing::after_kill>("AfterKill"),
    field<&Pacing::order>("Order"),
    field<&Pacing::together>("Together"),
    field<&Pacing::layouts>("Layouts"),
    field<&Pacing::spawn_percent>("SpawnPercent"),
    field<&Pacing::max_alive>("MaxAlive"),
    field<&Pacing::respawn>("Respawn"),
    field<&Pacing::wake_on_damage>("WakeOnDamage"),
    field<&Pacing::hold_timeout>("HoldTimeout"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<Order>) { return kOrder; }
std::span<const std::string_view> variant_names(std::type_identity<LayoutPick>) { return kLayoutPick; }
std::span<const std::string_view> variant_names(std::type_identity<Respawn>) { return kRespawn; }

const RecordDesc& record_desc(std::type_identity<Pacing>) {
  // Built on the first call and shared by later ones, so callers may hold the reference.
  static const RecordDesc desc{"Pacing", kPacing, kept_of<&Pacing::kept>};
  return desc;
}

}  // namespace arena_format::arena
