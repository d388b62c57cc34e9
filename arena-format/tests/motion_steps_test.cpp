/*
 * Checks the reading and writing of motion plans, whose Steps list holds steps such as Wait, Move
 * or Throw, some with further steps inside. Texts go through the strict reader, which reports the
 * path to a failure, and the lenient reader, which gives the message alone and accepts some forms
 * the strict one refuses. The expected compact text fixes member order and the treatment of nulls
 * and extras. Later tests change a copy of a nested plan, take the nesting of Repeat to its limit,
 * and write a document with the help of the text it was read from.
 */
#include "arena-format/motion/steps.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/tests/bots_test_support.hpp"

namespace arena_format::motion {
namespace {

using record_testing::expect_round_trip;
using record_testing::lenient;
using record_testing::lenient_error;
using record_testing::pretty;
using record_testing::strict;
using record_testing::strict_error;

// Takes the inside of the Steps list, which may be several steps with commas between them, and
// makes a whole plan of it. An error in the first step therefore has a path that starts at
// Steps[0].
std::string plan(std::string_view steps) { return R"({"Steps": [)" + std::string(steps) + "]}"; }

// Steps is the one required member and may be empty. Path and StartExtra are optional, and null
// means absent for both.
TEST(MotionPlan, EmptyPlanAndMemberOrder) {
  expect_round_trip<Motion>(R"({"Steps": []})", R"({"Steps":[]})");
  expect_round_trip<Motion>(R"({"Path": null, "StartExtra": null, "Steps": []})", R"({"Steps":[]})");
  // Path and StartExtra are written before Steps whatever the input order, and the extras Note and
  // Id come last in the order they were read. The empty Path stays, since only null or absence
  // leaves it out.
  expect_round_trip<Motion>(R"({"Steps": [], "Note": 1, "Id": "a", "Path": [], "StartExtra": [0.2, 0.4]})",
                            R"({"Path":[],"StartExtra":[0.2,0.4],"Steps":[],"Note":1,"Id":"a"})");
  expect_round_trip<Motion>(R"({"Steps": [{"Wait": {"S": [1, 2]}}]})", R"({"Steps":[{"Wait":{"S":[1,2]}}]})");
  // Both steps have a plain string as their payload, so the indented form must keep each as an
  // object with one key.
  auto motion = strict<Motion>(R"({"Path": [[1, 2.5, -3]], "Steps": [{"Weapon": "weapon_ak47"}, {"OnSight": "Fight"}]})");
  ASSERT_TRUE(motion);
  EXPECT_EQ(pretty(*motion),
            "{\n"
            "  \"Path\": [\n"
            "    [\n"
            "      1,\n"
            "      2.5,\n"
            "      -3\n"
            "    ]\n"
            "  ],\n"
            "  \"Steps\": [\n"
            "    {\n"
            "      \"Weapon\": \"weapon_ak47\"\n"
            "    },\n"
            "    {\n"
            "      \"OnSight\": \"Fight\"\n"
            "    }\n"
            "  ]\n"
            "}");
}

TEST(MotionPlan, PlanAndStepFailures) {
  struct Case {
    // Owned by the row, as most rows are built by plan() and would otherwise point into a
    // temporary.
    std::string text;
    const char* strict;
    // Null where only the strict message is checked.
    const char* lenient;
  };
  // A step is an object with exactly one key, so {} and two keys fail alike. A bare "Wait" is a
  // known name without its payload and gets another message than the unknown "Sleep". Names are
  // case-sensitive, for steps and for members: path is an extra and doesn't stand in for Path. A
  // bad Path is reported before the missing Steps. For the step 5, the strict road speaks of
  // floating point 5.0 and the lenient one of integer 5.
  const Case cases[] = {
      {"{}", "missing field `Steps`", "missing field `Steps`"},
      {R"({"path": [], "Path": [[0, 0]]})", "Path[0]: invalid length 2, expected an array of length 3",
       "invalid length 2, expected an array of length 3"},
      {R"({"path": []})", "missing field `Steps`", "missing field `Steps`"},
      {R"({"Steps": null})", "Steps: invalid type: unit value, expected a sequence",
       "invalid type: null, expected a sequence"},
      {R"({"Path": [[0, 0, 0, 0]], "Steps": []})", "Path[0]: invalid length 4, expected fewer elements",
       "invalid length 4, expected fewer elements in array"},
      {R"({"Path": [[0, "1", 0]], "Steps": []})", "Path[0][1]: invalid type: string \"1\", expected f64",
       "invalid type: string \"1\", expected f64"},
      {"[]", "invalid type: sequence, expected struct Motion", "invalid type: sequence, expected struct Motion"},
      {plan(R"("Wait")"), "Steps[0]: invalid type: unit variant, expected newtype variant",
       "invalid type: unit variant, expected newtype variant"},
      {plan(R"("Sleep")"),
       "Steps[0]: unknown variant `Sleep`, expected one of `Weapon`, `Wait`, `Move`, `Back`, `Jump`, `Pose`, `Look`, "
       "`OnSight`, `Throw`, `Repeat`, `Frames`",
       "unknown variant `Sleep`, expected one of `Weapon`, `Wait`, `Move`, `Back`, `Jump`, `Pose`, `Look`, "
       "`OnSight`, `Throw`, `Repeat`, `Frames`"},
      {plan(R"({"wait": {"S": [1, 1]}})"),
       "Steps[0]: unknown variant `wait`, expected one of `Weapon`, `Wait`, `Move`, `Back`, `Jump`, `Pose`, `Look`, "
       "`OnSight`, `Throw`, `Repeat`, `Frames`",
       nullptr},
      {plan(R"({"Wait": {"S": [1, 1]}, "Move": {}})"),
       "Steps[0]: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {plan("{}"), "Steps[0]: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {plan("5"), "Steps[0]: invalid type: floating point `5.0`, expected a string or an object with one key",
       "invalid type: integer `5`, expected string or map"},
      {plan(R"({"Weapon": ""}, {"Weapon": 5})"), "Steps[1].Weapon: invalid type: integer `5`, expected a string",
       "invalid type: integer `5`, expected a string"},
      {plan(R"({"OnSight": "fight"})"),
       "Steps[0].OnSight: unknown variant `fight`, expected one of `Fight`, `Shoot`, `Ignore`, `Rush`", nullptr},
      {plan(R"({"Wait": {"S": [1, 1]}}, {"Pose": {}}, {"Look": {}})"), "Steps[2].Look: missing field `Yaw`",
       "missing field `Yaw`"},
  };
  // The streamed text identifies the row, because the rows share these checks.
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Motion>(c.text), c.strict) << c.text;
    if (c.lenient) {
      EXPECT_EQ(lenient_error<Motion>(c.text), c.lenient) << c.text;
    }
  }
}

// A path span is a pair of unsigned 32-bit numbers written as an array. The reader checks its form
// and range but not the order of the two.
TEST(MotionPlan, PathSpansAndGaits) {
  struct Case {
    // The Path value alone; the loop wraps it in a Move step.
    const char* span;
    const char* strict;
    const char* lenient;
  };
  // [3, 1] reads, so code that uses a span has to expect the first number to be the larger.
  // 4294967295 is 2^32 - 1 and still fits; one more is an invalid value. 1.0 is refused for its
  // type although it is whole. Spans of none or one element name the struct and its two elements,
  // while three elements get the message for arrays that are too long.
  const Case cases[] = {
      {"[3, 1]", "<reads>", "<reads>"},
      {"[4294967295, 0]", "<reads>", "<reads>"},
      {"[1, 2, 3]", "Steps[0].Move.Path: invalid length 3, expected fewer elements",
       "invalid length 3, expected fewer elements in array"},
      {"[]", "Steps[0].Move.Path: invalid length 0, expected tuple struct PathSpan with 2 elements",
       "invalid length 0, expected tuple struct PathSpan with 2 elements"},
      {"[7]", "Steps[0].Move.Path: invalid length 1, expected tuple struct PathSpan with 2 elements",
       "invalid length 1, expected tuple struct PathSpan with 2 elements"},
      {"[1.0, 2]", "Steps[0].Move.Path[0]: invalid type: floating point `1.0`, expected u32",
       "invalid type: floating point `1.0`, expected u32"},
      {"[-1, 2]", "Steps[0].Move.Path[0]: invalid value: integer `-1`, expected u32",
       "invalid value: integer `-1`, expected u32"},
      {"[4294967296, 0]", "Steps[0].Move.Path[0]: invalid value: integer `4294967296`, expected u32",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"a": 1})", "Steps[0].Move.Path: invalid type: map, expected tuple struct PathSpan",
       "invalid type: map, expected tuple struct PathSpan"},
  };
  for (const auto& c : cases) {
    // Raw strings supply the braces before the span, and the closing "}}" ends the Move payload
    // and the step; plan() closes the rest.
    const std::string text = plan(R"({"Move": {"Path": )" + std::string(c.span) + "}}");
    EXPECT_EQ(strict_error<Motion>(text), c.strict) << c.span;
    EXPECT_EQ(lenient_error<Motion>(text), c.lenient) << c.span;
  }
  // The gait is given in its long form, an object whose single key has the value null, and must
  // give the same result as the string "Walk".
  auto back = strict<Motion>(plan(R"({"Move": {"Path": [3, 1], "Gait": {"Walk": null}}})"));
  ASSERT_TRUE(back);
  // The step's content is a variant, so std::get would throw if the reader had made another kind
  // of step. The reference points into back.
  const auto& move = std::get<MoveStep>(back->steps[0].content);
  EXPECT_EQ(move.path, (PathSpan{3, 1}));
  EXPECT_EQ(move.gait, Gait::Walk);
  // The span's numbers stay integers in the JSON value and don't become floats as coordinates do.
  EXPECT_TRUE(record_testing::as_json(*back)["Steps"][0]["Move"]["Path"][0].is_number_unsigned());

  // In the long form the name must carry null. A 0 isn't taken for it, and the path goes one level
  // deeper, to the name itself.
  EXPECT_EQ(strict_error<Motion>(plan(R"({"Move": {"Path": [0, 1], "Gait": {"Walk": 0}}})")),
            "Steps[0].Move.Gait.Walk: invalid type: floating point `0.0`, expected null");
  // The lenient road refuses a payload too, but calls the expected null "unit".
  EXPECT_EQ(lenient_error<Motion>(plan(R"({"Move": {"Path": [0, 1], "Gait": {"Walk": true}}})")),
            "invalid type: boolean `true`, expected unit");
  EXPECT_EQ(strict_error<Motion>(plan(R"({"Move": {"Path": [0, 1], "Gait": "walk"}})")),
            "Steps[0].Move.Gait: unknown variant `walk`, expected one of `Run`, `Walk`, `Crouch`");
  // A bad member is reported before the missing Path.
  EXPECT_EQ(strict_error<Motion>(plan(R"({"Move": {"Gait": 5}})")),
            "Steps[0].Move.Gait: invalid type: floating point `5.0`, expected a string or an object with one key");
}

