// World parts: the smokes and fires an arena spawns and the doors, vents and
// panes of glass of the map it controls. Door actions carry a `WorldState`.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "arena-format/arena/skill.hpp"
#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::parts {

using common::V3;

enum class WorldKind { Smoke, Fire, Door, Vent, Glass };
enum class WorldState { Open, Closed, Locked, Intact, Broken };

std::span<const std::string_view> variant_names(std::type_identity<WorldKind>);
std::span<const std::string_view> variant_names(std::type_identity<WorldState>);
// The name, as messages print it.
std::string_view debug_text(WorldKind kind);
std::string_view debug_text(WorldState state);

struct WorldPart {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  WorldKind kind = WorldKind::Smoke;
  V3 pos;
  std::optional<std::string> entity;
  std::optional<WorldState> state;
  std::optional<arena::DifficultyPreset> from;
  KeptMembers kept;
  friend bool operator==(const WorldPart&, const WorldPart&) = default;
};
const RecordDesc& record_desc(std::type_identity<WorldPart>);

}  // namespace arena_format::parts
