// The event run's lines, labels and matching, the player's recording, and
// the pacing engine's turn queue, as a run shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/sim/run/sim_run.hpp"
#include "cs2-render/sim/tests/arena_doc.hpp"

namespace cs2_render::sim {
namespace {

using Json = nlohmann::ordered_json;
using events::EventKind;
using events::GameEvent;

using test_docs::arena;

// Two triangles make one flat square at z 0, reaching 4096 units each way from the origin. The
// tree is a function-local static because run_live hands its address to advance on each tick, so
// it has to outlive each run.
const Bvh& ground() {
  static const Bvh tree = Bvh::build({{Vec3{-4096, -4096, 0}, Vec3{4096, -4096, 0}, Vec3{4096, 4096, 0}},
                                      {Vec3{-4096, -4096, 0}, Vec3{4096, 4096, 0}, Vec3{-4096, 4096, 0}}});
  return tree;
}

// Runs the document through go-live and `extra` ticks after it.
SimRun run_live(const std::string& members, int extra = 0) {
  auto made = SimRun::create(arena(members), 3, 1, std::nullopt, true, 1000);
  // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns a
  // value. A refused document is reported here and the test goes on with an empty SimRun.
  EXPECT_TRUE(made.has_value()) << (made ? "" : made.error());
  SimRun run = made ? std::move(*made) : SimRun{};
  // The bound is inclusive: with `extra` 0 the last step has k = 64 and time 64.5 / 64, just past
  // the one second at which Start fires. Each time lies in the middle of its tick, so rounding
  // can't push a step into the neighbouring tick.
  for (int k = 0; k <= 64 + extra; ++k) {
    run.time = (k + 0.5) / 64;
    run.advance(Worlds{&ground(), &ground()});
  }
  return run;
}

// Keeps the order the lines were written in and drops their times, for tests that care only about
// wording and sequence.
std::vector<std::string> texts(const SimRun& run) {
  std::vector<std::string> out;
  for (const auto& l : run.sim.events.lines.entries()) out.push_back(l.text);
  return out;
}

// Puts each action alone in a row "r" that fires on Start, and looks for the exact line it should
// write. Actions naming something that isn't in the run write a "nothing" line, and an unknown
// action writes that it was skipped.
TEST(EventLines, EachActionWritesItsLine) {
  struct Case {
    const char* action;
    const char* line;
  };
  const Case cases[] = {
      {R"({"Give": "weapon_awp"})", "r: the player gets weapon_awp"},
      {R"({"Strip": true})", "r: every weapon but the knife is taken"},
      {R"({"Refill": true})", "r: ammo and utility refilled"},
      {R"({"SetHealth": 40})", "r: health 40"},
      {R"({"Teleport": "ct"})", "r: the player is moved to ct (the stand-in stays)"},
      {R"({"SetCheckpoint": true})", "r: the checkpoint is where the player stands"},
      {R"({"SetCheckpoint": "mid"})", "r: the checkpoint is mid"},
      {R"({"SpawnSmoke": "window"})", "r: a smoke at window (~18 s)"},
      {R"({"SpawnFire": "pit"})", "r: a fire at pit (~7 s)"},
      {R"({"ClearUtility": true})", "r: every smoke, fire and grenade in flight is cleared"},
      {R"({"BreakVents": true})", "r: breaks every vent and glass (until the map reloads)"},
      {R"({"Door": "gate", "State": "Locked"})", "r: door gate: Locked"},
      {R"({"ShowPath": "p"})", "r: path p shown"},
      {R"({"HidePath": "p"})", "r: path p hidden"},
      {R"({"Mark": "box"})", "r: box highlighted for 3 s"},
      {R"({"Say": "hello"})", "r: chat \u201Chello\u201D"},
      {R"({"Hud": "go", "S": 2.5})", "r: on screen \u201Cgo\u201D for 2.5 s"},
      {R"({"Sound": "Ding"})", "r: sound Ding"},
      {R"({"Score": -1.5})", "r: score -1.5 (event score -1.5)"},
      {R"({"Score": 2})", "r: score +2 (event score 2)"},
      {R"({"Increment": "c", "Amount": 2.5})", "r: c = 2.5"},
      {R"({"Set": "c", "To": 7})", "r: c = 7"},
      {R"({"Release": "ghost"})", "r: Release ghost: nothing (dead, out already or not in the run)"},
      {R"({"Rush": "ghost"})", "r: Rush ghost: nothing"},
      {R"({"Throw": "smoke1"})", "r: smoke1 is thrown by the hidden thrower (leaves in 1.40 s; not drawn)"},
      {R"({"Throw": "smoke1", "By": "ghost"})", "r: Throw smoke1: nothing thrown (ghost isn't alive)"},
      {R"({"Despawn": "ghost"})", "r: ghost is not in the run: nothing"},
      {R"({"Disable": "nothing-here"})", "r: nothing-here off"},
      {R"({"Win": "done"})", "Cleared: done"},
      {R"({"Restart": true})", "Restarted (a new run would start): Restart"},
      {R"({"Teleportation": "x"})", "r: an action this version doesn't know is skipped"},
  };
  // Each case gets a run of its own, so totals start from zero: Score 2 reads "event score 2" and
  // not 0.5, although the case before it took 1.5 away.
  for (const Case& c : cases) {
    const SimRun run = run_live(std::string(R"("Events": [{"Id": "r", "When": {"Event": "Start"}, "Do": [)") +
                                c.action + "]}]");
    const auto lines = texts(run);
    // Searched for, not compared as a whole list, because the run writes other lines too, such as
    // the one saying that r fires.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.action;
  }
}

// Survive 99 can't be met in a run this short, so no win can set the outcome that is checked to be
// empty at the end.
TEST(EventLines, FailsUnderAfterFailCarryOnResetAndCountOncePerStep) {
  const SimRun run = run_live(R"("Rules": {"AfterFail": "Continue", "Win": {"When": "Survive", "N": 99}}, "Events": [
      {"Id": "f", "When": {"Event": "Start"}, "Do": [{"Fail": true}, {"Fail": "again"}]},
      {"Id": "r", "When": {"Event": "Reset"}, "Do": [{"Say": "reset"}]}])");
  const auto lines = texts(run);
  // The order matters. The second Fail is still handled, and ignored, before the row waiting for
  // Reset fires: the row that failed finishes its list of actions first.
  const std::vector<std::string> want = {"f fires on Start", "Failed, the run carries on: Fail",
                                         "Fail (again) ignored: one fail per moment", "r fires on Reset",
                                         "r: chat \u201Creset\u201D"};
  EXPECT_EQ(lines, want);
  EXPECT_FALSE(run.sim.events.outcome.has_value());
  EXPECT_TRUE(run.sim.pacing.running());
}

// Row d fires at 1 s with three delays. After 0 runs on that same tick; 0.01 s is shorter than a
// tick (1/64 s, about 0.0156) and lands on the next one; the third would be due at 2 s, but the
// Timer row turns d off at 1.5 s. The 70 extra ticks carry the run past 2 s, where the dropped
// action is written down.
TEST(EventLines, DelaysRunOnTheirTickAndDieWithTheirRow) {
  const SimRun run = run_live(R"("Events": [
      {"Id": "d", "When": {"Event": "Start"}, "Do": [{"Say": "now", "After": 0}, {"Say": "next", "After": 0.01},
                                                     {"Say": "later", "After": 1}]},
      {"Id": "off", "When": {"Event": "Timer", "S": 0.5}, "Do": [{"Disable": "d"}]}])",
                              70);
  std::vector<std::pair<std::string, double>> got;
  for (const auto& l : run.sim.events.lines.entries()) got.emplace_back(l.text, l.at);
  // Lines carry the time of their tick and not the half-tick time that run_live sets, so the first
  // stands at 1 and not at 64.5 / 64. These times are exact binary fractions, which is why plain
  // equality works. The drop is logged when the action falls due, not when its row is disabled.
  const std::vector<std::pair<std::string, double>> want = {
      {"d fires on Start", 1},
      {"d: chat \u201Cnow\u201D", 1},
      {"d: chat \u201Cnext\u201D", 1 + 1.0 / 64},
      {"off fires on Timer", 1.5},
      {"off: row d off", 1.5},
      {"d: a pending Say is dropped (the row was disabled)", 2}};
  EXPECT_EQ(got, want);
}

