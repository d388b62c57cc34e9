// The pacing records: run set-up and difficulty rolls, the hold plan, the
// judge's verdicts and the zone tracker, and the preview plan cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/bvh.hpp"
#include "cs2-render/sim/pacing/run.hpp"
#include "cs2-render/sim/run/preview_plans.hpp"

namespace cs2_render::sim::pacing {
namespace {

using Json = nlohmann::ordered_json;
using arena_format::arena::Pacing;

// A record that can't be read fails the test with its text and the error, then yields a default T,
// so callers get a value and the test runs on. Text that isn't JSON at all makes the parser throw
// before that.
template <class T>
T read(const char* text) {
  auto r = arena_format::read_json<T>(Json::parse(text));
  EXPECT_TRUE(r.has_value()) << text << ": " << (r ? "" : r.error().display());
  return r.value_or(T{});
}

// The list keeps the order of the text, which matters because setups refer to bots by index.
std::vector<Bot> bots(const char* text) { return read<std::vector<Bot>>(text); }

// Layout 2 is chosen, which leaves out b (layout 5), and d is left out because it is disabled.
// That leaves a and c, indices 0 and 2, of which c has AlwaysPlays.
TEST(RunSetupRolls, LayoutsSharesAndOrder) {
  const auto four = bots(R"([
      {"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Layout": 2},
      {"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Layout": 5},
      {"Id": "c", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Layout": 2, "AlwaysPlays": true},
      {"Id": "d", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Layout": 2, "Enabled": false}])");
  struct Case {
    const char* pacing;
    std::vector<std::size_t> chosen;
  };
  // The chosen numbers are positions in the full list, not in the filtered one. SpawnPercent 0
  // removes a but not c, since AlwaysPlays overrides the share, so {2} remains.
  const Case cases[] = {
      {R"({"Layouts": "First"})", {0, 2}},
      {R"({"Layouts": "First", "SpawnPercent": 0})", {2}},
      {R"({"Layouts": "First", "SpawnPercent": 100, "Order": "Listed"})", {0, 2}},
  };
  for (const Case& c : cases) {
    const RunSetup setup = RunSetup::roll(four, read<Pacing>(c.pacing), 0, 11);
    EXPECT_EQ(setup.layout, 2) << c.pacing;
    EXPECT_EQ(setup.chosen, c.chosen) << c.pacing;
  }
  const RunSetup listed = RunSetup::roll(four, read<Pacing>(R"({"Layouts": "First", "Order": "Listed"})"), 0, 11);
  // Listed keeps the bots in document order, so the order equals the chosen list and the test
  // doesn't depend on a shuffle.
  EXPECT_EQ(listed.order, listed.chosen);
  // No enabled bot: the layout is 0 and nothing plays.
  const RunSetup none = RunSetup::roll(bots(R"([{"Id": "x", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Enabled": false}])"),
                                       Pacing{}, 0, 11);
  EXPECT_EQ(none.layout, 0);
  EXPECT_TRUE(none.chosen.empty());
  EXPECT_TRUE(none.order.empty());
}

// Checks how skill values alter a difficulty row, then the tuning that is worked out from a single
// number.
TEST(TuningRolls, DifficultyRowsSkillAndSmart) {
  // Wrapped in an optional because both skill arguments may be absent; nullopt leaves that one
  // out.
  const auto skill = [](const char* text) { return std::optional(read<arena_format::arena::Skill>(text)); };
  const Tuning easy = tuning_from_numbers(difficulty_row(0), 0, skill(R"({"Reaction": -1})"), std::nullopt);
  // A negative Reaction can't produce a negative time: both ends of the range stop at 0.
  EXPECT_EQ(easy.reaction, (std::array<double, 2>{0, 0}));
  const Tuning hard = tuning_from_numbers(difficulty_row(2), 2, std::nullopt, skill(R"({"AimSpeed": 2})"));
  EXPECT_EQ(hard.turn_speed, 720);
  const Tuning own =
      tuning_from_numbers(difficulty_row(1), 1, skill(R"({"CrouchOnSpot": 90})"), skill(R"({"CrouchOnSpot": 10})"));
  // Where both skills set the same member, the one passed last wins: 10, not 90.
  EXPECT_EQ(own.crouch_percent, 10);
  const Tuning smart = tuning_smart(std::nullopt, std::nullopt, 1275);
  EXPECT_FLOAT_EQ(smart.reaction[0], 0.35f);
  EXPECT_FLOAT_EQ(smart.reaction[1], 0.215f);
  EXPECT_FLOAT_EQ(smart.turn_speed, 315);
  EXPECT_EQ(smart.difficulty, 2);
  EXPECT_FLOAT_EQ(tuning_smart(std::nullopt, std::nullopt, 2400).turn_speed, 640);
  // NaN must not spread into the tuning; it gives the definite turn speed 180, below the 315 that
  // 1275 gives and the 640 that 2400 gives.
  EXPECT_FLOAT_EQ(tuning_smart(std::nullopt, std::nullopt, NAN).turn_speed, 180);
}

// Variant v0 has weight 0 and can't be drawn, so a free draw must give v1, index 1.
TEST(ActivationRolls, NamedVariantsAndOffsets) {
  const auto b = bots(R"([{"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Randomness": {"Offset": 40},
      "Variants": [{"Id": "v0", "Weight": 0}, {"Id": "v1"}]}])")[0];
  const auto picked = ActivationRolls::roll_as(5, b, Pacing{}, 0, false, 0);
  EXPECT_EQ(picked.variant, 1u);
  // The bot's Offset of 40 doesn't show in this roll: both parts are exactly 0.
  EXPECT_EQ(picked.offset, (std::pair<float, float>{0, 0}));
  // With true, the last argument names the variant, and a weight of 0 doesn't prevent that. Index
  // 9 lies beyond the two variants, so the next call falls back to the draw and gets 1.
  EXPECT_EQ(ActivationRolls::roll_as(5, b, Pacing{}, 0, true, 0).variant, 0u);
  EXPECT_EQ(ActivationRolls::roll_as(5, b, Pacing{}, 0, true, 9).variant, 1u);
  // The named pick still takes its draw: the rest of the rolls agree.
  EXPECT_EQ(ActivationRolls::roll_as(5, b, Pacing{}, 0, true, 0).start_delay, picked.start_delay);
  // Only the fourth argument differs from the first roll, and that is enough to change the start
  // delay.
  EXPECT_NE(ActivationRolls::roll_as(5, b, Pacing{}, 1, false, 0).start_delay, picked.start_delay);
}

