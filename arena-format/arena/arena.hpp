// The root record of an arena document (Format 2): identity, texts, the
// settings records, the lists of parts, bots, props, targets, events and
// reference runs, and every member it does not know. It checks the document's
// shape only; the write check judges the values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "arena-format/arena/locks.hpp"
#include "arena-format/arena/pacing.hpp"
#include "arena-format/arena/player.hpp"
#include "arena-format/arena/ranking.hpp"
#include "arena-format/arena/rules.hpp"
#include "arena-format/arena/skill.hpp"
#include "arena-format/arena/source.hpp"
#include "arena-format/arena/bomb.hpp"
#include "arena-format/bots/bot.hpp"
#include "arena-format/events/event.hpp"
#include "arena-format/events/prop.hpp"
#include "arena-format/events/target.hpp"
#include "arena-format/parts/lineup.hpp"
#include "arena-format/parts/marks.hpp"
#include "arena-format/parts/route.hpp"
#include "arena-format/parts/solution.hpp"
#include "arena-format/parts/world.hpp"
#include "arena-format/parts/zone.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::arena {

struct Arena {
  std::string id;
  std::string map;
  std::string name;
  std::int32_t format = 0;
  std::optional<std::string> template_name;  // "Template"
  std::optional<std::vector<std::string>> tags;
  std::optional<std::string> brief;
  std::optional<Source> source;
  std::optional<Player> player;
  std::optional<std::vector<bot::Bot>> bots;
  std::optional<std::vector<parts::Zone>> zones;
  std::optional<std::vector<parts::Wall>> walls;
  std::optional<std::vector<parts::Point>> points;
  std::optional<std::vector<parts::GuidePath>> paths;
  std::optional<std::vector<parts::Lineup>> lineups;
  std::optional<std::vector<parts::Route>> routes;
  std::optional<std::vector<parts::WorldPart>> world;
  std::optional<std::vector<props::Prop>> props;
  std::optional<std::vector<targets::TargetSet>> targets;
  std::optional<bomb::Bomb> bomb;
  std::optional<Skill> skill;
  std::optional<Pacing> pacing;
  std::optional<Rules> rules;
  std::optional<Ranking> ranking;
  std::optional<std::vector<PracticeLock>> locks;
  std::optional<std::vector<events::EventRow>> events;
  std::optional<std::vector<parts::Solution>> solutions;
  KeptMembers kept;
  friend bool operator==(const Arena&, const Arena&) = default;
};
const RecordDesc& record_desc(std::type_identity<Arena>);

}  // namespace arena_format::arena