// Two feedback loops: "loop" raises its own event again by changing c each time, while "flat" sets
// s to the value it already has.
TEST(EventLines, ChainsDeeperThanEightAreCut) {
  const SimRun run = run_live(R"("Events": [
      {"Id": "go", "When": {"Event": "Start"}, "Do": [{"Increment": "c"}]},
      {"Id": "same", "When": {"Event": "Start"}, "Do": [{"Set": "s", "To": 1}]},
      {"Id": "loop", "When": {"Event": "CounterReached", "Counter": "c"}, "Do": [{"Increment": "c"}]},
      {"Id": "flat", "When": {"Event": "CounterReached", "Counter": "s"}, "Do": [{"Set": "s", "To": 1}]}])");
  const auto lines = texts(run);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "CounterReached c dropped: an event chain deeper than 8 (a row raises its own When?)"),
            lines.end());
  // The row "go" brings c to 1 and "loop" adds one at each of the eight levels allowed, which
  // makes 9. The event raised by that last step is the one dropped.
  EXPECT_EQ(run.sim.events.counters.at("c"), 9);
  // Setting a counter to the value it has raises nothing.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "flat fires on CounterReached s"), 1);
}

// Layout numbers become letters from 0 as A to 25 as Z. A negative number such as -3 is shown as
// A, and 26 has no letter left, so it is written as L26.
TEST(EventLabels, NameTheEventAndWhatItIsAbout) {
  struct Case {
    GameEvent event;
    const char* label;
  };
  GameEvent layout_low, layout_z, layout_big, damaged, zone;
  layout_low.kind = layout_z.kind = layout_big.kind = EventKind::LayoutCleared;
  layout_low.layout = -3;
  layout_z.layout = 25;
  layout_big.layout = 26;
  damaged.kind = EventKind::Damaged;
  damaged.amount = 27;
  zone.kind = EventKind::ZoneEntered;
  zone.zone = "mid";
  // The bot and weapon are filled in to show that the label of a zone event names the zone alone.
  zone.bot = "b1";
  zone.weapon = "weapon_ak47";
  const Case cases[] = {{layout_low, "LayoutCleared A"}, {layout_z, "LayoutCleared Z"},
                        {layout_big, "LayoutCleared L26"}, {damaged, "Damaged 27"},
                        {zone, "ZoneEntered mid"}};
  for (const Case& c : cases) EXPECT_EQ(c.event.label(), c.label);
}

