// The bomb record and its countdown on the 64 Hz tick grid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arena-format/arena/bomb.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using namespace arena_format::bomb;

// Pins the normal form the writers give: declared members in declared order, null optionals
// dropped, {"B": null} shortened to "B", and unknown members such as Owner kept after the declared
// ones. An explicit "None" kit is a value, not an absence, so it stays.
TEST(BombRecord, RoundTrips) {
  struct Case {
    const char* text;
    const char* compact;
  };
  const Case cases[] = {
      {R"({"Site": "A", "At": {"X": 1, "Y": 2, "Z": 3}})", R"({"Site":"A","At":{"X":1,"Y":2,"Z":3}})"},
      {R"({"Timer": null, "Kit": null, "Planter": null, "Site": "B", "At": {"X": 0, "Y": 0, "Z": 0}})",
       R"({"Site":"B","At":{"X":0,"Y":0,"Z":0}})"},
      {R"({"Site": {"B": null}, "At": {"X": 0, "Y": 0, "Z": 0}, "Kit": "None"})",
       R"({"Site":"B","At":{"X":0,"Y":0,"Z":0},"Kit":"None"})"},
      {R"({"Owner": "me", "Kit": "Given", "Timer": 35.5, "PlantAt": 2, "Planter": "t1", "At": {"Z": 3, "Y": 2, "X": 1}, "Site": "A", "Name": "bomb"})",
       R"({"Name":"bomb","Site":"A","At":{"X":1,"Y":2,"Z":3},"Planter":"t1","PlantAt":2,"Timer":35.5,"Kit":"Given","Owner":"me"})"},
  };
  for (const auto& c : cases) expect_round_trip<Bomb>(c.text, c.compact);

  // Kept out of the table above because the strict road refuses the array form, and
  // expect_round_trip needs both roads to read the text.
  auto from_array = from_json<Bomb>(R"({"Site": "A", "At": [1, 2, 3]})");
  ASSERT_TRUE(from_array);
  EXPECT_EQ(from_array->at, (common::V3{1, 2, 3}));
  // Named in full: the test records have an enum of that name too.
  EXPECT_EQ(site_text(bomb::BombSite::B), "B");

  auto kit = strict<Bomb>(R"({"Site": "A", "At": {"X": 0, "Y": 0, "Z": 0}, "Kit": "None"})");
  auto bare = strict<Bomb>(R"({"Site": "A", "At": {"X": 0, "Y": 0, "Z": 0}})");
  ASSERT_TRUE(kit && bare);
  EXPECT_FALSE(*kit == *bare) << "an absent kit and \"None\" are different records";
  const Bomb copy = *kit;
  EXPECT_EQ(copy, *kit);
}

