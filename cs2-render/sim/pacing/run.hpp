// The pacing side of a simulated run: the engine with its bots, the judge of
// the arena's rules, the tracker that follows the player through zones and
// walls, and the verdicts given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "arena-format/arena/arena.hpp"
#include "cs2-render/sim/pacing/engine.hpp"

namespace cs2_render::sim::pacing {

using arena_format::arena::Arena;

struct Judge {
  arena_format::arena::Win win;
  std::set<arena_format::arena::FailRule> fails;
  double time_limit = 0;
  AfterFail after = AfterFail::Restart;

  static Judge create(const std::optional<arena_format::arena::Rules>& rules);
  std::optional<Verdict> check(std::uint32_t kills, bool all_dead, double elapsed) const;
  std::optional<Verdict> player_died() const;
  std::optional<Verdict> damage_taken() const;
};

struct ZoneEvent {
  enum class Kind { Entered, Left, Crossed };
  std::string id;
  std::size_t index = 0;
  Vec3 pos;
  Kind kind = Kind::Entered;
};

struct ZoneTracker {
  std::vector<arena_format::parts::Zone> zones;
  std::vector<arena_format::parts::Wall> walls;
  std::vector<bool> inside;
  std::optional<Vec3> last;

  std::vector<ZoneEvent> step(const Vec3& pos);
  bool set_enabled(std::string_view name, bool on);
  std::optional<ZoneEvent> by_hand(std::string_view name, bool in);
  std::optional<ZoneEvent> crossed_by_hand(std::string_view name);
};

class Run {
 public:
  Engine engine;
  Judge judge;
  std::optional<arena_format::arena::Skill> skill;
  ZoneTracker zones;
  std::vector<std::pair<double, Verdict>> verdicts;
  std::optional<Verdict> verdict;
  double started_at = 0;
  double elo = 1000;
  std::uint32_t kills = 0;
  bool live = false;
  std::uint8_t difficulty = 1;

  static Run with_difficulty(const Arena& arena, std::uint64_t seed, std::uint8_t difficulty, double elo);

  void apply(Verdict v, double now);
  bool enable_bot(const Bot& bot, std::size_t index, double now);
  std::optional<Verdict> zone_verdict(const ZoneEvent& event) const;
  std::optional<Verdict> rules_verdict(double now) const;
  // Live and no applied verdict ends it.
  bool running() const { return live && !(verdict && verdict->ends); }
  Tuning tuning_for(const Bot& bot) const;
};

// A bot that still counts toward clearing the arena.
bool still_counts(const RunBot& b);

}  // namespace cs2_render::sim::pacing