// Covers the name comparison first, then how a Fired condition uses it.
TEST(EventMatching, WeaponsCompareWithoutPrefixCaseOrBlanks) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Blanks go before the prefix is looked for, or " weapon_awp" would keep it. What remains must
  // be equal as a whole, so m4a1 doesn't match m4a1_silencer, and a bare "weapon_" equals the
  // empty name. The bytes C2 A0 are a no-break space in UTF-8; that literal is split because the
  // hex escape would otherwise swallow the letters "dea" of "deagle".
  const Case cases[] = {{"weapon_", "", true},          {"WEAPON_AK47", "ak47", true}, {" weapon_awp\t", "awp", true},
                        {"ak47", "ak47s", false},        {"Ak47", "ak47", true},        {"weapon_m4a1", "m4a1_silencer", false},
                        {"\xC2\xA0" "deagle", "deagle", true}};
  for (const Case& c : cases) EXPECT_EQ(events::same_weapon(c.a, c.b), c.same) << c.a << " / " << c.b;

  auto when = arena_format::read_json<arena_format::events::EventWhen>(
      Json::parse(R"({"Event": "Fired", "Weapon": "AK47"})"));
  ASSERT_TRUE(when.has_value());
  GameEvent fired;
  fired.kind = EventKind::Fired;
  // A condition that names a weapon is not met by an event that carries none.
  EXPECT_FALSE(fired.matches(*when));
  fired.weapon = "weapon_ak47";
  EXPECT_TRUE(fired.matches(*when));
  auto timed = arena_format::read_json<arena_format::events::EventWhen>(Json::parse(R"({"Event": "Fired", "S": 1})"));
  // This condition names no weapon, so it is the S member that keeps it from matching a shot.
  EXPECT_FALSE(fired.matches(*timed));
}

