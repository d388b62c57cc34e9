/*
 * Describes the skill record, converts between the five fixed difficulty steps and the choice list
 * that adds Smart, and places an Elo on those steps. The conversions and of_elo work on enumerator
 * values, so the order of both enums is part of the logic.
 */
#include "arena-format/arena/skill.hpp"

#include <algorithm>
#include <cmath>

namespace arena_format::arena {
namespace {

constexpr std::string_view kPreset[] = {"Easy", "Normal", "Hard", "Expert", "Nightmare"};
constexpr std::string_view kChoice[] = {"Easy", "Normal", "Hard", "Expert", "Nightmare", "Smart"};

constexpr FieldDesc kSkill[] = {
    field<&Skill::can_shoot>("CanShoot"),
    field<&Skill::reaction>("Reaction"),
    field<&Skill::aim_speed>("AimSpeed"),
    field<&Skill::crouch_on_spot>("CrouchOnSpot"),
    field<&Skill::can_utility>("CanUtility"),
    field<&Skill::health>("Health"),
    field<&Skill::armor>("Armor"),
    field<&Skill::weapon>("Weapon"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<DifficultyPreset>) { return kPreset; }
std::span<const std::string_view> variant_names(std::type_identity<DifficultyChoice>) { return kChoice; }

// The plain cast holds only while the first five choices share the presets' positions.
DifficultyChoice choice_of(DifficultyPreset preset) { return static_cast<DifficultyChoice>(static_cast<int>(preset)); }

std::optional<DifficultyPreset> preset_of(DifficultyChoice choice) {
  // Smart has position 5, past the last preset, so it must leave before the cast.
  if (choice == DifficultyChoice::Smart) return std::nullopt;
  return static_cast<DifficultyPreset>(static_cast<int>(choice));
}

const RecordDesc& record_desc(std::type_identity<Skill>) {
  static const RecordDesc desc{"Skill", kSkill, kept_of<&Skill::kept>};
  return desc;
}

SmartLevel SmartLevel::of_elo(double elo) {
  // NaN is tested apart because std::clamp would pass it through, and converting NaN to int is
  // undefined.
  const double e = std::isnan(elo) ? 600.0 : std::clamp(elo, 600.0, 2400.0);
  const double level = (e - 600.0) / 1800.0 * 4.0;
  // An Elo of 1275 gives level 1.5: lower Normal, blend 0.5, nearest Hard. At 2400 the level is 4,
  // and the cap at 3 gives lower Expert with blend 1.
  const int lower = std::min(static_cast<int>(std::floor(level)), 3);
  // std::round takes halves away from zero, here upwards.
  const int nearest = std::min(static_cast<int>(std::round(level)), 4);
  return SmartLevel{level - lower, static_cast<DifficultyPreset>(lower), static_cast<DifficultyPreset>(nearest)};
}

}  // namespace arena_format::arena
