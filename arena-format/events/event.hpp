// Event rows: a trigger (`EventWhen`), conditions (`If`), a chance, and the
// actions to carry out (`Do`). Also the row's key and random-stream name and
// the condition values a condition may compare.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "arena-format/events/action.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::events {

enum class EventKind {
  Start, Reset, Timer, Every, ZoneEntered, ZoneLeft, WallCrossed, PointSeen, Fired, StoppedFiring,
  Damaged, Died, Jumped, ThrewGrenade, BotOut, BotSpottedPlayer, BotHurt, BotDied, VariantEnded, GrenadeDetonated,
  CounterReached, AllBotsDead, LayoutCleared, TargetHit, TargetMissed, BombPlanted, DefuseStarted, DefuseAborted,
  Defused, Exploded
};
std::span<const std::string_view> variant_names(std::type_identity<EventKind>);
std::string_view debug_text(EventKind kind);

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
std::span<const std::string_view> variant_names(std::type_identity<CompareOp>);
// IEEE rules: with a NaN on either side only "!=" holds.
bool compare(CompareOp op, double quantity, double than);

struct EventWhen {
  EventKind event = EventKind::Start;
  std::optional<std::string> zone;
  std::optional<std::string> wall;
  std::optional<std::string> point;
  std::optional<std::string> bot;
  std::optional<std::string> lineup;
  std::optional<std::int32_t> layout;
  std::optional<double> s;
  std::optional<std::string> counter;
  std::optional<double> value;
  std::optional<bool> headshot;
  std::optional<std::string> weapon;
  std::optional<std::string> variant;
  std::optional<bool> by_player;
  std::optional<std::string> target;
  KeptMembers kept;

  // Without a Target every event passes; with one, only TargetHit and
  // TargetMissed events of exactly that set.
  bool target_matches(EventKind kind, std::optional<std::string_view> set) const;

  friend bool operator==(const EventWhen&, const EventWhen&) = default;
};
const RecordDesc& record_desc(std::type_identity<EventWhen>);

// What a condition's `Value` names: kills, deaths, time, hits, headshots,
// botsLeft, botsOut, health, score, or "counter." and a counter's name.
struct ConditionValue {
  enum class Kind { Kills, Deaths, Time, Hits, Headshots, BotsLeft, BotsOut, Health, Score, Counter };
  Kind kind = Kind::Kills;
  std::string counter;  // for Counter

  static std::optional<ConditionValue> parse(std::string_view text);
  friend bool operator==(const ConditionValue&, const ConditionValue&) = default;
};

struct Condition {
  std::string value;
  CompareOp op = CompareOp::Eq;
  double than = 0;
  KeptMembers kept;

  std::optional<ConditionValue> parsed() const { return ConditionValue::parse(value); }
  friend bool operator==(const Condition&, const Condition&) = default;
};
const RecordDesc& record_desc(std::type_identity<Condition>);

struct EventRow {
  std::optional<std::string> id;
  std::optional<bool> enabled;
  EventWhen when;
  std::optional<std::vector<Condition>> if_;
  std::optional<double> chance;
  std::optional<bool> once;
  std::vector<EventAction> do_;
  KeptMembers kept;

  // The row's Id (even an empty one), else "#" and its list position.
  std::string key(std::uint64_t index) const;
  // "event:" and the key: the name of the row's random stream.
  std::string stream_key(std::uint64_t index) const;

  friend bool operator==(const EventRow&, const EventRow&) = default;
};
const RecordDesc& record_desc(std::type_identity<EventRow>);

}  // namespace arena_format::events
