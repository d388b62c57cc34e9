/*
 * Follows a timeline through the simulation in the order its data flows: JSON text is read into a
 * Timeline, its position keys become a Path, the path gets arrival and departure times, and baking
 * yields one pose per tick. Inputs are JSON snippets that `keys` wraps as a variant's "Timeline"
 * member. The expected pose counts and turn angles rest on 32 poses a second. The timing memo and
 * its run counter live as long as the thread, so the memo test compares counter differences, not
 * totals.
 */
#include <gtest/gtest.h>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/sim/bake.hpp"
#include "cs2-render/sim/path.hpp"
#include "cs2-render/sim/timeline.hpp"
#include "cs2-render/sim/timing.hpp"

namespace cs2_render::sim {
namespace {

using Json = nlohmann::ordered_json;

// The snippet must itself be valid JSON, because Json::parse throws otherwise; an empty result
// therefore means well-formed JSON that does not read as a timeline.
std::optional<Timeline> read(const char* timeline_text) {
  return Timeline::from_variant(Json::parse(std::string(R"({"Timeline":)") + timeline_text + "}"));
}

Timeline keys(const char* timeline_text) {
  auto t = read(timeline_text);
  EXPECT_TRUE(t.has_value()) << timeline_text;
  // A failed read is reported above, and the test then goes on with an empty timeline instead of
  // dereferencing an empty optional.
  return t.value_or(Timeline{});
}

TEST(TimelineRead, RefusesWhatDoesNotReadAsAWhole) {
  struct Case {
    const char* variant;
    bool reads;
  };
  // One unreadable member or key refuses the whole timeline. 4000000000 is too big for a signed
  // 32-bit number but fits an unsigned one, while 30.0 is refused because JSON stores it as a
  // floating-point number.
  const Case cases[] = {
      {R"({})", false},
      {R"({"Timeline": null})", false},
      {R"({"Timeline": []})", false},
      {R"({"Timeline": "keys"})", false},
      {R"({"Timeline": {}})", true},
      {R"({"Timeline": {"Fps": 30}})", true},
      {R"({"Timeline": {"Fps": 4000000000}})", true},
      {R"({"Timeline": {"Fps": 30.0}})", false},
      {R"({"Timeline": {"Fps": -1}})", false},
      {R"({"Timeline": {"Pos": [{"T": 1, "V": [0, 0]}]}})", false},
      {R"({"Timeline": {"Yaw": [[1, 90]]}})", false},
      {R"({"Timeline": {"OnSight": [{"T": 1, "V": "Ignore"}]}})", true},
      {R"({"Timeline": {"OnSight": [{"T": 1, "V": "Dance"}]}})", false},
      {R"({"Timeline": {"Throws": [{"T": 1}]}})", false},
      {R"({"Timeline": {"Throws": [{"T": 1, "Item": "weapon_flashbang"}]}})", true},
      {R"({"Timeline": {"Pos": {"T": 1}}})", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Timeline::from_variant(Json::parse(c.variant)).has_value(), c.reads) << c.variant;
}

TEST(TimelineRead, FillsDefaultsAndKeepsUnknownMembers) {
  const Timeline empty = keys("{}");
  EXPECT_EQ(empty.hold(), 0);
  EXPECT_EQ(empty.frame_rate(), 30u);
  EXPECT_FALSE(empty.timed());
  // The loop needs Track to count up from 0 with Throws last; a track added after Throws would go
  // untested here.
  for (int track = 0; track <= static_cast<int>(Track::Throws); ++track)
    EXPECT_TRUE(empty.times(static_cast<Track>(track)).empty());

  const Timeline array_form = keys(R"({"Pos": [{"T": 1, "V": [0, 0, 0]}]})");
  // The extra W inside V is dropped on reading, so both spellings of the point compare equal,
  // unlike an unknown member of the key itself.
  const Timeline object_form = keys(R"({"Pos": [{"T": 1, "V": {"X": 0, "Y": 0, "Z": 0, "W": 5}}]})");
  EXPECT_EQ(array_form, object_form);
  const motion::PosKey& key = array_form.pos()[0];
  EXPECT_EQ(key.wait.value_or(0), 0);
  EXPECT_FALSE(key.smooth.value_or(false) || key.cut.value_or(false) || key.jump.value_or(false));

  // A null flag is not given; an unknown member takes part in equality.
  EXPECT_EQ(keys(R"({"Pos": [{"T": 1, "V": [0, 0, 0], "Smooth": null}]})"), array_form);
  EXPECT_NE(keys(R"({"Pos": [{"T": 1, "V": [0, 0, 0], "Note": 1}]})"),
            keys(R"({"Pos": [{"T": 1, "V": [0, 0, 0], "Note": 2}]})"));
  EXPECT_NE(keys(R"({"Label": "a"})"), keys(R"({"Label": "b"})"));
  // hold() is 0 for both, but a given 0 and an absent member stay different in equality, which the
  // timing memo also uses to tell timelines apart.
  EXPECT_NE(keys(R"({"Hold": 0})"), empty);
}

TEST(TimelineKeys, KeyInForceLooksWithinANanosecond) {
  // Two keys share T 0, so the later one in the document, with V false, must win; that is also why
  // value_at_start is false below.
  const Timeline t = keys(R"({"Crouch": [{"T": 0, "V": true}, {"T": 0, "V": false}, {"T": 2, "V": true}]})");
  const auto track = t.crouch();
  EXPECT_EQ(in_force(track, 0.0), &track[1]);
  // 2 - 5e-10 is inside the 1e-9 tolerance, so the key at 2 already counts.
  EXPECT_EQ(in_force(track, 2 - 5e-10), &track[2]);
  EXPECT_EQ(in_force(track, 1.0), &track[1]);
  EXPECT_EQ(in_force(track, -1.0), nullptr);
  EXPECT_FALSE(value_at_start(track));
}

TEST(TimelinePath, MeasuresSegmentsAndFindsPointsAlongThem) {
  // Without position keys the path is just its start point, and asking for any distance gives that
  // point.
  const Path none = geometry(keys("{}"), Vec3{1, 2, 3});
  EXPECT_EQ(none.segments(), 0u);
  EXPECT_EQ(none.total(), 0);
  EXPECT_EQ(none.point_at(50), (Vec3{1, 2, 3}));

  // A smooth middle point of a straight line keeps the curve on the line.
  const Path line = geometry(
      keys(R"({"Pos": [{"T": 1, "V": [10, 0, 0], "Smooth": true}, {"T": 2, "V": [30, 0, 0]}]})"), Vec3{0, 0, 0});
  EXPECT_NEAR(line.total(), 30, 1e-3);
  // The tangent at the smooth point is the chord between its neighbours, 30 long, scaled by this
  // segment's 20 over the 30 of both segments, which gives 20.
  const Vec3 m = line.tangent(1, true, 20);
  EXPECT_FLOAT_EQ(m.x, 30.0f * 20.0f / 30.0f);
  for (double s : {0.0, 5.0, 12.5, 29.0}) {
    const Vec3 p = line.point_at(s);
    EXPECT_NEAR(p.x, s, 0.05) << s;
    EXPECT_EQ(p.y, 0) << s;
  }
  EXPECT_EQ(line.point_at(-1), (Vec3{0, 0, 0}));
  EXPECT_EQ(line.point_at(1e9), (Vec3{30, 0, 0}));

  // Keys at one point add no length and are never chosen.
  const Path twice = geometry(keys(R"({"Pos": [{"T": 1, "V": [10, 0, 0]}, {"T": 2, "V": [10, 0, 0]},
                                              {"T": 3, "V": [10, 10, 0]}]})"),
                              Vec3{0, 0, 0});
  // The lengths are 10, 0 and 10, so distance 15 lies 5 into the last segment, where y is 5.
  EXPECT_FLOAT_EQ(static_cast<float>(twice.total()), 20.0f);
  EXPECT_NEAR(twice.point_at(15).y, 5, 0.01);
}

TEST(TimelinePath, JumpFlagsOnlyOutsideTimedTimelinesAndStraightenTheirSegment) {
  // The %s is filled with true or false to compare the same keys in both modes. The filled text
  // has to fit the buffer, since snprintf would cut it and the JSON would no longer parse.
  const char* jump = R"({"Timed": %s, "Pos": [{"T": 1, "V": [100, 0, 0], "Smooth": true},
                                              {"T": 2, "V": [200, 50, 0], "Jump": true, "CrouchJump": true}]})";
  char text[256];
  std::snprintf(text, sizeof text, jump, "false");
  const Path keyed_path = geometry(keys(text), Vec3{});
  // Point 0 is the start, so index 2 belongs to the second key; the value held inside is its
  // CrouchJump flag.
  ASSERT_TRUE(keyed_path.jumps[2].has_value());
  EXPECT_TRUE(*keyed_path.jumps[2]);
  // Although point 1 is smooth, the tangent into the jump segment is the plain difference (200,
  // 50, 0) - (100, 0, 0), so the take-off runs straight.
  const Vec3 out = keyed_path.tangent(1, true, 1);
  EXPECT_EQ(out, (Vec3{100, 50, 0}));
  std::snprintf(text, sizeof text, jump, "true");
  EXPECT_FALSE(geometry(keys(text), Vec3{}).jumps[2].has_value());
}

