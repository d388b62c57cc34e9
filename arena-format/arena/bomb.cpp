/*
 * Describes the bomb record by key and plays one bomb through a run as a small state machine.
 * simulate turns the run time into whole ticks, moves the state forward, and stores events and the
 * final outcome in BombRun until take_events empties the event list. Event times come from the
 * planned ticks, not from the time of the call, so a late or coarse call does not shift them.
 * Calls after the outcome is set change nothing.
 */
#include "arena-format/arena/bomb.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace arena_format::bomb {
namespace {

constexpr std::string_view kSite[] = {"A", "B"};
constexpr std::string_view kKit[] = {"None", "Given"};

constexpr FieldDesc kBomb[] = {
    field<&Bomb::name>("Name"),
    field<&Bomb::site>("Site"),
    field<&Bomb::at>("At"),
    field<&Bomb::planter>("Planter"),
    field<&Bomb::plant_at>("PlantAt"),
    field<&Bomb::timer>("Timer"),
    field<&Bomb::kit>("Kit"),
};

constexpr double kDefaultTimer = 40;

double seconds_of(std::int64_t ticks) { return static_cast<double>(ticks) / kTickRate; }

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<BombSite>) { return kSite; }
std::span<const std::string_view> variant_names(std::type_identity<BombKit>) { return kKit; }

// Uses the enumerator's value as the index into kSite, so the table must stay in the order of
// BombSite.
std::string_view site_text(BombSite site) { return kSite[static_cast<std::size_t>(site)]; }

const RecordDesc& record_desc(std::type_identity<Bomb>) {
  static const RecordDesc desc{"Bomb", kBomb, kept_of<&Bomb::kept>};
  return desc;
}

// With 64 ticks per second, 3.3 seconds is 211.2 ticks and gives 212.
std::int64_t tick_at(double seconds) {
  // The small allowance keeps a time already on the grid from rounding up.
  const double ticks = std::ceil(kTickRate * seconds - 1e-9);
  if (std::isnan(ticks)) return 0;
  // Converting a double outside the int64 range is undefined, so both ends are caught before the
  // cast.
  constexpr double kTop = 9223372036854775807.0;  // rounds to 2^63
  if (ticks >= kTop) return std::numeric_limits<std::int64_t>::max();
  if (ticks <= -kTop) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ticks);
}

void BombRun::simulate(double t) {
  if (outcome) return;
  const std::int64_t now = tick_at(t);
  const double plant_at = bomb.plant_at.value_or(0);

  if (state == BombState::Waiting) {
    const std::int64_t start = bomb.plant_at ? tick_at(*bomb.plant_at) : 0;
    if (now >= start) state = BombState::Planting;
  }
  // A separate if, not an else, so a call that has just left Waiting can also finish planting.
  if (state == BombState::Planting) {
    // Planting at 0 with a planter ends at tick 212, which is 3.3125 seconds; without a planter it
    // ends on the tick of plant_at.
    const double done = seconds_of(tick_at(plant_at + (bomb.planter ? kPlantSeconds : 0)));
    if (now >= tick_at(done)) {
      state = BombState::Planted;
      planted_at = done;
      events.push_back(BombEvent{done, BombEventKind::BombPlanted});
    }
  }

  if (!planted_at || (state != BombState::Planted && state != BombState::Defusing)) return;
  // The timer counts from plant_at, not from the finished plant. With plant_at 0, a planter and a
  // timer of 5, by_fuse is 13.3125 and wins, so the bomb explodes at tick 852.
  const double by_timer = bomb.timer.value_or(kDefaultTimer) + plant_at;
  const double by_fuse = *planted_at + kMinFuseSeconds;
  // NaN is sorted out first because std::max would give a result that depends on argument order.
  const double end = std::isnan(by_timer) ? by_fuse : std::isnan(by_fuse) ? by_timer : std::max(by_timer, by_fuse);
  const std::int64_t boom = tick_at(end);
  if (now < boom) return;

  const double at = seconds_of(boom);
  state = BombState::Exploded;
  defuse_started_at.reset();
  events.push_back(BombEvent{at, BombEventKind::Exploded});
  outcome = BombOutcome{"Exploded", "The bomb exploded", at, true};
}

std::vector<BombEvent> BombRun::take_events() { return std::exchange(events, {}); }

}  // namespace arena_format::bomb
