/*
 * Checks how timelines, their single keys, frame recordings and input recordings are read from
 * JSON text and written back. A text goes through a strict reader, whose errors name the path to
 * the bad member, and through a lenient one, whose errors mostly carry the bare message. What was
 * read is written in compact or indented form and compared with an exact string, so member order,
 * dropped nulls and number formatting are part of the expectation. The last tests build input
 * recordings in memory to reach non-finite numbers and the arithmetic that turns a span of frames
 * into a span of ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/motion/frames.hpp"
#include "arena-format/motion/inputs.hpp"
#include "arena-format/motion/timeline.hpp"
#include "arena-format/tests/bots_test_support.hpp"

namespace arena_format::motion {
namespace {

using inputs::InputTick;
using inputs::Inputs;
using record_testing::expect_round_trip;
using record_testing::lenient;
using record_testing::lenient_error;
using record_testing::pretty;
using record_testing::strict;
using record_testing::strict_error;

// The first argument of expect_round_trip is the input and the second the compact text expected
// from it, which may differ from the input in order, spacing and nulls.
TEST(Timeline, MembersInTableOrderAbsentLeftOutExtrasLast) {
  expect_round_trip<Timeline>("{}", "{}");
  // A null counts as absent for a known member, so Fps vanishes, but an unknown member such as y
  // keeps its null. An empty list and a false are values and are written.
  expect_round_trip<Timeline>(R"({"x": 1, "Timed": false, "y": null, "Fps": null, "Pos": []})",
                              R"({"Pos":[],"Timed":false,"x":1,"y":null})");
  // The input lists its members almost backwards to show that the order written is the type's own.
  // Names are case-sensitive: pos is an extra beside Pos, and t and o are extras of the Fire key
  // beside T. The OnSight value {"Shoot": null} is the long spelling of "Shoot" and is written in
  // the short one.
  expect_round_trip<Timeline>(
      R"({"Throws": [{"Item": "weapon_hegrenade", "T": 2, "Path": null, "Det": null}],
          "Fire": [{"T": 1, "t": 2, "o": {}}], "Weapon": [{"T": 0, "V": ""}],
          "Health": [{"T": 0, "V": 100}], "Alive": [{"T": 3, "V": false}], "Air": [],
          "OnSight": [{"V": {"Shoot": null}, "T": 1.5}], "Crouch": [{"T": 0, "V": true}],
          "Walk": [], "Pitch": [{"T": 1.5, "V": 10}], "Yaw": [{"T": 0, "V": 90, "At": null}],
          "Pos": [{"T": -1, "V": {"X": 1, "Y": 2, "Z": 3}, "Jump": true, "Wait": -2, "Smooth": false}],
          "Hold": 2, "Fps": -30, "pos": 1})",
      R"({"Fps":-30,"Hold":2,"Pos":[{"T":-1,"V":{"X":1,"Y":2,"Z":3},"Smooth":false,"Wait":-2,"Jump":true}],)"
      R"("Yaw":[{"T":0,"V":90}],"Pitch":[{"T":1.5,"V":10}],"Walk":[],"Crouch":[{"T":0,"V":true}],)"
      R"("OnSight":[{"T":1.5,"V":"Shoot"}],"Air":[],"Alive":[{"T":3,"V":false}],"Health":[{"T":0,"V":100}],)"
      R"("Weapon":[{"T":0,"V":""}],"Fire":[{"T":1,"t":2,"o":{}}],"Throws":[{"T":2,"Item":"weapon_hegrenade"}],"pos":1})");
  // JSON has no NaN, so both the JSON value and the compact text hold null here. The member still
  // appears, unlike one that was never set.
  Timeline timeline;
  timeline.hold = std::nan("");
  EXPECT_TRUE(record_testing::as_json(timeline)["Hold"].is_null());
  EXPECT_EQ(to_compact(timeline), R"({"Hold":null})");
}

// Both readers must refuse the same bad input, but they may stop at different places because the
// lenient one accepts more forms.
TEST(Timeline, FailuresWithTheirPaths) {
  struct Case {
    const char* text;
    // Path to the bad value, a colon, then the message. The helper returns "<reads>" when the text
    // is accepted.
    const char* strict;
    // The same failure without its path.
    const char* lenient;
  };
  // Two rules hide in these rows. A value of the wrong type is reported before a missing member:
  // {"Wait": "x"} lacks both T and V, yet the error is about Wait. And V may be an array on the
  // lenient road: strict stops at Pos[0].V, while lenient passes two such keys and stops at the
  // string "0" in the third. The Fps rows sit on the edge of 32 bits: 2147483648 is one too many,
  // -2147483648 is the lowest that reads.
  const Case cases[] = {
      {"[]", "invalid type: sequence, expected struct Timeline", "invalid type: sequence, expected struct Timeline"},
      {R"({"Fps": 2147483648})", "Fps: invalid value: integer `2147483648`, expected i32",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"Fps": -2147483648, "Hold": 0})", "<reads>", "<reads>"},
      {R"({"Fps": 30.5})", "Fps: invalid type: floating point `30.5`, expected i32",
       "invalid type: floating point `30.5`, expected i32"},
      {R"({"Hold": "2"})", "Hold: invalid type: string \"2\", expected f64", "invalid type: string \"2\", expected f64"},
      {R"({"Timed": 1})", "Timed: invalid type: integer `1`, expected a boolean",
       "invalid type: integer `1`, expected a boolean"},
      {R"({"Pos": {}})", "Pos: invalid type: map, expected a sequence", "invalid type: map, expected a sequence"},
      {R"({"Pos": [{"T": 0, "V": [0, 0, 0]}, {"T": 1, "V": [0, 0, 0]}, {"T": 2, "V": {"X": 0, "Y": "0", "Z": 0}}]})",
       "Pos[0].V: invalid type: sequence, expected struct V3", "invalid type: string \"0\", expected f64"},
      {R"({"Pos": [{"V": {"X": 0, "Y": 0, "Z": 0}}]})", "Pos[0]: missing field `T`", "missing field `T`"},
      {R"({"Pos": [{"T": 0}]})", "Pos[0]: missing field `V`", "missing field `V`"},
      {R"({"Pos": [{"Wait": "x"}]})", "Pos[0].Wait: invalid type: string \"x\", expected f64",
       "invalid type: string \"x\", expected f64"},
      {R"({"Pos": [{"t": 0, "V": {"X": 0, "Y": 0, "Z": 0}}]})", "Pos[0]: missing field `T`", "missing field `T`"},
      {R"({"Walk": [{"T": 0, "V": 1}]})", "Walk[0].V: invalid type: integer `1`, expected a boolean",
       "invalid type: integer `1`, expected a boolean"},
      {R"({"Yaw": [{"T": 0, "At": {"X": 0, "Y": 0, "Z": 0}}]})", "Yaw[0]: missing field `V`", "missing field `V`"},
      {R"({"OnSight": [{"V": "Fight"}]})", "OnSight[0]: missing field `T`", "missing field `T`"},
      {R"({"OnSight": [{"T": 0}]})", "OnSight[0]: missing field `V`", "missing field `V`"},
      {R"({"OnSight": [{"T": 0, "V": {"Shoot": null, "Rush": null}}]})",
       "OnSight[0].V: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"Fire": [{"T": true}]})", "Fire[0].T: invalid type: boolean `true`, expected f64",
       "invalid type: boolean `true`, expected f64"},
      {R"({"Fire": [5]})", "Fire[0]: invalid type: integer `5`, expected struct EvKey",
       "invalid type: integer `5`, expected struct EvKey"},
      {R"({"Weapon": [{"T": 0, "V": 1}]})", "Weapon[0].V: invalid type: integer `1`, expected a string",
       "invalid type: integer `1`, expected a string"},
      {R"({"Throws": [{"T": 0}]})", "Throws[0]: missing field `Item`", "missing field `Item`"},
      {R"({"Throws": [{"T": 0, "Item": "a"}, {"T": 0, "Item": "a", "Path": [[0, 0, 0, 0], [0, 1, 2]]}]})",
       "Throws[1].Path[1]: invalid length 3, expected an array of length 4",
       "invalid length 3, expected an array of length 4"},
      {R"({"Throws": [{"T": 0, "Item": "a", "Path": [[0, 1, 2, 3, 4]]}]})",
       "Throws[0].Path[0]: invalid length 5, expected fewer elements",
       "invalid length 5, expected fewer elements in array"},
      {R"({"Throws": [{"T": 0, "Item": "a", "Path": [{}]}]})",
       "Throws[0].Path[0]: invalid type: map, expected an array of length 4",
       "invalid type: map, expected an array of length 4"},
  };
  // The rows share the same two lines, so the streamed text is what tells which row failed.
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Timeline>(c.text), c.strict) << c.text;
    EXPECT_EQ(lenient_error<Timeline>(c.text), c.lenient) << c.text;
  }
}

// The key types are also readable by themselves, outside a timeline, and keep the same order rules
// there.
TEST(Keys, SingleKeysInDeclaredOrder) {
  expect_round_trip<NumKey>(R"({"V": 10, "T": 1.5})", R"({"T":1.5,"V":10})");
  expect_round_trip<PosKey>(R"({"Jump": true, "V": {"X": 1, "Y": 2, "Z": 3}, "T": 0})",
                            R"({"T":0,"V":{"X":1,"Y":2,"Z":3},"Jump":true})");
  // Unknown members are treated differently at the two levels: Q inside V is dropped, while the
  // key itself keeps its extra member, even one with an empty name and a null value.
  expect_round_trip<PosKey>(R"({"V": {"X": 1, "Y": 2, "Z": 3, "Q": 4}, "": null, "T": 3, "CrouchJump": true})",
                            R"({"T":3,"V":{"X":1,"Y":2,"Z":3},"CrouchJump":true,"":null})");
  // An empty Path is not the same as an absent one, so it must come back as [].
  expect_round_trip<ThrowKey>(R"({"T": 2, "Item": "", "Path": []})", R"({"T":2,"Item":"","Path":[]})");
  expect_round_trip<ThrowKey>(R"({"End": 4, "Det": 3.5, "Path": [[0, 1, 2, 3]], "Item": "weapon_hegrenade", "T": 2})",
                              R"({"T":2,"Item":"weapon_hegrenade","Path":[[0,1,2,3]],"Det":3.5,"End":4})");
  // A position given as an array is normalised on reading, so it is written as an object with X, Y
  // and Z.
  auto lenient_pos = lenient<PosKey>(R"({"T": 0, "V": [1, 2, 3]})");
  ASSERT_TRUE(lenient_pos);
  EXPECT_EQ(to_compact(*lenient_pos), R"({"T":0,"V":{"X":1,"Y":2,"Z":3}})");
  // 1e400 is beyond the range of a double. The strict reader doesn't refuse it, and the value
  // becomes a problem when it is written: the indented form gives an error text, the compact form
  // puts null in its place.
  EXPECT_EQ(strict_error<EvKey>(R"({"T": 1e400})"), "<reads>");
  auto infinite = strict<EvKey>(R"({"T": 1e400})");
  EXPECT_EQ(pretty(*infinite), "<a number that is not finite can't be stored>");
  EXPECT_EQ(to_compact(*infinite), R"({"T":null})");
}

// A frame with its required members and nothing more, used by itself and inside larger texts.
constexpr std::string_view kFrame = R"({"x": 1, "y": 2, "z": 3, "p": 0, "w": 90})";

// Wraps member text, given without outer braces, into a recording that is otherwise valid, so that
// an expected error can come from those members alone. With "Throws": {} the result ends in }],
// "Throws": {}}.
std::string recording(std::string_view members) {
  // The comma is added only when something follows it, since a trailing comma would break the
  // JSON. The parentheses are needed because ?: binds more loosely than +.
  return R"({"Rate": 64, "Frames": [)" + std::string(kFrame) + "]" + (members.empty() ? "" : ", ") +
         std::string(members) + "}";
}

TEST(FrameRecording, FramesAndMemberOrder) {
  expect_round_trip<Frame>(kFrame, R"({"x":1,"y":2,"z":3,"p":0,"w":90})");
  // The optional members d and t follow the required ones, the null i is dropped, and X is an
  // extra that must not be taken for x.
  expect_round_trip<Frame>(R"({"t": 0.5, "i": null, "d": false, "w": 90, "x": 1, "y": 2, "z": 3, "p": 0, "X": 1})",
                           R"({"x":1,"y":2,"z":3,"p":0,"w":90,"d":false,"t":0.5,"X":1})");
  expect_round_trip<Frames>(R"({"Rate": 64, "Frames": []})", R"({"Rate":64,"Frames":[]})");
  // Each of the four optional members treats null as absent, so none of them reappears as null or
  // as an empty list.
  expect_round_trip<Frames>(R"({"Rate": 64, "Frames": [], "Inputs": null, "Throws": null, "Weapon": null, "Fire": null})",
                            R"({"Rate":64,"Frames":[]})");
  // Whatever the input order: the key lists after Inputs, then the others.
  expect_round_trip<Frames>(
      R"({"A": 1, "Fire": [{"T": 0.5}], "Rate": 64, "B": 2, "Weapon": [{"T": 0, "V": "weapon_ak47"}], "Frames": [],
          "Throws": [], "Inputs": {"Rate": 64, "Ticks": []}, "C": null})",
      R"({"Rate":64,"Frames":[],"Inputs":{"Rate":64,"Ticks":[]},"Throws":[],"Weapon":[{"T":0,"V":"weapon_ak47"}],)"
      R"("Fire":[{"T":0.5}],"A":1,"B":2,"C":null})");
  // Fire comes before Throws in this text, and the unknown members B and A are out of alphabetical
  // order, so neither input order nor sorting alone would give the result expected below.
  auto frames = strict<Frames>(R"({"B": 2, "Fire": [{"T": 0.5}], "Rate": 64, "Frames": [], "Throws": [], "A": 1})");
  ASSERT_TRUE(frames);
  // Held: the key lists first, then the unknown members in input order.
  EXPECT_EQ(frames->members.get().dump(), R"({"Throws":[],"Fire":[{"T":0.5}],"B":2,"A":1})");
  // The copy has to be taken before the two writes. Comparing with it afterwards shows that
  // writing, which puts members in its own order, leaves the held ones as they were.
  const Frames before = *frames;
  (void)to_compact(*frames);
  (void)pretty(*frames);
  EXPECT_TRUE(*frames == before);
}

TEST(FrameRecording, TheDocumentFormWritesKeyListsInKeyOrder) {
  // The key has V before T and an extra n. The indented form must write T, V and then n, the same
  // order the compact form uses.
  auto frames = strict<Frames>(recording(R"("Weapon": [{"V": "weapon_ak47", "T": 1, "n": 2}])"));
  // The streamed part is evaluated only when the assertion fails, so error() isn't called on a
  // successful read.
  ASSERT_TRUE(frames) << frames.error().display();
  EXPECT_EQ(pretty(*frames),
            "{\n"
            "  \"Rate\": 64,\n"
            "  \"Frames\": [\n"
            "    {\n"
            "      \"x\": 1,\n"
            "      \"y\": 2,\n"
            "      \"z\": 3,\n"
            "      \"p\": 0,\n"
            "      \"w\": 90\n"
            "    }\n"
            "  ],\n"
            "  \"Weapon\": [\n"
            "    {\n"
            "      \"T\": 1,\n"
            "      \"V\": \"weapon_ak47\",\n"
            "      \"n\": 2\n"
            "    }\n"
            "  ]\n"
            "}");
}

TEST(FrameRecording, ReadingFailures) {
  struct Case {
    // A std::string rather than a pointer, because some rows are put together from recording() or
    // kFrame and the row has to own the result.
    std::string text;
    const char* strict;
    // A null pointer here would skip the lenient check for that row.
    const char* lenient;
  };
  // Errors in Throws, Weapon and Fire differ from the rest: they start with "Frames." and the
  // list's name on both roads and give no index within the list. The lists are not checked in
  // input order: with a bad Fire written before a bad Throws, Throws is reported. Three good
  // frames precede the broken one in the Frames[3] row, which proves the index is counted. A null
  // for the required Frames is a type error, not a missing field.
  const Case cases[] = {
      {"{}", "missing field `Rate`", "missing field `Rate`"},
      {R"({"rate": 64, "Frames": []})", "missing field `Rate`", "missing field `Rate`"},
      {R"({"Rate": 64})", "missing field `Frames`", "missing field `Frames`"},
      {R"({"Rate": 64, "Frames": null})", "Frames: invalid type: unit value, expected a sequence",
       "invalid type: null, expected a sequence"},
      {R"({"Rate": "64", "Frames": []})", "Rate: invalid type: string \"64\", expected f64",
       "invalid type: string \"64\", expected f64"},
      {"[]", "invalid type: sequence, expected struct FramesJson", "invalid type: sequence, expected struct FramesJson"},
      {R"({"Rate": 64, "Frames": [[1, 2, 3, 0, 90]]})", "Frames[0]: invalid type: sequence, expected struct Frame",
       "invalid type: sequence, expected struct Frame"},
      {R"({"Rate": 64, "Frames": [)" + std::string(kFrame) + ", " + std::string(kFrame) + ", " + std::string(kFrame) +
           R"(, {"x": 1, "z": 3, "w": 0}]})",
       "Frames[3]: missing field `y`", "missing field `y`"},
      {R"({"Rate": 64, "Frames": [{"X": 1}]})", "Frames[0]: missing field `x`", "missing field `x`"},
      {R"({"Rate": 64, "Frames": [{"x": "5"}]})", "Frames[0].x: invalid type: string \"5\", expected f64",
       "invalid type: string \"5\", expected f64"},
      {R"({"Rate": 64, "Frames": [{"d": 1}]})", "Frames[0].d: invalid type: integer `1`, expected a boolean",
       "invalid type: integer `1`, expected a boolean"},
      {recording(R"("Throws": {})"), "Frames.Throws: invalid type: map, expected a sequence",
       "Frames.Throws: invalid type: map, expected a sequence"},
      {recording(R"("Weapon": [{"V": "weapon_ak47"}])"), "Frames.Weapon: missing field `T`",
       "Frames.Weapon: missing field `T`"},
      {recording(R"("Fire": {}, "Throws": [{"T": 0}])"), "Frames.Throws: missing field `Item`",
       "Frames.Throws: missing field `Item`"},
      {recording(R"("Throws": [{"T": 0, "Item": "a", "Path": [[1]]}])"),
       "Frames.Throws: invalid length 1, expected an array of length 4",
       "Frames.Throws: invalid length 1, expected an array of length 4"},
      {recording(R"("Inputs": {"Rate": 64, "Ticks": [[8, 0, 0], [8, 0]]})"),
       "Inputs.Ticks[1]: invalid length 2, expected tuple struct InputTick with 3 elements",
       "invalid length 2, expected tuple struct InputTick with 3 elements"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Frames>(c.text), c.strict) << c.text;
    if (c.lenient) {
      EXPECT_EQ(lenient_error<Frames>(c.text), c.lenient) << c.text;
    }
  }
}

// The views turn the key lists held as JSON into typed keys when they are called, and each returns
// either the list or an error.
TEST(FrameRecording, KeyListViews) {
  auto frames = strict<Frames>(recording(R"("Throws": [{"T": 1, "Item": "weapon_flashbang", "Path": [[0, 1, 2, 3], [0.1, 2, 3, 4]]}],
                                            "Weapon": [{"T": 0, "V": "weapon_knife"}])"));
  ASSERT_TRUE(frames) << frames.error().display();
  // The recording has no Fire member. That gives a successful empty list, not an error, so callers
  // need no separate test for absence.
  auto fire = frames->fire();
  ASSERT_TRUE(fire);
  EXPECT_TRUE(fire->empty());
  auto throws = frames->throws();
  ASSERT_TRUE(throws);
  ASSERT_EQ(throws->size(), 1u);
  EXPECT_EQ((*throws)[0].item, "weapon_flashbang");
  // The path is optional within a throw and must be present before it is dereferenced on the next
  // line.
  ASSERT_TRUE((*throws)[0].path);
  EXPECT_EQ((*throws)[0].path->at(1), (std::array<double, 4>{0.1, 2, 3, 4}));
  auto weapon = frames->weapon();
  ASSERT_TRUE(weapon);
  EXPECT_EQ((*weapon)[0].v, "weapon_knife");
  // A map built by hand that breaks the rule shows in the view, unprefixed.
  Frames odd;
  // set() stores the value without the checks made while reading, so a wrong shape can sit in
  // members until fire() looks at it. Reading the same shape from text would have failed at once,
  // with the "Frames.Fire" prefix.
  odd.members.set("Fire", JsonValue(Json::object()));
  EXPECT_EQ(odd.fire().error().display(), "invalid type: map, expected a sequence");
}

TEST(InputRecording, WritesTheTicksAsThePartsShowThem) {
  // 1032 is 1024 + 8, a key mask with two bits set. The mask is the first element of a tick,
  // followed by two floating-point numbers.
  constexpr std::string_view kExample = R"({"Rate": 64, "Ticks": [[8, -3.5, 90], [1032, -3.5, 91.25]]})";
  expect_round_trip<Inputs>(kExample, R"({"Rate":64,"Ticks":[[8,-3.5,90],[1032,-3.5,91.25]]})");
  auto inputs = strict<Inputs>(kExample);
  ASSERT_TRUE(inputs);
  // Ticks get no compact layout in the indented form: each of the three numbers stands on its own
  // line.
  EXPECT_EQ(pretty(*inputs),
            "{\n"
            "  \"Rate\": 64,\n"
            "  \"Ticks\": [\n"
            "    [\n"
            "      8,\n"
            "      -3.5,\n"
            "      90\n"
            "    ],\n"
            "    [\n"
            "      1032,\n"
            "      -3.5,\n"
            "      91.25\n"
            "    ]\n"
            "  ]\n"
            "}");
  // A whole number held as a double is written without a fraction, 90 and not 90.0.
  EXPECT_EQ(to_compact(InputTick{9, -2.5, 90}), "[9,-2.5,90]");
  EXPECT_EQ(to_compact(InputTick{0, 0, 90}), "[0,0,90]");
  // In the JSON value the types stay apart even where the text looks alike: the mask is an
  // unsigned integer and 90 is a float.
  const Json tick = record_testing::as_json(InputTick{8, -3.5, 90});
  EXPECT_TRUE(tick[0].is_number_unsigned());
  EXPECT_TRUE(tick[2].is_number_float());
  // Extras follow Ticks in input order. Source before A shows they aren't sorted.
  expect_round_trip<Inputs>(R"({"Rate": 64, "Ticks": [], "Source": "x", "A": 1})",
                            R"({"Rate":64,"Ticks":[],"Source":"x","A":1})");
  // An empty list is written as [] on the same line, without a line break inside it.
  auto empty = strict<Inputs>(R"({"Rate": 64, "Ticks": []})");
  ASSERT_TRUE(empty);
  EXPECT_EQ(pretty(*empty), "{\n  \"Rate\": 64,\n  \"Ticks\": []\n}");
}

// A mask must never pass through a double on its way in or out, because a double holds whole
// numbers exactly only up to 2^53.
TEST(InputRecording, KeyMasksKeepAllSixtyFourBits) {
  // The first mask is 2^64 - 1, with each bit set. The second is 2^53 + 1, which a double would
  // turn into 9007199254740992.
  constexpr std::string_view kTop = R"({"Rate": 64, "Ticks": [[18446744073709551615, 0, 0], [9007199254740993, 0, 0]]})";
  expect_round_trip<Inputs>(kTop, R"({"Rate":64,"Ticks":[[18446744073709551615,0,0],[9007199254740993,0,0]]})");
  auto inputs = lenient<Inputs>(kTop);
  ASSERT_TRUE(inputs);
  EXPECT_EQ(inputs->ticks[1].keys, 9007199254740993u);
  // dump() writes doubles with their fraction, 64.0 and 0.0, so this string also shows that the
  // masks are still integers.
  EXPECT_EQ(record_testing::as_json(*inputs).dump(), R"({"Rate":64.0,"Ticks":[[18446744073709551615,0.0,0.0],[9007199254740993,0.0,0.0]]})");
  // The comma in the search text matters: it proves the digits end there, with no fraction or
  // exponent after them.
  EXPECT_NE(pretty(*inputs).find("18446744073709551615,"), std::string::npos);
}

TEST(InputRecording, ReadingFailures) {
  struct Case {
    // Text of the Ticks value only; the loop puts the rest of the recording around it.
    const char* ticks;
    const char* strict;
    const char* lenient;
  };
  // Masks must be written as integers in range: 8.0 is refused although it is whole, and
  // 18446744073709551616, which is 2^64, has already become a floating point number. The roads
  // describe -1 differently, as floating point on the strict one and as an integer on the lenient
  // one. Elements are read in order, so [8, "x"] fails on its second element before its length is
  // noticed. Too short and too long arrays have different messages.
  const Case cases[] = {
      {"[[8, 0]]", "Ticks[0]: invalid length 2, expected tuple struct InputTick with 3 elements",
       "invalid length 2, expected tuple struct InputTick with 3 elements"},
      {"[[]]", "Ticks[0]: invalid length 0, expected tuple struct InputTick with 3 elements",
       "invalid length 0, expected tuple struct InputTick with 3 elements"},
      {"[[8, 0, 0], [8, 0, 90, 1]]", "Ticks[1]: invalid length 4, expected fewer elements",
       "invalid length 4, expected fewer elements in array"},
      {R"([["8", 0, 0]])", "Ticks[0][0]: invalid type: string \"8\", expected u64",
       "invalid type: string \"8\", expected u64"},
      {R"([[8, "x"]])", "Ticks[0][1]: invalid type: string \"x\", expected f64",
       "invalid type: string \"x\", expected f64"},
      {"[[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, null]]", "Ticks[3][2]: invalid type: unit value, expected f64",
       "invalid type: null, expected f64"},
      {"[[18446744073709551616, 0, 0]]",
       "Ticks[0][0]: invalid type: floating point `18446744073709551616.0`, expected u64",
       "invalid type: floating point `18446744073709551616.0`, expected u64"},
      {"[[-1, 0, 0]]", "Ticks[0][0]: invalid type: floating point `-1.0`, expected u64",
       "invalid value: integer `-1`, expected u64"},
      {"[[8.0, 0, 0]]", "Ticks[0][0]: invalid type: floating point `8.0`, expected u64",
       "invalid type: floating point `8.0`, expected u64"},
      {"[null]", "Ticks[0]: invalid type: unit value, expected tuple struct InputTick",
       "invalid type: null, expected tuple struct InputTick"},
      {"[{}]", "Ticks[0]: invalid type: map, expected tuple struct InputTick",
       "invalid type: map, expected tuple struct InputTick"},
      {"{}", "Ticks: invalid type: map, expected a sequence", "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) {
    const std::string text = R"({"Rate": 64, "Ticks": )" + std::string(c.ticks) + "}";
    EXPECT_EQ(strict_error<Inputs>(text), c.strict) << c.ticks;
    if (c.lenient) {
      EXPECT_EQ(lenient_error<Inputs>(text), c.lenient) << c.ticks;
    }
  }
  // With both members missing, Rate is the one reported.
  EXPECT_EQ(strict_error<Inputs>("{}"), "missing field `Rate`");
  EXPECT_EQ(strict_error<Inputs>(R"({"Ticks": []})"), "missing field `Rate`");
  EXPECT_EQ(strict_error<Inputs>(R"({"Rate": 64})"), "missing field `Ticks`");
  EXPECT_EQ(strict_error<Inputs>("[]"), "invalid type: sequence, expected struct Inputs");
  EXPECT_EQ(lenient_error<Inputs>("[]"), "invalid type: sequence, expected struct Inputs");
}

// Such numbers are put in directly here. The indented form refuses the whole recording, while the
// others write null in the number's place, so a tick keeps its three elements.
TEST(InputRecording, NonFiniteNumbers) {
  Inputs inputs;
  inputs.rate = std::numeric_limits<double>::infinity();
  inputs.ticks.push_back(InputTick{8, std::nan(""), 90});
  EXPECT_EQ(pretty(inputs), "<a number that is not finite can't be stored>");
  EXPECT_EQ(to_compact(inputs), R"({"Rate":null,"Ticks":[[8,null,90]]})");
  EXPECT_EQ(record_testing::as_json(inputs).dump(), R"({"Rate":null,"Ticks":[[8,null,90.0]]})");
}

// Each tick's mask is its own index, so the masks left in a slice tell which ticks were taken. The
// two extras are there to check that a slice carries them along, in this order.
Inputs ticks(double rate, int count) {
  Inputs inputs;
  inputs.rate = rate;
  for (int i = 0; i < count; ++i) inputs.ticks.push_back(InputTick{static_cast<std::uint64_t>(i), 0, 0});
  inputs.kept.set("Source", JsonValue(Json("demo")));
  inputs.kept.set("A", JsonValue(Json(1)));
  return inputs;
}

// Gives an empty list both for no slice and for a slice without ticks, so tests that need to tell
// these apart check the optional itself.
std::vector<std::uint64_t> kept_ticks(const std::optional<Inputs>& slice) {
  std::vector<std::uint64_t> out;
  if (slice)
    for (const auto& t : slice->ticks) out.push_back(t.keys);
  return out;
}

// A frame becomes a tick by frame * tick rate / frame rate, rounded, and both ends of the span are
// included. When the third argument is true, the slice runs on to the last tick, whatever the end
// frame says.
TEST(InputRecording, SlicesTheTicksOfAFrameSpan) {
  using V = std::vector<std::uint64_t>;
  // 64 ticks to 32 frames a second makes two ticks per frame, so these 16 ticks cover frames 0 to
  // 7.
  const Inputs two_per_frame = ticks(64, 16);
  // Frames 3 to 5 give ticks 6 to 10: five ticks, because the end frame adds its first tick and
  // not the one after it.
  EXPECT_EQ(kept_ticks(two_per_frame.slice(3, 5, false, 32)), (V{6, 7, 8, 9, 10}));
  EXPECT_EQ(kept_ticks(two_per_frame.slice(0, 0, false, 32)), (V{0}));
  EXPECT_EQ(kept_ticks(two_per_frame.slice(5, 6, true, 32)), (V{10, 11, 12, 13, 14, 15}));
  // Neighbouring pieces both hold the boundary frame's tick.
  EXPECT_EQ(kept_ticks(two_per_frame.slice(0, 3, false, 32)).back(), 6u);
  EXPECT_EQ(kept_ticks(two_per_frame.slice(3, 7, false, 32)).front(), 6u);
  // The span's end stops at the last tick; a start past it gives nothing.
  EXPECT_EQ(kept_ticks(two_per_frame.slice(6, 100, false, 32)), (V{12, 13, 14, 15}));
  // Frame 8 falls on tick 16, one past the last index, 15. Running on to the end doesn't help, as
  // the start is what lies outside.
  EXPECT_FALSE(two_per_frame.slice(8, 9, false, 32));
  EXPECT_FALSE(two_per_frame.slice(8, 9, true, 32));
  // The start, tick 10, lies after the end, tick 4, so there is no slice at all.
  EXPECT_FALSE(two_per_frame.slice(5, 2, false, 32));
  // Halves away from zero: frame 1 at 20 / 8 falls on tick 3.
  EXPECT_EQ(kept_ticks(ticks(20, 10).slice(1, 1, false, 8)), (V{3}));
  // A frame rate, or a tick rate, that is no use maps every frame to tick 0.
  for (double bad : {0.0, -32.0, std::nan("")}) {
    EXPECT_EQ(kept_ticks(two_per_frame.slice(3, 5, false, bad)), (V{0})) << bad;
    // The start is tick 0 and the slice runs to the end, which gives the whole recording.
    EXPECT_EQ(kept_ticks(two_per_frame.slice(3, 5, true, bad)).size(), 16u) << bad;
    EXPECT_EQ(kept_ticks(ticks(bad, 4).slice(3, 5, false, 32)), (V{0})) << bad;
  }
  // Frame 0 maps to tick 0, which is already past the end of an empty list.
  EXPECT_FALSE(ticks(64, 0).slice(0, 0, false, 32));
  EXPECT_FALSE(ticks(64, 0).slice(0, 0, true, 32));
  // A slice is a complete recording: it has the source's rate and extras, and its ticks are
  // unchanged copies.
  auto slice = two_per_frame.slice(3, 5, false, 32);
  ASSERT_TRUE(slice);
  EXPECT_EQ(slice->rate, 64);
  EXPECT_EQ(slice->kept, two_per_frame.kept);
  EXPECT_EQ(to_compact(*slice), R"({"Rate":64,"Ticks":[[6,0,0],[7,0,0],[8,0,0],[9,0,0],[10,0,0]],"Source":"demo","A":1})");
}

}  // namespace
}  // namespace arena_format::motion
