// One brain tick at a time over small bot documents: which reaction a
// sighting gets, what Ignore leaves alone, the hold time-out, losing sight
// and what OnLost and AtEnd then do, and how the view turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/sim/pacing/engine.hpp"

namespace cs2_render::sim::pacing {
namespace {

using Json = nlohmann::ordered_json;
using arena_format::arena::Pacing;

// A text that doesn't read fails the test through EXPECT_TRUE, which doesn't stop it: the caller
// goes on with a default T, so later failures in the same test can be mere results of the first
// one.
template <class T>
T read(const std::string& text) {
  auto r = arena_format::read_json<T>(Json::parse(text));
  EXPECT_TRUE(r.has_value()) << text << ": " << (r ? "" : r.error().display());
  return r.value_or(T{});
}

// Seconds, in the order in which `spawned` hands them to the tuning. They lie far enough apart
// that a test can tell from the shooting time alone which one a sighting got.
constexpr double kSlow = 0.8, kFast = 0.2;

// Walks along +x at 100 units a second for `length` seconds, standing still
// while stopped; it then holds looking along +y.
class WalkPlan final : public Plan {
 public:
  WalkPlan(Vec3 from, double length, OnSightMode mode) : from_(from), length_(length), mode_(mode) {}
  void tick(double, double step) override {
    // Only the step counts, not the clock, so a tick of 0 s leaves the walk where it is. The clamp
    // makes the end exact: at 0.5 s the walk stands at 50 units and `done` holds. A length of 0 is
    // done before any tick.
    if (!stopped_) elapsed_ = std::min(length_, elapsed_ + step);
  }
  PlanPose pose() const override { return {from_ + Vec3{static_cast<float>(100 * elapsed_), 0, 0}, 0, 0, false, false}; }
  OnSightMode on_sight() const override { return mode_; }
  bool done() const override { return elapsed_ >= length_; }
  // Stays false for a plan of length 0, since the clamp keeps `elapsed_` at 0. That is how the
  // tests get a bot that holds without having moved.
  bool moved() const override { return elapsed_ > 0; }
  HoldLook hold_look() const override { return HoldLook{false, {}, 90, 0}; }
  void stop(double) override { stopped_ = true; }
  void resume(double) override { stopped_ = false; }
  // The copy takes the elapsed time and the stopped flag along, so a clone goes on from the same
  // point of the walk and then runs on its own.
  std::unique_ptr<Plan> boxed_clone() const override { return std::make_unique<WalkPlan>(*this); }
  bool stopped() const { return stopped_; }

 private:
  Vec3 from_;
  double length_;
  OnSightMode mode_;
  double elapsed_ = 0;
  bool stopped_ = false;
};

// Makes the walks and counts them. A test sees from `made` whether a bot went on with its plan or
// was given another one. `length` and `mode` are read when a plan is made, so a test sets them
// before the release; a later change reaches just the plans made after it.
class WalkPlans final : public Plans {
 public:
  double length = 10;
  OnSightMode mode = OnSightMode::Fight;
  int made = 0;
  std::unique_ptr<Plan> create(const PlanRequest& request) override {
    ++made;
    return std::make_unique<WalkPlan>(request.pos, length, mode);
  }
};

// A bot of the document, spawned at 0 with the reactions above.
RunBot spawned(const std::string& bot, const std::string& pacing = "{}") {
  RunBot b;
  b.bot = read<Bot>(bot);
  b.pacing = read<Pacing>(pacing);
  b.tuning.reaction = {kSlow, kFast};
  b.tuning.turn_speed = 720;
  b.seed = 7;
  brain::spawn(b, 0, 0);
  return b;
}

const std::string kPlain = R"({"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}})";

// The player far along +x, at eye height.
Sight seen() { return {Vec3{2000, 0, 64}, true, true}; }
// The same position as in `seen`, with only the last flag changed, so a change of phase between
// the two comes from visibility and not from the player having moved.
Sight hidden() { return {Vec3{2000, 0, 64}, true, false}; }

struct Clock {
  double now = 0;
  double dt = 0.1;
  // Ticks until `until` (included), the sight the same each tick.
  void run(RunBot& b, Plans& plans, const Sight& sight, double until) {
    // Half a tick of slack absorbs the rounding error that repeated additions of 0.1 build up.
    // With `until` 1 the tick from 0.9 still runs (0.95 < 1) and none follows from 1.0 (1.05),
    // even if the sum is slightly off.
    while (now + dt / 2 < until) {
      now += dt;
      brain::tick(b, sight, plans, now, dt);
    }
  }
};