TEST(TimelineTiming, TimedKeysMoveAtConstantSpeedAndNeverBackwards) {
  const Mover mover{nullptr, Params::rifle()};
  struct Case {
    const char* timeline;
    std::vector<double> depart;
    std::vector<Knot> curve;
    std::vector<double> arrive;
  };
  // In turn: plain travel; a wait that delays departure to 0.5; a second key with an earlier T,
  // whose arrival is held at 2 and whose wait of 3 is cut to nothing; and a cut, which stays put
  // until 2 and then changes distance at that instant, ignoring its wait.
  const Case cases[] = {
      {R"({"Timed": true, "Pos": [{"T": 2, "V": [10, 0, 0]}]})", {0}, {{0, 0}, {0, 0}, {2, 10}}, {0, 2}},
      {R"({"Timed": true, "Pos": [{"T": 2, "V": [10, 0, 0], "Wait": 0.5}]})", {0.5}, {{0, 0}, {0.5, 0}, {2, 10}},
       {0, 2}},
      {R"({"Timed": true, "Pos": [{"T": 2, "V": [10, 0, 0]}, {"T": 1, "V": [20, 0, 0], "Wait": 3}]})",
       {0, 2},
       {{0, 0}, {0, 0}, {2, 10}, {2, 10}, {2, 20}},
       {0, 2, 2}},
      {R"({"Timed": true, "Pos": [{"T": 2, "V": [10, 0, 0], "Wait": 1, "Cut": true}]})", {2}, {{0, 0}, {2, 0}, {2, 10}},
       {0, 2}},
  };
  for (const Case& c : cases) {
    const Timeline t = keys(c.timeline);
    const Path path = geometry(t, Vec3{});
    const Timing timing = timeline_timing(t, path, Vec3{}, mover);
    EXPECT_EQ(timing.depart, c.depart) << c.timeline;
    EXPECT_EQ(timing.arrive, c.arrive) << c.timeline;
    ASSERT_EQ(timing.curve.size(), c.curve.size()) << c.timeline;
    for (std::size_t i = 0; i < c.curve.size(); ++i) {
      EXPECT_EQ(timing.curve[i].time, c.curve[i].time) << c.timeline << " knot " << i;
      // Times come straight from the keys and must match exactly, while distances come from
      // measured segment lengths and get a small tolerance.
      EXPECT_NEAR(timing.curve[i].dist, c.curve[i].dist, 1e-4) << c.timeline << " knot " << i;
    }
  }
}