// Pairs an input step with the compact text expected for it. Throw is missing from these rows
// because it has tests of its own below.
TEST(StepPayloads, CompactFormsOfEveryKind) {
  struct Case {
    // One step, given without the plan around it.
    const char* step;
    const char* compact;
  };
  // Most inputs are out of order, so the expected text shows the type's order: S before the extra
  // x in Wait, Yaw then At then Pitch in Look. Null members of Move vanish, but an empty Until
  // stays as {}, and so does a false in Pose. Three Repeats inside one another show that the rules
  // hold at depth. In Jump, From is an object and To an array, and both are written as objects.
  const Case cases[] = {
      {R"({"Weapon": "weapon_ak47"})", R"({"Weapon":"weapon_ak47"})"},
      {R"({"Wait": {"x": 1, "S": [1, 2]}})", R"({"Wait":{"S":[1,2],"x":1}})"},
      {R"({"Move": {"Until": {"Reach": [0.5, 0.5]}, "Gait": "Walk", "Path": [0, 4]}})",
       R"({"Move":{"Path":[0,4],"Gait":"Walk","Until":{"Reach":[0.5,0.5]}}})"},
      {R"({"Move": {"Path": [1, 5], "Gait": null, "Until": null}})", R"({"Move":{"Path":[1,5]}})"},
      {R"({"Move": {"Path": [1, 5], "Until": {}}})", R"({"Move":{"Path":[1,5],"Until":{}}})"},
      {R"({"Back": {"Path": [3, 1], "Why": "retreat"}})", R"({"Back":{"Path":[3,1],"Why":"retreat"}})"},
      {R"({"Jump": {"Crouch": true, "To": [4, 5, 6], "From": {"X": 1, "Y": 2, "Z": 3}}})",
       R"({"Jump":{"From":{"X":1,"Y":2,"Z":3},"To":{"X":4,"Y":5,"Z":6},"Crouch":true}})"},
      {R"({"Pose": {}})", R"({"Pose":{}})"},
      {R"({"Pose": {"Crouch": false}})", R"({"Pose":{"Crouch":false}})"},
      {R"({"Look": {"Pitch": -10, "At": {"X": 1, "Y": 2, "Z": 3}, "Yaw": 90}})",
       R"({"Look":{"Yaw":90,"At":{"X":1,"Y":2,"Z":3},"Pitch":-10}})"},
      {R"({"OnSight": {"Rush": null}})", R"({"OnSight":"Rush"})"},
      {R"({"Repeat": {"Count": [2, 3], "Steps": [{"Wait": {"S": [1, 2]}}]}})",
       R"({"Repeat":{"Count":[2,3],"Steps":[{"Wait":{"S":[1,2]}}]}})"},
      {R"({"Repeat": {"Steps": [{"Repeat": {"Steps": [{"Repeat": {"Steps": [{"Pose": {"Walk": true}}]}}]}}]}})",
       R"({"Repeat":{"Steps":[{"Repeat":{"Steps":[{"Repeat":{"Steps":[{"Pose":{"Walk":true}}]}}]}}]}})"},
      {R"({"Frames": {"Rate": 64, "Frames": [{"w": 90, "x": 1, "y": 2, "z": 3, "p": 0, "d": false}]}})",
       R"({"Frames":{"Rate":64,"Frames":[{"x":1,"y":2,"z":3,"p":0,"w":90,"d":false}]}})"},
  };
  for (const auto& c : cases) {
    // The Jump's "To" as an array reads on the JSON-value road only.
    const std::string text = plan(c.step);
    // Finds the Jump row by its text. A row with another array position would need this condition
    // widened, or it would fall through to the round trip below, which it can't pass.
    if (std::string_view(c.step).find("[4, 5, 6]") != std::string_view::npos) {
      auto read = lenient<Motion>(text);
      ASSERT_TRUE(read) << read.error().display();
      EXPECT_EQ(to_compact(*read), std::string(R"({"Steps":[)") + c.compact + "]}");
      // The same text must fail on the strict road, which keeps the difference between the two
      // readers deliberate and visible.
      EXPECT_EQ(strict_error<Motion>(text), "Steps[0].Jump.To: invalid type: sequence, expected struct V3");
      continue;
    }
    expect_round_trip<Motion>(text, std::string(R"({"Steps":[)") + c.compact + "]}");
  }
}

