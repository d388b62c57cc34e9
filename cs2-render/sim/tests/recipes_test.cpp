/*
 * Checks how recipe JSON becomes a motion, how a motion's ranges and repeats become a flat list of
 * steps, and how those steps play out as sampled frames. The helpers parse JSON text into typed
 * values; on a bad parse they record a failure and return an empty value, so the test runs on. The
 * resolve tests draw through a RollLog, or take fixed values when there is none. The preview tests
 * run whole playings, and the last one hashes plans and frames together to compare them with a
 * fixed figure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/movement/rng.hpp"
#include "cs2-render/bvh.hpp"
#include "cs2-render/sim/compile.hpp"
#include "cs2-render/sim/recipes.hpp"

namespace cs2_render::sim::recipes {
namespace {

using Json = nlohmann::ordered_json;
using Kind = motion::Step::Kind;
using arena_format::common::NumRange;

// Standing at the origin with yaw 0 keeps expected positions equal to the recipe's own numbers and
// makes +x straight ahead.
const Json kBot = Json::parse(R"({"Pos": {"X": 0, "Y": 0, "Z": 0}, "Yaw": 0})");

// Dereferences the parse result unchecked, which holds as long as kBot stays a readable bot. Yaw
// is set afterwards, so a test can turn the bot without writing new JSON.
BotIn bot_in(double yaw = 0) {
  BotIn in = *BotIn::of(kBot);
  in.yaw = yaw;
  return in;
}

arena_format::bot::Recipe recipe(const char* text) {
  auto r = arena_format::read_json<arena_format::bot::Recipe>(Json::parse(text));
  EXPECT_TRUE(r.has_value()) << text;
  return r.value_or(arena_format::bot::Recipe{});
}

motion::Motion motion_of(const std::string& text) {
  auto m = arena_format::read_json<motion::Motion>(Json::parse(text));
  EXPECT_TRUE(m.has_value()) << text << (m ? "" : m.error().display());
  return m.value_or(motion::Motion{});
}

// The text must be a JSON array; it is wrapped in an object because a motion is what gets parsed,
// not a bare list of steps.
std::vector<motion::Step> steps_of(const std::string& text) { return motion_of(R"({"Steps": )" + text + "}").steps; }

// Without a world the recipe is compiled with no geometry to test against, so a test that depends
// on ground has to pass its own.
Compiled compiled(const char* text, double yaw = 0, const World* world = nullptr) {
  auto out = compile(bot_in(yaw), recipe(text), world);
  EXPECT_TRUE(out.has_value()) << text;
  return out.value_or(Compiled{});
}

// Writes evenly spaced points along x from 0 to `length`, rounded to two decimals as the compiled
// path is. With 14 points over 100, the second is 100 / 13 = 7.692, written as 7.69. `points` must
// be at least 2, or the division by `points - 1` breaks down.
std::string path_text(std::size_t points, double length) {
  std::string text = "[";
  for (std::size_t i = 0; i < points; ++i) {
    const double x = std::nearbyint(length * static_cast<double>(i) / static_cast<double>(points - 1) * 100) / 100;
    text += (i ? ", [" : "[") + Json(x).dump() + ", 0, 0]";
  }
  return text + "]";
}

TEST(RecipeCompile, JiggleWithoutOptionsCompilesToItsPeeksAndFinalSwing) {
  const Compiled jiggle = compiled(R"({"Kind": "Jiggle", "To": {"X": 100, "Y": 0, "Z": 0}})");
  // Paths in the steps are index pairs into the motion's own point list, so [0, 13] runs over all
  // 14 points. Back uses the same pair as Move, not a reversed one. The comparison covers the
  // whole motion, so an extra field or a changed default range fails it too.
  const motion::Motion expected = motion_of(R"({"Path": )" + path_text(14, 100) + R"(, "Steps": [
      {"Look": {"Yaw": 0}}, {"OnSight": "Fight"},
      {"Repeat": {"Count": [1, 3], "Steps": [
          {"Move": {"Path": [0, 13], "Gait": "Run", "Until": {"Time": [0.15, 0.35]}}},
          {"Back": {"Path": [0, 13], "Gait": "Run"}},
          {"Wait": {"S": [0.25, 0.6]}}]}},
      {"Move": {"Path": [0, 13], "Gait": "Run"}}]})");
  EXPECT_EQ(jiggle.motion, expected);
  EXPECT_TRUE(jiggle.notes.empty());
}

TEST(RecipeCompile, EachKindWritesItsSteps) {
  struct Case {
    const char* recipe;
    std::vector<Kind> steps;
    bool path;
  };
  // `path` tells whether the plan carries a point list: the kinds that travel along the ground do,
  // while Hold and Wackamole stay in place and must leave it empty.
  const Case cases[] = {
      {R"({"Kind": "Wide", "To": [50, 0, 0]})", {Kind::Look, Kind::OnSight, Kind::Move}, true},
      {R"({"Kind": "Shoulder", "To": [50, 0, 0]})",
       {Kind::Look, Kind::OnSight, Kind::OnSight, Kind::Repeat, Kind::OnSight, Kind::Move},
       true},
      {R"({"Kind": "Turtle", "To": [50, 0, 0]})", {Kind::Pose, Kind::Look, Kind::OnSight, Kind::Move}, true},
      {R"({"Kind": "Hold"})", {Kind::Look, Kind::OnSight}, false},
      {R"({"Kind": "Wackamole"})", {Kind::Pose, Kind::Look, Kind::OnSight, Kind::Pose}, false},
      {R"({"Kind": "Sidestep"})", {Kind::Look, Kind::OnSight, Kind::Wait, Kind::Move, Kind::Back}, true},
  };
  // Compares the kinds of the top-level steps in order. Steps inside a Repeat are not looked at,
  // so Shoulder's peeks count as one entry.
  for (const Case& c : cases) {
    const Compiled plan = compiled(c.recipe);
    std::vector<Kind> kinds;
    for (const auto& step : plan.motion.steps) kinds.push_back(step.kind());
    EXPECT_EQ(kinds, c.steps) << c.recipe;
    EXPECT_EQ(plan.motion.path.has_value(), c.path) << c.recipe;
  }
  // Index 2 is the second of Shoulder's three OnSight steps, placed just before the Repeat: the
  // bot ignores the player during the shoulder peeks.
  const Compiled shoulder = compiled(R"({"Kind": "Shoulder", "To": [50, 0, 0]})");
  EXPECT_EQ(std::get<OnSightMode>(shoulder.motion.steps[2].content), OnSightMode::Ignore);
  EXPECT_EQ(std::get<motion::RepeatStep>(shoulder.motion.steps[3].content).count, (NumRange{1, 2}));
  const Compiled mole = compiled(R"({"Kind": "Wackamole"})");
  EXPECT_EQ(mole.motion.start_extra, (NumRange{0.2, 0.4}));

  // A Hold looks at its aim as given; a near aim keeps the bot's own yaw.
  const Compiled hold = compiled(R"({"Kind": "Hold", "Aim": {"X": 100.123, "Y": 100, "Z": 64}})");
  // The yaw is the direction to the aim rounded to two decimals: atan2(100, 100.123) is about
  // 44.965 degrees, written as 44.96. The aim point itself must stay unrounded, which is why
  // 100.123 is expected back in full.
  const auto& look = std::get<motion::LookStep>(hold.motion.steps[0].content);
  EXPECT_EQ(look.yaw, 44.96);
  EXPECT_EQ(look.at, (arena_format::common::V3{100.123, 100, 64}));
  // The aim is half a unit away, so the yaw comes from the bot: -0.001 rounds to zero. Since -0.0
  // == 0 holds, the equality check can't see a negative zero, and the signbit check is needed to
  // rule it out.
  const Compiled near = compiled(R"({"Kind": "Hold", "Aim": [0.5, 0, 0]})", -0.001);
  EXPECT_EQ(std::get<motion::LookStep>(near.motion.steps[0].content).yaw, 0);
  EXPECT_FALSE(std::signbit(std::get<motion::LookStep>(near.motion.steps[0].content).yaw));

  // A swing of 8 units still gets a start and an end point, so the span is [0, 1]; the 100 unit
  // Jiggle above gets 14 points.
  const Compiled short_swing = compiled(R"({"Kind": "Wide", "To": [8, 0, 0]})");
  EXPECT_EQ(short_swing.motion.path->size(), 2u);
  EXPECT_EQ(std::get<motion::MoveStep>(short_swing.motion.steps[2].content).path, (motion::PathSpan{0, 1}));
}

TEST(RecipeCompile, SidestepsToTheSideTheRangeNames) {
  struct Case {
    const char* recipe;
    double yaw;
    std::array<double, 3> end;
    NumRange reach;
  };
  // Positive sides lie to the bot's left and negative ones to its right. Facing yaw 90, -30 ends
  // at x = 30; facing yaw 0, the default ends at y = 48. The path runs to the far end of the
  // range, and the reach is the share of it to walk: 10 / 30 is 0.3333, up to 1 for the whole way.
  // A range of [0, 0] has no length to divide by and gets {1, 1}.
  const Case cases[] = {
      {R"({"Kind": "Sidestep", "Side": [-10, -30]})", 90, {30, 0, 0}, {0.3333, 1}},
      {R"({"Kind": "Sidestep"})", 0, {0, 48, 0}, {0.3333, 1}},
      {R"({"Kind": "Sidestep", "Side": [0, 0]})", 0, {0, 0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    const Compiled plan = compiled(c.recipe, c.yaw);
    EXPECT_EQ(plan.motion.path->back(), c.end) << c.recipe;
    // Index 3 is the Move in Sidestep's order of Look, OnSight, Wait, Move, Back.
    const auto& move = std::get<motion::MoveStep>(plan.motion.steps[3].content);
    EXPECT_EQ(move.until->reach, c.reach) << c.recipe;
    // The Move ends by distance alone; a time limit as well would compete with the reach.
    EXPECT_FALSE(move.until->time.has_value());
  }
  // Even with no distance to cover the path keeps two points, so a span from 0 to 1 stays valid.
  EXPECT_EQ(compiled(R"({"Kind": "Sidestep", "Side": [0, 0]})").motion.path->size(), 2u);
}

TEST(RecipeCompile, JumpPeeksJumpFarEnoughSwingsAndSayWhyOtherwise) {
  // A swing of 20 units is below the limit of 24, so the plan must equal the Wide recipe's in
  // full, with a note that gives the reason and no place.
  const Compiled near = compiled(R"({"Kind": "JumpPeek", "To": [20, 0, 0]})");
  ASSERT_EQ(near.notes.size(), 1u);
  EXPECT_EQ(near.notes[0], (Note{"jump_short", "its swing is under 24 u: it swings wide instead of jumping", {}}));
  EXPECT_EQ(near.motion, compiled(R"({"Kind": "Wide", "To": [20, 0, 0]})").motion);

  // The swing is long enough and there is no world to object, so the plan ends in a Jump. A jump
  // holds its own From and To and needs no point list. The take-off must lie on the swing, from
  // the start up to but not including the landing at x = 120.
  const Compiled jump = compiled(R"({"Kind": "JumpPeek", "To": [120, 0, 0], "CrouchJump": true})");
  EXPECT_TRUE(jump.notes.empty());
  EXPECT_FALSE(jump.motion.path.has_value());
  ASSERT_EQ(jump.motion.steps.back().kind(), Kind::Jump);
  const auto& step = std::get<motion::JumpStep>(jump.motion.steps.back().content);
  EXPECT_EQ(step.to, (arena_format::common::V3{120, 0, 0}));
  EXPECT_EQ(step.crouch, true);
  EXPECT_GE(step.from.x, 0);
  EXPECT_LT(step.from.x, 120);

  // Two triangles form a flat square at z 0, 4000 units on a side.
  const Bvh ground = Bvh::build({{Vec3{-2000, -2000, 0}, Vec3{2000, -2000, 0}, Vec3{2000, 2000, 0}},
                                 {Vec3{-2000, -2000, 0}, Vec3{2000, 2000, 0}, Vec3{-2000, 2000, 0}}});
  // The landing is 300 units above the ground, out of reach of a jump, so the plan falls back to a
  // Move. The note's text is matched by its opening, since a detail follows the colon, and its
  // place is the end that can't be reached.
  const Compiled high = compiled(R"({"Kind": "JumpPeek", "To": [120, 0, 300]})", 0, &ground);
  ASSERT_EQ(high.notes.size(), 1u);
  EXPECT_EQ(high.notes[0].code, "jump_no_room");
  EXPECT_TRUE(high.notes[0].text.starts_with("its jump peek can't land on its end from a run-up (too high: "))
      << high.notes[0].text;
  EXPECT_EQ(high.notes[0].at, (std::optional<NoteAt>{AtPlace{Vec3{120, 0, 300}}}));
  EXPECT_EQ(high.motion.steps.back().kind(), Kind::Move);
}

TEST(Resolve, WithoutALogEveryRangeTakesItsMidpoint) {
  // The Repeat without a Count holds steps that take no time, so it plays once rather than
  // endlessly. The one with 1e12 is cut to the cap on repeats.
  const auto steps = steps_of(R"([{"Wait": {"S": [1, 2]}},
      {"Move": {"Path": [0, 1], "Until": {"Time": [1, 1], "Reach": [0.5, 0.5]}}},
      {"Throw": {"Item": "weapon_flashbang", "Chance": 0}},
      {"Repeat": {"Steps": [{"Look": {"Yaw": 1}}, {"OnSight": "Rush"}]}},
      {"Repeat": {"Count": [1e12, 1e12], "Steps": [{"Look": {"Yaw": 2}}]}}])");
  const auto out = resolve(steps, Dice{});
  ASSERT_TRUE(out.has_value());
  // Three single steps, the two steps of the Repeat without a Count played once, then one Look for
  // each capped repeat.
  ASSERT_EQ(out->size(), 3u + 2u + kMaxDrawnRepeats);
  EXPECT_EQ(std::get<motion::WaitStep>((*out)[0].content).s, (NumRange{1.5, 1.5}));
  // When a Move has both a Time and a Reach, the resolved step keeps the Time and drops the Reach.
  const auto& until = *std::get<motion::MoveStep>((*out)[1].content).until;
  EXPECT_EQ(until.time, (NumRange{1, 1}));
  EXPECT_FALSE(until.reach.has_value());
  // Without a log a throw is kept whatever its chance, even 0, and the chance is cleared because
  // the step is now decided.
  EXPECT_FALSE(std::get<motion::Throw>((*out)[2].content).chance.has_value());

  // A body that takes time does repeat, up to a fixed count that stands in for endless.
  const auto endless = resolve(steps_of(R"([{"Repeat": {"Steps": [{"Wait": {"S": [1, 1]}}]}}])"), Dice{});
  EXPECT_EQ(endless->size(), static_cast<std::size_t>(kEndlessRepeats));
}

TEST(Resolve, WithALogRecordsEveryDrawInOrder) {
  // The generator starts from a fixed state, so the draws are the same on each run of the test.
  RollLog log{{}, arena_format::Rng{7}};
  const auto out = resolve(steps_of(R"([{"Wait": {"S": [1, 1]}},
      {"Throw": {"Item": "weapon_flashbang", "Chance": 100}},
      {"Throw": {"Item": "weapon_flashbang", "Chance": 0}},
      {"Repeat": {"Count": [-2, -2], "Steps": [{"Wait": {"S": [1, 1]}}]}},
      {"Repeat": {"Count": [80, 80], "Steps": [{"Look": {"Yaw": 2}}]}},
      {"Move": {"Path": [0, 1], "Until": {"Reach": [0, 1]}}}])"),
                           Dice{&log, 0.25});
  ASSERT_TRUE(out.has_value());
  // The Wait logs two draws, its range and then its shift; the two throws, two repeats and the
  // Move log one each, which makes 7. The Wait inside the Repeat of -2 is never reached and logs
  // nothing.
  ASSERT_EQ(log.drawn.size(), 7u);
  EXPECT_EQ(log.drawn[0], 1);
  // The second number given to Dice is the spread of waits: a shift in [-0.25, 0.25) is added to
  // the drawn second.
  EXPECT_GE(log.drawn[1], -0.25);
  EXPECT_LT(log.drawn[1], 0.25);
  const double wait = std::get<motion::WaitStep>((*out)[0].content).s.low;
  EXPECT_EQ(wait, 1 + log.drawn[1]);
  // A throw is logged as 1 when it happens and 0 when it doesn't, and a refused throw leaves no
  // step behind.
  EXPECT_EQ(log.drawn[2], 1);
  EXPECT_EQ(log.drawn[3], 0);
  // Counts are logged as drawn, before they are limited: -2 then plays no repeats and 80 plays 50.
  EXPECT_EQ(log.drawn[4], -2);
  EXPECT_EQ(log.drawn[5], 80);
  // One Wait, the throw at chance 100, 50 Looks from the capped repeat, and the Move.
  ASSERT_EQ(out->size(), 1u + 1u + 50u + 1u);
  EXPECT_EQ(std::get<motion::MoveStep>(out->back().content).until->reach, (NumRange{log.drawn[6], log.drawn[6]}));

  // The same generator state draws the same playing.
  RollLog again{{}, arena_format::Rng{7}};
  resolve(steps_of(R"([{"Wait": {"S": [1, 1]}}])"), Dice{&again, 0.25});
  EXPECT_EQ(again.drawn[1], log.drawn[1]);
}

TEST(Resolve, TopLevelIndexNamesTheLastTopLevelMove) {
  const auto steps = steps_of(R"([{"Look": {"Yaw": 0}}, {"Move": {"Path": [0, 1]}},
      {"Repeat": {"Count": [2, 2], "Steps": [{"Move": {"Path": [0, 1]}}, {"Back": {"Path": [0, 1]}}]}},
      {"Move": {"Path": [1, 0]}}])");
  const auto top = resolve_top(steps, Dice{});
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(top->steps.size(), 7u);
  // The index counts unrolled steps. The Repeat turns into four steps at 2 to 5, so the last Move,
  // fourth in the source, lands at 6. With no Move at the top level there is no index.
  EXPECT_EQ(top->last_move, 6u);
  EXPECT_EQ(resolve_top(steps_of(R"([{"Look": {"Yaw": 0}}])"), Dice{})->last_move, std::nullopt);
}

// Repeats nested `depth` deep, each playing its steps `count` times.
std::string nested(int depth, const char* count) {
  // Builds from the inside out around a single Wait. `count` is pasted in as raw JSON, so it must
  // end in a comma and a space, or be empty for a Repeat without a Count.
  std::string text = R"({"Wait": {"S": [0.1, 0.1]}})";
  for (int i = 0; i < depth; ++i) text = std::string(R"({"Repeat": {)") + count + R"("Steps": [)" + text + "]}}";
  return text;
}

TEST(Resolve, RepeatsThatCouldUnrollPastTheCapAreRefusedBeforeAnyDraw) {
  struct Case {
    int depth;
    const char* count;
    bool refused;
  };
  // The check multiplies the largest counts. Two levels of 50 make 2500 steps and pass; four make
  // 6,250,000 and are refused. With [1, 50] the upper end counts even though a low draw might fit.
  // Twenty levels of exactly 1 still make one step, so depth alone isn't refused.
  const Case cases[] = {
      {2, R"("Count": [50, 50], )", false},
      {4, R"("Count": [50, 50], )", true},
      {20, R"("Count": [1, 50], )", true},
      {1, "", false},
      {2, "", true},
      {20, R"("Count": [1, 1], )", false},
  };
  for (const Case& c : cases) {
    const motion::Motion m = motion_of(R"({"Steps": [)" + nested(c.depth, c.count) + "]}");
    RollLog log{{}, arena_format::Rng{1}};
    auto out = resolve_top(m.steps, Dice{&log, 0});
    EXPECT_EQ(!out.has_value(), c.refused) << c.depth << " " << c.count;
    if (c.refused) {
      EXPECT_EQ(out.error(), unroll_cap_text());
      EXPECT_TRUE(log.drawn.empty());
      // An untouched generator shows that the refusal came before any draw, so a refused motion
      // can't shift the rolls of whatever uses the same log next.
      EXPECT_EQ(log.rng, arena_format::Rng{1});
      // The preview has to pass on the refusal instead of playing part of the motion.
      auto played = preview_at(bot_in(), m, nullptr, &log, Variation{}, [](const motion::Throw&) { return true; });
      EXPECT_EQ(played.error(), "its repeats unroll past 262144 steps");
    }
  }
}

TEST(Preview, ApplyMovesThePlanAndCutsTheLastMove) {
  struct Case {
    const char* move;
    double reach;
    NumRange after;
  };
  // The variation's reach is taken off the share of the path the Move covers, which is 1 when it
  // names none: 1 - 0.25 = 0.75 and 0.6 - 0.25 = 0.35. Taking 0.9 from 0.6 stops at 0 instead of
  // going negative. A Move limited by time still gets a reach.
  const Case cases[] = {
      {R"({"Move": {"Path": [0, 1]}})", 0.25, {0.75, 0.75}},
      {R"({"Move": {"Path": [0, 1], "Until": {"Reach": [0.6, 0.6]}}})", 0.25, {0.35, 0.35}},
      {R"({"Move": {"Path": [0, 1], "Until": {"Reach": [0.6, 0.6]}}})", 0.9, {0, 0}},
      {R"({"Move": {"Path": [0, 1], "Until": {"Time": [1, 1]}}})", 0.25, {0.75, 0.75}},
  };
  for (const Case& c : cases) {
    motion::Motion m = motion_of(std::string(R"({"Path": [[0.004, 1, 2], [10, 0, 0]], "Steps": [)") + c.move +
                                 R"(, {"Jump": {"From": [1, 1, 0], "To": [2, 2, 0]}}]})");
    Variation v;
    v.reach = c.reach;
    v.offset = {0.5, -1};
    apply(m, v, 0);
    const auto& move = std::get<motion::MoveStep>(m.steps[0].content);
    EXPECT_EQ(move.until->reach, c.after) << c.move;
    // The offset moves path points and jump ends alike, and points are rounded again afterwards:
    // 0.004 + 0.5 becomes 0.5. Height stays as it was.
    EXPECT_EQ((*m.path)[0], (std::array<double, 3>{0.5, 0, 2}));
    EXPECT_EQ(std::get<motion::JumpStep>(m.steps[1].content).to, (arena_format::common::V3{2.5, 1, 0}));
  }
}

TEST(Preview, SamplesPlayedTicksAtThirtyTwoPerSecond) {
  arena_format::sim::plan::Played played;
  // The lists in Played run in parallel, one entry per tick, so all of them must grow together.
  auto tick = [&](double t, double x, double yaw) {
    arena_format::sim::follow::Tick k;
    k.time = t;
    k.state.pos = D3{x, 0, 0};
    k.state.on_ground = true;
    played.ticks.push_back(k);
    played.yaw.push_back(yaw);
    played.crouch.push_back(false);
    played.ignore.push_back(false);
    played.pitch.push_back(0);
  };
  // A single tick still gives one frame. Yaw is wrapped into [-180, 180): 190 becomes -170, and
  // 180 further down becomes -180.
  tick(0, 0, 190);
  EXPECT_EQ(played_motion(played).frames.size(), 1u);
  EXPECT_EQ(played_motion(played).frames[0].yaw, -170);
  for (int i = 1; i <= 64; ++i) tick(i / 64.0, i, i == 64 ? 180 : -180);
  const Motion m = played_motion(played);
  // The ticks cover 1 s at 64 per second. Sampling at 32 per second gives 32 steps plus the first
  // frame, so frame 1 is tick 2 with x = 2 and frame 32 is the last tick.
  ASSERT_EQ(m.frames.size(), 33u);
  EXPECT_EQ(m.frames[1].pos.x, 2);
  EXPECT_EQ(m.frames[1].yaw, -180);
  EXPECT_EQ(m.frames[32].yaw, -180);
  EXPECT_EQ(m.rate, 32);
}

TEST(Preview, PlaysTheVariantWithItsStartWaitSpeedAndThrows) {
  const auto every = [](const motion::Throw&) { return true; };
  // n frames span n - 1 intervals of 1/32 s. A refused preview gives -1, which no real playing
  // can.
  auto seconds = [&](const motion::Motion& m, RollLog* log, const Variation& v, const ThrowFilter& filter) {
    auto out = preview_at(bot_in(), m, nullptr, log, v, filter);
    EXPECT_TRUE(out.has_value()) << (out ? "" : out.error());
    return out ? static_cast<double>(out->frames.size() - 1) / 32 : -1.0;
  };
  const double hold = seconds(compiled(R"({"Kind": "Hold"})").motion, nullptr, {}, every);
  const double mole = seconds(compiled(R"({"Kind": "Wackamole"})").motion, nullptr, {}, every);
  // Both play without a log, so their ranges take fixed values and the difference is exactly 16
  // frames.
  EXPECT_EQ(mole - hold, 0.5);

  const motion::Motion wide = compiled(R"({"Kind": "Wide", "To": [400, 0, 0]})").motion;
  RollLog log{{}, arena_format::Rng{3}};
  Variation full;
  full.speed = 1.5;
  Variation half;
  half.speed = 0.5;
  const double at_full = seconds(wide, &log, full, every);
  // A speed of 1.5 takes as long as the unchanged variation, so a factor above 1 gains nothing,
  // while one below 1 does slow the bot.
  EXPECT_EQ(seconds(wide, &log, Variation{}, every), at_full);
  EXPECT_GT(seconds(wide, &log, half, every), at_full * 1.6);

  const motion::Motion throws = motion_of(R"({"Steps": [{"OnSight": "Fight"},
      {"Throw": {"Item": "weapon_flashbang", "Aim": {"Pitch": 0, "Yaw": 0}}}]})");
  // The filter decides whether a throw is played; turning it down must shorten the playing by more
  // than a second.
  EXPECT_GT(seconds(throws, nullptr, {}, every), seconds(throws, nullptr, {}, [](const motion::Throw&) { return false; }) + 1);
}

TEST(Preview, RefusesPlayingsThatWouldRunForHours) {
  const auto every = [](const motion::Throw&) { return true; };
  // These pass the cap on unrolled steps and are refused for their length: one huge wait, a 7 s
  // wait in a Repeat without a Count, and two frames spaced 1e9 s apart by their tiny rate.
  const char* motions[] = {
      R"({"Steps": [{"Wait": {"S": [1e9, 1e9]}}]})",
      R"({"Steps": [{"Repeat": {"Steps": [{"Wait": {"S": [7, 7]}}]}}]})",
      R"({"Steps": [{"Frames": {"Rate": 1e-9, "Frames": [{"x": 0, "y": 0, "z": 0, "p": 0, "w": 0},
                                                         {"x": 1, "y": 0, "z": 0, "p": 0, "w": 0}]}}]})",
  };
  for (const char* text : motions) {
    auto played = preview_at(bot_in(), motion_of(text), nullptr, nullptr, Variation{}, every);
    // Must stop the test here, since reading error() from a result that holds a value is
    // undefined.
    ASSERT_FALSE(played.has_value()) << text;
    EXPECT_EQ(played.error(), "it would play for more than 3600 s");
  }
}

// FNV-1a over the compiled plans' JSON and the sampled poses' bytes.
std::uint64_t fingerprint(const std::vector<Compiled>& plans, const std::vector<Motion>& samples) {
  std::string bytes;
  for (const Compiled& plan : plans) {
    Json out;
    arena_format::write_json(plan.motion, out);
    // The JSON type keeps keys in the order they were written, so a change in the order of fields
    // changes the hash as well.
    bytes += out.dump();
    for (const Note& note : plan.notes) bytes += note.code + note.text;
  }
  for (const Motion& m : samples)
    for (const Baked& b : m.frames) {
      // Hashes the raw bytes of the floats, so a difference in the last bit shows up where a
      // printed number might hide it.
      const float values[5] = {b.pos.x, b.pos.y, b.pos.z, b.pitch, b.yaw};
      bytes.append(reinterpret_cast<const char*>(values), sizeof values);
      // Packs the three flags into one byte, each with its own bit: crouching while ignoring gives
      // 4 + 1 = 5.
      bytes += static_cast<char>(b.crouch * 4 + b.air * 2 + b.ignore);
    }
  return arena_format::fnv1a64(bytes);
}

std::uint64_t compile_and_sample() {
  // Flat ground as above, plus an upright triangle at x 150 that rises to 40.
  const Bvh ground = Bvh::build({{Vec3{-2000, -2000, 0}, Vec3{2000, -2000, 0}, Vec3{2000, 2000, 0}},
                                 {Vec3{-2000, -2000, 0}, Vec3{2000, 2000, 0}, Vec3{-2000, 2000, 0}},
                                 {Vec3{150, -100, 0}, Vec3{150, 100, 0}, Vec3{150, 100, 40}}});
  const Json bot = Json::parse(R"({"Pos": {"X": 1.5, "Y": -2.25, "Z": 0}, "Yaw": 30, "Weapon": "weapon_usp_silencer"})");
  const char* variants[] = {
      R"({"Recipe": {"Kind": "Jiggle", "To": [90, 60, 0], "Aim": [400, 300, 64]}})",
      R"({"Recipe": {"Kind": "Sidestep", "Side": [-20, -60]}})",
      R"({"Recipe": {"Kind": "JumpPeek", "To": [120, -10, 0]}})",
      R"({"Timeline": {"Pos": [{"T": 1, "V": [100, 20, 0], "Smooth": true}, {"T": 2.5, "V": [180, 120, 0], "Wait": 0.3}],
          "Yaw": [{"T": 0, "V": 45}, {"T": 2, "V": -120}], "Crouch": [{"T": 1.2, "V": true}]}})",
      R"({"Timeline": {"Timed": true, "Pos": [{"T": 1, "V": [60, 0, 10], "Smooth": true}, {"T": 2, "V": [60, 70, 0]}],
          "Pitch": [{"T": 1, "V": 12}], "Weapon": [{"T": 1.5, "V": "weapon_deagle"}]}})",
  };
  std::vector<Compiled> plans;
  std::vector<Motion> samples;
  const auto every = [](const motion::Throw&) { return true; };
  for (const char* text : variants) {
    // Both entries are cast because a braced list in a for loop needs a single element type, and
    // nullptr and &ground have different ones.
    for (const World* world : {static_cast<const World*>(nullptr), static_cast<const World*>(&ground)}) {
      auto plan = sim::compile(bot, Json::parse(text), world);
      EXPECT_TRUE(plan.has_value()) << text;
      if (!plan) continue;
      // A fresh log from the same stream for each pair keeps one variant's number of draws from
      // changing the next one's result.
      RollLog log{{}, arena_format::Rng::stream(42, "bot:b1", 3)};
      Variation v;
      v.offset = {3.5, -1.25};
      v.lift = 2;
      v.speed = 0.8;
      v.reach = 0.2;
      v.waits = 0.25;
      auto sampled = preview_at(*BotIn::of(bot), plan->motion, world, &log, v, every);
      EXPECT_TRUE(sampled.has_value()) << text;
      if (sampled) samples.push_back(std::move(*sampled));
      // The plan is moved out last because the preview above still reads its motion.
      plans.push_back(std::move(*plan));
    }
  }
  return fingerprint(plans, samples);
}

TEST(Preview, CompilingAndSamplingIsTheSameToTheBitOnEveryBuild) {
  // Running twice in one process tells results that vary by themselves apart from results that
  // changed but are stable.
  const std::uint64_t first = compile_and_sample();
  EXPECT_EQ(compile_and_sample(), first);
  // The same figure on the release and the sanitizer build.
  EXPECT_EQ(first, 0x4d7b1929093e2a78u) << std::hex << first;
}

}  // namespace
}  // namespace cs2_render::sim::recipes