// Released at 0 and started on the first tick: moving along its plan, or
// holding at once when the plan takes no time.
void release(RunBot& b, Plans& plans, Clock& clock) {
  // Sets the release by hand instead of going through the pacing. The ASSERT at the end leaves
  // only this helper: the calling test runs on after a failure here.
  b.phase = Phase::Released;
  b.released = true;
  b.release_at = 0;
  // The step of 0 gets the plan made and started without walking any of it, so the walk's elapsed
  // time and the clock both begin at 0. The player is hidden so that no sighting comes in between.
  brain::tick(b, hidden(), plans, clock.now, 0);
  ASSERT_TRUE(b.phase == Phase::Moving || b.phase == Phase::Holding) << phase_name(b.phase);
}

// The fast reaction goes to a bot that last saw the player less than about 2 s ago, and to one
// that holds without ever having moved. A bot that has walked and not seen the player lately gets
// the slow one, whether it is still moving or already holding.
TEST(BotBrain, the_reaction_a_sighting_gets_by_phase_and_how_recent_the_last_one_was) {
  struct Case {
    const char* name;
    double walk;          // the plan's length; 0 holds at once
    double seen_before;   // seconds since the last sighting, infinity for never
    Phase phase;          // the phase when the player shows
    double reaction;
  };
  const double never = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"moving, never seen", 10, never, Phase::Moving, kSlow},
      {"moving, seen 1 s ago", 10, 1, Phase::Moving, kFast},
      {"moving, seen 1.99 s ago", 10, 1.99, Phase::Moving, kFast},
      {"moving, seen 2.01 s ago", 10, 2.01, Phase::Moving, kSlow},
      {"holding after walking, never seen", 0.5, never, Phase::Holding, kSlow},
      {"holding after walking, seen 1 s ago", 0.5, 1, Phase::Holding, kFast},
      {"holding without having moved", 0, never, Phase::Holding, kFast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunBot b = spawned(kPlain);
    WalkPlans plans;
    plans.length = c.walk;
    Clock clock;
    release(b, plans, clock);
    // Three seconds end the walks of 0.5 s and leave those of 10 s under way, which gives the two
    // phases of the table.
    clock.run(b, plans, hidden(), 3);
    ASSERT_EQ(b.phase, c.phase);
    clock.now += clock.dt;
    // The earlier sighting is written in rather than played. With the clock at 3.1, "1.99 s ago"
    // becomes 1.11, and infinity gives minus infinity, which stands for never seen.
    b.last_seen = clock.now - c.seen_before;
    brain::tick(b, seen(), plans, clock.now, clock.dt);
    EXPECT_EQ(b.phase, Phase::Reacting);
    EXPECT_NEAR(b.shoot_at - clock.now, c.reaction, 1e-9);
    EXPECT_EQ(b.last_seen, clock.now);
    EXPECT_EQ(b.first_seen, clock.now);
    // It shoots once its reaction time has passed, not before.
    const double shoot = b.shoot_at;
    // Ticks come every 0.1 s, so the two runs end on either side of the shot. Seen at 3.1 with the
    // slow reaction, it shoots at 3.9: this run stops at 3.8, still reacting, and the next one
    // gets to 3.9.
    clock.run(b, plans, seen(), shoot - 0.06);
    EXPECT_EQ(b.phase, Phase::Reacting);
    clock.run(b, plans, seen(), shoot + 0.05);
    EXPECT_EQ(b.phase, Phase::Fighting);
  }
}