// Checks the strict message for each row, because it includes the path. Two lenient checks after
// the loop confirm that the path is left out there.
TEST(StepPayloads, PayloadFailures) {
  struct Case {
    const char* step;
    const char* strict;
  };
  // The nested Repeat row shows how the path grows, with one Steps index for each level. In the
  // last row the path is followed by "Frames.Fire:", because an error in a recording's key list
  // brings its own prefix as part of the message. Members are checked in order, so an empty Jump
  // reports From, and To once From is there. An array isn't a short form of a payload: [0, 1] is
  // refused for Move although it would do as its Path.
  const Case cases[] = {
      {R"({"Wait": {}})", "Steps[0].Wait: missing field `S`"},
      {R"({"Wait": {"S": null}})", "Steps[0].Wait.S: invalid type: unit value, expected tuple struct NumRange"},
      {R"({"Wait": [1, 2]})", "Steps[0].Wait: invalid type: sequence, expected struct WaitStep"},
      {R"({"Move": {"Gait": "Run"}})", "Steps[0].Move: missing field `Path`"},
      {R"({"Move": {"path": [0, 1]}})", "Steps[0].Move: missing field `Path`"},
      {R"({"Move": [0, 1]})", "Steps[0].Move: invalid type: sequence, expected struct MoveStep"},
      {R"({"Move": {"Path": [0, 1], "Until": {"Time": 2}}})",
       "Steps[0].Move.Until.Time: invalid type: integer `2`, expected tuple struct NumRange"},
      {R"({"Move": {"Path": [0, 1], "Until": []}})", "Steps[0].Move.Until: invalid type: sequence, expected struct Until"},
      {R"({"Back": {}})", "Steps[0].Back: missing field `Path`"},
      {R"({"Jump": {}})", "Steps[0].Jump: missing field `From`"},
      {R"({"Jump": {"From": {"X": 0, "Y": 0, "Z": 0}}})", "Steps[0].Jump: missing field `To`"},
      {R"({"Pose": {"Crouch": 1}})", "Steps[0].Pose.Crouch: invalid type: integer `1`, expected a boolean"},
      {R"({"Look": {"Pitch": 5}})", "Steps[0].Look: missing field `Yaw`"},
      {R"({"Look": {"Yaw": "90"}})", "Steps[0].Look.Yaw: invalid type: string \"90\", expected f64"},
      {R"({"Repeat": {"Count": [2, 2]}})", "Steps[0].Repeat: missing field `Steps`"},
      {R"({"Repeat": {"Steps": [{"Wait": {"S": [1, 1]}}, {"Repeat": {"Steps": [{"Wait": {}}]}}]}})",
       "Steps[0].Repeat.Steps[1].Repeat.Steps[0].Wait: missing field `S`"},
      {R"({"Frames": null})", "Steps[0].Frames: invalid type: unit value, expected struct FramesJson"},
      {R"({"Frames": {"Rate": 64, "Frames": [], "Fire": {}}})",
       "Steps[0].Frames: Frames.Fire: invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) EXPECT_EQ(strict_error<Motion>(plan(c.step)), c.strict) << c.step;
  // An empty payload and one of the wrong type give the same message as on the strict road, only
  // without "Steps[0]" and the step's name.
  EXPECT_EQ(lenient_error<Motion>(plan(R"({"Jump": {}})")), "missing field `From`");
  EXPECT_EQ(lenient_error<Motion>(plan(R"({"Move": [0, 1]})")), "invalid type: sequence, expected struct MoveStep");
}

TEST(ThrowStep, CompactFormsAsWritten) {
  // These texts are already in the form the writer gives, so one string serves as both input and
  // expected output. The last two rows cover the two optional groups, Aim and Release, each with
  // its members in order.
  const char* const cases[] = {
      R"({"Throw":{"Item":"weapon_smokegrenade"}})",
      R"({"Throw":{"Item":"weapon_flashbang","Aim":{"Pitch":-12.5,"Yaw":90,"Technique":"RunJump","Click":"Both"},"Chance":50,"From":"Hard"}})",
      R"({"Throw":{"Item":"weapon_hegrenade","Release":{"Pos":{"X":1,"Y":2,"Z":64},"Velocity":{"X":300,"Y":0,"Z":250}}}})",
  };
  // c is input and expectation at once, so a change of order, spacing or number format in the
  // writer shows up here.
  for (const char* c : cases) expect_round_trip<Motion>(plan(c), std::string(R"({"Steps":[)") + c + "]}");
  // Shuffled input, object forms of the enums, extra members at two levels.
  expect_round_trip<Motion>(
      plan(R"({"Throw": {"From": {"Hard": null}, "Note": "corner", "Item": "weapon_molotov", "Chance": null,
                "Aim": {"Tag": 7, "Yaw": 2, "Technique": {"RunJump": null}, "Pitch": 1}, "Release": null}})"),
      R"({"Steps":[{"Throw":{"Item":"weapon_molotov","Aim":{"Pitch":1,"Yaw":2,"Technique":"RunJump","Tag":7},)"
      R"("From":"Hard","Note":"corner"}}]})");
  // Here Throw is read by itself, not as a step. The lenient road accepts Pos as an array beside
  // Velocity as an object, and both are written as objects.
  auto lenient_release = lenient<Throw>(R"({"Item": "x", "Release": {"Pos": [0, 0, 64], "Velocity": {"X": 1, "Y": 2, "Z": 3}}})");
  ASSERT_TRUE(lenient_release) << lenient_release.error().display();
  EXPECT_EQ(to_compact(*lenient_release),
            R"({"Item":"x","Release":{"Pos":{"X":0,"Y":0,"Z":64},"Velocity":{"X":1,"Y":2,"Z":3}}})");
}