// Both roads must refuse the same mistakes, but their texts differ: the strict one leads with the
// path to the bad member, while the JSON-value one gives the bare message. They may also word a
// number differently, as with floating point `1.0` against integer `1` under Site.
TEST(BombRecord, Refusals) {
  struct Case {
    const char* text;
    const char* strict;
    const char* json;
  };
  const Case cases[] = {
      {R"({"Site": "a", "At": {"X": 0, "Y": 0, "Z": 0}})", "Site: unknown variant `a`, expected `A` or `B`",
       "unknown variant `a`, expected `A` or `B`"},
      {R"({"Site": {"B": 1}, "At": {"X": 0, "Y": 0, "Z": 0}})", "Site.B: invalid type: floating point `1.0`, expected null",
       "invalid type: integer `1`, expected unit"},
      {R"({"Site": {"A": null, "B": null}, "At": {"X": 0, "Y": 0, "Z": 0}})",
       "Site: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"Kit": "none", "Site": "A", "At": {"X": 0, "Y": 0, "Z": 0}})",
       "Kit: unknown variant `none`, expected `None` or `Given`", "unknown variant `none`, expected `None` or `Given`"},
      {R"({"Name": "x"})", "missing field `Site`", "missing field `Site`"},
      {R"({"Site": "A"})", "missing field `At`", "missing field `At`"},
      {R"({"Site": null, "At": {"X": 0, "Y": 0, "Z": 0}})",
       "Site: invalid type: unit value, expected a string or an object with one key",
       "invalid type: null, expected string or map"},
      {R"({"Site": "A", "At": null})", "At: invalid type: unit value, expected struct V3",
       "invalid type: null, expected struct V3"},
      {R"({"Site": "A", "At": [1, 2, 3]})", "At: invalid type: sequence, expected struct V3", nullptr},
      {R"({"Site": "A", "At": {"X": 0, "Y": 0}})", "At: missing field `Z`", "missing field `Z`"},
      {R"({"Site": "A", "At": {"X": 0, "Y": 0, "Z": 0}, "Timer": "40"})",
       R"(Timer: invalid type: string "40", expected f64)", R"(invalid type: string "40", expected f64)"},
      {R"({"Site": "A", "At": {"X": 0, "Y": 0, "Z": 0}, "Planter": 7})",
       "Planter: invalid type: integer `7`, expected a string", "invalid type: integer `7`, expected a string"},
      {"[]", "invalid type: sequence, expected struct Bomb", "invalid type: sequence, expected struct Bomb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Bomb>(c.text), c.strict) << c.text;
    // A null json text marks the At array, which is an error on the strict road and a valid vector
    // on this one.
    if (c.json) {
      EXPECT_EQ(json_error<Bomb>(c.text), c.json) << c.text;
    }
  }
}

// Sets just the three members that the countdown cases vary; site and position keep their
// defaults.
Bomb bomb_with(std::optional<std::string> planter, std::optional<double> plant_at, std::optional<double> timer) {
  Bomb b;
  b.planter = std::move(planter);
  b.plant_at = plant_at;
  b.timer = timer;
  return b;
}

// Calls simulate once per tick from 0 up to `until` seconds and gathers the
// events in order.
std::vector<BombEvent> run_ticks(BombRun& run, double until) {
  std::vector<BombEvent> all;
  // Dividing by 64 is exact in binary, so the tick times can be compared with == later on. With
  // until at 60 the loop makes 3841 calls, n = 0 to 3840, both ends included.
  for (int n = 0; n <= static_cast<int>(until * 64); ++n) {
    run.simulate(n / 64.0);
    for (const auto& e : run.take_events()) all.push_back(e);
  }
  return all;
}

TEST(BombCountdown, PlantsAndExplodesOnTheTickGrid) {
  using K = BombEventKind;
  struct Case {
    const char* what;
    Bomb bomb;
    double planted;
    double exploded;
  };
  // The rows fix two rules. The blast comes at plant time plus timer, counted from when planting
  // was due to start: a planter needs 212 ticks (3.3125 s), yet the second row still explodes at 0
  // + 40. It also comes no sooner than 10 s after the bomb is down, which decides the rows with
  // timers 5 and 0. In the last row 1.001 s is 64.064 ticks, rounded up to 65, and 20 s more is
  // 1280 ticks, so the blast is on tick 1345, or 21.015625 s.
  const Case cases[] = {
      {"no planter, plant at 5, default timer", bomb_with(std::nullopt, 5, std::nullopt), 5.0, 45.0},
      {"a planter, plant at 0, default timer", bomb_with("t1", 0, std::nullopt), 3.3125, 40.0},
      // 212 ticks to plant; the fuse keeps it 10 s past the plant: 852 ticks.
      {"a planter, plant at 0, timer 5", bomb_with("t1", 0, 5), 3.3125, 13.3125},
      {"timer 0 and nothing else", bomb_with(std::nullopt, std::nullopt, 0), 0.0, 10.0},
      {"plant at a time off the grid", bomb_with(std::nullopt, 1.001, 20), 65.0 / 64, 21.015625},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BombRun run(c.bomb);
    const auto events = run_ticks(run, 60);
    // The calls run on to 60 s, well past the latest blast at 45, so a repeated event would show
    // up here as a third one.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (BombEvent{c.planted, K::BombPlanted}));
    EXPECT_EQ(events[1], (BombEvent{c.exploded, K::Exploded}));
    EXPECT_EQ(run.planted_at, c.planted);
    EXPECT_EQ(run.state, BombState::Exploded);
    ASSERT_TRUE(run.outcome);
    EXPECT_EQ(*run.outcome, (BombOutcome{"Exploded", "The bomb exploded", c.exploded, true}));
  }
}

TEST(BombCountdown, StepsThroughItsStatesAtTheRightCalls) {
  BombRun run(bomb_with("t1", 0, 5));
  run.simulate(0);
  EXPECT_EQ(run.state, BombState::Planting);
  // One tick short of the 212 that planting takes; the state has not moved and no event has been
  // queued.
  run.simulate(211 / 64.0);
  EXPECT_EQ(run.state, BombState::Planting);
  EXPECT_TRUE(run.take_events().empty());
  run.simulate(212 / 64.0);
  EXPECT_EQ(run.state, BombState::Planted);
  EXPECT_EQ(run.take_events(), (std::vector<BombEvent>{{3.3125, BombEventKind::BombPlanted}}));
  // Again one tick short, this time of 212 + 640 = 852, where the 10 s fuse ends.
  run.simulate(851 / 64.0);
  EXPECT_FALSE(run.outcome);
  run.simulate(852 / 64.0);
  EXPECT_EQ(run.take_events(), (std::vector<BombEvent>{{13.3125, BombEventKind::Exploded}}));

  BombRun waiting(bomb_with(std::nullopt, 5, std::nullopt));
  // Tick 319 is 4.984375 s, the last one before the plant at tick 320.
  waiting.simulate(319 / 64.0);
  EXPECT_EQ(waiting.state, BombState::Waiting);
  EXPECT_FALSE(waiting.planted_at);
  // Any time inside the tick before counts as that tick.
  waiting.simulate(4.99);
  // 4.99 s is 319.36 ticks and rounds up to 320, and the plant is stamped with that tick's time,
  // 5.0, rather than the time passed in.
  EXPECT_EQ(waiting.state, BombState::Planted);
  EXPECT_EQ(waiting.planted_at, 5.0);
}

TEST(BombCountdown, ALateFirstCallPlantsAndExplodesInOrder) {
  BombRun run(bomb_with(std::nullopt, 5, std::nullopt));
  // Set by hand to a moment between plant and blast, to check that exploding clears a defuse in
  // progress.
  run.defuse_started_at = 44;
  run.simulate(60);
  // One call crosses both moments, yet the events carry their own due times, 5 and 45, and not the
  // 60 of the call.
  EXPECT_EQ(run.take_events(), (std::vector<BombEvent>{{5.0, BombEventKind::BombPlanted}, {45.0, BombEventKind::Exploded}}));
  EXPECT_FALSE(run.defuse_started_at);
  ASSERT_TRUE(run.outcome);
  EXPECT_EQ(run.outcome->at, 45.0);
  // Over: later calls change nothing.
  run.simulate(61);
  run.simulate(1e9);
  EXPECT_TRUE(run.take_events().empty());
  EXPECT_EQ(run.outcome->at, 45.0);
}

TEST(BombCountdown, OnlyPlantedAndDefusingCountDown) {
  BombRun defusing(bomb_with(std::nullopt, 0, 0));
  defusing.simulate(0);
  // The state is assigned directly. With plant time and timer both 0, the 10 s fuse sets the
  // blast, and a defuse in progress does not hold it up.
  defusing.state = BombState::Defusing;
  defusing.simulate(10);
  EXPECT_EQ(defusing.state, BombState::Exploded);

  BombRun defused(bomb_with(std::nullopt, 0, 0));
  defused.simulate(0);
  defused.state = BombState::Defused;
  // Far beyond the blast due at 10 s, so a countdown still running in this state would have left
  // an outcome.
  defused.simulate(100);
  EXPECT_EQ(defused.state, BombState::Defused);
  EXPECT_FALSE(defused.outcome);
}

// Converting NaN or an out-of-range double to an integer is undefined in C++, so tick_at has to
// settle these inputs before any cast. Ordinary times round up: 3.3 s is 211.2 ticks and gives
// 212.
TEST(BombCountdown, TicksSaturateAndNaNGivesZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(tick_at(0), 0);
  EXPECT_EQ(tick_at(1.0 / 64), 1);
  EXPECT_EQ(tick_at(3.3), 212);
  EXPECT_EQ(tick_at(-1), -64);
  EXPECT_EQ(tick_at(nan), 0);
  EXPECT_EQ(tick_at(inf), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(tick_at(-inf), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(tick_at(1e300), std::numeric_limits<std::int64_t>::max());

  // A NaN plant time counts as tick 0 and the fuse still holds.
  BombRun run(bomb_with(std::nullopt, nan, std::nullopt));
  const auto events = run_ticks(run, 12);
  ASSERT_EQ(events.size(), 2u);
  // The blast is at 10 and not at the default 40: a NaN start plus the timer is still NaN, which
  // leaves the 10 s fuse to decide.
  EXPECT_EQ(events[1].at, 10.0);
}

}  // namespace
}  // namespace arena_format::testing
