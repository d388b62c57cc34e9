/*
 * Checks the player movement simulation one tick at a time against exact speeds, tick counts and
 * positions. Each step takes the parameters, a world to sweep hulls through, the previous state
 * and the pressed input, and returns the next state, so the tests chain calls to play out several
 * ticks. Two small worlds stand in for a map where a bare floor is not enough: one adds a ceiling,
 * the other is solid below a height. The last tests cover the helpers that choose keys and the
 * one-axis speed models, which must agree with the full step.
 */
#include "arena-format/movement/sim.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace arena_format::sim {
namespace {

// A default state is airborne, so tests that need ground contact start from here.
PlayerState resting() {
  PlayerState s;
  s.on_ground = true;
  return s;
}

double hspeed(const PlayerState& s) { return std::sqrt(s.vel.x * s.vel.x + s.vel.y * s.vel.y); }

// A floor with a ceiling: zero-length sweeps start solid when the hull's top
// is above `ceiling`, moving sweeps stop at the ceiling.
class Room final : public World {
 public:
  explicit Room(double ceiling) : ceiling_(ceiling) {}
  Trace trace(const Hull& hull, const D3& start, const D3& end) const override {
    // The 1e-9 slack lets a hull whose top just touches the ceiling count as free despite
    // rounding.
    if (start.z + hull.maxs.z > ceiling_ + 1e-9) return {0, start, {0, 0, -1}, true};
    if (end.z + hull.maxs.z > ceiling_) {
      // Share of the sweep done when the hull's top meets the ceiling. With the ceiling at 158 and
      // the top at 154, a rise of 9 gives 4/9.
      double t = (ceiling_ - (start.z + hull.maxs.z)) / (end.z - start.z);
      return trace_from(start, end, {0, 0, -1}, false, t);
    }
    return floor_.trace(hull, start, end);
  }

 private:
  double ceiling_;
  Floor floor_{0};
};

// Solid everywhere below `free_from`, open above it.
class Buried final : public World {
 public:
  explicit Buried(double free_from) : free_from_(free_from) {}
  Trace trace(const Hull&, const D3& start, const D3& end) const override {
    if (start.z < free_from_) return {0, start, {0, 0, 1}, true};
    // The floor lies 5 below the open region, so a downward sweep that starts in the open can end
    // at a height where a new sweep would start solid. The caller's hull is ignored; only the
    // start height decides.
    return Floor(free_from_ - 5).trace(Hull{}, start, end);
  }