// Covers the throw payload on both roads, down to its nested structs and enums.
TEST(ThrowStep, Failures) {
  struct Case {
    // The payload alone; the loop puts the Throw key and the plan around it.
    const char* payload;
    const char* strict;
    const char* lenient;
  };
  // {"Aim": 3} fails on Aim although Item is missing as well, since bad values are reported before
  // missing members. The lenient road accepts arrays for positions but not for Aim or the throw
  // itself, so the row with Pos and Velocity as arrays is the one that reads there. Enum names are
  // case-sensitive. The roads word the RunJump payload differently: floating point 1.0 and null on
  // one, integer 1 and unit on the other.
  const Case cases[] = {
      {"{}", "Steps[0].Throw: missing field `Item`", "missing field `Item`"},
      {R"({"item": "weapon_decoy"})", "Steps[0].Throw: missing field `Item`", "missing field `Item`"},
      {R"({"Item": null})", "Steps[0].Throw.Item: invalid type: unit value, expected a string",
       "invalid type: null, expected a string"},
      {R"({"Aim": 3})", "Steps[0].Throw.Aim: invalid type: integer `3`, expected struct ThrowAim",
       "invalid type: integer `3`, expected struct ThrowAim"},
      {R"({"Item": "x", "Aim": {"Yaw": 90}})", "Steps[0].Throw.Aim: missing field `Pitch`", "missing field `Pitch`"},
      {R"({"Item": "x", "Aim": {"Pitch": 0}})", "Steps[0].Throw.Aim: missing field `Yaw`", "missing field `Yaw`"},
      {R"({"Item": "x", "Aim": [1, 2]})", "Steps[0].Throw.Aim: invalid type: sequence, expected struct ThrowAim",
       "invalid type: sequence, expected struct ThrowAim"},
      {R"({"Item": "x", "Aim": {"Pitch": 0, "Yaw": 0, "Technique": {"RunJump": 1}}})",
       "Steps[0].Throw.Aim.Technique.RunJump: invalid type: floating point `1.0`, expected null",
       "invalid type: integer `1`, expected unit"},
      {R"({"Item": "x", "Aim": {"Pitch": 0, "Yaw": 0, "Technique": "runjump"}})",
       "Steps[0].Throw.Aim.Technique: unknown variant `runjump`, expected one of `Stand`, `Walk`, `Run`, `Jump`, "
       "`RunJump`",
       "unknown variant `runjump`, expected one of `Stand`, `Walk`, `Run`, `Jump`, `RunJump`"},
      {R"({"Item": "x", "Aim": {"Pitch": 0, "Yaw": 0, "Technique": {"Run": null, "Jump": null}}})",
       "Steps[0].Throw.Aim.Technique: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"Item": "x", "Aim": {"Pitch": 0, "Yaw": 0, "Technique": 3}})",
       "Steps[0].Throw.Aim.Technique: invalid type: floating point `3.0`, expected a string or an object with one key",
       "invalid type: integer `3`, expected string or map"},
      {R"({"Item": "x", "Aim": {"Pitch": 0, "Yaw": 0, "Click": "Middle"}})",
       "Steps[0].Throw.Aim.Click: unknown variant `Middle`, expected one of `Left`, `Right`, `Both`",
       "unknown variant `Middle`, expected one of `Left`, `Right`, `Both`"},
      {R"({"Item": "x", "Chance": "50"})", "Steps[0].Throw.Chance: invalid type: string \"50\", expected f64",
       "invalid type: string \"50\", expected f64"},
      {R"({"Item": "x", "From": "hard"})",
       "Steps[0].Throw.From: unknown variant `hard`, expected one of `Easy`, `Normal`, `Hard`, `Expert`, `Nightmare`",
       "unknown variant `hard`, expected one of `Easy`, `Normal`, `Hard`, `Expert`, `Nightmare`"},
      {R"({"Item": "x", "Release": {}})", "Steps[0].Throw.Release: missing field `Pos`", "missing field `Pos`"},
      {R"({"Item": "x", "Release": {"Pos": {"X": 0, "Y": 0, "Z": 0}}})", "Steps[0].Throw.Release: missing field `Velocity`",
       "missing field `Velocity`"},
      {R"({"Item": "x", "Release": {"Pos": [0, 0, 64], "Velocity": [0, 0, 0]}})",
       "Steps[0].Throw.Release.Pos: invalid type: sequence, expected struct V3", "<reads>"},
      {R"(["weapon_decoy"])", "Steps[0].Throw: invalid type: sequence, expected struct Throw",
       "invalid type: sequence, expected struct Throw"},
  };
  for (const auto& c : cases) {
    // Closes the step object opened in the raw string. The payload's own braces come from the row.
    const std::string text = plan(R"({"Throw": )" + std::string(c.payload) + "}");
    EXPECT_EQ(strict_error<Motion>(text), c.strict) << c.payload;
    if (c.lenient) {
      EXPECT_EQ(lenient_error<Motion>(text), c.lenient) << c.payload;
    }
  }
  // Null means absent for an optional member but not for a step's payload, where it is a type
  // error. A bare "Throw" fails earlier, as a name without a payload, and so its path stops at the
  // step.
  EXPECT_EQ(strict_error<Motion>(plan(R"({"Throw": null})")),
            "Steps[0].Throw: invalid type: unit value, expected struct Throw");
  EXPECT_EQ(strict_error<Motion>(plan(R"("Throw")")), "Steps[0]: invalid type: unit variant, expected newtype variant");
}

