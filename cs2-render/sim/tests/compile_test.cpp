/*
 * Checks how a bot and one of its variants become a motion, a list of steps with an optional path
 * and notes on what could not be kept. `compile` takes exactly one source, and the builders behind
 * it are called directly here: `frames_plan` cuts a recording around its events, `timed` bakes
 * keys into frames, and `keyed` turns keys into moves, waits and jumps along a sampled route. Many
 * tests write the steps out as one string with `shape` and compare that, then open single steps
 * for their values. Where the world doesn't matter the tree is null; the floor and jump tests
 * build small ones.
 */
#include <gtest/gtest.h>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/bvh.hpp"
#include "cs2-render/sim/compile.hpp"
#include "cs2-render/sim/frames_plan.hpp"
#include "cs2-render/sim/keyed.hpp"
#include "cs2-render/sim/numbers.hpp"

namespace cs2_render::sim {
namespace {

using Json = nlohmann::ordered_json;
using Kind = motion::Step::Kind;

// Two triangles covering [-s, s]² at height z, facing up.
std::vector<Triangle> floor_at(float z, float s = 2000) {
  return {{Vec3{-s, -s, z}, Vec3{s, -s, z}, Vec3{s, s, z}}, {Vec3{-s, -s, z}, Vec3{s, s, z}, Vec3{-s, s, z}}};
}

std::vector<Kind> kinds(const motion::Motion& m) {
  std::vector<Kind> out;
  for (const auto& step : m.steps) out.push_back(step.kind());
  return out;
}

const Json kBot = Json::parse(R"({"Pos": {"X": 0, "Y": 0, "Z": 0}, "Yaw": 0})");

// Dereferences the result unchecked, so it is only for bots that have a readable spot.
BotIn bot_in(const Json& bot = kBot) { return *BotIn::of(bot); }

// Wraps the text as a variant's Timeline member, the form `from_variant` reads. The result is
// dereferenced unchecked, so the text has to be one that reads.
Timeline timeline(const char* text) {
  return *Timeline::from_variant(Json::parse(std::string(R"({"Timeline":)") + text + "}"));
}

// The spot is checked before the sources: the second case has no source either and still gets the
// error about the spot. Errors are compared by prefix because some go on with the reader's own
// message after the colon.
TEST(Compile, RefusesBotsWithoutASpotAndVariantsWithoutExactlyOneSource) {
  struct Case {
    const char* bot;
    const char* variant;
    const char* error;  // a prefix
  };
  const char* exactly_one = "it has to have exactly one of a recipe, keys or a recording";
  const Case cases[] = {
      {R"({"Pos": [0, 0, 0]})", R"({"Recipe": {"Kind": "Hold"}})", "the bot has no spot"},
      {R"({"Pos": {"X": 0, "Y": 0}})", R"({})", "the bot has no spot"},
      {R"({"Pos": {"X": 0, "Y": 0, "Z": 0}})", R"({})", exactly_one},
      {R"({"Pos": {"X": 0, "Y": 0, "Z": 0}})", R"({"Recipe": {"Kind": "Hold"}, "Timeline": {}})", exactly_one},
      {R"({"Pos": {"X": 0, "Y": 0, "Z": 0}})", R"({"Frames": {"Rate": 64, "Frames": []}, "Timeline": {}})",
       exactly_one},
      {R"({"Pos": {"X": 0, "Y": 0, "Z": 0}})", R"({"Timeline": {"Fps": -1}})", "its keys don't read"},
      {R"({"Pos": {"X": 0, "Y": 0, "Z": 0}})", R"({"Recipe": {"Kind": "Dance"}})", "its recipe doesn't read: "},
      {R"({"Pos": {"X": 0, "Y": 0, "Z": 0}})", R"({"Frames": {"Rate": "fast"}})", "its recording doesn't read: "},
      {R"({"Pos": {"X": 0, "Y": 0, "Z": 0}})", R"({"Recipe": {"Kind": "Wide"}})", "its swing has no end (To)"},
  };
  for (const Case& c : cases) {
    auto out = compile(Json::parse(c.bot), Json::parse(c.variant), nullptr);
    ASSERT_FALSE(out.has_value()) << c.variant;
    EXPECT_TRUE(out.error().starts_with(c.error)) << out.error();
  }
  // A null source counts as absent.
  auto hold = compile(kBot, Json::parse(R"({"Frames": null, "Recipe": {"Kind": "Hold"}})"), nullptr);
  ASSERT_TRUE(hold.has_value());
  // A Hold recipe needs no step of its own: the bot looks, takes its sight mode and then has
  // nothing left to do.
  EXPECT_EQ(kinds(hold->motion), (std::vector<Kind>{Kind::Look, Kind::OnSight}));
}

// The weapon comes from Weapon, then from the Skill's Weapon, then falls back to the AK-47; an
// empty string counts as not given. Members of the wrong type don't refuse the bot, they leave the
// default: the yaw written as text "90" gives 0, and an Engage that is a string gives Fight.
TEST(Compile, ReadsTheBotWithItsDefaults) {
  struct Case {
    const char* bot;
    const char* weapon;
    double yaw;
    OnSightMode on_sight;
  };
  const Case cases[] = {
      {R"({"Pos": {"X": 1, "Y": 2, "Z": 3}})", "weapon_ak47", 0, OnSightMode::Fight},
      {R"({"Pos": {"X": 1, "Y": 2, "Z": 3}, "Weapon": "", "Skill": {"Weapon": "weapon_awp"}})", "weapon_awp", 0,
       OnSightMode::Fight},
      {R"({"Pos": {"X": 1, "Y": 2, "Z": 3}, "Weapon": "weapon_deagle", "Yaw": -90})", "weapon_deagle", -90,
       OnSightMode::Fight},
      {R"({"Pos": {"X": 1, "Y": 2, "Z": 3}, "Yaw": "90", "Engage": {"OnSight": "Rush"}})", "weapon_ak47", 0,
       OnSightMode::Rush},
      {R"({"Pos": {"X": 1, "Y": 2, "Z": 3}, "Engage": "Rush", "Skill": 5})", "weapon_ak47", 0, OnSightMode::Fight},
  };
  for (const Case& c : cases) {
    auto in = BotIn::of(Json::parse(c.bot));
    ASSERT_TRUE(in.has_value()) << c.bot;
    EXPECT_EQ(in->weapon, c.weapon) << c.bot;
    EXPECT_EQ(in->yaw, c.yaw) << c.bot;
    EXPECT_EQ(in->on_sight, c.on_sight) << c.bot;
    EXPECT_EQ(in->pos, (D3{1, 2, 3}));
  }
}

TEST(Floors, FindsStandableFloorsWithinReach) {
  EXPECT_FALSE(floor_z(nullptr, D3{0, 0, 10}).has_value());
  const Bvh flat = Bvh::build(floor_at(0));
  const auto ten_above = floor_z(&flat, D3{0, 0, 10});
  ASSERT_TRUE(ten_above.has_value());
  EXPECT_NEAR(*ten_above, 0, 0.01);
  // The floor is there, but 70 units below the spot, which is out of reach.
  EXPECT_FALSE(floor_z(&flat, D3{0, 0, 70}).has_value());
  // Ramps steeper than a standable floor are no floor.
  const Bvh steep = Bvh::build({{Vec3{-100, -100, -300}, Vec3{100, -100, 300}, Vec3{100, 100, 300}},
                                {Vec3{-100, -100, -300}, Vec3{100, 100, 300}, Vec3{-100, 100, -300}}});
  // The ramp is z = 3x, about 72 degrees, and passes through height 0 right under the spot. That
  // is the same 10 units down at which the flat floor was found, so only the slope rules it out.
  EXPECT_FALSE(floor_z(&steep, D3{0, 0, 10}).has_value());
}

TEST(Floors, SampledLinesKeepTheirEndsAndFollowTheFloorInside) {
  struct Case {
    D3 end;
    std::size_t points;
  };
  // A point at least every 8 units of horizontal distance, plus one for the start: 8 makes one
  // piece and 2 points, 8.5 makes two pieces and 3 points, 100 makes 13 pieces and 14 points. The
  // climb of 50 has no horizontal length and keeps just its two ends.
  const Case cases[] = {{{8, 0, 0}, 2}, {{8.5, 0, 0}, 3}, {{0, 0, 50}, 2}, {{100, 0, 0}, 14}};
  for (const Case& c : cases) EXPECT_EQ(sample_line(D3{}, c.end, nullptr).size(), c.points) << c.end.x;
  // The number of pieces is capped, or a line this long would ask for more points than memory
  // holds. The one on top is the start.
  EXPECT_EQ(sample_line(D3{}, D3{1e30, 0, 0}, nullptr).size(), kMaxLineSamples + 1);

  const Bvh low = Bvh::build(floor_at(-20));
  const auto line = sample_line(D3{0, 0, 0}, D3{40, 0, 0}, &low);
  EXPECT_EQ(line.front(), (D3{0, 0, 0}));
  EXPECT_EQ(line.back(), (D3{40, 0, 0}));
  // Only the inner points drop to the floor at -20. The ends stay at 0 as they were given, so
  // lines that follow one another still meet.
  for (std::size_t i = 1; i + 1 < line.size(); ++i) EXPECT_NEAR(line[i].z, -20, 0.01);
  // A floor 50 units down is out of the window.
  const Bvh deep = Bvh::build(floor_at(-50));
  // With no floor in the window the points keep the height of the straight line, here 0.
  for (const D3& p : sample_line(D3{0, 0, 0}, D3{40, 0, 0}, &deep)) EXPECT_EQ(p.z, 0);
}

// The frames run along +x with x equal to the frame's index, so the x values in a shape read as
// frame numbers. `members` is put in right after the Frames array and has to begin with a comma.
motion::Frames recording(std::size_t n, double rate, const char* members = "") {
  std::string text = R"({"Rate": )" + std::to_string(rate) + R"(, "Frames": [)";
  for (std::size_t i = 0; i < n; ++i)
    text += (i ? "," : "") + std::string(R"({"x": )") + std::to_string(i) + R"(, "y": 0, "z": 0, "p": 0, "w": 0})";
  text += std::string("]") + members + "}";
  return *arena_format::read_json<motion::Frames>(Json::parse(text));
}

// The kinds of the steps, with each Frames step's first and last x.
std::string shape(const motion::Motion& m) {
  std::string out;
  for (const auto& step : m.steps) {
    if (!out.empty()) out += " ";
    if (step.kind() == Kind::Frames) {
      // `front` and `back` need at least one frame in the step. The cast drops fractions, which
      // loses nothing with the whole x values used here.
      const auto& f = std::get<motion::Frames>(step.content).frames;
      out += "Frames" + std::to_string(static_cast<int>(f.front().x)) + ".." + std::to_string(static_cast<int>(f.back().x));
    } else {
      // The name is looked up by the kind's number, so the table of names has to stay in the order
      // of the enum.
      out += std::string(motion::step_names()[static_cast<std::size_t>(step.kind())]);
    }
  }
  return out;
}

// Neighbouring pieces share the frame at the cut: at 64 frames a second the key at 1 s falls on
// frame 64, which ends the first piece and begins the second. A key after the end goes behind the
// last frame, and keys at 0 go ahead of the first without leaving an empty piece.
TEST(FramesPlan, CutsTheRecordingAroundItsKeys) {
  struct Case {
    std::size_t frames;
    const char* members;
    const char* shape;
  };
  const Case cases[] = {
      {10, "", "OnSight Frames0..9"},
      {1, "", "OnSight Frames0..0"},
      {129, R"(, "Weapon": [{"T": 0, "V": "weapon_deagle"}, {"T": 1, "V": "weapon_ak47"}])",
       "OnSight Weapon Frames0..64 Weapon Frames64..128"},
      {10, R"(, "Weapon": [{"T": 5, "V": "weapon_deagle"}])", "OnSight Frames0..9 Weapon"},
      {10, R"(, "Weapon": [{"T": 0, "V": "weapon_deagle"}, {"T": 0, "V": "weapon_ak47"}])",
       "OnSight Weapon Weapon Frames0..9"},
  };
  for (const Case& c : cases) {
    const Compiled plan = frames_plan(bot_in(), recording(c.frames, 64, c.members), nullptr);
    EXPECT_EQ(shape(plan.motion), c.shape) << c.members;
    EXPECT_FALSE(plan.motion.path.has_value());
  }
}

TEST(FramesPlan, TakesEventsOnlyFromAMotionOfThisRecording) {
  const motion::Frames rec = recording(10, 64);
  auto motion_of = [](const char* text) { return *arena_format::read_json<motion::Motion>(Json::parse(text)); };
  // Six frames, which span five intervals; `frames4` below likewise has five frames.
  const std::string frames5 = R"({"Frames": {"Rate": 64, "Frames": [)" + std::string(
      R"({"x":0,"y":0,"z":0,"p":0,"w":0},{"x":0,"y":0,"z":0,"p":0,"w":0},{"x":0,"y":0,"z":0,"p":0,"w":0},)"
      R"({"x":0,"y":0,"z":0,"p":0,"w":0},{"x":0,"y":0,"z":0,"p":0,"w":0},{"x":0,"y":0,"z":0,"p":0,"w":0}]}})");
  // Two steps of six frames share one: eleven frames, not this recording's ten.
  const motion::Motion wrong = motion_of(
      (R"({"Steps": [)" + frames5 + R"(, {"Weapon": "weapon_deagle"}, )" + frames5 + "]}").c_str());
  EXPECT_EQ(shape(frames_plan(bot_in(), rec, &wrong).motion), "OnSight Frames0..9");
  const std::string frames4 = R"({"Frames": {"Rate": 64, "Frames": [)" + std::string(
      R"({"x":0,"y":0,"z":0,"p":0,"w":0},{"x":0,"y":0,"z":0,"p":0,"w":0},{"x":0,"y":0,"z":0,"p":0,"w":0},)"
      R"({"x":0,"y":0,"z":0,"p":0,"w":0},{"x":0,"y":0,"z":0,"p":0,"w":0}]}})");
  const motion::Motion right = motion_of((R"({"Steps": [{"OnSight": "Ignore"}, )" + frames5 +
                                          R"(, {"OnSight": "Rush"}, {"Weapon": "weapon_deagle"}, )" + frames4 + "]}")
                                             .c_str());
  // Six and five frames with one shared make ten, which matches the recording, so the events are
  // taken over at frame 5. The motion's own frames all lie at x 0; the 0..5 and 5..9 show that the
  // poses still come from the recording.
  EXPECT_EQ(shape(frames_plan(bot_in(), rec, &right).motion), "OnSight Frames0..5 OnSight Weapon Frames5..9");
}

// The throw at 0.5 s falls on frame 32 and cuts the recording there. The second one has a path of
// a single point, which gives no velocity, so it makes a note and no step.
TEST(FramesPlan, ReleasesThrowsFromTheirFlightOrNotesTheMissingFlight) {
  const Compiled plan = frames_plan(
      bot_in(),
      recording(64, 64, R"(, "Throws": [{"T": 0.5, "Item": "weapon_hegrenade", "Path": [[0, 1, 2, 3], [0, 1.5, 2, 3]]},
                                        {"T": 1.5, "Item": "weapon_flashbang", "Path": [[0, 1, 2, 3]]}])"),
      nullptr);
  EXPECT_EQ(shape(plan.motion), "OnSight Frames0..32 Throw Frames32..63");
  const auto& th = std::get<motion::Throw>(plan.motion.steps[2].content);
  EXPECT_EQ(th.item, "weapon_hegrenade");
  EXPECT_EQ(th.release->pos, (arena_format::common::V3{1, 2, 3}));
  // Both points of the path carry the time 0 and lie 0.5 apart in x. The expected 500 is 0.5 over
  // 0.001: the time between them counts as a thousandth of a second, which keeps the division
  // finite.
  EXPECT_EQ(th.release->velocity, (arena_format::common::V3{500, 0, 0}));
  EXPECT_FALSE(th.chance.has_value());
  ASSERT_EQ(plan.notes.size(), 1u);
  EXPECT_EQ(plan.notes[0], (Note{"throw_no_flight", "its Flashbang at 1.50 s has no flight to throw it by", AtTime{1.5}}));
}

// Baking takes 32 samples a second, both ends included: one second makes 33 frames, and 32 units
// of way put frame 16 at x 16. In the second timeline the way takes 3 s but the bot dies at 1 s,
// so the frames end at 32 instead of 96, and the keys at 1 s and later make no steps.
TEST(TimedPlan, PlaysBakedSamplesAsFramesUpToTheDeath) {
  const Compiled plain = timed(bot_in(), timeline(R"({"Timed": true, "Pos": [{"T": 1, "V": [32, 0, 0]}]})"));
  EXPECT_EQ(shape(plain.motion), "OnSight Frames0..32");
  const auto& frames = std::get<motion::Frames>(plain.motion.steps[1].content);
  EXPECT_EQ(frames.rate, 32);
  EXPECT_FALSE(frames.inputs.has_value());
  EXPECT_EQ(frames.frames.size(), 33u);
  EXPECT_EQ(frames.frames[16].x, 16);

  const Compiled dies = timed(bot_in(), timeline(R"({"Timed": true, "Pos": [{"T": 3, "V": [96, 0, 0]}],
      "Alive": [{"T": 1, "V": false}], "Weapon": [{"T": 0, "V": "weapon_deagle"}, {"T": 2, "V": "weapon_ak47"}],
      "OnSight": [{"T": 0, "V": "Ignore"}, {"T": 0.5, "V": "Rush"}, {"T": 1, "V": "Shoot"}]})"));
  EXPECT_EQ(shape(dies.motion), "OnSight Weapon Frames0..16 OnSight Frames16..32");
  // The first step carries the bot's own mode, Fight, and not the Ignore keyed at 0.
  EXPECT_EQ(std::get<OnSightMode>(dies.motion.steps[0].content), OnSightMode::Fight);
}

TEST(KeyedPlan, WalksOneKeyAsOneRunOverTheSampledPath) {
  const Compiled plan = keyed(bot_in(), timeline(R"({"Pos": [{"T": 2, "V": [100, 0, 0]}]})"), nullptr);
  EXPECT_EQ(kinds(plan.motion), (std::vector<Kind>{Kind::Look, Kind::OnSight, Kind::Move}));
  const auto& move = std::get<motion::MoveStep>(plan.motion.steps[2].content);
  // Both ends of a span are included: 0 to 13 covers all 14 points of the path.
  EXPECT_EQ(move.path, (motion::PathSpan{0, 13}));
  EXPECT_EQ(move.gait, motion::Gait::Run);
  ASSERT_TRUE(plan.motion.path.has_value());
  ASSERT_EQ(plan.motion.path->size(), 14u);
  // The points lie evenly, 7.69 units apart. The tolerance leaves room for coordinates kept to
  // hundredths, such as 7.69 for 7.6923.
  for (std::size_t i = 0; i < 14; ++i) EXPECT_NEAR((*plan.motion.path)[i][0], 100.0 * i / 13, 0.011) << i;
  EXPECT_TRUE(plan.notes.empty());
}

// Without a route the time between keys becomes Wait steps; on a route, a key along the way splits
// the Move instead. Keys at time 0 go into the opening steps, and keys of one moment come out as
// look, sight mode, weapon, then poses. Weapon keys 0.0000001 s apart count as one moment, so no
// Wait stands between them, yet both are kept.
TEST(KeyedPlan, PlacesWaitsAndKeyStepsAlongTheRoute) {
  struct Case {
    const char* timeline;
    const char* shape;
  };
  const Case cases[] = {
      {R"({"Pos": [{"T": 1, "V": [4, 0, 0]}]})", "Look OnSight Move"},
      {R"({"Pos": [{"T": 3, "V": [100, 0, 0], "Wait": 1.5}]})", "Look OnSight Wait Move"},
      {R"({"Pos": [{"T": 2, "V": [100, 0, 0]}], "Weapon": [{"T": 1, "V": "weapon_deagle"}]})",
       "Look OnSight Move Weapon Move"},
      {R"({"Crouch": [{"T": 0, "V": true}, {"T": 1, "V": false}], "Walk": [{"T": 0, "V": true}]})",
       "Look OnSight Pose Wait Pose"},
      {R"({"Yaw": [{"T": 1, "V": 10}], "OnSight": [{"T": 0, "V": "Rush"}, {"T": 1, "V": "Ignore"}],
          "Weapon": [{"T": 1, "V": "weapon_deagle"}], "Crouch": [{"T": 1, "V": true}], "Walk": [{"T": 1, "V": true}]})",
       "Look OnSight Wait Look OnSight Weapon Pose Pose"},
      {R"({"Weapon": [{"T": 1, "V": "weapon_deagle"}, {"T": 1.0000001, "V": "weapon_ak47"}, {"T": 2, "V": "x"}]})",
       "Look OnSight Wait Weapon Weapon Wait Weapon"},
  };
  for (const Case& c : cases) {
    const Compiled plan = keyed(bot_in(), timeline(c.timeline), nullptr);
    EXPECT_EQ(shape(plan.motion), c.shape) << c.timeline;
    EXPECT_EQ(plan.motion.path.has_value(), shape(plan.motion).find("Move") != std::string::npos) << c.timeline;
  }
  const Compiled waits = keyed(bot_in(), timeline(R"({"Pos": [{"T": 3, "V": [100, 0, 0], "Wait": 1.5}]})"), nullptr);
  // A wait is a range of seconds; a keyed one is fixed, so both ends are the same.
  EXPECT_EQ(std::get<motion::WaitStep>(waits.motion.steps[2].content).s, (arena_format::common::NumRange{1.5, 1.5}));

  const Compiled split = keyed(
      bot_in(), timeline(R"({"Pos": [{"T": 2, "V": [100, 0, 0]}], "Weapon": [{"T": 1, "V": "weapon_deagle"}],
                             "Walk": [{"T": 0, "V": true}], "Crouch": [{"T": 1.5, "V": true}]})"),
      nullptr);
  EXPECT_EQ(shape(split.motion), "Look OnSight Pose Move Weapon Move Pose Move");
  const auto& first = std::get<motion::MoveStep>(split.motion.steps[3].content);
  const auto& second = std::get<motion::MoveStep>(split.motion.steps[5].content);
  const auto& third = std::get<motion::MoveStep>(split.motion.steps[7].content);
  EXPECT_EQ(first.path.first, 0u);
  // Each Move begins at the point where the one before it ended, so the three together cover the
  // path from 0 to 13 without a gap.
  EXPECT_EQ(first.path.last, second.path.first);
  EXPECT_EQ(second.path.last, third.path.first);
  EXPECT_EQ(third.path.last, 13u);
  EXPECT_EQ(first.gait, motion::Gait::Walk);
  EXPECT_EQ(second.gait, motion::Gait::Walk);
  // Walk is still on when the crouch key comes at 1.5 s: with both on, crouching decides the gait.
  EXPECT_EQ(third.gait, motion::Gait::Crouch);
}

