// The bomb of a bomb scenario: where it lies, when and by whom it is planted,
// its timer; and `BombRun`, which follows one bomb through one run on the
// 64 Hz tick grid and records its events and, when it explodes, the run's
// failed outcome.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::bomb {

enum class BombSite { A, B };
enum class BombKit { None, Given };

std::span<const std::string_view> variant_names(std::type_identity<BombSite>);
std::span<const std::string_view> variant_names(std::type_identity<BombKit>);

// "A" or "B", as messages name a site.
std::string_view site_text(BombSite site);

struct Bomb {
  std::optional<std::string> name;
  BombSite site = BombSite::A;
  common::V3 at;
  std::optional<std::string> planter;  // a bot's "Id"; without one the bomb is placed at once
  std::optional<double> plant_at;      // seconds from the run's start; a run takes 0 when absent
  std::optional<double> timer;         // seconds from plant_at; a run takes 40 when absent
  std::optional<BombKit> kit;
  KeptMembers kept;
  friend bool operator==(const Bomb&, const Bomb&) = default;
};
const RecordDesc& record_desc(std::type_identity<Bomb>);

// The countdown runs in Planted and Defusing only.
enum class BombState { Waiting, Planting, Planted, Defusing, Defused, Exploded };

enum class BombEventKind { BombPlanted, DefuseStarted, DefuseAborted, Defused, Exploded };

struct BombEvent {
  double at = 0;  // seconds, a whole number of ticks over 64
  BombEventKind kind = BombEventKind::BombPlanted;
  friend bool operator==(const BombEvent&, const BombEvent&) = default;
};

// The end of a run whose bomb exploded; always a failed run.
struct BombOutcome {
  std::string reason;   // "Exploded", the fail rule's name
  std::string message;  // "The bomb exploded"
  double at = 0;
  bool failed = true;
  friend bool operator==(const BombOutcome&, const BombOutcome&) = default;
};

// Ticks per second of a run.
inline constexpr int kTickRate = 64;
// Seconds a bot takes to plant.
inline constexpr double kPlantSeconds = 3.3;
// The bomb never explodes sooner than this after the plant completed.
inline constexpr double kMinFuseSeconds = 10;

// The whole ticks at or after `seconds`, saturating; NaN gives 0.
std::int64_t tick_at(double seconds);

struct BombRun {
  Bomb bomb;
  std::optional<double> planted_at;
  std::optional<double> defuse_started_at;  // cleared when the bomb explodes
  std::vector<BombEvent> events;            // since the holder last took them
  std::optional<BombOutcome> outcome;       // once set, the run is over for the bomb
  BombState state = BombState::Waiting;

  // A fresh run when the arena's run goes live.
  explicit BombRun(Bomb b) : bomb(std::move(b)) {}

  // Advances to the run time `t` (seconds); one call may plant and explode.
  void simulate(double t);

  // The events recorded since the last call, leaving none.
  std::vector<BombEvent> take_events();
};

}  // namespace arena_format::bomb