// A hold plan takes its stance and look from the steps at the start of the variant's motion and
// stays where the request puts it.
TEST(HoldPlans, StanceAndLookScans) {
  const auto b = bots(R"([{"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Variants": [
      {"Id": "v0", "Motion": {"Steps": [{"Pose": {"Crouch": true}}, {"Weapon": "weapon_awp"}, {"Pose": {"Walk": true}},
                                        {"Look": {"Yaw": 45, "Pitch": 5}}, {"Move": {"Path": [0, 1]}}]}},
      {"Id": "v1", "Motion": {"Steps": [{"Wait": {"S": [1, 1]}}, {"Pose": {"Crouch": true}}]}},
      {"Id": "v2", "Motion": {"Steps": [{"Move": {"Path": [0, 1]}}, {"Look": {"Yaw": 45}}]}}]}])")[0];
  struct Case {
    std::size_t variant;
    bool crouch, walk;
    float yaw, pitch;
  };
  // In v0 the steps before Move add up: Walk doesn't undo the earlier Crouch, the Weapon step
  // between them is passed over, and Look gives 45 and 5. In v1 the Wait ends the stance scan
  // before Crouch. In v2 the Look comes after Move and is not used. Without a look the request's
  // yaw of 30 stands, with pitch 0.
  const Case cases[] = {{0, true, true, 45, 5}, {1, false, false, 30, 0}, {2, false, false, 30, 0}};
  for (const Case& c : cases) {
    PlanRequest request;
    // The request only points to the bot, so the bot has to stay alive while the request is in
    // use.
    request.bot = &b;
    request.variant = c.variant;
    request.yaw = 30;
    request.pos = Vec3{1, 2, 3};
    // The factory is a temporary that is gone after this line, so the plan must not depend on it.
    auto plan = HoldPlans().create(request);
    const PlanPose pose = plan->pose();
    EXPECT_EQ(pose.crouch, c.crouch) << c.variant;
    EXPECT_EQ(pose.walk, c.walk) << c.variant;
    EXPECT_EQ(plan->hold_look().yaw, c.yaw) << c.variant;
    EXPECT_EQ(plan->hold_look().pitch, c.pitch) << c.variant;
    EXPECT_EQ(pose.pos, (Vec3{1, 2, 3}));
    EXPECT_FALSE(plan->done());
    // A hold has nothing to play: one tick finishes it, even one of zero length, but it isn't done
    // before that tick.
    plan->tick(0, 0);
    EXPECT_TRUE(plan->done());
  }
}

