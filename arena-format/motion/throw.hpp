// A grenade thrown from a motion plan: the item, how the thrower aims and
// moves (`ThrowAim`), where and how fast the grenade leaves the hand
// (`ThrowRelease`), the chance of the throw and the lowest difficulty that
// makes it. `Technique` and `ThrowClick` also serve the grenade lineups.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "arena-format/arena/skill.hpp"
#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::motion {

enum class Technique { Stand, Walk, Run, Jump, RunJump };
enum class ThrowClick { Left, Right, Both };
std::span<const std::string_view> variant_names(std::type_identity<Technique>);
std::span<const std::string_view> variant_names(std::type_identity<ThrowClick>);

struct ThrowAim {
  double pitch = 0;
  double yaw = 0;
  std::optional<Technique> technique;  // absent plays as Stand
  std::optional<ThrowClick> click;     // absent counts as Left
  KeptMembers kept;
  friend bool operator==(const ThrowAim&, const ThrowAim&) = default;
};
const RecordDesc& record_desc(std::type_identity<ThrowAim>);

struct ThrowRelease {
  common::V3 pos;
  common::V3 velocity;
  KeptMembers kept;
  friend bool operator==(const ThrowRelease&, const ThrowRelease&) = default;
};
const RecordDesc& record_desc(std::type_identity<ThrowRelease>);

struct Throw {
  std::string item;
  std::optional<ThrowAim> aim;
  std::optional<ThrowRelease> release;
  std::optional<double> chance;                   // percent; absent is always
  std::optional<arena::DifficultyPreset> from;    // absent is every difficulty
  KeptMembers kept;
  friend bool operator==(const Throw&, const Throw&) = default;
};
const RecordDesc& record_desc(std::type_identity<Throw>);

}  // namespace arena_format::motion
