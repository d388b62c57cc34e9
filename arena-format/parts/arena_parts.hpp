// The typed part lists of an arena. The root record carries its part lists
// element by element as JSON values; this reads them into their records the
// way an arena read from a JSON value is read (the first failure ends it),
// and builds the run-time course and target states from them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "arena-format/arena/arena.hpp"
#include "arena-format/events/event.hpp"
#include "arena-format/events/prop.hpp"
#include "arena-format/events/target.hpp"
#include "arena-format/events/target_run.hpp"
#include "arena-format/parts/course.hpp"
#include "arena-format/parts/lineup.hpp"
#include "arena-format/parts/marks.hpp"
#include "arena-format/parts/route.hpp"
#include "arena-format/parts/solution.hpp"
#include "arena-format/parts/world.hpp"
#include "arena-format/parts/zone.hpp"

namespace arena_format::parts {

struct ArenaParts {
  std::optional<std::vector<Zone>> zones;
  std::optional<std::vector<Wall>> walls;
  std::optional<std::vector<Point>> points;
  std::optional<std::vector<GuidePath>> paths;
  std::optional<std::vector<Lineup>> lineups;
  std::optional<std::vector<Route>> routes;
  std::optional<std::vector<WorldPart>> world;
  std::optional<std::vector<props::Prop>> props;
  std::optional<std::vector<targets::TargetSet>> targets;
  std::optional<std::vector<events::EventRow>> events;
  std::optional<std::vector<Solution>> solutions;
  friend bool operator==(const ArenaParts&, const ArenaParts&) = default;
};

// Lists in the root's declared order; the JSON-value road's messages.
DeResult<ArenaParts> read_parts(const arena::Arena& arena);

course::CourseRun course_of(const ArenaParts& parts);
targets::TargetRun target_run_of(const ArenaParts& parts, std::uint64_t seed);

// The reference run a clip replays: the first recorded at the arena's
// current revision.
const Solution* replayable(const ArenaParts& parts, std::string_view revision);

}  // namespace arena_format::parts
