/*
 * Checks the jump planner on small made-up floors: how high a jump reaches, where it lands and
 * which error a hopeless target gives. Each plan starts from a resting player and yields either a
 * flight with its run-up or an error with a kind and a text. Floors with a gap or a drop force the
 * failures that a flat one cannot show. The route helper is tested on its own, since it needs no
 * world.
 */
#include "arena-format/movement/jump.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace arena_format::sim::jump {
namespace {

PlayerState resting(D3 pos = {}) {
  PlayerState s;
  s.pos = pos;
  s.on_ground = true;
  return s;
}

// A floor at height 0 with nothing under the band lo < x < hi.
class Gap final : public World {
 public:
  Gap(double lo, double hi) : lo_(lo), hi_(hi) {}
  Trace trace(const Hull& hull, const D3& start, const D3& end) const override {
    // Only the centre at the move's end counts, not the hull's edges, so there is no standing with
    // one side on the rim. The limits themselves still have floor.
    if (end.x > lo_ && end.x < hi_) return {1, end, {}, false};
    return floor_.trace(hull, start, end);
  }

 private:
  double lo_, hi_;
  Floor floor_{0};
};

TEST(MovementJump, ReachOfAStandingAndACrouchJump) {
  const Params p = Params::rifle();
  double plain = stepped_rise(p, false);
  double crouched = stepped_rise(p, true);
  EXPECT_NEAR(plain, 55.8, 0.5);
  EXPECT_NEAR(crouched, 64.8, 0.5);

  auto high = plan_jump(p, Floor(0), resting(), {100, 0, 80}, 0, false, false);
  ASSERT_FALSE(high);
  EXPECT_EQ(high.error().kind, JumpError::Kind::TooHigh);
  // The text rounds the reach of about 55.8 to 56.
  EXPECT_EQ(high.error().text(), "too high: 80 u up, a jump lifts the feet 56 u");
  // A crouch jump reaches 60 where a plain one does not.
  auto ledge = plan_jump(p, Floor(0), resting(), {100, 0, 60}, 0, false, false);
  ASSERT_FALSE(ledge);
  EXPECT_EQ(ledge.error().kind, JumpError::Kind::TooHigh);
}

TEST(MovementJump, PlansARunningJumpOnAFlatFloor) {
  const Params p = Params::rifle();
  const D3 to{200, 0, 0};
  auto plan = plan_jump(p, Floor(0), resting(), to, 0, false, false);
  // The message is evaluated only when the check fails, so the error is not read from a successful
  // plan.
  ASSERT_TRUE(plan) << plan.error().text();
  // Landings fall on whole ticks, so the planner can miss by half a tick of travel. At speed 200
  // and 64 ticks a second that is about 1.56 units, plus 0.5.
  EXPECT_NEAR(plan->landing.x, to.x, 0.5 + 0.5 * p.tick * plan->speed);
  EXPECT_GT(plan->speed, 100);
  EXPECT_GT(plan->run_up, 0);
  // The path holds one point per tick in the air.
  EXPECT_EQ(plan->air_time, plan->path.size() * p.tick);
  EXPECT_NEAR(plan->apex, 55.8, 1.5);
  EXPECT_EQ(plan->aim.z, 0);
}

TEST(MovementJump, RefusesWhatCannotBeJumped) {
  const Params p = Params::rifle();
  auto close = plan_jump(p, Floor(0), resting(), {10, 0, 0}, 0, false, false);
  ASSERT_FALSE(close);
  EXPECT_EQ(close.error().kind, JumpError::Kind::TooClose);

  auto far = plan_jump(p, Gap(40, 600), resting(), {700, 0, 0}, 0, false, false);
  ASSERT_FALSE(far);
  EXPECT_EQ(far.error().kind, JumpError::Kind::TooFar);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the numbers after it open.
  EXPECT_EQ(far.error().text().rfind("too far: ", 0), 0u);

  // The far floor lies lower than a step: left to the flights, which walk
  // off the edge before the jump is due.
  class Drop final : public World {
   public:
    Trace trace(const Hull& hull, const D3& start, const D3& end) const override {
      // The floor is chosen by where the move ends, so crossing x = 40 drops the ground by 100 at
      // once.
      return (end.x > 40 ? low_ : high_).trace(hull, start, end);
    }
    Floor high_{0}, low_{-100};
  } drop;
  auto off = plan_jump(p, drop, resting(), {400, 0, -100}, 0, false, false);
  ASSERT_FALSE(off);
  EXPECT_EQ(off.error().kind, JumpError::Kind::NoFloor);
  EXPECT_GT(off.error().a, 39);
}

TEST(MovementJump, RouteThroughTheTakeOffPoint) {
  auto [three, run] = jump_route({0, 0, 5}, {50, 0, 9}, {100, 0, 0});
  // The take-off point takes its height from the start, 5 and not 9, because the run-up stays on
  // the starting floor.
  EXPECT_EQ(three, (std::vector<D3>{{0, 0, 5}, {50, 0, 5}, {100, 0, 0}}));
  EXPECT_EQ(run, 50);
  auto [two, none] = jump_route({0, 0, 0}, {0.5, 0, 0}, {100, 0, 0});
  // A take-off half a unit from the start gets no point of its own, yet its run-up of 0.5 is still
  // returned.
  EXPECT_EQ(two.size(), 2u);
  EXPECT_EQ(none, 0.5);
}

TEST(MovementJump, LookingPlanLandsNearTheTarget) {
  const Params p = Params::rifle();
  const D3 to{220, 0, 0};
  auto plan = plan_jump_looking(p, Floor(0), resting(), to, 0, false, false);
  ASSERT_TRUE(plan) << plan.error().text();
  // The tolerance is wider along the jump than across it: 4 units against 1.
  EXPECT_NEAR(plan->landing.x, to.x, 4);
  EXPECT_NEAR(plan->landing.y, to.y, 1);
}

}  // namespace
}  // namespace arena_format::sim::jump
