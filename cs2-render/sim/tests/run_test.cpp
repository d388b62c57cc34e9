// The simulated run as the render helper plays it: determinism, going back
// in time, the countdown and timer grid, the random rolls against an
// independent generator, and the cap on events in one tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cs2-render/sim/run/dump.hpp"
#include "cs2-render/sim/run/sim_run.hpp"
#include "cs2-render/sim/tests/arena_doc.hpp"

namespace cs2_render::sim {
namespace {

using Json = nlohmann::ordered_json;

using test_docs::arena;

// Returns an empty run after a failed create, so the test reports the error instead of crashing on
// the dereference.
SimRun make(const Json& document, std::uint64_t seed = 7) {
  auto run = SimRun::create(document, seed, 1, std::nullopt, true, 1000);
  EXPECT_TRUE(run.has_value()) << run.error();
  return run ? std::move(*run) : SimRun{};
}

// Flat ground to walk on; sight lines also meet a short wall at x 500
// between -50 and 50 in y.
struct Ground {
  // Two triangles form the flat ground, 8192 units on a side around the origin.
  Bvh tree = Bvh::build({{Vec3{-4096, -4096, 0}, Vec3{4096, -4096, 0}, Vec3{4096, 4096, 0}},
                         {Vec3{-4096, -4096, 0}, Vec3{4096, 4096, 0}, Vec3{-4096, 4096, 0}}});
  // Kept apart from the ground, so the wall blocks sight but not walking.
  Bvh sight = Bvh::build({{Vec3{500, -50, -10}, Vec3{500, 50, -10}, Vec3{500, 50, 500}},
                          {Vec3{500, -50, -10}, Vec3{500, 50, 500}, Vec3{500, -50, 500}}});
  // Hands out pointers into this object, so the Ground must outlive each use of the result and
  // must not be moved meanwhile.
  Worlds worlds() const { return Worlds{&tree, &sight}; }
};

// Plays tick by tick up to the tick that holds `seconds`.
void play_to(SimRun& run, const Worlds& worlds, double seconds) {
  // Starts at the run's next tick and includes the last, so 7 s plays up to tick 448 and leaves
  // the run at 449. A time already played does nothing; going back takes a direct advance. Aiming
  // at the middle of a tick, (k + 0.5) / 64, keeps rounding from landing in a neighbour.
  const auto last = static_cast<std::uint64_t>(std::floor(seconds * 64));
  for (std::uint64_t k = run.sim.tick; k <= last; ++k) {
    run.time = (static_cast<double>(k) + 0.5) / 64;
    run.advance(worlds);
  }
}

// Returns the time of each check logged for a row, in log order, whether or not its chance let it
// pass.
std::vector<double> checks_of(const SimRun& run, const std::string& row) {
  std::vector<double> out;
  for (const auto& c : run.sim.events.check_log.entries())
    if (c.row == row) out.push_back(c.at);
  return out;
}

// Matches the whole text, so the expected lines must be spelled out to the last character.
bool has_line(const SimRun& run, const std::string& text) {
  for (const auto& l : run.sim.events.lines.entries())
    if (l.text == text) return true;
  return false;
}

// A busy arena: two bots playing recipes and a hold, a player spawn in
// view, chance rows, counters, delays and a timer.
const char* kBusy = R"(
  "Player": {"Spawns": [{"Id": "s1", "Pos": {"X": 600, "Y": 0, "Z": 0}}], "Countdown": 1.5},
  "Pacing": {"AtOnce": 2, "Wait": [0.2, 0.5]},
  "Bots": [
    {"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Yaw": 0,
     "Variants": [{"Id": "jig", "Recipe": {"Kind": "Jiggle", "To": {"X": 200, "Y": 0, "Z": 0}}},
                  {"Id": "wide", "Recipe": {"Kind": "Wide", "To": {"X": 0, "Y": 300, "Z": 0}}}],
     "Randomness": {"Offset": 20, "OffsetMax": 20, "Speed": 0.1}},
    {"Id": "b2", "Pos": {"X": 100, "Y": 400, "Z": 0}, "Yaw": 90,
     "Before": [{"Pose": {"Crouch": true}}, {"Wait": {"S": [0.5, 0.5]}}],
     "Variants": [{"Id": "h", "Recipe": {"Kind": "Hold"}}]},
    {"Id": "b3", "Pos": {"X": -300, "Y": 0, "Z": 0}, "Release": {"When": "BotOut", "Bot": "b1", "Delay": 1},
     "Variants": [{"Id": "w", "Recipe": {"Kind": "Wide", "To": {"X": -300, "Y": 200, "Z": 0}}}]}],
  "Rules": {"Win": {"When": "Kills", "N": 5}},
  "Events": [
    {"Id": "coin", "When": {"Event": "Every", "S": 0.75}, "Chance": 50, "Do": [{"Increment": "heads"}]},
    {"Id": "late", "When": {"Event": "CounterReached", "Counter": "heads", "Value": 3},
     "Do": [{"Say": "three", "After": 0.5}, {"Score": 2}]},
    {"Id": "out", "When": {"Event": "BotOut"}, "Do": [{"Hud": "go"}]},
    {"Id": "seen", "When": {"Event": "BotSpottedPlayer"}, "Once": true, "Do": [{"Sound": "Alert"}]}])";

TEST(SimRun, SameDocumentTwiceGivesIdenticalDumps) {
  const Ground ground;
  const Json document = arena(kBusy);
  // The two runs share nothing but the document and the seed, so equal dumps mean nothing else
  // feeds into the play.
  SimRun first = make(document), second = make(document);
  // 64 * 12 ticks are 12 s, long enough for the bots to move and for the rows to fire.
  const std::string a = dump_play(first, ground.worlds(), 64 * 12);
  const std::string b = dump_play(second, ground.worlds(), 64 * 12);
  EXPECT_EQ(a, b);
  // The run did something worth comparing.
  EXPECT_NE(a.find("Moving"), std::string::npos);
  EXPECT_NE(a.find("coin fires on Every"), std::string::npos);
  EXPECT_NE(a.find("out fires on BotOut b1"), std::string::npos);
  // Another seed plays another run.
  SimRun other = make(document, 8);
  EXPECT_NE(dump_play(other, ground.worlds(), 64 * 12), a);
}

TEST(SimRun, GoingBackEqualsAStraightRun) {
  const Ground ground;
  const Json document = arena(kBusy);
  SimRun run = make(document);
  play_to(run, ground.worlds(), 7);
  // By 7 s one snapshot has been kept, so going back has a stored state to work with as well as
  // ticks to replay.
  ASSERT_EQ(run.sim.tick, 449u);
  ASSERT_EQ(run.snapshots.size(), 1u);
  // The run returns to 7 s at the end of each pass, so both jumps back start from the same place,
  // and the second also shows that the first left nothing behind.
  for (double back : {6.0, 3.0}) {
    SimRun straight = make(document);
    // The straight run ends in the middle of a tick while the other is set to exactly `back`. For
    // 3 s both times fall in tick 192, so the states must agree.
    play_to(straight, ground.worlds(), back);
    run.time = back;
    run.advance(ground.worlds());
    EXPECT_EQ(run.sim.tick, straight.sim.tick) << back;
    EXPECT_EQ(dump_state(run), dump_state(straight)) << back;
    // Forward again from there is the straight run's future too.
    play_to(run, ground.worlds(), 7);
    // Comparing again at 7 s catches what the first comparison can miss, such as a generator that
    // wasn't wound back and would show in later rolls.
    play_to(straight, ground.worlds(), 7);
    EXPECT_EQ(dump_state(run), dump_state(straight)) << back;
  }
}

TEST(SimRun, CountdownTicks) {
  struct Case {
    const char* player;
    std::uint64_t ticks;
  };
  // 2.5 s is 160 ticks at 64 per second. A countdown of 0.25 s is raised to one second, which is
  // also the length when none is given.
  const Case cases[] = {
      {R"("Player": {"Countdown": 2.5})", 160},
      {R"("Player": {"Countdown": 0.25})", 64},
      {"", 64},
      {R"("Player": {"Countdown": 3})", 192},
  };
  for (const Case& c : cases) {
    const SimRun run = make(arena(c.player));
    EXPECT_EQ(run.countdown_ticks, c.ticks) << c.player;
  }
  // The run goes live on the countdown's tick and not before.
  const Ground ground;
  SimRun run = make(arena(R"("Player": {"Countdown": 2.5})"));
  // Plays tick 159, the last of the countdown, and then tick 160, the first live one.
  play_to(run, ground.worlds(), 159.0 / 64);
  EXPECT_FALSE(run.sim.live);
  play_to(run, ground.worlds(), 160.0 / 64);
  EXPECT_TRUE(run.sim.live);
}

TEST(SimRun, TimerAndEveryRowsFireOnTheTickGrid) {
  const Ground ground;
  SimRun run = make(arena(R"("Events": [
      {"Id": "t", "When": {"Event": "Timer", "S": 0.5}, "Do": [{"Say": "half"}]},
      {"Id": "t0", "When": {"Event": "Timer", "S": 0}, "Do": [{"Say": "now"}]},
      {"Id": "never", "When": {"Event": "Timer", "S": -1}, "Do": [{"Say": "no"}]},
      {"Id": "e", "When": {"Event": "Every", "S": 1}, "Do": [{"Say": "tick"}]}])"));
  // The leading 1 is the default countdown of one second, so the rows get 3.5 s of live time.
  play_to(run, ground.worlds(), 1 + 3.5);
  // Seconds since go-live: tick 32 is 0.5 s; every second at 64, 128, 192.
  EXPECT_EQ(checks_of(run, "t"), (std::vector<double>{0.5}));
  // A timer of 0 fires at the moment of going live, and a negative one doesn't fire.
  EXPECT_EQ(checks_of(run, "t0"), (std::vector<double>{0}));
  EXPECT_TRUE(checks_of(run, "never").empty());
  // An Every row waits out a full period first, so there is no check at 0.
  EXPECT_EQ(checks_of(run, "e"), (std::vector<double>{1, 2, 3}));
  // Lines carry the absolute time of their step.
  for (const auto& l : run.sim.events.lines.entries()) {
    // Half a second after going live is 1.5 s on the run's own clock, because the countdown is
    // counted too.
    if (l.text == "t fires on Timer") {
      EXPECT_EQ(l.at, 1.5);
    }
  }
}

TEST(SimRun, TinyEveryFiresTheFirst64AndSaysSo) {
  const Ground ground;
  SimRun run = make(arena(R"("Events": [
      {"Id": "e", "When": {"Event": "Every", "S": 0.0001}, "Do": [{"Increment": "n"}]},
      {"Id": "f", "When": {"Event": "Every", "S": 0.001}, "Do": []}])"));
  // Plays two ticks past going live, whose checks are logged at 1/64 and 2/64 s. Both are exact in
  // binary, so counting by equality works.
  play_to(run, ground.worlds(), 1 + 2.0 / 64);
  const auto e = checks_of(run, "e");
  EXPECT_EQ(std::count(e.begin(), e.end(), 1.0 / 64), 64);
  EXPECT_EQ(std::count(e.begin(), e.end(), 2.0 / 64), 64);
  // One tick lasts 0.015625 s, which holds 156 whole periods of 0.0001 s. The other 92 are
  // dropped, not carried over, as the second tick again gives 64.
  EXPECT_TRUE(has_line(run, "e: every 0.0001 s is due 156 times in one tick; only the first 64 match"));
  // Two ticks of 64 firings each, with one increment per firing.
  EXPECT_EQ(run.sim.events.counters.at("n"), 128);
  // Under 64 a tick fires every occurrence: 15 or 16 for a thousandth.
  const auto f = checks_of(run, "f");
  const auto first = std::count(f.begin(), f.end(), 1.0 / 64), second = std::count(f.begin(), f.end(), 2.0 / 64);
  // 2/64 s holds 31.25 periods, so 31 are due by then. The sum is checked because a period that
  // misses one tick's edge must turn up in the next.
  EXPECT_EQ(first + second, 31);
  EXPECT_FALSE(has_line(run, "f: every 0.001 s is due 16 times in one tick; only the first 64 match"));
}

// SplitMix64 streams written out again, apart from the library's.
struct Independent {
  // The whole generator is this one number, so a copy goes on from the same place.
  std::uint64_t state;
  // The mixing step of SplitMix64. The constants and shifts must stay as they are, since the
  // results are compared value by value with the library's.
  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Hashes the name byte by byte, adds the index, mixes, folds in the seed and mixes again, so
  // neighbouring indexes give unrelated streams. Reading the name as unsigned char matters: a
  // signed char above 127 would spread its sign over the upper bits.
  Independent(std::uint64_t seed, const std::string& name, std::uint64_t index) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    state = mix(seed ^ mix(h + index));
  }
  double unit() {
    // The state steps forward before it is mixed, so the first draw already differs from the mixed
    // start value.
    state += 0x9E3779B97F4A7C15ull;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them into [0, 1).
    return static_cast<double>(mix(state) >> 11) * 0x1.0p-53;
  }
};

