// Course progress of one run: a run-time state per route and per grenade
// lineup, the current route, and the counters the win rules RoutesPassed and
// LineupsLanded are judged by. Also the grenade names of lineups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena-format/arena/rules.hpp"
#include "arena-format/motion/frames.hpp"
#include "arena-format/parts/lineup.hpp"
#include "arena-format/parts/route.hpp"

namespace arena_format::course {

// One position of a route line.
struct RecFrame {
  float x = 0;
  float y = 0;
  float z = 0;
  bool d = false;
  bool a = false;
  friend bool operator==(const RecFrame&, const RecFrame&) = default;
};

struct RoutePlan {
  std::vector<RecFrame> frames;  // at least two
  std::vector<float> lengths;    // path length up to each frame, 0 first
  float finish_radius = 40;
  friend bool operator==(const RoutePlan&, const RoutePlan&) = default;
};

struct RouteState {
  std::string id;
  std::optional<RoutePlan> plan;
  std::uint64_t progress = 0;
  float rate = 32;
  float tolerance = 64;
  std::int32_t pass_score = 80;
  bool enabled = true;
  bool passed = false;
  parts::RouteGhostMode ghost = parts::RouteGhostMode::Race;
  friend bool operator==(const RouteState&, const RouteState&) = default;
};

struct LineupState {
  std::string id;
  std::optional<std::array<float, 3>> stand;
  std::optional<std::array<float, 3>> target;
  std::string_view kind = "smoke";  // one of the fixed kind texts
  float stand_radius = 20;
  float radius = 40;
  bool enabled = true;
  bool landed = false;
  friend bool operator==(const LineupState&, const LineupState&) = default;
};

// A throw waiting to be judged; nothing fills these yet.
struct PendingThrow {
  std::string lineup;
  std::int64_t tick = 0;
  friend bool operator==(const PendingThrow&, const PendingThrow&) = default;
};

// The live attempt at the current route; emptied whenever it changes.
struct Attempt {
  std::optional<std::int64_t> started;
  std::uint64_t progress = 0;
  bool empty() const { return !started && progress == 0; }
  friend bool operator==(const Attempt&, const Attempt&) = default;
};

struct CourseRun {
  std::optional<std::size_t> current;
  std::vector<RouteState> routes;
  std::vector<LineupState> lineups;
  std::vector<PendingThrow> pending;
  Attempt attempt;

  static CourseRun create(std::span<const parts::Route> routes, std::span<const parts::Lineup> lineups);
  static RouteState route_state(const parts::Route& route);
  static LineupState lineup_state(const parts::Lineup& lineup);

  // Every route and lineup with this id; false when none has it.
  bool set_enabled(std::string_view id, bool on);

  std::uint64_t routes_needed() const;
  std::uint64_t routes_passed() const;
  std::uint64_t lineups_needed() const;
  std::uint64_t lineups_landed() const;

  // With a count n of at least 1, met at ceil(n); otherwise when everything
  // needed is done and something is needed.
  bool won(arena::WinWhen when, std::optional<double> n) const;

  friend bool operator==(const CourseRun&, const CourseRun&) = default;
};

// A recording's positions, leaving out frames that ignore the player.
std::vector<RecFrame> route_frames(const motion::Frames& frames);

// Trimmed, lower-cased, with "weapon_" in front when missing.
std::string normalize_grenade(std::string_view name);
// "smoke", "flash", "he", "molotov" or "decoy".
std::optional<std::string_view> grenade_kind(std::string_view name);

}  // namespace arena_format::course
