// The run-time course and target states of an arena, built from the part
// lists its root record holds.
#pragma once

#include <cstdint>
#include <string_view>

#include "arena-format/arena/arena.hpp"
#include "arena-format/events/target_run.hpp"
#include "arena-format/parts/course.hpp"
#include "arena-format/parts/solution.hpp"

namespace arena_format::parts {

course::CourseRun course_of(const arena::Arena& arena);
targets::TargetRun target_run_of(const arena::Arena& arena, std::uint64_t seed);

// The reference run a clip replays: the first recorded at the arena's
// current revision.
const Solution* replayable(const arena::Arena& arena, std::string_view revision);

}  // namespace arena_format::parts
