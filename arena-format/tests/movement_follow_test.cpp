/*
 * Checks how delayed keys, routes and courses of legs and events drive a simulated player. The
 * latency tests push inputs through a key queue and call the braking functions directly. The
 * follow tests hand a route, a course and a start state to one call, then read back ticks, leg
 * starts, event times and problems. The world is a flat floor, once with a wall across it, so
 * expected positions can be worked out by hand. No test leaves state behind, so their order does
 * not matter.
 */
#include "arena-format/movement/follow.hpp"
#include "arena-format/movement/keys.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace arena_format::sim::follow {
namespace {

// The ground flag is set by hand because no trace has run yet to find the floor under the player.
PlayerState resting(D3 pos = {}) {
  PlayerState s;
  s.pos = pos;
  s.on_ground = true;
  return s;
}

double hspeed(const PlayerState& s) { return std::hypot(s.vel.x, s.vel.y); }

// Ignores both time and direction, so the view stays at yaw 0 along +x, the way every straight
// test route runs.
const Look kFacing = [](double, const D3&) { return 0.0; };

// A flat floor with a wall across +x at `wall`.
class Walled final : public World {
 public:
  explicit Walled(double wall) : wall_(wall) {}
  Trace trace(const Hull& hull, const D3& start, const D3& end) const override {
    Trace down = floor_.trace(hull, start, end);
    // The wall stops the leading face of the hull, not its centre, so both ends of the move are
    // shifted by the hull's +x extent.
    double front = start.x + hull.maxs.x;
    // A hull already past the wall cannot move at all. The 1e-9 of slack keeps one that was
    // stopped exactly at the wall from counting as inside it through rounding.
    if (front > wall_ + 1e-9) return {0, start, {-1, 0, 0}, true};
    double reach = end.x + hull.maxs.x;
    if (reach <= wall_) return down;
    // The fraction is the free distance over the whole move: with the wall at 100, a face going
    // from 90 to 110 is stopped at 0.5.
    Trace hit = trace_from(start, end, {-1, 0, 0}, false, (wall_ - front) / (end.x - start.x));
    // A move may meet both floor and wall, and the earlier contact wins. On a tie the floor is
    // reported.
    return hit.fraction < down.fraction ? hit : down;
  }