// Repeat holds steps inside a step, so a copy has to take the inner lists along. If copies shared
// them, the edits below would reach the source.
TEST(StepCopies, ChangingACopyLeavesTheSourceAlone) {
  auto read = strict<Motion>(plan(R"({"Repeat": {"Steps": [{"Throw": {"Item": "a", "Aim": {"Pitch": 1, "Yaw": 2}, "n": 1}}]}})"));
  ASSERT_TRUE(read);
  // Held as const, so that nothing but shared storage could change it.
  const Motion source = *read;
  Motion copy = source;
  // The reference leads to the list inside the copy's Repeat step. It stays valid while copy.steps
  // isn't resized.
  auto& nested = std::get<RepeatStep>(copy.steps[0].content).steps;
  // The three edits reach different kinds of storage: a number in the optional aim, an extra
  // member held as JSON, and the length of the nested list.
  std::get<Throw>(nested[0].content).aim->pitch = 45;
  std::get<Throw>(nested[0].content).kept.set("n", JsonValue(Json(2)));
  // Growing the list may move its elements, so this comes last and no reference to nested[0] is
  // held across it.
  nested.push_back(Step{std::string("weapon_knife")});
  EXPECT_FALSE(copy == source);
  // Compares the written text as well, which shows what the source holds without relying on the
  // comparison operator.
  EXPECT_EQ(to_compact(source),
            R"({"Steps":[{"Repeat":{"Steps":[{"Throw":{"Item":"a","Aim":{"Pitch":1,"Yaw":2},"n":1}}]}}]})");
}