TEST(TimelineTiming, WarpStretchesAndSqueezesTravelToTheKeyTimes) {
  // A bot waits 0.5 s and then covers 100 units by 3 s; the warps below move that arrival to other
  // times.
  Timing raw;
  raw.arrive = {0, 3};
  raw.depart = {0.5};
  raw.dist = {0, 100};
  raw.curve = {{0, 0}, {0.5, 0}, {3, 100}};
  const Timing stretched = warp(raw, {5});
  EXPECT_EQ(stretched.arrive, (std::vector<double>{0, 5}));
  EXPECT_EQ(stretched.depart, (std::vector<double>{0.5}));
  EXPECT_EQ(stretched.curve.back().time, 5);
  // The wait keeps its 0.5 s and the travel now fills 0.5 to 5, so 2.75 is its middle and gives
  // distance 50.
  EXPECT_DOUBLE_EQ(distance_at(stretched.curve, 2.75), 50);
  // Arrival at 0.25 comes before the raw departure at 0.5, so the departure is pulled back to the
  // arrival and no travel time is left.
  const Timing squeezed = warp(raw, {0.25});
  EXPECT_EQ(squeezed.arrive, (std::vector<double>{0, 0.25}));
  EXPECT_EQ(squeezed.depart, (std::vector<double>{0.25}));
  // Past the last knot the warp keeps its last shift.
  EXPECT_EQ(Warp::make(raw, {5}).map(4), 6);
}