TEST(SimRun, RollsMatchAnIndependentSplitMix64) {
  const Ground ground;
  const std::uint64_t seeds[] = {0, 7, 0xDEADBEEFCAFEull};
  for (std::uint64_t seed : seeds) {
    SimRun run = make(arena(R"(
        "Player": {"SpawnPick": "Random", "Spawns": [
            {"Id": "s0", "Pos": {"X": 0, "Y": 0, "Z": 0}}, {"Id": "s1", "Pos": {"X": 1, "Y": 0, "Z": 0}},
            {"Id": "s2", "Pos": {"X": 2, "Y": 0, "Z": 0}}]},
        "Events": [{"Id": "coin", "When": {"Event": "Every", "S": 1}, "Chance": 50, "Do": []},
                   {"When": {"Event": "Every", "S": 1}, "Chance": 25, "Do": []}])"),
                      seed);
    // 20.5 s of live time with a period of 1 s gives 20 checks per row.
    play_to(run, ground.worlds(), 1 + 20.5);
    // Each row's n-th roll is the first draw of stream "event:" + key, n.
    for (const auto& [key, chance] : {std::pair<std::string, double>{"coin", 50}, {"#1", 25}}) {
      std::vector<bool> got, want;
      std::uint64_t n = 0;
      for (const auto& c : run.sim.events.check_log.entries()) {
        if (c.row != key) continue;
        got.push_back(c.passed);
        // A fresh stream is built for each check and gives one draw, so a row's rolls don't depend
        // on the other rows. `n` grows with each check of this row, passed or not. The comparison
        // is strict: as a draw is below 1, a chance of 100 passes each time and a chance of 0
        // never does.
        want.push_back(chance > 100 * Independent(seed, "event:" + key, n++).unit());
      }
      EXPECT_EQ(got.size(), 20u);
      EXPECT_EQ(got, want) << seed << " " << key;
    }
    // The player spawn: the layout draw (made with no bots), then a whole
    // number in [0, 2] from the run stream.
    Independent setup(seed, "run", 0);
    // This draw is thrown away on purpose, because the spawn uses the second number of the stream.
    setup.unit();
    // Three equal parts of [0, 1) give 0, 1 and 2: a draw of 0.5 becomes floor(1.5) = 1, spawn
    // "s1".
    const auto spawn = std::min<std::int64_t>(2, static_cast<std::int64_t>(std::floor(3 * setup.unit())));
    EXPECT_EQ(run.spawn_id, "s" + std::to_string(spawn)) << seed;
  }
}

