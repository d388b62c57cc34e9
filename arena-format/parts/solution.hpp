// Reference runs: recorded runs that cleared an arena, with their seed,
// spawn, difficulty, time, recording and kills. The renderer replays one to
// make an arena's clip; they take no part in the arena's revision.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "arena-format/arena/skill.hpp"
#include "arena-format/motion/frames.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::parts {

struct SolutionKill {
  double t = 0;
  std::string bot;
  std::optional<bool> headshot;
  KeptMembers kept;
  friend bool operator==(const SolutionKill&, const SolutionKill&) = default;
};
const RecordDesc& record_desc(std::type_identity<SolutionKill>);

struct Solution {
  std::string id;
  std::optional<std::string> name;
  std::uint64_t seed = 0;
  std::string spawn;
  arena::DifficultyChoice difficulty = arena::DifficultyChoice::Easy;
  std::optional<double> elo;
  std::string rules_revision;
  double seconds = 0;
  motion::Frames recording;
  std::vector<SolutionKill> kills;
  KeptMembers kept;
  friend bool operator==(const Solution&, const Solution&) = default;
};
const RecordDesc& record_desc(std::type_identity<Solution>);

}  // namespace arena_format::parts