TEST(TimelineTiming, WalkedRunsArriveAtKeyTimesInWholeMicrosecondsAndAreRemembered) {
  const Mover mover{nullptr, Params::rifle()};
  const Timeline t = keys(R"({"Pos": [{"T": 5, "V": [200, 0, 0]}, {"T": 5.5, "V": [400, 0, 0]}]})");
  const Path path = geometry(t, Vec3{});
  const std::size_t before = follower_runs();
  const Timing raw = raw_timing(t, path, Vec3{}, mover);
  // Scaling to microseconds must give whole numbers, which holds for raw times only; warping may
  // produce others.
  for (const Knot& k : raw.curve) EXPECT_EQ(k.time * 1e6, std::round(k.time * 1e6));
  EXPECT_EQ(raw_timing(t, path, Vec3{}, mover).curve, raw.curve);
  // The second raw_timing call is answered from the memo, so the counter has moved by one run.
  EXPECT_EQ(follower_runs(), before + 1);
  const Timing warped = timeline_timing(t, path, Vec3{}, mover);
  EXPECT_EQ(warped.arrive[1], 5);
  // The second key comes before the raw run could reach it: squeezed.
  EXPECT_GT(raw.arrive[2] - raw.arrive[1], 0.5);
  // The raw run needs more than the 0.5 s between the two keys, yet the warp still puts the
  // arrival exactly on the key's T.
  EXPECT_EQ(warped.arrive[2], 5.5);

  // Sixteen other timelines push the first one out.
  for (int i = 0; i < 16; ++i) {
    const std::string text = R"({"Pos": [{"T": 1, "V": [)" + std::to_string(10 + i) + R"(, 0, 0]}]})";
    const Timeline other = keys(text.c_str());
    raw_timing(other, geometry(other, Vec3{}), Vec3{}, mover);
  }
  // The memo drops its oldest entry first, and the earlier hits did not renew the first timeline's
  // place, so asking for it again costs one more run.
  const std::size_t filled = follower_runs();
  raw_timing(t, path, Vec3{}, mover);
  EXPECT_EQ(follower_runs(), filled + 1);
}

TEST(TimelineBake, PoseCountFollowsTheLastKeyAndTheHold) {
  const FloorFn none = [](const Vec3&) { return std::optional<float>{}; };
  struct Case {
    const char* timeline;
    std::size_t poses;
  };
  // The count is the last key time plus the hold, times 32, plus one for the pose at 0: (2 + 0.5)
  // * 32 + 1 = 81. A negative hold counts as 0, giving 65, event tracks extend the length too, and
  // a huge time is capped at kMaxPoses + 1.
  const Case cases[] = {
      {"{}", 1},
      {R"({"Hold": 0.5, "Yaw": [{"T": 2.0, "V": 0}]})", 81},
      {R"({"Hold": -1, "Yaw": [{"T": 2.0, "V": 0}]})", 65},
      {R"({"Fire": [{"T": 1}], "Throws": [{"T": 10, "Item": "weapon_hegrenade"}]})", 321},
      {R"({"Fire": [{"T": 1e12}]})", kMaxPoses + 1},
  };
  for (const Case& c : cases) EXPECT_EQ(bake(keys(c.timeline), Vec3{}, none, 0).size(), c.poses) << c.timeline;

  // A start yaw of 190 comes out wrapped as -170.
  const auto still = bake(keys("{}"), Vec3{4, 5, 6}, none, 190);
  EXPECT_EQ(still[0], (Baked{Vec3{4, 5, 6}, 0, -170, false, false, false}));
}