// Builds a plan of depth Repeats, one inside the other, with a Wait in the innermost. For depth 1
// the steps are {"Repeat": {"Steps": [{"Wait": {"S": [1, 1]}}]}}; for 0 the Wait stands alone.
std::string nested_repeats(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"Repeat": {"Steps": [)";
  text += R"({"Wait": {"S": [1, 1]}})";
  // Each "]}}" closes what one opening piece left open: the list, the payload and the step. The
  // two loops must run equally often or the text is not valid JSON.
  for (int i = 0; i < depth; ++i) text += "]}}";
  return plan(text);
}

// Reading, copying and destroying nested steps go one level deeper for each Repeat, so a bound on
// the depth keeps hostile or broken input from using up the stack. On the strict road the brackets
// count sooner: 25 Repeats nest 2 + 25 * 3 + 3 = 80 levels of JSON.
TEST(StepNesting, TheValueRoadBoundsHowDeepRepeatsNest) {
  // Exactly the allowed depth must still read; the bound is inclusive.
  auto within = lenient<Motion>(nested_repeats(kMaxRepeatNesting));
  ASSERT_TRUE(within) << within.error().display();
  const Motion copy = *within;  // copies and destroys at the deepest allowed
  EXPECT_TRUE(copy == *within);
  // One level more is refused with a plain message instead of a partly read plan.
  EXPECT_EQ(lenient_error<Motion>(nested_repeats(kMaxRepeatNesting + 1)), "more than 64 levels deep");
  // Far deeper input fails the same way without running out of stack, and
  // the bound does not leak into the next read.
  EXPECT_EQ(lenient_error<Motion>(nested_repeats(20000)), "more than 64 levels deep");
  // A shallow plan right after the failures shows that any count of levels is back at its start,
  // even when a read ended early.
  EXPECT_TRUE(lenient<Motion>(nested_repeats(3)));
  // The strict road refuses such text while parsing it.
  EXPECT_FALSE(strict<Motion>(nested_repeats(25)));
}

}  // namespace
}  // namespace arena_format::motion

