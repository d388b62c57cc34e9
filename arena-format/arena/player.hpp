// The trainee's settings of an arena: spawn points and how a run picks one,
// side, loadout, health, armour, ammunition and damage rules. The library
// only carries them; runs apply them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::arena {

enum class SpawnPick { First, Random };
enum class Team { T, CT, Any };
// Also the armour of a bot skill.
enum class Armor { None, Kevlar, KevlarHelmet };
enum class Ammo { Normal, InfiniteReserve, InfiniteClip };
enum class Damage { Normal, NoSelf, Off };

std::span<const std::string_view> variant_names(std::type_identity<SpawnPick>);
std::span<const std::string_view> variant_names(std::type_identity<Team>);
std::span<const std::string_view> variant_names(std::type_identity<Armor>);
std::span<const std::string_view> variant_names(std::type_identity<Ammo>);
std::span<const std::string_view> variant_names(std::type_identity<Damage>);

struct Loadout {
  std::optional<std::string> primary;
  std::optional<std::string> secondary;
  std::optional<std::vector<std::string>> utility;
  std::optional<bool> locked;
  KeptMembers kept;
  friend bool operator==(const Loadout&, const Loadout&) = default;
};
const RecordDesc& record_desc(std::type_identity<Loadout>);

struct Spawn {
  std::string id;
  std::optional<std::string> name;
  common::V3 pos;
  std::optional<double> yaw;
  std::optional<std::int32_t> seat;
  KeptMembers kept;
  friend bool operator==(const Spawn&, const Spawn&) = default;
};
const RecordDesc& record_desc(std::type_identity<Spawn>);

struct Player {
  std::optional<std::vector<Spawn>> spawns;
  std::optional<SpawnPick> spawn_pick;
  std::optional<Team> team;
  std::optional<Loadout> loadout;
  std::optional<std::int32_t> health;
  std::optional<Armor> armor;
  std::optional<Ammo> ammo;
  std::optional<Damage> damage;
  std::optional<bool> auto_bhop;
  std::optional<double> countdown;
  KeptMembers kept;

  // The list position of the spawn for a run, given the caller's drawn
  // number `n`: min(n, count - 1) under "Random" with two or more spawns,
  // else 0. With no spawns the 0 names none; callers check the length.
  std::size_t spawn_index(std::size_t n) const;

  friend bool operator==(const Player&, const Player&) = default;
};
const RecordDesc& record_desc(std::type_identity<Player>);

}  // namespace arena_format::arena
