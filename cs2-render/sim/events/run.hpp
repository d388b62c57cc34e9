// The event run: plays an arena's event rows during a simulated run. Every
// tick it turns what happened into game events, matches them against the
// rows' triggers, rolls each row's chance, checks its conditions, runs or
// delays its actions, judges the run and writes short preview lines into
// logs shared between the run and its snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena-format/arena/arena.hpp"
#include "arena-format/arena/bomb.hpp"
#include "arena-format/events/target_run.hpp"
#include "arena-format/records/kept_json.hpp"
#include "arena-format/parts/course.hpp"
#include "cs2-render/sim/pacing/run.hpp"

namespace cs2_render::sim::events {

using arena_format::arena::Arena;
using arena_format::events::EventKind;
using arena_format::events::EventRow;
using arena_format::events::EventWhen;

struct GameEvent {
  std::optional<double> value;
  std::optional<double> amount;
  std::optional<std::string> zone, wall, point, bot, lineup, variant, counter, weapon, target;
  std::optional<std::int32_t> layout;
  std::optional<bool> headshot;
  std::optional<bool> by_player;
  EventKind kind = EventKind::Start;

  std::string label() const;
  bool matches(const EventWhen& when) const;
};

bool same_weapon(std::string_view a, std::string_view b);

struct Pending {
  std::int64_t due = 0;
  std::uint64_t seq = 0;
  std::size_t row = 0;
  std::size_t action = 0;
  std::uint64_t generation = 0;
};

struct Outcome {
  std::string reason;
  std::string detail;
  double at = 0;
  std::uint8_t kind = 0;  // 0 cleared, 1 failed, 2 restarted
};

struct RowCheck {
  std::string row;
  double at = 0;
  bool passed = false;
  EventKind trigger = EventKind::Start;
};

struct Applied {
  std::string row;
  arena_format::JsonValue target;
  std::string_view key;
  double at = 0;
};

struct LogLine {
  std::string text;
  double at = 0;
  std::uint8_t kind = 0;
};

// A list shared between a run and its snapshots, and this run's share of
// it: writing first cuts away what a copy that ran further wrote.
template <class T>
class SharedLog {
 public:
  SharedLog() : cell_(std::make_shared<std::vector<T>>()) {}
  void push(T entry) {
    if (cell_->size() > count_) cell_->resize(count_);
    cell_->push_back(std::move(entry));
    ++count_;
  }
  void restart() { count_ = 0; }
  std::size_t size() const { return count_; }
  // This run's entries.
  std::vector<T> entries() const {
    const std::size_t n = std::min(count_, cell_->size());
    return std::vector<T>(cell_->begin(), cell_->begin() + static_cast<std::ptrdiff_t>(n));
  }

 private:
  std::shared_ptr<std::vector<T>> cell_;
  std::size_t count_ = 0;
};

struct StepContext {
  pacing::Run& pacing;
  const Arena& arena;
  pacing::Plans& plans;
  std::uint64_t seed = 0;
  double now = 0;
};

using WorldStep = std::function<std::vector<GameEvent>(pacing::Run&, pacing::Plans&)>;

// Events chained deeper than this are dropped.
inline constexpr std::uint32_t kMaxDepth = 8;
// Events handled in one step at most: chains are bounded in depth but not in
// width, so one row that raises several events of its own trigger could
// otherwise handle about 10^8 events in one tick.
inline constexpr std::uint64_t kMaxEventsPerStep = 10000;

class Run {
 public:
  std::vector<EventRow> rows;
  std::vector<std::string> row_keys;
  std::vector<bool> enabled;
  std::vector<bool> spent;
  std::vector<std::uint64_t> checks;
  std::vector<std::uint64_t> generation;
  std::vector<std::string> weapons;
  std::vector<Pending> pending;
  std::uint64_t pending_seq = 0;
  std::deque<std::pair<GameEvent, std::uint32_t>> queue;
  std::vector<pacing::Verdict> verdicts;
  std::vector<std::int32_t> cleared_layouts;
  std::vector<std::string> bots_out;
  std::optional<arena_format::targets::TargetRun> targets;
  std::optional<arena_format::course::CourseRun> course;
  std::optional<arena_format::bomb::BombRun> bomb;
  std::optional<Outcome> outcome;
  std::optional<std::string> hud_text;
  double hud_until = 0;
  std::set<std::string> disabled;
  std::map<std::string, bool> path_states;
  std::map<std::string, double> counters;
  double score = 0;
  double health = 0;
  double max_health = 0;
  std::map<std::string, std::uint32_t> target_hits, target_misses;
  std::uint32_t kills = 0, deaths = 0, hits = 0, headshot_kills = 0, targets_hit = 0, targets_missed = 0;
  bool live = false;
  bool pacing_started = false;
  bool failed_this_step = false;
  bool reset_requested = false;
  bool all_dead_raised = false;
  bool start_pending = false;
  bool player_died = false;
  double start_time = 0;
  std::int64_t tick = 0;
  double now = 0;
  std::size_t pacing_cursor = 0;
  std::uint64_t handled_this_step = 0;
  bool capped_this_step = false;

  SharedLog<std::pair<std::int64_t, arena_format::targets::TargetEvent>> target_log;
  SharedLog<RowCheck> check_log;
  SharedLog<Applied> applied;
  SharedLog<LogLine> lines;

  static Run create(const Arena& arena);
  void new_run(const Arena& arena);
  void go_live(StepContext& c);
  void line(std::uint8_t kind, std::string text);

  void step(StepContext& c, std::vector<GameEvent> events, const WorldStep& world);
  void drain(StepContext& c);
  void fire(StepContext& c, std::size_t row, const GameEvent& event, std::uint32_t depth);
  void apply(StepContext& c, std::size_t row, std::size_t action, std::uint32_t depth);
  void switch_to(StepContext& c, const std::string& label, const std::string& name, bool on, std::uint32_t depth);
  void take_out(pacing::Run& pacing, const std::string& label, const std::string& id, double now,
                std::uint32_t depth);
  void collect_pacing(pacing::Run& pacing, std::uint32_t depth);
  std::vector<GameEvent> cleared_events(pacing::Run& pacing);
  void set_counter(const std::string& label, const std::string& name, double value, std::uint32_t depth);
  void verdict(pacing::Run& pacing, pacing::Verdict v, double now);

 private:
  void queue_back(GameEvent e, std::uint32_t depth) { queue.emplace_back(std::move(e), depth); }
  bool side_effects(StepContext& c, const GameEvent& e, std::uint32_t depth);
  std::optional<double> condition_value(const pacing::Run& pacing, std::string_view text) const;
  void fire_every(StepContext& c, std::size_t row, const GameEvent& e);
};

// A double as lines print it: the shortest text that reads back, no
// exponent, no trailing ".0".
std::string number_text(double x);

}  // namespace cs2_render::sim::events
