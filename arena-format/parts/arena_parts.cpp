#include "arena-format/parts/arena_parts.hpp"

#include <span>

#include "arena-format/json.hpp"

namespace arena_format::parts {
namespace {

template <class T>
DeResult<void> read_list(const std::optional<std::vector<JsonValue>>& in, std::optional<std::vector<T>>& out) {
  if (!in) return {};
  std::vector<T> list;
  list.reserve(in->size());
  for (const auto& element : *in) {
    auto record = read_json<T>(element.get());
    if (!record) return std::unexpected(std::move(record).error());
    list.push_back(std::move(*record));
  }
  out = std::move(list);
  return {};
}

template <class T>
std::span<const T> view(const std::optional<std::vector<T>>& list) {
  if (!list) return {};
  return *list;
}

}  // namespace

DeResult<ArenaParts> read_parts(const arena::Arena& arena) {
  ArenaParts p;
  DeResult<void> done;
  // The first failure in the root's declared order is the one reported.
  if (done = read_list(arena.zones, p.zones); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.walls, p.walls); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.points, p.points); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.paths, p.paths); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.lineups, p.lineups); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.routes, p.routes); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.world, p.world); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.props, p.props); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.targets, p.targets); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.events, p.events); !done) return std::unexpected(std::move(done).error());
  if (done = read_list(arena.solutions, p.solutions); !done) return std::unexpected(std::move(done).error());
  return p;
}

course::CourseRun course_of(const ArenaParts& parts) {
  return course::CourseRun::create(view(parts.routes), view(parts.lineups));
}

targets::TargetRun target_run_of(const ArenaParts& parts, std::uint64_t seed) {
  return targets::TargetRun::create(view(parts.targets), view(parts.zones), view(parts.events), seed);
}

const Solution* replayable(const ArenaParts& parts, std::string_view revision) {
  for (const auto& s : view(parts.solutions))
    if (s.rules_revision == revision) return &s;
  return nullptr;
}

}  // namespace arena_format::parts
