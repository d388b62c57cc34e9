// How bots fight (`Skill`, for the whole arena or one bot) and the bot
// difficulty steps: five fixed ones, and "Smart", which follows the player's
// Elo rating through `SmartLevel::of_elo`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "arena-format/arena/player.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::arena {

// In rising order; positions count.
enum class DifficultyPreset { Easy, Normal, Hard, Expert, Nightmare };
// The five steps at the same positions, then Smart.
enum class DifficultyChoice { Easy, Normal, Hard, Expert, Nightmare, Smart };

std::span<const std::string_view> variant_names(std::type_identity<DifficultyPreset>);
std::span<const std::string_view> variant_names(std::type_identity<DifficultyChoice>);

DifficultyChoice choice_of(DifficultyPreset preset);
// Nothing for Smart.
std::optional<DifficultyPreset> preset_of(DifficultyChoice choice);

// Users take the shape defaults for absent members: shooting and utility
// allowed, reaction 0, aim speed 1, crouching 0, health 100, kevlar and
// helmet, "weapon_ak47".
struct Skill {
  std::optional<bool> can_shoot;
  std::optional<double> reaction;
  std::optional<double> aim_speed;
  std::optional<double> crouch_on_spot;
  std::optional<bool> can_utility;
  std::optional<std::int32_t> health;
  std::optional<Armor> armor;
  std::optional<std::string> weapon;
  KeptMembers kept;
  friend bool operator==(const Skill&, const Skill&) = default;
};
const RecordDesc& record_desc(std::type_identity<Skill>);

// An Elo's place on the five steps, 450 Elo apart from Easy at 600 to
// Nightmare at 2400.
struct SmartLevel {
  // Weight of the step above `lower`; 1 only at the top.
  double blend = 0;
  // Never Nightmare, so the step after it exists.
  DifficultyPreset lower = DifficultyPreset::Easy;
  DifficultyPreset nearest = DifficultyPreset::Easy;

  // NaN counts as 600; other values are clamped to 600..2400.
  static SmartLevel of_elo(double elo);

  friend bool operator==(const SmartLevel&, const SmartLevel&) = default;
};

}  // namespace arena_format::arena