// A pitch key is kept only where a yaw key stands at the same time; others are counted in one
// note. The pitch at 0 still sets the start look when there is no yaw key, but it is counted as
// left out all the same, which is why the last case has 10 and also two dropped keys. A yaw that
// looks at a point carries no pitch, and this makes no note.
TEST(KeyedPlan, StartLookCarriesYawAndPitchAndNotesDroppedPitchKeys) {
  struct Case {
    const char* timeline;
    double yaw;
    std::optional<double> pitch;
    bool at;
    std::size_t dropped;
  };
  const Case cases[] = {
      {R"({})", 0, std::nullopt, false, 0},
      {R"({"Yaw": [{"T": 0, "V": -0.004}]})", 0, std::nullopt, false, 0},
      {R"({"Yaw": [{"T": 0, "V": 45.555}], "Pitch": [{"T": 0, "V": 10}]})", 45.56, 10, false, 0},
      {R"({"Yaw": [{"T": 0, "V": 45, "At": [1, 2, 3]}], "Pitch": [{"T": 0, "V": 10}]})", 45, std::nullopt, true, 0},
      {R"({"Yaw": [{"T": 0, "V": 5}, {"T": 1, "V": 5}], "Pitch": [{"T": 2, "V": 10}]})", 5, std::nullopt, false, 1},
      {R"({"Pitch": [{"T": 0, "V": 10}, {"T": 2, "V": 10}]})", 0, 10, false, 2},
  };
  for (const Case& c : cases) {
    const Compiled plan = keyed(bot_in(), timeline(c.timeline), nullptr);
    const auto& look = std::get<motion::LookStep>(plan.motion.steps[0].content);
    EXPECT_EQ(look.yaw, c.yaw) << c.timeline;
    // Rounding -0.004 to hundredths can give a negative zero, which compares equal to 0 above, so
    // its sign is checked on its own.
    EXPECT_FALSE(std::signbit(look.yaw)) << c.timeline;
    EXPECT_EQ(look.pitch, c.pitch) << c.timeline;
    EXPECT_EQ(look.at.has_value(), c.at) << c.timeline;
    if (c.dropped == 0) {
      EXPECT_TRUE(plan.notes.empty()) << c.timeline;
      continue;
    }
    ASSERT_EQ(plan.notes.size(), 1u) << c.timeline;
    EXPECT_EQ(plan.notes[0].code, "pitch_dropped");
    EXPECT_EQ(plan.notes[0].text,
              c.dropped == 1 ? "1 look pitch key without a look yaw key at the same time is left out of its plan "
                               "(key the yaw there too)"
                             : "2 look pitch keys without a look yaw key at the same time are left out of its plan "
                               "(key the yaw there too)");
  }
}

