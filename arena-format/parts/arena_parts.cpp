/*
 * Hands an arena's optional part lists to the code that builds or searches run-time state, reading
 * an absent list as an empty one.
 */
#include "arena-format/parts/arena_parts.hpp"

#include <span>

namespace arena_format::parts {
namespace {

// The span borrows the list's own vector, as does the pointer that replayable returns, so neither
// may outlive the arena.
template <class T>
std::span<const T> view(const std::optional<std::vector<T>>& list) {
  if (!list) return {};
  return *list;
}

}  // namespace

course::CourseRun course_of(const arena::Arena& arena) {
  return course::CourseRun::create(view(arena.routes), view(arena.lineups));
}

targets::TargetRun target_run_of(const arena::Arena& arena, std::uint64_t seed) {
  return targets::TargetRun::create(view(arena.targets), view(arena.zones), view(arena.events), seed);
}

const Solution* replayable(const arena::Arena& arena, std::string_view revision) {
  for (const auto& s : view(arena.solutions))
    if (s.rules_revision == revision) return &s;
  return nullptr;
}

}  // namespace arena_format::parts