// Each tuple is x, yaw and whether the player ducks. Frame k stands at k / rate seconds, so tests
// write times as a frame number over 64, with halves falling between two frames.
Recording recording_of(const std::vector<std::tuple<float, float, bool>>& frames, double rate = 64) {
  Recording r;
  r.rate = rate;
  for (const auto& [x, yaw, duck] : frames) r.frames.push_back(RecFrame{Vec3{x, 0, 0}, yaw, 0, duck});
  return r;
}

TEST(RunRecording, SamplesTurnTheShortWayAndClampTime) {
  const Recording turn = recording_of({{0, 170, false}, {10, -170, false}, {20, 10, false}, {30, 350, false}});
  // From 170 to -170 is 20 degrees through 180, not 340 back through 0, so the middle is 180.
  // Likewise 10 to 350 passes through 0 further down.
  EXPECT_EQ(turn.at(0.5 / 64).yaw, 180);
  EXPECT_EQ(turn.at(0.5 / 64).pos.x, 5);
  EXPECT_EQ(turn.at(2.5 / 64).yaw, 0);
  EXPECT_EQ(turn.at(-3).pos.x, 0);
  EXPECT_EQ(turn.at(99).pos.x, 30);
  // Infinity isn't treated as a very late time: it gives the first frame, as NaN does, whereas 99
  // s gives the last.
  EXPECT_EQ(turn.at(INFINITY).pos.x, 0);
  EXPECT_EQ(turn.at(NAN).pos.x, 0);

  arena_format::motion::Frames none;
  // The rate is valid here, so the missing frames are the only reason to refuse; below, a frame is
  // present and the rate is at fault.
  none.rate = 64;
  EXPECT_EQ(Recording::of(none).error(), "the recording has no frames");
  arena_format::motion::Frames still;
  still.frames.emplace_back();
  still.rate = 0;
  EXPECT_EQ(Recording::of(still).error(), "the recording's rate 0 is not a rate");
  still.rate = 64;
  ASSERT_TRUE(Recording::of(still).has_value());
  // With one frame there is nothing to blend, and any time gives that frame.
  EXPECT_EQ(Recording::of(still)->at(5).pos, (Vec3{0, 0, 0}));
}

// Frames 20 and later are ducked. A tenth of a second is 6.4 frames, so at frames 22 and 24 the
// eye is still on its way from 64 down to 46, and by frame 40 it has arrived. The feet stay at z
// 0, so the eye's z is its height.
TEST(RunRecording, TheEyeSinksOverATenthAfterDucking) {
  std::vector<std::tuple<float, float, bool>> frames;
  for (int k = 0; k < 64; ++k) frames.emplace_back(0.0f, 0.0f, k >= 20);
  const Recording r = recording_of(frames);
  EXPECT_EQ(r.eye(10.0 / 64).z, 64);
  const float during = r.eye(22.0 / 64).z;
  EXPECT_LT(during, 64);
  EXPECT_GT(during, 46);
  EXPECT_FLOAT_EQ(r.eye(40.0 / 64).z, 46);
  EXPECT_LT(r.eye(24.0 / 64).z, during);
}

