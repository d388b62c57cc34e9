/*
 * Describes the player, spawn and loadout records and the words of their enums, and picks the
 * spawn for a run. The descriptions are independent of each other and are found by type tag.
 * spawn_index is the one piece of run logic: it draws no random number itself, so the same
 * settings and the same n give the same spawn.
 */
#include "arena-format/arena/player.hpp"

#include <algorithm>

namespace arena_format::arena {
namespace {

// Each word sits at the position of its enumerator, here and in the four tables below; for example
// "KevlarHelmet" is at 2, the value of Armor::KevlarHelmet.
constexpr std::string_view kSpawnPick[] = {"First", "Random"};
constexpr std::string_view kTeam[] = {"T", "CT", "Any"};
constexpr std::string_view kArmor[] = {"None", "Kevlar", "KevlarHelmet"};
constexpr std::string_view kAmmo[] = {"Normal", "InfiniteReserve", "InfiniteClip"};
constexpr std::string_view kDamage[] = {"Normal", "NoSelf", "Off"};

constexpr FieldDesc kLoadout[] = {
    field<&Loadout::primary>("Primary"),
    field<&Loadout::secondary>("Secondary"),
    field<&Loadout::utility>("Utility"),
    field<&Loadout::locked>("Locked"),
};

constexpr FieldDesc kSpawn[] = {
    field<&Spawn::id>("Id"),
    field<&Spawn::name>("Name"),
    field<&Spawn::pos>("Pos"),
    field<&Spawn::yaw>("Yaw"),
    field<&Spawn::seat>("Seat"),
};

constexpr FieldDesc kPlayer[] = {
    field<&Player::spawns>("Spawns"),
    field<&Player::spawn_pick>("SpawnPick"),
    field<&Player::team>("Team"),
    field<&Player::loadout>("Loadout"),
    field<&Player::health>("Health"),
    field<&Player::armor>("Armor"),
    field<&Player::ammo>("Ammo"),
    field<&Player::damage>("Damage"),
    field<&Player::auto_bhop>("AutoBhop"),
    field<&Player::countdown>("Countdown"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<SpawnPick>) { return kSpawnPick; }
std::span<const std::string_view> variant_names(std::type_identity<Team>) { return kTeam; }
std::span<const std::string_view> variant_names(std::type_identity<Armor>) { return kArmor; }
std::span<const std::string_view> variant_names(std::type_identity<Ammo>) { return kAmmo; }
std::span<const std::string_view> variant_names(std::type_identity<Damage>) { return kDamage; }

const RecordDesc& record_desc(std::type_identity<Loadout>) {
  static const RecordDesc desc{"Loadout", kLoadout, kept_of<&Loadout::kept>};
  return desc;
}

const RecordDesc& record_desc(std::type_identity<Spawn>) {
  static const RecordDesc desc{"Spawn", kSpawn, kept_of<&Spawn::kept>};
  return desc;
}

const RecordDesc& record_desc(std::type_identity<Player>) {
  static const RecordDesc desc{"Player", kPlayer, kept_of<&Player::kept>};
  return desc;
}

std::size_t Player::spawn_index(std::size_t n) const {
  // An absent list and an empty one both count as 0.
  const std::size_t count = spawns ? spawns->size() : 0;
  // An absent spawn_pick does not equal Random and so falls to 0. The test for two or more also
  // keeps count - 1 from wrapping around at zero. With three spawns, n = 1 gives 1 and n = 7 gives
  // 2, so large draws pile up on the last spawn rather than wrap.
  if (spawn_pick == SpawnPick::Random && count >= 2) return std::min(n, count - 1);
  return 0;
}

}  // namespace arena_format::arena