 private:
  double free_from_;
};

TEST(MovementStep, RunningAndReleasingGiveTheGameSpeeds) {
  const Params p = Params::rifle();
  const Floor floor(0);
  PlayerState s = resting();
  Input forward;
  forward.forward = 1;
  // One tick adds 5.5 * 215 / 64 = 18.4765625. Below the stop speed of 80, friction takes 80 * 5.2
  // / 64 = 6.5 first, so the second tick gives 18.4765625 - 6.5 + 18.4765625 = 30.453125.
  const double expected[] = {18.4765625, 30.453125, 42.4296875};
  for (double speed : expected) {
    s = step(p, floor, s, forward);
    EXPECT_EQ(hspeed(s), speed);
    EXPECT_TRUE(s.on_ground);
  }
  PlayerState fast = resting();
  fast.vel = {215, 0, 0};
  // Above the stop speed friction follows the speed itself: 215 * 5.2 / 64 = 17.46875 is lost.
  EXPECT_EQ(step(p, floor, fast, Input{}).vel.x, 197.53125);

  // Both keys at 1 press a wish of length 1, not the square root of 2.
  Input both;
  both.forward = 1;
  both.side = 1;
  EXPECT_DOUBLE_EQ(hspeed(step(p, floor, resting(), both)), 18.4765625);
}

TEST(MovementStep, RestStaysAndSlowSpeedsStop) {
  const Params p = Params::rifle();
  const Floor floor(0);
  PlayerState after = step(p, floor, resting(), Input{});
  EXPECT_EQ(after, resting());

  PlayerState slow = resting();
  slow.vel = {1.5, 0, 0};
  PlayerState stopped = step(p, floor, slow, Input{});
  // Friction would take 6.5, more than the 1.5 there is, so the speed ends at zero instead of
  // turning negative, and the position does not move either.
  EXPECT_EQ(stopped.vel, (D3{0, 0, 0}));
  EXPECT_EQ(stopped.pos, slow.pos);
}

TEST(MovementStep, JumpTakeOffAndHeldKey) {
  const Params p = Params::rifle();
  const Floor floor(0);
  Input jump;
  jump.jump = true;
  PlayerState s = step(p, floor, resting(), jump);
  EXPECT_FALSE(s.on_ground);
  // The impulse of 301.993377 has already lost one and a quarter ticks of gravity, 1.25 * 800 / 64
  // = 15.625.
  EXPECT_DOUBLE_EQ(s.vel.z, 286.368377);
  EXPECT_TRUE(s.jump_held);
  int ticks = 1;
  while (!s.on_ground && ticks < 200) {
    s = step(p, floor, s, jump);
    ++ticks;
  }
  ASSERT_TRUE(s.on_ground);
  // Still held: no second jump until the key has been up for a tick.
  s = step(p, floor, s, jump);
  EXPECT_TRUE(s.on_ground);
  s = step(p, floor, s, Input{});
  s = step(p, floor, s, jump);
  EXPECT_FALSE(s.on_ground);
  // A speed above 140 up is never on the ground, even touching a floor.
  PlayerState rising;
  rising.vel.z = 150;
  EXPECT_FALSE(step(p, floor, rising, Input{}).on_ground);
}

TEST(MovementStep, DuckTakesThirteenTicksAndStandingEleven) {
  const Params p = Params::rifle();
  const Floor floor(0);
  Input duck;
  duck.duck = true;
  PlayerState s = resting();
  int ticks = 0;
  while (!s.ducked) {
    s = step(p, floor, s, duck);
    ++ticks;
    if (!s.ducked) {
      EXPECT_NEAR(s.duck, ticks / 13.0, 1e-12);
    }
  }
  // The duck time of 0.203 s is 12.992 ticks and the stand-up time of 0.172 s is 11.008, so the
  // counts 13 and 11 come from rounding to the nearest tick; rounding up would give 12 for
  // standing.
  EXPECT_EQ(ticks, 13);
  EXPECT_EQ(s.duck, 1);
  ticks = 0;
  while (s.ducked) {
    s = step(p, floor, s, Input{});
    ++ticks;
  }
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(s.duck, 0);

  // Under a ceiling too low to stand, releasing keeps the player ducked.
  const Room low(60);
  PlayerState under = resting();
  under.ducked = true;
  under.duck = 1;
  // The standing hull is 72 high and does not fit under 60, while the crouched one, at 54, does.
  PlayerState kept = step(p, low, under, Input{});
  EXPECT_TRUE(kept.ducked);
  EXPECT_EQ(kept.duck, 1);
}

TEST(MovementStep, DuckInTheAirLiftsTheFeetUnlessACeilingStops) {
  const Params p = Params::rifle();
  Input duck;
  duck.duck = true;
  PlayerState air;
  air.pos = {0, 0, 100};
  PlayerState lifted = step(p, Floor(0), air, duck);
  EXPECT_TRUE(lifted.ducked);
  EXPECT_EQ(lifted.duck, 1);
  // 9 up, then the tick's fall.
  PlayerState plain = step(p, Floor(0), air, Input{});
  // The lift is half of the 18 units between the two hull heights. In the air the duck also
  // completes in a single tick.
  EXPECT_NEAR(lifted.pos.z - plain.pos.z, 9, 1e-9);

  // The crouched hull's top starts at 154 under a ceiling of 158, so the lift can use only 4 of
  // its 9 units.
  PlayerState capped = step(p, Room(100 + 54 + 4), air, duck);
  EXPECT_LT(capped.pos.z - plain.pos.z, 4.01);
  EXPECT_TRUE(capped.ducked);
}

TEST(MovementStep, SweepsAndTraces) {
  // A hit running parallel to or away from the plane gives fraction 0.
  EXPECT_EQ(trace_from({0, 0, 0}, {10, 0, 0}, {0, 0, 1}, false, 0.5).fraction, 0);
  EXPECT_EQ(trace_from({0, 0, 0}, {0, 0, 10}, {0, 0, 1}, false, 0.5).fraction, 0);
  Trace backed = trace_from({0, 0, 10}, {0, 0, 0}, {0, 0, 1}, false, 0.5);
  // The stop is pulled back so that the end stays 1/32 off the plane; on a 10 unit sweep straight
  // at it that costs 0.03125 / 10 of the fraction.
  EXPECT_DOUBLE_EQ(backed.fraction, 0.5 - 0.03125 / 10);
  EXPECT_TRUE(trace_from({1, 2, 3}, {0, 0, 0}, {0, 0, 1}, true, 0.5).start_solid);

  const Floor floor(0);
  const Hull hull{{-16, -16, 0}, {16, 16, 72}};
  // Below the floor, a sweep of no length reports free space, but one that moves further down
  // starts solid.
  EXPECT_FALSE(floor.trace(hull, {0, 0, -5}, {0, 0, -5}).start_solid);
  EXPECT_EQ(floor.trace(hull, {0, 0, -5}, {0, 0, -5}).fraction, 1);
  EXPECT_TRUE(floor.trace(hull, {0, 0, -5}, {0, 0, -6}).start_solid);
  Trace land = floor.trace(hull, {0, 0, 10}, {0, 0, -10});
  EXPECT_DOUBLE_EQ(land.end.z, 0.03125);
  EXPECT_EQ(land.normal, (D3{0, 0, 1}));

  // A state that starts inside something loses its velocity.
  const Params p = Params::rifle();
  PlayerState stuck;
  stuck.pos = {0, 0, 0};
  stuck.vel = {100, 0, 0};
  try_player_move(p, Buried(50), stuck, p.tick);
  EXPECT_EQ(stuck.vel, (D3{0, 0, 0}));
}

TEST(MovementStep, SettleLiftsInQuarterSteps) {
  const Params p = Params::rifle();
  PlayerState s;
  s.pos = {0, 0, 0};
  // Room first at 9.9 up: the 40th quarter step (10) is the first that fits,
  // then the downward sweep lands on the floor 5 below it.
  PlayerState settled = settle(p, Buried(9.9), s, 100);
  EXPECT_NEAR(settled.pos.z, 4.9 + 0.03125, 1e-9);
  EXPECT_TRUE(settled.on_ground);

  PlayerState above;
  above.pos = {0, 0, 3};
  // The last argument limits how far down the search goes: from height 3 a reach of 4 finds the
  // floor, while a reach of 2 leaves the state where it was.
  PlayerState landed = settle(p, Floor(0), above, 4);
  EXPECT_DOUBLE_EQ(landed.pos.z, 0.03125);
  EXPECT_TRUE(landed.on_ground);
  EXPECT_EQ(settle(p, Floor(0), above, 2).pos.z, 3);
}

TEST(MovementKeys, PicksTheKeysClosestToTheWantedVelocity) {
  const Params p = Params::rifle();
  struct Case {
    D3 wanted;
    std::pair<int, int> keys;
  };
  // With the default input, forward points along +x and side along -y, hence side -1 for a wish
  // towards +y.
  const Case cases[] = {{{250, 0, 0}, {1, 0}}, {{0, 0, 0}, {0, 0}}, {{200, 200, 0}, {1, -1}}, {{-250, 0, 0}, {-1, 0}}};
  for (const auto& c : cases) EXPECT_EQ(pick_keys(p, resting(), Input{}, c.wanted, 1), c.keys);

  Input analog;
  analog.forward = 0.3;
  Input pressed = key_press(p, resting(), analog);
  // The press keeps its analog strength instead of becoming a full 1. In the air the input passes
  // through unchanged.
  EXPECT_DOUBLE_EQ(pressed.forward, 0.3);
  EXPECT_EQ(pressed.side, 0);
  PlayerState air;
  EXPECT_EQ(key_press(p, air, analog), analog);
}

TEST(MovementKeys, OneAxisModels) {
  const Params p = Params::rifle();
  struct Case {
    double speed, key, result;
  };
  // Holding the key at 215 loses 17.46875 to friction and regains just that much, because
  // acceleration stops at the wished speed.
  const Case cases[] = {{0, 0, 0}, {0.05, 0, 0}, {0.5, 0, 0}, {215, 1, 215}, {215, 0, 197.53125}, {0, 1, 18.4765625}};
  for (const auto& c : cases) EXPECT_EQ(ground_speed_1d(p, Gait::Run, c.speed, c.key), c.result) << c.speed;

  // Friction takes 19.5 from 240 and the opposite key another 18.4765625, leaving 202.0234375.
  EXPECT_EQ(brake_1d(p, Gait::Run, 240), (std::pair<double, double>{-1, 202.0234375}));
  // After friction 13.5 is left, less than a full key removes in a tick, so a partial press ends
  // at exactly zero rather than running backwards.
  auto partial = brake_1d(p, Gait::Run, 20);
  EXPECT_GT(partial.first, -1);
  EXPECT_LT(partial.first, 0);
  EXPECT_EQ(partial.second, 0);
  EXPECT_EQ(brake_1d(p, Gait::Run, -50), (std::pair<double, double>{0, 0}));
}

}  // namespace
}  // namespace arena_format::sim