TEST(SimRun, AnEventStormStopsAtTheCapAndSaysSo) {
  const Ground ground;
  std::string ten;
  // Ten increments in one row make the storm grow: each change of the counter fires the row again,
  // which changes it ten more times.
  for (int i = 0; i < 10; ++i) ten += std::string(i ? ", " : "") + R"({"Increment": "c"})";
  SimRun run = make(arena(R"("Events": [
      {"Id": "go", "When": {"Event": "Start"}, "Do": [{"Increment": "c"}]},
      {"Id": "storm", "When": {"Event": "CounterReached", "Counter": "c"}, "Do": [)" + ten + R"(]}])"));
  // The Start row sets the storm off when the run goes live at tick 64; one more tick is then
  // played.
  play_to(run, ground.worlds(), 1 + 1.0 / 64);
  ASSERT_TRUE(run.sim.live);
  std::size_t cut = 0;
  for (const auto& l : run.sim.events.lines.entries())
    if (l.kind == 5 && l.text.find("more than 10000 in one tick") != std::string::npos) ++cut;
  EXPECT_EQ(cut, 1u);
  // The upper bound is the cap itself. The lower one makes sure that the storm really grew and
  // didn't end for another reason.
  EXPECT_LE(checks_of(run, "storm").size(), 10000u);
  EXPECT_GE(checks_of(run, "storm").size(), 1000u);
  // The next tick goes on as usual.
  EXPECT_EQ(run.sim.tick, 66u);
}