// Two separate runs: the first counts how many bots leave at go-live, the second checks that bots
// busy with Before steps don't hold up the queue.
TEST(PacingEngine, AtOnceLetsThatManyGoAndBeforeStepsDoNotCount) {
  const SimRun two = run_live(R"("Pacing": {"AtOnce": 2, "Wait": [5, 5]}, "Bots": [
      {"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}}, {"Id": "b2", "Pos": {"X": 10, "Y": 0, "Z": 0}},
      {"Id": "b3", "Pos": {"X": 20, "Y": 0, "Z": 0}}, {"Id": "b4", "Pos": {"X": 30, "Y": 0, "Z": 0}},
      {"Id": "b5", "Pos": {"X": 40, "Y": 0, "Z": 0}}])");
  int released = 0, idle = 0;
  for (const auto& b : two.sim.pacing.engine.bots) {
    released += b.phase == pacing::Phase::Released;
    idle += b.phase == pacing::Phase::Idle;
  }
  // AtOnce 2 lets two bots go together without a wait between them. The others stay idle, as the 5
  // s wait is far longer than the run lasts after go-live.
  EXPECT_EQ(released, 2);
  EXPECT_EQ(idle, 3);
  // Bots playing Before steps are not busy: each lets the next one go.
  const SimRun before = run_live(R"("Pacing": {"Wait": [0, 0]}, "Bots": [
      {"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Before": [{"Wait": {"S": [9, 9]}}]},
      {"Id": "b2", "Pos": {"X": 10, "Y": 0, "Z": 0}, "Before": [{"Wait": {"S": [9, 9]}}]}])",
                                 3);
  // The 9 s wait outlasts the few ticks run, so both bots must still be in Before; had b1 blocked
  // the queue, b2 would be Idle.
  for (const auto& b : before.sim.pacing.engine.bots) EXPECT_EQ(b.phase, pacing::Phase::Before) << b.id();
}

// Calls the engine directly instead of advancing the run, so nothing but the calls below can
// change a phase.
TEST(PacingEngine, AnIdleBotThatIsHurtWakesAtOnce) {
  auto made = SimRun::create(arena(R"("Pacing": {"AtOnce": 0}, "Bots": [{"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}},
      {"Id": "b2", "Pos": {"X": 9, "Y": 0, "Z": 0}, "Release": {"When": "BotHurt", "Bot": "b1"}}])"),
                             3, 1, std::nullopt, true, 1000);
  ASSERT_TRUE(made.has_value());
  SimRun run = std::move(*made);
  pacing::HoldPlans plans;
  run.sim.pacing.engine.start(0);
  // With AtOnce 0 the start releases nobody, which makes the hit the only possible cause of the
  // releases that follow.
  ASSERT_EQ(run.sim.pacing.engine.get("b1")->phase, pacing::Phase::Idle);
  run.sim.pacing.engine.hurt("b1", 1);
  EXPECT_EQ(run.sim.pacing.engine.get("b1")->phase, pacing::Phase::Released);
  // Hurting b1 also meets the BotHurt condition of b2, and b2 goes within the same call.
  EXPECT_EQ(run.sim.pacing.engine.get("b2")->phase, pacing::Phase::Released);
  // take_out tells whether it changed anything: false for an unknown id, and false again for a bot
  // that is already out.
  EXPECT_FALSE(run.sim.pacing.engine.take_out("nobody", 1));
  EXPECT_TRUE(run.sim.pacing.engine.take_out("b2", 1));
  EXPECT_FALSE(run.sim.pacing.engine.take_out("b2", 1));
}

}  // namespace
}  // namespace cs2_render::sim