TEST(TimelineBake, FacesTheWayOfTravelOrTheYawKeysAtBoundedTurnRates) {
  const FloorFn none = [](const Vec3&) { return std::optional<float>{}; };
  const auto east = bake(keys(R"({"Timed": true, "Pos": [{"T": 2, "V": [200, 0, 0]}]})"), Vec3{}, none, 180);
  // The bot starts at yaw 180 and travels towards yaw 0. It turns 22.5 degrees per pose, already
  // in pose 0, and so reaches 0 at pose 7 and stays there.
  for (std::size_t j = 0; j < 8; ++j) EXPECT_FLOAT_EQ(east[j].yaw, 157.5f - 22.5f * static_cast<float>(j)) << j;
  EXPECT_EQ(east[8].yaw, 0);

  const auto turned = bake(keys(R"({"Hold": 1, "Yaw": [{"T": 0, "V": 90}, {"T": 1, "V": 180}]})"), Vec3{}, none, 0);
  ASSERT_EQ(turned.size(), 65u);
  // The key at 0 sets the first pose to 90 outright, without a turn from the start yaw of 0.
  EXPECT_EQ(turned[0].yaw, 90);
  EXPECT_EQ(turned[31].yaw, 90);
  // The key at T 1 takes hold at pose 32 and adds 11.25 degrees per pose: 90 + 7 * 11.25 = 168.75
  // at pose 38, then 180 at pose 39, written as -180.
  EXPECT_EQ(turned[32].yaw, 101.25f);
  EXPECT_EQ(turned[38].yaw, 168.75f);
  EXPECT_EQ(turned[39].yaw, -180);

  // Timed keys turn the short way, through 180.
  const auto timed = bake(keys(R"({"Timed": true, "Yaw": [{"T": 0, "V": 170}, {"T": 1, "V": -170}]})"), Vec3{}, none, 0);
  EXPECT_EQ(timed[16].yaw, -180);
  for (const Baked& pose : timed) EXPECT_GE(std::fabs(pose.yaw), 170) << pose.yaw;
  // From 10 to 350 the short way is 20 degrees down, so halfway, at pose 16, the yaw is 0 and not
  // 180.
  const auto back = bake(keys(R"({"Timed": true, "Yaw": [{"T": 0, "V": 10}, {"T": 1, "V": 350}]})"), Vec3{}, none, 0);
  EXPECT_EQ(back[16].yaw, 0);
}

TEST(TimelineBake, FloorsApplyOnlyToWalkedTimelines) {
  const FloorFn low = [](const Vec3&) { return std::optional<float>{-8.0f}; };
  const char* text = R"({"Timed": %s, "Pos": [{"T": 1, "V": [50, 0, 0]}]})";
  char buf[128];
  std::snprintf(buf, sizeof buf, text, "false");
  // A walked bot is put on the floor at -8, while the timed one below keeps the height of its
  // keys.
  for (const Baked& pose : bake(keys(buf), Vec3{}, low, 0)) EXPECT_EQ(pose.pos.z, -8);
  std::snprintf(buf, sizeof buf, text, "true");
  for (const Baked& pose : bake(keys(buf), Vec3{}, low, 0)) EXPECT_EQ(pose.pos.z, 0);
}

TEST(TimelineBake, MotionSamplesClampAndTurnTheShortWay) {
  const Motion none = Motion::from_frames({}, 32);
  EXPECT_FALSE(none.sample(0).has_value());
  const Motion m = Motion::from_frames({Baked{Vec3{0, 0, 0}, 0, 179, false, false, false},
                                        Baked{Vec3{3, 4, 8}, 10, -179, false, false, false}},
                                       32);
  // The distance between frames ignores height: 3 and 4 give 5, and the rise of 8 adds nothing.
  EXPECT_EQ(m.dist, (std::vector<float>{0, 5}));
  const auto first = m.sample(-1);
  EXPECT_EQ(first->pos, (Vec3{0, 0, 0}));
  // A time that is not a number falls back to the first frame, like a time before the start.
  EXPECT_EQ(m.sample(std::nan(""))->pos, (Vec3{0, 0, 0}));
  const auto last = m.sample(100);
  EXPECT_EQ(last->pos, (Vec3{3, 4, 8}));
  // At 32 frames a second, 1/64 s is halfway between the frames. The yaw goes from 179 up to 181
  // and reads 180 here, not wrapped to -180 as in baked poses.
  const auto mid = m.sample(1.0 / 64);
  EXPECT_FLOAT_EQ(mid->yaw, 180);
  EXPECT_FLOAT_EQ(mid->pitch, 5);
  EXPECT_FLOAT_EQ(mid->dist, 2.5);
}

}  // namespace
}  // namespace cs2_render::sim