TEST(SimRun, KillsAreRefusedBeforeGoingLiveAndOncePerTick) {
  const Ground ground;
  SimRun run = make(arena(R"("Rules": {}, "Pacing": {"AtOnce": 2}, "Bots": [{"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}},
                                      {"Id": "b2", "Pos": {"X": 50, "Y": 0, "Z": 0}}],
                             "Events": [{"When": {"Event": "BotDied", "Bot": "b1"}, "Do": [{"Say": "down"}]}])"));
  // Half a second is still inside the countdown, so the kill must be refused.
  play_to(run, ground.worlds(), 0.5);
  EXPECT_FALSE(run.bot_died("b1", false));
  play_to(run, ground.worlds(), 1.5);
  EXPECT_TRUE(run.bot_died("b1", true));
  // The second report comes with no tick between, so a bot hit twice in one tick counts as one
  // kill. An unknown Id is refused as well.
  EXPECT_FALSE(run.bot_died("b1", true));
  EXPECT_FALSE(run.bot_died("nobody", false));
  // Ticks have to pass before the event row answers the kill; the call by itself isn't enough to
  // look for its lines.
  play_to(run, ground.worlds(), 1.6);
  EXPECT_TRUE(has_line(run, "#0 fires on BotDied b1"));
  EXPECT_TRUE(has_line(run, "#0: chat \u201Cdown\u201D"));
  // The second argument of bot_died marks a headshot. The refused repeat passed true as well but
  // isn't counted.
  EXPECT_EQ(run.sim.events.headshot_kills, 1u);
  EXPECT_FALSE(run.bot_died("b1", false));
  // The last kill clears the arena.
  EXPECT_TRUE(run.bot_died("b2", false));
  // The outcome is looked for after more ticks have been played, and the pacing must have stopped
  // by then.
  play_to(run, ground.worlds(), 1.7);
  ASSERT_TRUE(run.sim.events.outcome.has_value());
  EXPECT_EQ(run.sim.events.outcome->reason, "AllBotsDead");
  EXPECT_FALSE(run.sim.pacing.running());
}