// Ignore and Shoot both keep the bot walking; they differ in whether the sighting is recorded in
// `last_seen`, which later decides how fast the bot reacts. In all three modes `seen` is set and
// the moment of spotting is noted once.
TEST(BotBrain, on_sight_ignore_walks_on_following_its_plan_and_leaves_the_last_sighting_alone) {
  struct Case {
    OnSightMode mode;
    Phase phase;
    bool walks;
    bool counts;
  };
  const Case cases[] = {
      {OnSightMode::Ignore, Phase::Moving, true, false},
      {OnSightMode::Shoot, Phase::Moving, true, true},
      {OnSightMode::Fight, Phase::Fighting, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    RunBot b = spawned(kPlain);
    WalkPlans plans;
    plans.mode = c.mode;
    Clock clock;
    release(b, plans, clock);
    clock.run(b, plans, hidden(), 1);
    const float x = b.pos.x;
    // First seen at 1.1, a bot in Fight has its 0.8 s of reaction behind it at 1.9 and is fighting
    // by 2. One that walks on covers about 100 units in this second, so the 50 in the check below
    // separates the two.
    clock.run(b, plans, seen(), 2);
    EXPECT_EQ(b.phase, c.phase);
    EXPECT_EQ(b.pos.x > x + 50, c.walks) << b.pos.x;
    EXPECT_EQ(std::isfinite(b.last_seen), c.counts);
    EXPECT_TRUE(b.seen);
    const auto spotted = std::count_if(b.moments.begin(), b.moments.end(),
                                       [](const BotMoment& m) { return m.kind == MomentKind::Spotted; });
    EXPECT_EQ(spotted, 1) << "once, when first seen";
  }
}

// Playing again takes all three: a time-out, a bot in turn and a variant. In the first case the
// plan ends at 0.5, times out near 2.0, ends again near 2.5, times out near 4.0 and holds from
// about 4.5, which makes three plans by 4.95.
TEST(BotBrain, a_turn_bot_holding_unseen_past_the_time_out_plays_a_variant_again) {
  const std::string with_variant =
      R"({"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Variants": [{"Id": "v"}]})";
  struct Case {
    const char* name;
    std::string bot;
    std::string pacing;
    bool in_turn;
    int plays;  // plans made by 4.95 s
  };
  const Case cases[] = {
      {"time-out 1.5 s", with_variant, R"({"HoldTimeout": 1.5})", true, 3},
      {"no time-out", with_variant, "{}", true, 1},
      {"released by a key, not in turn", with_variant, R"({"HoldTimeout": 1.5})", false, 1},
      {"without variants", kPlain, R"({"HoldTimeout": 1.5})", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunBot b = spawned(c.bot, c.pacing);
    b.in_turn = c.in_turn;
    WalkPlans plans;
    plans.length = 0.5;
    Clock clock;
    release(b, plans, clock);
    clock.run(b, plans, hidden(), 0.5);
    ASSERT_EQ(b.phase, Phase::Holding);
    const double held = b.hold_since;
    clock.run(b, plans, hidden(), held + 1.45);
    EXPECT_EQ(b.phase, Phase::Holding);
    EXPECT_EQ(plans.made, 1);
    clock.run(b, plans, hidden(), 4.95);
    EXPECT_EQ(plans.made, c.plays);
    const bool noted = std::find(b.notes.begin(), b.notes.end(), "held unseen 1.5 s: plays a variant again") != b.notes.end();
    EXPECT_EQ(noted, c.plays > 1);
    EXPECT_EQ(b.notes.size(), c.plays > 1 ? 1u : 0u) << "the note once, however often it plays";
  }
}

// Without an OnLost the bot holds, and so does one told to Rush. Resume alone brings it back to
// walking, with the plan it already had.
TEST(BotBrain, a_fighting_bot_that_loses_sight_is_lost_for_the_grace_then_does_what_on_lost_says) {
  struct Case {
    const char* engage;
    Phase after;
    bool walks_on;
  };
  const Case cases[] = {
      {"", Phase::Holding, false},
      {R"(, "Engage": {"OnLost": "Hold"})", Phase::Holding, false},
      {R"(, "Engage": {"OnLost": "Resume"})", Phase::Moving, true},
      {R"(, "Engage": {"OnLost": "Rush"})", Phase::Holding, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engage);
    RunBot b = spawned(std::string(R"({"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0})") + c.engage + "}");
    WalkPlans plans;
    Clock clock;
    release(b, plans, clock);
    clock.run(b, plans, hidden(), 1);
    clock.run(b, plans, seen(), 2);
    ASSERT_EQ(b.phase, Phase::Fighting);
    const float x = b.pos.x;
    // This tick is made by hand so that `lost_at` can be compared with the exact time at which
    // sight was lost.
    clock.now += clock.dt;
    brain::tick(b, hidden(), plans, clock.now, clock.dt);
    EXPECT_EQ(b.phase, Phase::Lost);
    EXPECT_EQ(b.lost_at, clock.now);
    const double lost = b.lost_at;
    clock.run(b, plans, hidden(), lost + 0.45);
    EXPECT_EQ(b.phase, Phase::Lost) << "within the grace";
    // Seen again inside the grace: fighting at once.
    {
      // Ticked on a copy, so that `b` itself stays lost for the check after the grace.
      RunBot again = b;
      brain::tick(again, seen(), plans, clock.now + 0.01, 0.01);
      EXPECT_EQ(again.phase, Phase::Fighting);
    }
    clock.run(b, plans, hidden(), lost + 0.55);
    EXPECT_EQ(b.phase, c.after);
    // About a second after the grace: a resumed walk has gone some 100 units by then, well past
    // the 50 asked for.
    clock.run(b, plans, hidden(), lost + 1.6);
    EXPECT_EQ(b.pos.x > x + 50, c.walks_on) << b.pos.x;
    EXPECT_EQ(plans.made, 1) << "Resume goes on with the same plan";
  }
  // Resume for a bot that saw the player before its motion began: its plan starts then.
  RunBot b = spawned(R"({"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Engage": {"OnLost": "Resume"}})");
  WalkPlans plans;
  b.phase = Phase::Released;
  // The player is in sight from the first tick, before this release time, so the bot reacts and
  // fights with no plan made. Hidden after 1.5, it is lost at 1.6 and its grace runs out near 2.1,
  // which is when the plan is made and started.
  b.release_at = 0.3;
  Clock clock;
  clock.run(b, plans, seen(), 1.5);
  ASSERT_EQ(b.phase, Phase::Fighting);
  EXPECT_EQ(plans.made, 0);
  clock.run(b, plans, hidden(), 2.5);
  EXPECT_EQ(b.phase, Phase::Moving);
  EXPECT_EQ(plans.made, 1);
  ASSERT_TRUE(b.started);
  EXPECT_GT(*b.started, 1.5);
}

// A loop makes a new plan at each end: with 1 s of walking, plans begin at 0, near 1 and near 2,
// so three by 2.55, and the bot is moving. A plan that takes no time can't loop, as it would end
// again at once; it holds with a note.
TEST(BotBrain, at_the_end_of_its_plan_a_bot_holds_loops_or_warns) {
  struct Case {
    const char* name;
    std::string engage;
    double walk;
    int plays;  // plans made by 2.55 s
    const char* note;
  };
  const Case cases[] = {
      {"hold", R"("Engage": {"AtEnd": "Hold"})", 1, 1, nullptr},
      {"loop", R"("Engage": {"AtEnd": "Loop"})", 1, 3, nullptr},
      {"loop on a plan that takes no time", R"("Engage": {"AtEnd": "Loop"})", 0, 1,
       "AtEnd: Loop on a plan that takes no time: holds instead"},
      {"rush", R"("Engage": {"AtEnd": "Rush"})", 1, 1, "AtEnd: Rush is not supported yet (needs the native AI): holds instead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunBot b = spawned(R"({"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Variants": [{"Id": "v"}], )" + c.engage + "}");
    WalkPlans plans;
    plans.length = c.walk;
    Clock clock;
    release(b, plans, clock);
    clock.run(b, plans, hidden(), 2.55);
    EXPECT_EQ(plans.made, c.plays);
    EXPECT_EQ(b.phase, c.plays > 1 ? Phase::Moving : Phase::Holding);
    if (c.note) {
      EXPECT_EQ(b.notes, std::vector<std::string>{c.note});
    } else {
      EXPECT_TRUE(b.notes.empty());
    }
    const auto held = std::count_if(b.moments.begin(), b.moments.end(), [](const BotMoment& m) { return m.kind == MomentKind::Held; });
    // Reaching the end counts as held even when the bot loops: three plans have two ends behind
    // them, so two such moments.
    EXPECT_EQ(held, c.plays > 1 ? c.plays - 1 : 1);
  }
}

TEST(BotBrain, the_view_turns_the_short_way_round_at_its_turn_speed_and_never_past_straight_up_or_down) {
  struct Case {
    const char* name;
    float from_yaw;
    Vec3 target;     // the bot stands at the origin, its eye at 64
    float turn;      // degrees per second, one tick of 1 s
    float yaw, pitch;
  };
  // A point 1000 units off in the direction of yaw -170, at about (-985, -174). Negating its y
  // mirrors it to yaw 170. With z at 64, the height of the eye, the pitch stays 0.
  const float at170 = static_cast<float>(std::cos(-170 * M_PI / 180)), s170 = static_cast<float>(std::sin(-170 * M_PI / 180));
  const Case cases[] = {
      {"170 toward -170 goes through 180", 170, Vec3{1000 * at170, 1000 * s170, 64}, 5, 175, 0},
      {"and arrives when within reach", 170, Vec3{1000 * at170, 1000 * s170, 64}, 30, -170, 0},
      {"-170 toward 170 goes through -180", -170, Vec3{1000 * at170, -1000 * s170, 64}, 5, -175, 0},
      {"10 toward -10 goes through 0", 10, Vec3{1000, -176.3f, 64}, 5, 5, 0},
      {"straight down is held at 89", 0, Vec3{1, 0, -100000}, 1000, 0, 89},
      {"straight up is held at -89", 0, Vec3{1, 0, 100000}, 1000, 0, -89},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunBot b = spawned(kPlain);
    // The tick below lasts 1 s, so this is also the most degrees the view can turn in it. From 170
    // to -170 the short way is 20 degrees: 5 gets it to 175, while 30 is enough to arrive, at -170
    // and not at 200.
    b.tuning.turn_speed = c.turn;
    b.phase = Phase::Fighting;
    b.look_yaw = c.from_yaw;
    b.look_pitch = 0;
    WalkPlans plans;
    brain::tick(b, Sight{c.target, true, true}, plans, 1, 1);
    EXPECT_NEAR(b.look_yaw, c.yaw, 0.01f);
    EXPECT_NEAR(b.look_pitch, c.pitch, 0.01f);
    // Yaws stay above -180 and up to 180 inclusive, so each direction has just one value.
    EXPECT_GT(b.look_yaw, -180.0f);
    EXPECT_LE(b.look_yaw, 180.0f);
  }
}

}  // namespace
}  // namespace cs2_render::sim::pacing
