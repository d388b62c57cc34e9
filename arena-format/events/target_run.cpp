/*
 * Turns target sets into running slots and advances them by ticks. TargetRun::create copies each
 * set with its zone and slots; update then resolves shots, expires old targets and fills ready
 * slots, and returns what happened as events. A slot is either live or empty with a ready tick,
 * and emptying it sets that tick from the set's respawn delay. Random placement depends only on
 * the seed, set id, serial, zone or grid and the cells in use, so equal inputs give equal runs.
 * out_of_targets and set_enabled work on the same slots and spawn counters.
 */
#include "arena-format/events/target_run.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "arena-format/movement/geometry.hpp"

namespace arena_format::targets {
namespace {

// Valid documents stand at most 64 targets at once; a bound keeps a
// document that reads but breaks that rule from claiming gigabytes.
constexpr std::uint64_t kMaxSlots = 4096;

// An absent at_once gives one slot, a negative one gives none, and 5000 is cut to 4096.
std::uint64_t slot_count(const TargetSet& set) {
  if (!set.at_once) return 1;
  return std::min(static_cast<std::uint64_t>(std::max(*set.at_once, 0)), kMaxSlots);
}

// Overwrites the slot, so pointers into its old LiveSlot are dead afterwards and callers must copy
// the serial first. At tick 100 with a respawn of 0.5 s the slot is ready at tick 132; without a
// respawn it is ready at once.
void empty_slot(Slot& slot, Tick now, const TargetSet& set) {
  slot = EmptySlot{tick_of(static_cast<double>(now) / kTicksPerSecond + set.respawn.value_or(0))};
}

}  // namespace

Tick tick_of(double seconds) {
  const double t = std::ceil(seconds * kTicksPerSecond - 1e-9);
  // NaN fails both range tests below, and casting it or an out-of-range double to an integer is
  // undefined, so the order of these guards matters.
  if (std::isnan(t)) return 0;
  if (t >= 9223372036854775808.0) return std::numeric_limits<Tick>::max();
  if (t < -9223372036854775808.0) return std::numeric_limits<Tick>::min();
  return static_cast<Tick>(t);
}

TargetRun TargetRun::create(std::span<const TargetSet> targets, std::span<const parts::Zone> zones,
                            std::span<const events::EventRow> events, std::uint64_t seed) {
  TargetRun run;
  run.seed = seed;
  for (const TargetSet& set : targets) {
    SetRun s;
    s.set = set;
    // The first zone with the id wins. An unknown id leaves the zone empty, and a set without a
    // grid then never finds a spot.
    if (set.zone) {
      for (const parts::Zone& z : zones) {
        if (z.id == *set.zone) {
          s.zone = z;
          break;
        }
      }
    }
    s.enabled = set.enabled.value_or(true);
    // Slots of an enabled set are ready from tick 0; those of a disabled set get no ready tick and
    // wait for set_enabled.
    const EmptySlot start = s.enabled ? EmptySlot{Tick{0}} : EmptySlot{};
    s.slots.assign(slot_count(set), start);
    for (const auto& row : events) {
      for (const auto& action : row.do_) {
        if (action.action && action.action->kind == events::ActionKind::Enable && action.action->text == set.id)
          s.can_enable = true;
      }
    }
    run.sets.push_back(std::move(s));
  }
  return run;
}

// Moves the target back and forth along a line through its spawn point, as a triangle wave of
// width span. The height stays fixed.
V3 position_at(const SetRun& run, const LiveSlot& target, Tick now) {
  const auto& move = run.set.move;
  if (!move || !(move->speed > 0) || !(move->span > 0)) return target.pos;
  // Direction in degrees: the move's own yaw, else across the grid's facing, else the box zone's
  // yaw, else 0.
  double a = 0;
  if (move->yaw) a = *move->yaw;
  else if (run.set.grid) a = run.set.grid->yaw.value_or(0) + 90;
  else if (run.zone && run.zone->shape == parts::ZoneShape::Box) a = run.zone->yaw.value_or(0);
  const double age = static_cast<double>(now - target.born) / kTicksPerSecond;
  const double span = move->span;
  // The phase starts at span / 2 so that a new target begins at offset 0. With speed 2 and span 4,
  // ages 0, 1, 2 and 3 s give s = 2, 4, 6 and 0, hence offsets 0, 2, 0 and -2.
  const double s = std::fmod(move->speed * std::max(age, 0.0) + span / 2, 2 * span);
  const double offset = s < span ? s - span / 2 : 1.5 * span - s;
  const double r = a * sim::kDegToRad;
  return V3{target.pos.x + offset * std::cos(r), target.pos.y + offset * std::sin(r), target.pos.z};
}

std::optional<V3> zone_spot(const parts::Zone& zone, Rng& rng, double lo, double hi) {
  if (zone.shape == parts::ZoneShape::Cylinder) {
    if (!zone.center || !zone.radius) return std::nullopt;
    const double u1 = rng.unit(), u2 = rng.unit(), u3 = rng.unit();
    const double theta = 360 * u1 * sim::kDegToRad;
    // The square root spreads points evenly over the disc's area: u2 = 0.25 gives half the radius,
    // which encloses a quarter of the area.
    const double rho = *zone.radius * std::sqrt(u2);
    return V3{zone.center->x + rho * std::cos(theta), zone.center->y + rho * std::sin(theta),
              zone.center->z + lo + (hi - lo) * u3};
  }
  if (!zone.min || !zone.max) return std::nullopt;
  const double u1 = rng.unit(), u2 = rng.unit(), u3 = rng.unit();
  const V3& mn = *zone.min;
  const V3& mx = *zone.max;
  // The point is drawn in the unrotated box, then turned by the zone's yaw about the box centre.
  const double px = mn.x + (mx.x - mn.x) * u1;
  const double py = mn.y + (mx.y - mn.y) * u2;
  const double cx = (mn.x + mx.x) / 2, cy = (mn.y + mx.y) / 2;
  const double dx = px - cx, dy = py - cy;
  const double w = zone.yaw.value_or(0) * sim::kDegToRad;
  return V3{cx + dx * std::cos(w) - dy * std::sin(w), cy + dx * std::sin(w) + dy * std::cos(w),
            mn.z + lo + (hi - lo) * u3};
}

std::optional<Spot> spawn(const TargetSet& set, std::uint64_t seed, std::uint64_t index,
                          const std::optional<parts::Zone>& zone, std::span<const std::uint64_t> taken) {
  Rng rng = Rng::stream(seed, "target:" + set.id, index);
  if (set.grid) {
    const std::uint64_t cells = set.grid->cells();
    // Free cells in ascending order; never more than the grid's 2^62 cells,
    // but a pick only needs its position, so count instead of listing.
    std::vector<std::uint64_t> busy(taken.begin(), taken.end());
    std::sort(busy.begin(), busy.end());
    // Duplicates must go, or a cell would be subtracted twice from the free count and stepped over
    // twice below.
    busy.erase(std::unique(busy.begin(), busy.end()), busy.end());
    std::uint64_t busy_inside = 0;
    for (std::uint64_t c : busy)
      if (c < cells) ++busy_inside;
    const std::uint64_t free = cells - busy_inside;
    if (free == 0) return std::nullopt;
    const std::int64_t drawn = rng.range_int(0, static_cast<double>(free - 1));
    // The clamp keeps the pick valid even where a very large free count rounds up as a double.
    const std::uint64_t pick = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<std::int64_t>(drawn, 0)), free - 1);
    // The pick-th free cell: step over the taken cells below it.
    std::uint64_t cell = pick;
    // Needs ascending order. With 6 cells and cells 1 and 3 taken, pick 1 steps over 1 and stops
    // at cell 2; pick 2 steps over both and lands on cell 4.
    for (std::uint64_t c : busy) {
      if (c <= cell) ++cell;
      else break;
    }
    return Spot{set.grid->cell_pos(cell), cell};
  }
  if (!zone) return std::nullopt;
  const common::NumRange h = set.height.value_or(common::NumRange{64, 64});
  auto point = zone_spot(*zone, rng, h.low, h.high);
  if (!point) return std::nullopt;
  return Spot{*point, std::nullopt};
}