TEST(SimRun, ADocumentThatIsNoArenaIsRefused) {
  // An array parses as JSON but can't be an arena, so create returns an error with the reason
  // after a fixed opening.
  auto run = SimRun::create(Json::array(), 1, 1, std::nullopt, true, 1000);
  ASSERT_FALSE(run.has_value());
  EXPECT_TRUE(run.error().starts_with("The arena doesn't read as Format 2: ")) << run.error();
}

}  // namespace
}  // namespace cs2_render::sim

namespace cs2_render::sim {
namespace {

TEST(SimRun, PropsStandInTheSceneTreesWhileTheRunAdvances) {
  // A bot and the player 300 units apart; a crate between them hides the
  // player from the bot only while the run is advanced in the scene.
  const std::string bots = R"("Rules": {}, "Pacing": {"Wait": [0, 0]},
      "Player": {"Spawns": [{"Id": "s", "Pos": {"X": 300, "Y": 0, "Z": 0}}]},
      "Bots": [{"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}}])";
  // Starts with a comma because it is appended to the members in `bots`.
  const std::string crate = R"(, "Props": [{"Id": "c1", "Model": "Cube", "Scale": 8, "Pos": {"X": 150, "Y": 0, "Z": 0}}])";
  for (bool with_crate : {false, true}) {
    const Json document = arena(bots + (with_crate ? crate : ""));
    SimRun run = make(document);
    // Built anew for each pass, since the scene's tree is handed over to be changed during the
    // advance.
    Ground ground;
    Bvh empty;
    // 64 ticks of countdown and 8 live ones, enough for the bot to come out with no wait and
    // notice the player.
    for (std::uint64_t k = 0; k < 64 + 8; ++k) {
      run.time = (static_cast<double>(k) + 0.5) / 64;
      advance_in_scene(run, ground.tree, empty, document);
    }
    // After an advance the props must be out of the scene's tree again, so nothing is left
    // attached for its other users.
    EXPECT_EQ(ground.tree.extra(), nullptr);
    ASSERT_EQ(run.poses.size(), 1u);
    // Reacting or Fighting means that the bot has seen the player, which must hold without the
    // crate and fail with it.
    EXPECT_EQ(run.poses[0].phase == pacing::Phase::Reacting || run.poses[0].phase == pacing::Phase::Fighting,
              !with_crate)
        << pacing::phase_name(run.poses[0].phase);
  }
}

}  // namespace
}  // namespace cs2_render::sim