// Runs the judge on bare numbers (kills, whether all bots are dead, seconds elapsed) without a
// simulation.
TEST(Judging, VerdictsOfTheRules) {
  struct Case {
    const char* rules;
    std::uint32_t kills;
    bool all_dead;
    double elapsed;
    const char* code;  // none: no verdict
    bool ends;
  };
  // Without rules, only the death of all bots gives a verdict, and 99 s without a limit gives
  // none. Kills without an N is met at 0 kills. With Survive 20 the TimeLimit of 5 doesn't cut the
  // run short: 10 s gives nothing and 20 s is a win. With Kills 3 the same limit does end it at 5
  // s.
  const Case cases[] = {
      {"{}", 0, true, 0, "AllBotsDead", true},
      {"{}", 0, false, 99, nullptr, false},
      {R"({"Win": {"When": "Kills"}})", 0, false, 0, "Kills", true},
      {R"({"Win": {"When": "Survive", "N": 20}, "TimeLimit": 5})", 0, false, 10, nullptr, false},
      {R"({"Win": {"When": "Survive", "N": 20}, "TimeLimit": 5})", 0, false, 20, "Survive", true},
      {R"({"Win": {"When": "Kills", "N": 3}, "TimeLimit": 5})", 1, false, 5, "TimeUp", true},
  };
  for (const Case& c : cases) {
    const Judge judge = Judge::create(read<arena_format::arena::Rules>(c.rules));
    const auto v = judge.check(c.kills, c.all_dead, c.elapsed);
    // Fatal on purpose: a verdict where none is expected would otherwise compare its code with a
    // null pointer.
    ASSERT_EQ(v.has_value(), c.code != nullptr) << c.rules;
    if (v) {
      EXPECT_EQ(v->code, c.code) << c.rules;
      EXPECT_EQ(v->ends, c.ends) << c.rules;
    }
  }
  EXPECT_EQ(Judge::create(read<arena_format::arena::Rules>(R"({"Win": {"When": "Survive", "N": 2}})"))
                .check(0, false, 2)
                ->text,
            "Survived 2.0 s");
  const Judge checkpoint = Judge::create(read<arena_format::arena::Rules>(R"({"AfterFail": "Checkpoint"})"));
  // With AfterFail Checkpoint a death counts as one fail but doesn't end the run.
  EXPECT_EQ(checkpoint.player_died()->failed, 1);
  EXPECT_FALSE(checkpoint.player_died()->ends);
  // An explicitly empty Fail list means that a death is no fail at all, so there is no verdict.
  EXPECT_FALSE(Judge::create(read<arena_format::arena::Rules>(R"({"Fail": []})")).player_died().has_value());
}

// Walks one point along x 50, through a box that ends at y 100 and over a wall at y 200. Each step
// is judged against the position before it, so the order of the calls is part of the test.
TEST(ZoneTracking, EntriesLeavingAndTeleports) {
  ZoneTracker tracker;
  tracker.zones = read<std::vector<arena_format::parts::Zone>>(
      R"([{"Id": "z", "Shape": "Box", "Role": "Keep", "Min": {"X": 0, "Y": 0, "Z": 0}, "Max": {"X": 100, "Y": 100, "Z": 100}}])");
  tracker.walls = read<std::vector<arena_format::parts::Wall>>(
      R"([{"Id": "w", "From": {"X": 0, "Y": 200, "Z": 0}, "To": {"X": 100, "Y": 200, "Z": 0}}])");
  // One flag for each zone, matching `zones` by index; the tracker is filled by hand here, so the
  // test sets the size itself.
  tracker.inside.assign(1, false);
  // Writes each event as its id and the number of its kind: 0 for entering, 1 for leaving, 2 for
  // crossing a wall.
  auto kinds = [](const std::vector<ZoneEvent>& events) {
    std::string out;
    for (const auto& e : events) out += e.id + std::to_string(static_cast<int>(e.kind)) + " ";
    return out;
  };
  EXPECT_EQ(kinds(tracker.step(Vec3{50, 50, 10})), "z0 ");
  EXPECT_EQ(kinds(tracker.step(Vec3{50, 150, 10})), "z1 ");
  EXPECT_EQ(kinds(tracker.step(Vec3{50, 250, 10})), "w2 ");
  // A jump of more than 160 units leaves and crosses nothing; entering
  // still counts.
  EXPECT_EQ(kinds(tracker.step(Vec3{50, 50, 10})), "z0 ");
  // From y 50 to 400 is 350 units, so neither leaving z nor passing the wall is reported.
  EXPECT_EQ(kinds(tracker.step(Vec3{50, 400, 10})), "");
  EXPECT_TRUE(tracker.set_enabled("w", false));
  EXPECT_FALSE(tracker.set_enabled("nothing", false));
  EXPECT_EQ(tracker.by_hand("z", true)->kind, ZoneEvent::Kind::Entered);
  // Entering by hand is reported each time it is asked for, even twice in a row.
  EXPECT_EQ(tracker.by_hand("z", true)->kind, ZoneEvent::Kind::Entered);
  // The wall was disabled above, and a disabled wall can't be crossed by hand either.
  EXPECT_FALSE(tracker.crossed_by_hand("w").has_value());
}

}  // namespace
}  // namespace cs2_render::sim::pacing