// The order of the three passes matters: a target shot on its expiry tick counts as a hit, a slot
// emptied without a respawn delay can refill in the same call, and a new target cannot be hit
// before the next call.
std::vector<TargetEvent> TargetRun::update(Tick now, std::span<const ShotRay> shots) {
  std::vector<TargetEvent> out;

  for (std::uint64_t k = 0; k < shots.size(); ++k) {
    const ShotRay& shot = shots[k];
    std::optional<std::pair<std::size_t, std::size_t>> best;
    double best_t = 0;
    for (std::size_t si = 0; si < sets.size(); ++si) {
      const SetRun& run = sets[si];
      const double r = run.set.size.value_or(8);
      for (std::size_t li = 0; li < run.slots.size(); ++li) {
        const auto* live = std::get_if<LiveSlot>(&run.slots[li]);
        if (!live) continue;
        const V3 p = position_at(run, *live, now);
        const double dx = p.x - shot.origin.x, dy = p.y - shot.origin.y, dz = p.z - shot.origin.z;
        // Ray against sphere: b is the distance along the ray to the point nearest the centre,
        // which holds only for a unit dir, and c is negative when the origin is inside. A target
        // of radius 8 straight ahead at 100 gives b = 100, c = 9936, disc = 64 and t = 92.
        const double b = dx * shot.dir.x + dy * shot.dir.y + dz * shot.dir.z;
        const double c = dx * dx + dy * dy + dz * dz - r * r;
        if (b < 0 && c > 0) continue;
        const double disc = b * b - c;
        if (disc < 0) continue;
        const double t = c > 0 ? std::max(b - std::sqrt(disc), 0.0) : 0.0;
        if (t > shot.range) continue;
        // The nearest target wins; distances within 1e-6 count as a tie and keep the earlier set
        // and slot.
        if (!best || t < best_t - 1e-6) {
          best = std::pair{si, li};
          best_t = t;
        }
      }
    }
    if (!best) continue;
    SetRun& run = sets[best->first];
    const std::uint64_t serial = std::get<LiveSlot>(run.slots[best->second]).serial;
    // Emptied before the next shot is tested, so one target cannot be hit twice.
    empty_slot(run.slots[best->second], now, run.set);
    ++hits;
    TargetEvent e;
    e.kind = TargetEvent::Kind::Hit;
    e.set = best->first;
    e.slot = best->second;
    e.serial = serial;
    e.shot = k;
    e.distance = best_t;
    out.push_back(e);
  }

  for (std::size_t si = 0; si < sets.size(); ++si) {
    SetRun& run = sets[si];
    if (!run.set.lifetime || !(*run.set.lifetime > 0)) continue;
    for (std::size_t li = 0; li < run.slots.size(); ++li) {
      const auto* live = std::get_if<LiveSlot>(&run.slots[li]);
      if (!live) continue;
      // Born at tick 64 with a lifetime of 1.5 s, a target expires at tick 160. Its respawn delay
      // then runs from now, not from the expiry tick.
      const Tick expiry = tick_of(static_cast<double>(live->born) / kTicksPerSecond + *run.set.lifetime);
      if (now < expiry) continue;
      const std::uint64_t serial = live->serial;
      empty_slot(run.slots[li], now, run.set);
      ++misses;
      TargetEvent e;
      e.kind = TargetEvent::Kind::Missed;
      e.set = si;
      e.slot = li;
      e.serial = serial;
      out.push_back(e);
    }
  }

  for (std::size_t si = 0; si < sets.size(); ++si) {
    SetRun& run = sets[si];
    if (!run.enabled) continue;
    // A total of 0 or below means no limit.
    const std::int32_t total = run.set.total.value_or(0);
    for (std::size_t li = 0; li < run.slots.size(); ++li) {
      const auto* empty = std::get_if<EmptySlot>(&run.slots[li]);
      if (!empty || !empty->ready || *empty->ready > now) continue;
      if (total > 0 && run.spawned >= static_cast<std::uint64_t>(total)) continue;
      // Rebuilt for each slot so that targets placed earlier in this pass also block their cells.
      std::vector<std::uint64_t> taken;
      for (const Slot& slot : run.slots)
        if (const auto* live = std::get_if<LiveSlot>(&slot); live && live->cell) taken.push_back(*live->cell);
      auto spot = spawn(run.set, seed, run.spawned, run.zone, taken);
      // The slot stays ready and no serial is used up, so the next update tries again with the
      // same index.
      if (!spot) continue;
      const std::uint64_t serial = run.spawned++;
      run.slots[li] = LiveSlot{spot->pos, spot->cell, serial, now};
      TargetEvent e;
      e.kind = TargetEvent::Kind::Spawned;
      e.set = si;
      e.slot = li;
      e.serial = serial;
      e.pos = spot->pos;
      e.cell = spot->cell;
      out.push_back(e);
    }
  }
  return out;
}

bool TargetRun::out_of_targets() const {
  for (const SetRun& run : sets) {
    for (const Slot& slot : run.slots)
      if (std::holds_alternative<LiveSlot>(slot)) return false;
    const std::int32_t total = run.set.total.value_or(0);
    const bool capped = total > 0 && run.spawned >= static_cast<std::uint64_t>(total);
    // A disabled set still counts as pending if some event row can enable it.
    const bool off = !run.enabled && !run.can_enable;
    if (!capped && !off) return false;
  }
  return true;
}

void TargetRun::set_enabled(std::size_t set, bool on, Tick now) {
  if (set >= sets.size()) return;
  SetRun& run = sets[set];
  // Repeating the current state changes nothing, so live targets survive a second enable.
  if (run.enabled == on) return;
  run.enabled = on;
  for (Slot& slot : run.slots) {
    if (std::holds_alternative<LiveSlot>(slot)) empty_slot(slot, now, run.set);
    else if (on) {
      auto& empty = std::get<EmptySlot>(slot);
      // Only slots without a ready tick start now; a respawn delay already running is kept.
      if (!empty.ready) empty.ready = now;
    }
  }
}

}  // namespace arena_format::targets