namespace arena_format::motion {
namespace {

// Known members are written from the values read, extras from the characters of the input, so both
// kinds of number formatting meet in one document.
TEST(MotionPlan, TheDocumentWriterTakesKeptMembersFromTheInputText) {
  // The numbers end in zeros that a trip through a double would lose. 1.0 is in a known member and
  // becomes 1, while 1.50, 7.0 and 0.10 are in extras and must come out unchanged.
  const std::string text =
      R"({"Steps": [{"Wait": {"S": [1.0, 2], "Note": 1.50}}, {"Throw": {"Item": "a", "Aim": {"Yaw": 2, "Pitch": 1, "Tag": 7.0}}}], "Id": 0.10})";
  // The parsed input is kept in a variable because it is needed twice, for reading the plan and
  // again for writing it.
  auto input = raw::parse(text, true);
  ASSERT_TRUE(input);
  auto motion = read<Motion>(*input);
  ASSERT_TRUE(motion) << motion.error().display();
  // Building the document can fail, so the result is checked before it is dereferenced.
  auto node = to_doc(*motion);
  ASSERT_TRUE(node);
  // The second argument points to the parsed input, the source for the text of the extras, so
  // input must outlive this call.
  auto written = doc::write(*node, &*input);
  ASSERT_TRUE(written) << written.error().message;
  // Aim had Yaw before Pitch in the input and is written the other way round, with the extra Tag
  // last. Taking the extras' text from the input therefore doesn't bring back the input's order
  // for known members.
  EXPECT_EQ(*written,
            "{\n"
            "  \"Steps\": [\n"
            "    {\n"
            "      \"Wait\": {\n"
            "        \"S\": [\n"
            "          1,\n"
            "          2\n"
            "        ],\n"
            "        \"Note\": 1.50\n"
            "      }\n"
            "    },\n"
            "    {\n"
            "      \"Throw\": {\n"
            "        \"Item\": \"a\",\n"
            "        \"Aim\": {\n"
            "          \"Pitch\": 1,\n"
            "          \"Yaw\": 2,\n"
            "          \"Tag\": 7.0\n"
            "        }\n"
            "      }\n"
            "    }\n"
            "  ],\n"
            "  \"Id\": 0.10\n"
            "}");
}

}  // namespace
}  // namespace arena_format::motion
