#include "core/routes/training/lineups/summary.hpp"

#include "arena-format/parts/course.hpp"
#include "core/http/extract.hpp"

namespace tovrin::core::routes::training::lineups {

std::optional<contract::training::LineupSummary> summary_of(const contract::arenas::ArenaSummary& arena,
                                                            const arena_format::parts::Lineup& lineup) {
  const auto kind = arena_format::course::grenade_kind(lineup.grenade.value_or("weapon_smokegrenade"));
  if (!kind) return std::nullopt;
  contract::training::LineupSummary out;
  out.arena_id = arena.id;
  out.lineup_id = lineup.id;
  if (lineup.name) {
    const auto name = http::trim_white_space(*lineup.name);
    if (!name.empty()) out.name = std::string(name);
  }
  out.grenade = std::string(*kind);
  const auto technique = lineup.technique.value_or(arena_format::motion::Technique::Stand);
  out.technique = std::string(variant_names(std::type_identity<arena_format::motion::Technique>{})
                                  [static_cast<std::size_t>(technique)]);
  out.map = arena.map;
  out.arena_name = arena.name;
  out.category = arena.category;
  out.owner = arena.owner;
  out.owner_name = arena.owner_name;
  out.official = arena.official;
  if (lineup.stand_pos) out.stand = contract::Point{lineup.stand_pos->x, lineup.stand_pos->y, lineup.stand_pos->z};
  if (lineup.target) out.target = contract::Point{lineup.target->x, lineup.target->y, lineup.target->z};
  out.updated_at = arena.updated_at;
  out.team = arena.team;
  return out;
}

}  // namespace tovrin::core::routes::training::lineups