TEST(KeyedPlan, JumpsOntoJumpKeysAndNotesJumpsThatCannotBeDone) {
  const Compiled jump = keyed(
      bot_in(), timeline(R"({"Pos": [{"T": 1, "V": [100, 0, 0]}, {"T": 2, "V": [300, 0, 0], "Jump": true}]})"),
      nullptr);
  // Reports each note by its text, so a failure says why the jump was refused.
  for (const Note& note : jump.notes) ADD_FAILURE() << note.text;
  ASSERT_EQ(shape(jump.motion), "Look OnSight Move Jump");
  const auto& step = std::get<motion::JumpStep>(jump.motion.steps[3].content);
  EXPECT_EQ(step.to, (arena_format::common::V3{300, 0, 0}));
  // The take-off lies past the key at 100: the bot goes on running toward the landing and leaves
  // the ground on the way.
  EXPECT_GT(step.from.x, 100);
  EXPECT_LT(step.from.x, 300);
  EXPECT_FALSE(step.crouch.has_value());
  EXPECT_EQ(jump.motion.path->back(), (std::array<double, 3>{300, 0, 0}));

  // Without a world the jump flies over flat ground at the start's height.
  const char* high_key = R"({"Pos": [{"T": 1, "V": [100, 0, 200], "Jump": true}]})";
  EXPECT_TRUE(keyed(bot_in(), timeline(high_key), nullptr).notes.empty());
  const Bvh ground = Bvh::build(floor_at(0));
  const Compiled high = keyed(bot_in(), timeline(high_key), &ground);
  ASSERT_EQ(high.notes.size(), 1u);
  EXPECT_EQ(high.notes[0].code, "jump_unreachable");
  EXPECT_TRUE(high.notes[0].text.starts_with("its jump to key 1 can't be done: too high")) << high.notes[0].text;
  // A jump that can't be done becomes an ordinary move to the same key, so the bot still has a
  // route.
  EXPECT_EQ(kinds(high.motion), (std::vector<Kind>{Kind::Look, Kind::OnSight, Kind::Move}));
}

// Keys this far apart would need an endless number of samples at 8 units each, so what counts is
// that the whole path, and not just one line of it, stays under a limit.
TEST(KeyedPlan, KeysWrittenAbsurdlyFarAwayKeepTheRouteBounded) {
  const Compiled plan = keyed(bot_in(), timeline(R"({"Pos": [{"T": 1, "V": [1e30, 0, 0]}, {"T": 2, "V": [-1e30, 5, 0]},
                                                      {"T": 3, "V": [1e30, 0, 0]}]})"),
                              nullptr);
  ASSERT_TRUE(plan.motion.path.has_value());
  EXPECT_LE(plan.motion.path->size(), kMaxPathSamples + 4);
  // The follower cannot make way at such distances and says so.
  EXPECT_FALSE(plan.notes.empty());
}

}  // namespace
}  // namespace cs2_render::sim
