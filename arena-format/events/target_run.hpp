// The run-time side of an arena's target sets: places targets from the
// run's seed, moves them, decides which target each shot hits, retires those
// whose lifetime is over, and reports each happening. Plain values; the
// simulation owns one per live run and copies it with its snapshots.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "arena-format/events/event.hpp"
#include "arena-format/events/target.hpp"
#include "arena-format/parts/zone.hpp"
#include "arena-format/movement/rng.hpp"

namespace arena_format::targets {

// Run time in ticks, 64 per second.
using Tick = std::int64_t;
inline constexpr double kTicksPerSecond = 64.0;

// ceil(t x 64 - 1e-9), saturating; NaN gives 0. The 1e-9 keeps an exact
// multiple of 1/64 s on its own tick.
Tick tick_of(double seconds);

struct LiveSlot {
  V3 pos;
  std::optional<std::uint64_t> cell;
  std::uint64_t serial = 0;
  Tick born = 0;
  friend bool operator==(const LiveSlot&, const LiveSlot&) = default;
};

// No target; `ready` is the first tick a new one may stand here, none while
// the set waits to be switched on.
struct EmptySlot {
  std::optional<Tick> ready;
  friend bool operator==(const EmptySlot&, const EmptySlot&) = default;
};

using Slot = std::variant<LiveSlot, EmptySlot>;

struct SetRun {
  TargetSet set;
  std::optional<parts::Zone> zone;
  std::vector<Slot> slots;
  std::uint64_t spawned = 0;
  bool enabled = true;
  bool can_enable = false;
  friend bool operator==(const SetRun&, const SetRun&) = default;
};

struct ShotRay {
  V3 origin;
  V3 dir;  // unit length
  double range = 0;
};

struct TargetEvent {
  enum class Kind { Spawned, Hit, Missed };
  Kind kind = Kind::Spawned;
  std::uint64_t set = 0;
  std::uint64_t slot = 0;
  std::uint64_t serial = 0;
  V3 pos;                             // Spawned
  std::optional<std::uint64_t> cell;  // Spawned
  std::uint64_t shot = 0;             // Hit
  double distance = 0;                // Hit
  friend bool operator==(const TargetEvent&, const TargetEvent&) = default;
};

struct Spot {
  V3 pos;
  std::optional<std::uint64_t> cell;
  friend bool operator==(const Spot&, const Spot&) = default;
};

struct TargetRun {
  std::vector<SetRun> sets;
  std::uint64_t seed = 0;
  std::uint64_t hits = 0;
  std::uint64_t misses = 0;

  // No target stands until the first update.
  static TargetRun create(std::span<const TargetSet> targets, std::span<const parts::Zone> zones,
                          std::span<const events::EventRow> events, std::uint64_t seed);

  // Hits in shot order, then misses, then placements, each in set and slot
  // order.
  std::vector<TargetEvent> update(Tick now, std::span<const ShotRay> shots);

  // Every set spent: nothing stands and nothing more can appear.
  bool out_of_targets() const;

  // The Enable and Disable actions: a change empties live slots without an
  // event; switching on readies waiting slots from `now`.
  void set_enabled(std::size_t set, bool on, Tick now);

  friend bool operator==(const TargetRun&, const TargetRun&) = default;
};

// Where a set's next target stands: a free grid cell, else a spot in its
// zone; drawn from the stream "target:" + Id with the serial as index.
std::optional<Spot> spawn(const TargetSet& set, std::uint64_t seed, std::uint64_t index,
                          const std::optional<parts::Zone>& zone, std::span<const std::uint64_t> taken);

// A random point in a zone at a height from lo to hi above its base; three
// unit draws when it gives one.
std::optional<V3> zone_spot(const parts::Zone& zone, Rng& rng, double lo, double hi);

// A live target's position at `now`, moved by the set's Move.
V3 position_at(const SetRun& run, const LiveSlot& target, Tick now);

}  // namespace arena_format::targets