 private:
  double wall_;
  Floor floor_{0};
};

TEST(MovementLatency, KeysActOneAndAHalfTicksLate) {
  Keys keys = Keys::filled(1.5, Input{});
  EXPECT_EQ(keys.whole, 1u);
  EXPECT_EQ(keys.frac, 0.5);
  EXPECT_EQ(keys.queue.size(), 3u);
  Input forward;
  forward.forward = 1;
  // A delay of 1.5 ticks mixes the inputs pressed one and two ticks ago half and half. The first
  // press therefore shows nothing, the second gives 0.5 * 1 + 0.5 * 0 = 0.5, and the third finds
  // forward in both slots.
  EXPECT_EQ(keys.press(forward).forward, 0);
  EXPECT_DOUBLE_EQ(keys.press(forward).forward, 0.5);
  EXPECT_DOUBLE_EQ(keys.press(forward).forward, 1);
  EXPECT_EQ(keys.pending().size(), 1u);

  // A queue handed in too short is filled up instead of read past its start.
  Keys short_queue;
  short_queue.whole = 1;
  short_queue.frac = 0.5;
  // The result is 1 and not 0, so the missing slots count as the key just pressed rather than as
  // no key.
  EXPECT_EQ(short_queue.press(forward).forward, 1);
  EXPECT_EQ(short_queue.queue.size(), 3u);

  Keys none = Keys::filled(0, Input{});
  Input diagonal;
  diagonal.forward = 1;
  diagonal.side = 1;
  Input acted = none.press(diagonal);
  // Two full keys would have length 1.414; they are scaled to length 1, about 0.707 each, so a
  // diagonal gives no extra push.
  EXPECT_NEAR(std::hypot(acted.forward, acted.side), 1, 1e-12);
  EXPECT_NEAR(acted.forward, acted.side, 1e-12);
  EXPECT_TRUE(none.pending().empty());
}

TEST(MovementLatency, BlendMixesMovesAndTakesFlagsFromTheLaterHalf) {
  Input older;
  older.forward = 1;
  older.walk = true;
  Input newer;
  newer.forward = -1;
  newer.duck = true;
  Input mixed = Keys::blend(older, newer, 0.5);
  // Opposite keys cancel at equal weights: 0.5 * 1 + 0.5 * -1 = 0. Flags cannot be mixed, so one
  // input supplies them all, and at exactly 0.5 that is the older one.
  EXPECT_EQ(mixed.forward, 0);
  EXPECT_EQ(mixed.side, 0);
  EXPECT_TRUE(mixed.walk);
  EXPECT_FALSE(mixed.duck);
  Input early = Keys::blend(older, newer, 0.4);
  EXPECT_FALSE(early.walk);
  EXPECT_TRUE(early.duck);
}

TEST(MovementLatency, TimingModels) {
  const Params p = Params::rifle();
  EXPECT_EQ(stop_distance_late(p, Gait::Run, 0, 0, 0.5, 1), 0);
  EXPECT_GT(stop_distance_late(p, Gait::Run, 215, 0, 0.5, 1), stop_distance_late(p, Gait::Run, 215, 0, 0, 1));
  const double pending[] = {1.0};
  // With 1000 units of room the key stays fully forward; at speed 215 with 2 units left it is
  // fully reversed.
  EXPECT_EQ(press_late(p, Gait::Run, pending, 100, 1000, 1, 0.5, 1), 1);
  EXPECT_EQ(press_late(p, Gait::Run, pending, 215, 2, 1, 0.5, 1), -1);
  // Between the two, the press grows with the room left and is partial somewhere.
  bool partial = false;
  // Starting at the lowest possible press makes the first comparison check the lower bound as
  // well.
  double before = -1;
  for (double room = 0; room <= 120; room += 0.5) {
    double press = press_late(p, Gait::Run, pending, 100, room, 1, 0.5, 1);
    EXPECT_GE(press, before) << room;
    before = press;
    if (press > -1 && press < 1) partial = true;
  }
  EXPECT_TRUE(partial);

  // Pending inputs that already bring the player to rest leave nothing to brake.
  Keys keys = Keys::filled(1.5, Input{});
  PlayerState slow = resting();
  slow.vel = {0.5, 0, 0};
  Input braked = tap_brake(p, keys, slow, Input{}, Gait::Run);
  EXPECT_EQ(braked.forward, 0);
  EXPECT_EQ(braked.side, 0);
  // A fast player gets the full counter-key.
  PlayerState fast = resting();
  fast.vel = {215, 0, 0};
  EXPECT_EQ(tap_brake(p, keys, fast, Input{}, Gait::Run).forward, -1);
}

TEST(MovementRoutes, LinesAndPolylines) {
  Line line(100);
  // Distances beyond either end are clamped to the route, here to 100, and projections behind the
  // start give 0.
  EXPECT_EQ(line.point(150), (D3{100, 0, 0}));
  EXPECT_EQ(line.project({-5, 3, 0}, 50), 0);
  Polyline poly = Polyline::make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  EXPECT_EQ(poly.len(), 20);
  EXPECT_EQ(poly.point(15), (D3{10, 5, 0}));
  EXPECT_EQ(poly.point(99), (D3{10, 10, 0}));
  EXPECT_EQ(poly.point(-5), (D3{0, 0, 0}));
  // The nearest point is (10, 4) on the second segment: 10 units for the first segment plus 4
  // along the next make 14.
  EXPECT_DOUBLE_EQ(poly.project({12, 4, 0}, 10), 14);
  Polyline still = Polyline::make({{5, 5, 0}, {5, 5, 0}});
  // A segment without length has no direction to project on, so the answer must be a plain 0 and
  // not the result of a division by zero.
  EXPECT_EQ(still.project({9, 9, 0}, 0), 0);
  EXPECT_EQ(Polyline().point(3), (D3{}));
  // Callers' mistakes stay defined: a negative length, lists that differ.
  EXPECT_EQ(Line(-5).point(3), (D3{0, 0, 0}));
  Polyline uneven = Polyline::measured({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0, 10});
  // Three points with two distances are cut to the shorter list, so distance 15 is clamped to the
  // second point at 10.
  EXPECT_EQ(uneven.points().size(), 2u);
  EXPECT_EQ(uneven.point(15), (D3{10, 0, 0}));
  EXPECT_EQ(yaw_of({0, 1, 0}), 90);
  EXPECT_EQ(yaw_of({-1, 0, 0}), 180);
}

TEST(MovementFollow, NoLegsHoldsOrBrakes) {
  const Params p = Params::rifle();
  const Floor floor(0);
  Course course;
  follow::Run still = follow(p, floor, Line(0), 0, course, resting(), kFacing);
  EXPECT_EQ(still.ticks.size(), 1u);
  EXPECT_EQ(still.bounds, (std::vector<double>{0}));

  PlayerState sliding = resting();
  sliding.vel = {200, 0, 0};
  follow::Run braked = follow(p, floor, Line(0), 0, course, sliding, kFacing);
  EXPECT_GT(braked.ticks.size(), 1u);
  // The run starts at time 0, so braking has at most two seconds before the ticks end.
  EXPECT_LE(braked.ticks.back().time, 2 + 1e-9);
  EXPECT_EQ(hspeed(braked.ticks.back().state), 0);
}

TEST(MovementFollow, RunsAlongALineAndStopsOnTheSpot) {
  const Params p = Params::rifle();
  const Floor floor(0);
  Course course;
  // The leg waits 0 seconds and then goes to distance 300 along the route.
  course.legs.push_back(Leg{0, 300, true, std::nullopt, std::nullopt, 0});
  follow::Run run = follow(p, floor, Line(300), 0, course, resting(), kFacing);
  ASSERT_TRUE(run.problems.empty());
  const PlayerState& end = run.ticks.back().state;
  EXPECT_NEAR(end.pos.x, 300, 1.0);
  EXPECT_NEAR(end.pos.y, 0, 0.5);
  // Exact equality is meant: the run ends at a full stop, not at a small leftover speed.
  EXPECT_EQ(hspeed(end), 0);
  EXPECT_EQ(run.starts.size(), 1u);
  // One leg has two bounds, its start and its end; a course without legs has just the one.
  EXPECT_EQ(run.bounds.size(), 2u);
  // Close to the rifle's top speed on the way.
  double top = 0;
  for (const Tick& t : run.ticks) top = std::max(top, hspeed(t.state));
  EXPECT_GT(top, 200);
  EXPECT_LE(top, 215 + 1e-6);
}

TEST(MovementFollow, TurnsCornersOfAPolylineAndWalksWhenAnEventSaysSo) {
  const Params p = Params::rifle();
  const Floor floor(0);
  Polyline route = Polyline::make({{0, 0, 0}, {200, 0, 0}, {200, 200, 0}});
  Course course;
  // Leg ends are measured along the route, so 400 is both 200-unit sides together. The event at
  // 300 falls halfway up the second side.
  course.legs.push_back(Leg{0, 400, true, std::nullopt, std::nullopt, 0});
  course.events.push_back(Event{AtDistance{0, 300}, std::nullopt, true});
  // The view follows the direction of travel, so it turns from yaw 0 to 90 at the corner.
  const Look along = [](double, const D3& d) { return yaw_of(d); };
  follow::Run run = follow(p, floor, route, 0, course, resting(), along);
  ASSERT_TRUE(run.problems.empty());
  const PlayerState& end = run.ticks.back().state;
  EXPECT_NEAR(end.pos.x, 200, 1);
  EXPECT_NEAR(end.pos.y, 200, 1);
  ASSERT_EQ(run.event_times.size(), 1u);
  // After the walk switch the player stays near the walking cap (a key at an
  // angle to the motion may add a little across it).
  for (const Tick& t : run.ticks)
    if (t.time > run.event_times[0] + 0.5) {
      // The half second skipped above lets the player slow down from running. The limit is 215 *
      // 0.52 = 111.8, plus one percent, or about 112.9.
      EXPECT_LE(hspeed(t.state), 215 * 0.52 * 1.01);
    }
}

TEST(MovementFollow, WaitsEventsAndLegsThatNeedNoMove) {
  const Params p = Params::rifle();
  const Floor floor(0);
  Course course;
  course.legs.push_back(Leg{0.5, 0, true, std::nullopt, std::nullopt, 0});
  // A time before the run's start at 2 takes effect at the start. An unset option leaves that key
  // as it was, which is why duck still holds after the later walk event.
  course.events.push_back(Event{AtTime{-3}, true, std::nullopt});
  course.events.push_back(Event{AtWait{0, 0.25}, std::nullopt, true});
  follow::Run run = follow(p, floor, Line(10), 2, course, resting(), kFacing);
  // Half a second at 64 ticks a second is 32 ticks, plus the starting one. The leg ends where the
  // player already stands, so no movement is added.
  EXPECT_EQ(run.ticks.size(), 33u);
  EXPECT_DOUBLE_EQ(run.starts[0], 2.5);
  ASSERT_EQ(run.event_times.size(), 2u);
  EXPECT_EQ(run.event_times[0], 2);
  EXPECT_DOUBLE_EQ(run.event_times[1], 2.25);
  EXPECT_TRUE(run.ticks.back().input.duck);
  EXPECT_TRUE(run.ticks.back().input.walk);

  Course long_wait;
  // A wait is capped at 60 seconds, and the negative hold adds nothing and takes nothing away.
  long_wait.legs.push_back(Leg{100, 0, true, std::nullopt, std::nullopt, 0});
  long_wait.hold = -5;
  follow::Run capped = follow(p, floor, Line(10), 0, long_wait, resting(), kFacing);
  EXPECT_NEAR(capped.starts[0], 60, 1e-6);
  EXPECT_NEAR(capped.ticks.back().time, 60, 1e-6);
}

TEST(MovementFollow, TimedLegBrakesWhereItIs) {
  const Params p = Params::rifle();
  const Floor floor(0);
  Course course;
  // The time limit of 0.5 ends this leg long before distance 500, and that is not reported as a
  // problem.
  course.legs.push_back(Leg{0, 500, true, 0.5, std::nullopt, 0});
  follow::Run run = follow(p, floor, Line(500), 0, course, resting(), kFacing);
  EXPECT_TRUE(run.problems.empty());
  const Tick& last = run.ticks.back();
  EXPECT_EQ(hspeed(last.state), 0);
  // Half a second at top speed covers at most 215 * 0.5 = 107.5 units, which leaves ample room for
  // braking below 200.
  EXPECT_LT(last.along, 200);
  EXPECT_NEAR(last.along, last.state.pos.x, 1);
}

TEST(MovementFollow, AWallAcrossTheRouteIsStuckAndPlacedAtTheEnd) {
  const Params p = Params::rifle();
  const Walled world(100);
  Course course;
  course.legs.push_back(Leg{0, 300, true, std::nullopt, std::nullopt, 0});
  follow::Run run = follow(p, world, Line(300), 0, course, resting(), kFacing);
  ASSERT_EQ(run.problems.size(), 1u);
  const Problem& stuck = run.problems[0];
  EXPECT_EQ(stuck.kind, Problem::Kind::Stuck);
  EXPECT_EQ(stuck.leg, 0u);
  // The player's centre stays short of the wall by the hull's extent.
  EXPECT_LT(stuck.pos.x, 100);
  EXPECT_LT(stuck.time, 5);
  // After the problem is recorded the player is put at the leg's end, beyond a wall no trace would
  // let it pass.
  EXPECT_NEAR(run.ticks.back().state.pos.x, 300, 1e-9);
}

}  // namespace
}  // namespace arena_format::sim::follow