namespace cs2_render::sim {
namespace {

using Json = nlohmann::ordered_json;

TEST(PreviewPlanCache, RoundsItsKeyAndRemembersWhatCannotBePlayed) {
  const Bvh ground = Bvh::build({{Vec3{-4096, -4096, 0}, Vec3{4096, -4096, 0}, Vec3{4096, 4096, 0}},
                                {Vec3{-4096, -4096, 0}, Vec3{4096, 4096, 0}, Vec3{-4096, 4096, 0}}});
  const Json bot = Json::parse(R"({"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0},
      "Variants": [{"Id": "w", "Recipe": {"Kind": "Wide", "To": {"X": 200, "Y": 0, "Z": 0}}}, {"Id": "bad"}]})");
  // The bot is needed twice: as raw JSON for the preview plans, and as a typed record that the
  // request points to.
  const std::vector<arena_format::JsonValue> bots{arena_format::JsonValue(bot)};
  const auto typed = arena_format::read_json<arena_format::bot::Bot>(bot);
  ASSERT_TRUE(typed.has_value());
  BakedCache cache;
  PreviewPlans plans(bots, cache, {}, &ground);
  pacing::PlanRequest request;
  request.bot = &*typed;
  request.variant = 0;
  // Positions are rounded to a tenth for the key: 10.01 and 10.04 both become 10.0 and share an
  // entry, while 10.06 becomes 10.1 and adds a second.
  request.pos = Vec3{10.01f, 0, 0};
  auto first = plans.create(request);
  ASSERT_EQ(cache.size(), 1u);
  ASSERT_NE(cache.begin()->second, nullptr);
  // The cast tells the two kinds of plan apart: a baked one can be played, a HoldPlan is the
  // fallback.
  EXPECT_NE(dynamic_cast<BakedPlan*>(first.get()), nullptr);
  request.pos.x = 10.04f;
  plans.create(request);
  EXPECT_EQ(cache.size(), 1u);
  request.pos.x = 10.06f;
  plans.create(request);
  EXPECT_EQ(cache.size(), 2u);
  // A plan walks to its end and stays there; stopped, its clock stands.
  auto* baked = dynamic_cast<BakedPlan*>(first.get());
  baked->stop(0);
  baked->tick(0, 1);
  EXPECT_EQ(baked->t, 0);
  baked->resume(0);
  // Capped at 30 s of ticks, so a plan that never finishes fails the next check instead of hanging
  // the test.
  for (int k = 0; k < 64 * 30 && !baked->done(); ++k) baked->tick(0, 1.0 / 64);
  EXPECT_TRUE(baked->done());
  EXPECT_TRUE(baked->moved());
  EXPECT_NEAR(baked->pose().pos.x, 200, 2);
  // A variant without a source, or no variant, holds; the failure is kept.
  request.variant = 1;
  auto held = plans.create(request);
  EXPECT_NE(dynamic_cast<pacing::HoldPlan*>(held.get()), nullptr);
  request.variant.reset();
  request.activation = 1;
  plans.create(request);
  // Two entries for the rounded positions, one for the variant without a source and one for no
  // variant. The failed ones are stored as null, so they aren't baked again.
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_EQ(cache.rbegin()->second, nullptr);
}

// Three outcomes are kept apart: a look to hold, a NoLook when Frames come after the look, and an
// empty result when no step says anything about looking.
TEST(PreviewPlanLook, TheLastLookOfAMotion) {
  auto steps = [](const char* text) {
    return arena_format::read_json<arena_format::motion::Motion>(Json::parse(text)).value().steps;
  };
  const auto look = last_look::find(steps(R"({"Steps": [{"Look": {"Yaw": 90}}, {"Move": {"Path": [0, 1]}}]})"));
  ASSERT_TRUE(look.has_value());
  const auto& hold = std::get<pacing::HoldLook>(*look);
  EXPECT_EQ(hold.yaw, 90);
  EXPECT_FALSE(hold.at_point);
  const auto frames =
      last_look::find(steps(R"({"Steps": [{"Look": {"Yaw": 90}}, {"Frames": {"Rate": 64, "Frames": []}}]})"));
  ASSERT_TRUE(frames.has_value());
  // Frames cancel the earlier Look even when their list is empty, as it is here.
  EXPECT_TRUE(std::holds_alternative<last_look::NoLook>(*frames));
  EXPECT_FALSE(last_look::find(steps(R"({"Steps": [{"Wait": {"S": [1, 1]}}]})")).has_value());
}

}  // namespace
}  // namespace cs2_render::sim
