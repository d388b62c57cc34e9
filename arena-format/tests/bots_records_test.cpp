/*
 * Runs the records that make up a bot through two readers and checks the text that comes back out.
 * The strict reader works from the raw text and puts the path of the failing member in front of
 * its message; the lenient one works from a parsed JSON value and gives the bare message. Most
 * tests either hand a text to expect_round_trip, which reads it on both roads and compares what
 * the writers give, or walk a table of bad texts with the message expected from each road. The
 * last part covers the depth limit for members a record doesn't know, and the canonical text from
 * which a revision is made.
 */
#include "arena-format/bots/bot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/tests/bots_test_support.hpp"

namespace arena_format::bot {
namespace {

using record_testing::expect_round_trip;
using record_testing::lenient;
using record_testing::lenient_error;
using record_testing::pretty;
using record_testing::strict;
using record_testing::strict_error;

// Holds no comma on either side, so whoever splices it in must supply the separators. It uses the
// object form because the strict road refuses a position written as an array, as the failure table
// below shows.
constexpr std::string_view kPos = R"("Pos": {"X": 0, "Y": 0, "Z": 0})";

// Puts the caller's members after the two required ones. The joining comma is added only when
// there is something to join, so bot_with("") is still valid JSON; the members themselves must
// come without a leading or trailing comma.
std::string bot_with(std::string_view members) {
  return std::string(R"({"Id": "b1", )") + std::string(kPos) + (members.empty() ? "" : ", ") +
         std::string(members) + "}";
}

// Members that were not in the text must stay out of the output: no nulls and no spelled-out
// defaults.
TEST(BotRecord, TwoRequiredMembersComeBackAloneInEveryWriter) {
  const std::string text = bot_with("");
  expect_round_trip<Bot>(text, R"({"Id":"b1","Pos":{"X":0,"Y":0,"Z":0}})");
  auto bot = strict<Bot>(text);
  ASSERT_TRUE(bot);
  // The pretty form indents by two spaces and has no newline after the last brace, so a change in
  // either shows up here.
  EXPECT_EQ(pretty(*bot),
            "{\n"
            "  \"Id\": \"b1\",\n"
            "  \"Pos\": {\n"
            "    \"X\": 0,\n"
            "    \"Y\": 0,\n"
            "    \"Z\": 0\n"
            "  }\n"
            "}");
}

// The order of the output comes from the record's table and not from the text. Members the record
// doesn't know follow the known ones in the order they were read, so Zeta stays ahead of Alpha.
TEST(BotRecord, EveryMemberRoundTripsInDeclaredOrderWithExtrasLast) {
  // Input order shuffled; defaults spelled out are kept and written.
  const std::string text = R"({
    "Zeta": [1, {"b": null}], "AlwaysPlays": false, "Team": "CT", "Agent": "agents/models/ctm_sas/ctm_sas.vmdl",
    "Weapon": "weapon_awp", "Skill": {"Reaction": 0.2, "Weapon": "weapon_m4a1", "Odd": 1},
    "Engage": {"OnSight": {"Shoot": null}, "AtEnd": "Loop"},
    "Randomness": {"Start": [1, 3], "Waits": 0.5, "Offset": 1e2, "x": true},
    "Variants": [{"Id": "v1", "Weight": 1, "Recipe": {"Kind": "Jiggle", "To": {"X": 5, "Y": 6, "Z": 7},
                  "Count": [2, 4], "TakeOff": 12.5, "CrouchJump": true},
                  "From": {"Kind": "Wide"}, "Motion": {"Steps": []}, "Name": ""}],
    "Before": [{"Weapon": "weapon_knife"}, {"OnSight": "Ignore"}],
    "Release": {"Delay": 1.5, "When": "BotDied", "Bot": "b2", "when": 3},
    "Layout": -1, "Yaw": 90, "Pos": {"X": 1.5, "Y": -2, "Z": 64, "W": 9}, "Enabled": true, "Name": "", "Id": "b1",
    "Alpha": "a"})";
  // Several rules meet in this text. An extra "when" sits beside the real When because names are
  // case sensitive, while the unknown W inside Pos is gone because a position keeps no extras. The
  // choice {"Shoot": null} is written as the plain name "Shoot", and 1e2 comes out as 100. Empty
  // strings, an empty Steps list and values such as Enabled true are written because they were
  // present.
  expect_round_trip<Bot>(
      text,
      R"({"Id":"b1","Name":"","Enabled":true,"Pos":{"X":1.5,"Y":-2,"Z":64},"Yaw":90,"Layout":-1,)"
      R"("Release":{"When":"BotDied","Bot":"b2","Delay":1.5,"when":3},)"
      R"("Before":[{"Weapon":"weapon_knife"},{"OnSight":"Ignore"}],)"
      R"("Variants":[{"Id":"v1","Name":"","Weight":1,"Recipe":{"Kind":"Jiggle","To":{"X":5,"Y":6,"Z":7},)"
      R"("Count":[2,4],"TakeOff":12.5,"CrouchJump":true},"From":{"Kind":"Wide"},"Motion":{"Steps":[]}}],)"
      R"("Randomness":{"Start":[1,3],"Waits":0.5,"Offset":100,"x":true},)"
      R"("Engage":{"OnSight":"Shoot","AtEnd":"Loop"},)"
      R"("Skill":{"Reaction":0.2,"Weapon":"weapon_m4a1","Odd":1},)"
      R"("Weapon":"weapon_awp","Agent":"agents/models/ctm_sas/ctm_sas.vmdl","Team":"CT","AlwaysPlays":false,)"
      R"("Zeta":[1,{"b":null}],"Alpha":"a"})");
  // The round trip compares numbers by value, so it can't tell 90 from 90.0. The kinds of number
  // therefore need a look of their own in the JSON value.
  auto bot = lenient<Bot>(text);
  ASSERT_TRUE(bot);
  const Json json = record_testing::as_json(*bot);
  EXPECT_TRUE(json["Layout"].is_number_integer());
  // Yaw was written as 90 without a decimal point, yet it is a double in the record and so leaves
  // as a float, unlike Layout, which stays an integer.
  EXPECT_TRUE(json["Yaw"].is_number_float());
  // Skill has a Weapon of its own next to the bot's Weapon, which is weapon_awp in this text; the
  // two must not be mixed up.
  EXPECT_EQ(json["Skill"]["Weapon"], "weapon_m4a1");
}

// Pins the full wording on both roads, so a change to a message, or to the order in which members
// are checked, fails here.
TEST(BotRecord, ReadingFailuresCarryTheirMessages) {
  // Holds one bad text and what each road says about it. The text is a std::string because several
  // rows are put together at run time.
  struct Case {
    std::string text;
    const char* strict;
    // May also be the marker "<reads>", for a text that only the strict road refuses: a Pos given
    // as [0, 0, 0] reads here.
    const char* lenient;
  };
  // The strict text is mostly the lenient one behind a path such as "Before[1]: ", with list
  // indexes counted from 0. The roads differ in how they name null: "unit value" on the strict
  // one, "null" on the lenient one. For Layout, 3.0 is refused as the wrong type although it is
  // whole, while 2147483648 is an integer but one above the largest i32, so it is an invalid value
  // instead.
  const Case cases[] = {
      {"{}", "missing field `Id`", "missing field `Id`"},
      {R"({"Id": "b1"})", "missing field `Pos`", "missing field `Pos`"},
      {std::string("{") + std::string(kPos) + "}", "missing field `Id`", "missing field `Id`"},
      {std::string(R"({"id": "b1", )") + std::string(kPos) + "}", "missing field `Id`", "missing field `Id`"},
      // A bad member is reported before a missing one.
      {R"({"Yaw": "90"})", "Yaw: invalid type: string \"90\", expected f64",
       "invalid type: string \"90\", expected f64"},
      {R"({"Id": null})", "Id: invalid type: unit value, expected a string", "invalid type: null, expected a string"},
      {bot_with(R"("Enabled": "false")"), "Enabled: invalid type: string \"false\", expected a boolean",
       "invalid type: string \"false\", expected a boolean"},
      {bot_with(R"("Layout": 3.0)"), "Layout: invalid type: floating point `3.0`, expected i32",
       "invalid type: floating point `3.0`, expected i32"},
      {bot_with(R"("Layout": 2147483648)"), "Layout: invalid value: integer `2147483648`, expected i32",
       "invalid value: integer `2147483648`, expected i32"},
      {bot_with(R"("Layout": "3")"), "Layout: invalid type: string \"3\", expected i32",
       "invalid type: string \"3\", expected i32"},
      {bot_with(R"("Variants": {})"), "Variants: invalid type: map, expected a sequence",
       "invalid type: map, expected a sequence"},
      {bot_with(R"("Variants": [3])"), "Variants[0]: invalid type: integer `3`, expected struct Variant",
       "invalid type: integer `3`, expected struct Variant"},
      {bot_with(R"("Before": [{"Move": {"Path": [0, 1]}}, "Wait"])"),
       "Before[1]: invalid type: unit variant, expected newtype variant",
       "invalid type: unit variant, expected newtype variant"},
      {R"({"Id": "b1", "Pos": [0, 0, 0]})", "Pos: invalid type: sequence, expected struct V3", "<reads>"},
      {bot_with(R"("Randomness": [])"), "Randomness: invalid type: sequence, expected struct Randomness",
       "invalid type: sequence, expected struct Randomness"},
      {bot_with(R"("Engage": {"OnLost": "Loop"})"),
       "Engage.OnLost: unknown variant `Loop`, expected one of `Hold`, `Resume`, `Rush`",
       "unknown variant `Loop`, expected one of `Hold`, `Resume`, `Rush`"},
      {bot_with(R"("Skill": {"CanShoot": 1})"), "Skill.CanShoot: invalid type: integer `1`, expected a boolean",
       "invalid type: integer `1`, expected a boolean"},
      {"[]", "invalid type: sequence, expected struct Bot", "invalid type: sequence, expected struct Bot"},
  };
  // The text is streamed into each expectation so that a failing row can be told from the others.
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Bot>(c.text), c.strict) << c.text;
    if (c.lenient) {
      EXPECT_EQ(lenient_error<Bot>(c.text), c.lenient) << c.text;
    }
  }
}

// For an optional member null means the same as leaving it out, but an empty list is a value and
// has to survive. A required member has no such freedom: the table above refuses a null Id.
TEST(BotRecord, NullReadsAsAbsentAndEmptyListsStayPresent) {
  auto bot = strict<Bot>(bot_with(R"("Name": null, "Enabled": null, "Yaw": null, "Release": null,
                                     "Variants": [], "Before": [], "Engage": null)"));
  ASSERT_TRUE(bot) << bot.error().display();
  EXPECT_FALSE(bot->name);
  EXPECT_FALSE(bot->enabled);
  EXPECT_FALSE(bot->release);
  ASSERT_TRUE(bot->variants);
  EXPECT_TRUE(bot->variants->empty());
  // The nulls have vanished and both empty lists remain, with Before ahead of Variants although
  // the text had them the other way round.
  EXPECT_EQ(to_compact(*bot), R"({"Id":"b1","Pos":{"X":0,"Y":0,"Z":0},"Before":[],"Variants":[]})");
  // Only Layout stays whole; a non-finite number becomes null.
  bot->yaw = std::numeric_limits<double>::infinity();
  bot->layout = 3;
  const Json json = record_testing::as_json(*bot);
  // Presence is checked apart from the value, since a member that is null and a member that is
  // missing would be different results.
  EXPECT_TRUE(json.contains("Yaw"));
  EXPECT_TRUE(json["Yaw"].is_null());
  EXPECT_TRUE(json["Layout"].is_number_integer());
  // The document writer fails on the infinite Yaw where the JSON value writer gave null. The angle
  // brackets are added by pretty() to mark an error text.
  EXPECT_EQ(pretty(*bot), "<a number that is not finite can't be stored>");
}

// In a list the strict path starts with the index of the element and goes on into the member.
TEST(BotRecord, ListFailuresNameTheElement) {
  const std::string good = bot_with("");
  // Elements 0 and 1 are good, element 2 has a bad Yaw, and element 3 is no object at all. Only
  // element 2 is reported, so reading ends at the first failure.
  const std::string list = "[" + good + ", " + good + R"(, {"Id": "b3", "Yaw": "x"}, "b"])";
  EXPECT_EQ(strict_error<std::vector<Bot>>(list), "[2].Yaw: invalid type: string \"x\", expected f64");
  // Null counts as absent only for an optional member; as a list element it is an error.
  EXPECT_EQ(strict_error<std::vector<Bot>>(R"([null])"), "[0]: invalid type: unit value, expected struct Bot");
  EXPECT_EQ(strict_error<std::vector<Bot>>(R"(["b"])"), "[0]: invalid type: string \"b\", expected struct Bot");
  EXPECT_EQ(lenient_error<std::vector<Bot>>(R"(["b"])"), "invalid type: string \"b\", expected struct Bot");
  auto empty = strict<std::vector<Bot>>("[]");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

// A variant's motion holds steps that can themselves hold steps. Changing the innermost list of a
// copy shows whether the whole tree was duplicated or some level of it is still shared.
TEST(BotRecord, CopiesShareNothing) {
  auto bot = strict<Bot>(bot_with(R"("Variants": [{"Id": "v", "Motion": {"Steps": [{"Repeat": {"Steps": []}}]}}],
                                     "Extra": {"a": [1]})"));
  ASSERT_TRUE(bot);
  Bot copy = *bot;
  EXPECT_TRUE(copy == *bot);
  // Goes down from the copy's first variant to the Repeat step's own list. std::get throws if the
  // step holds another kind of content, so this relies on the first step in the text being a
  // Repeat.
  auto& repeat = std::get<motion::RepeatStep>((*copy.variants)[0].motion->steps[0].content);
  repeat.steps.push_back(motion::Step{std::string("weapon_ak47")});
  // The members a record doesn't know are part of the copy too, so replacing one here must leave
  // the original's {"a":[1]} alone.
  copy.kept.set("Extra", JsonValue(Json(2)));
  EXPECT_TRUE(std::get<motion::RepeatStep>((*bot->variants)[0].motion->steps[0].content).steps.empty());
  // Writing the original after both changes catches sharing in places the single check above
  // doesn't look at.
  EXPECT_EQ(to_compact(*bot), R"({"Id":"b1","Pos":{"X":0,"Y":0,"Z":0},)"
                              R"("Variants":[{"Id":"v","Motion":{"Steps":[{"Repeat":{"Steps":[]}}]}}],"Extra":{"a":[1]}})");
}

// A choice without content may be written as its bare name or as an object with that name and
// null. Both read as the same value, and the writers use the bare name.
TEST(ReleaseRule, ReadsBothFormsAndWritesTheName) {
  expect_round_trip<Release>(R"({"When": "Start"})", R"({"When":"Start"})");
  expect_round_trip<Release>(R"({"When": {"BotDied": null}, "Delay": 2})", R"({"When":"BotDied","Delay":2})");
  // When is moved to the front, the null Zone is dropped, and the unknown x goes last with its
  // list intact.
  expect_round_trip<Release>(R"({"Zone": null, "Point": "p1", "When": "Start", "x": [1]})",
                             R"({"When":"Start","Point":"p1","x":[1]})");
  EXPECT_EQ(name(ReleaseWhen::BotHurt), "BotHurt");
}

// Choosing a value by name has more ways to fail than a plain member: a wrong name, content where
// none belongs, or an object without exactly one key.
TEST(ReleaseRule, FailuresOnBothRoads) {
  struct Case {
    const char* text;
    const char* strict;
    const char* lenient;
  };
  // Names must match in case, so "start" is unknown and a "when" member doesn't stand in for When.
  // Both {} and an object with two names break the rule of exactly one key. Once the name is known
  // the strict path includes it, as in "When.BotDied", and content other than null is refused; the
  // strict road calls the expected content "null", the lenient one "unit".
  const Case cases[] = {
      {"{}", "missing field `When`", "missing field `When`"},
      {R"({"when": "Start"})", "missing field `When`", "missing field `When`"},
      {R"({"When": "start"})",
       "When: unknown variant `start`, expected one of `InTurn`, `Start`, `ZoneEntered`, `PointSeen`, `BotDied`, "
       "`BotHurt`, `BotOut`, `Event`",
       "unknown variant `start`, expected one of `InTurn`, `Start`, `ZoneEntered`, `PointSeen`, `BotDied`, "
       "`BotHurt`, `BotOut`, `Event`"},
      {R"({"When": {"BotDied": {}}})", "When.BotDied: invalid type: map, expected null",
       "invalid type: map, expected unit"},
      {R"({"When": {}})", "When: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"When": {"Start": null, "Event": null}})",
       "When: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"When": null})", "When: invalid type: unit value, expected a string or an object with one key",
       "invalid type: null, expected string or map"},
      {R"({"When": true})", "When: invalid type: boolean `true`, expected a string or an object with one key",
       "invalid type: boolean `true`, expected string or map"},
      {R"({"When": "Start", "Delay": "2"})", "Delay: invalid type: string \"2\", expected f64",
       "invalid type: string \"2\", expected f64"},
      {R"({"When": "Start", "Zone": 1})", "Zone: invalid type: integer `1`, expected a string",
       "invalid type: integer `1`, expected a string"},
      {"[]", "invalid type: sequence, expected struct Release", "invalid type: sequence, expected struct Release"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Release>(c.text), c.strict) << c.text;
    if (c.lenient) {
      EXPECT_EQ(lenient_error<Release>(c.text), c.lenient) << c.text;
    }
  }
  // Reads the rule inside a bot to show the path growing at each level: member, then When, then
  // the chosen name. An empty list doesn't pass for null.
  EXPECT_EQ(strict_error<Bot>(bot_with(R"("Release": {"When": {"ZoneEntered": []}})")),
            "Release.When.ZoneEntered: invalid type: sequence, expected null");
}

// Kind is the one member a recipe can't do without; the first text has nothing else.
TEST(Recipe, RoundTripsAndFails) {
  expect_round_trip<Recipe>(R"({"Kind": "Hold"})", R"({"Kind":"Hold"})");
  // The lower-case "kind" is an extra and ends up last, while the real Kind leads. Pairs keep the
  // order they were given: Wait stays [1, 0.5] and Side stays [-16, -48], so reading neither sorts
  // nor refuses a falling pair.
  expect_round_trip<Recipe>(
      R"({"kind": 1, "CrouchJump": null, "Side": [-16, -48], "ExtraWait": [0.2, 0.4], "Wait": [1, 0.5],
          "Out": [0.1, 0.2], "Aim": {"X": 1, "Y": 2, "Z": 3}, "Kind": {"Sidestep": null}})",
      R"({"Kind":"Sidestep","Aim":{"X":1,"Y":2,"Z":3},"Out":[0.1,0.2],"Wait":[1,0.5],"ExtraWait":[0.2,0.4],)"
      R"("Side":[-16,-48],"kind":1})");
  struct Case {
    const char* text;
    const char* strict;
  };
  // A range needs exactly two numbers, and each way to miss that has its own message: a single
  // number is the wrong type, three elements are too many, one is too few. The last row has no
  // Kind, yet TakeOff is what gets reported, because a bad member is met before missing ones are
  // looked for.
  const Case cases[] = {
      {"{}", "missing field `Kind`"},
      {R"({"Kind": null})", "Kind: invalid type: unit value, expected a string or an object with one key"},
      {R"({"Kind": "wide"})",
       "Kind: unknown variant `wide`, expected one of `Wide`, `Jiggle`, `JumpPeek`, `Wackamole`, `Turtle`, "
       "`Shoulder`, `Hold`, `Sidestep`"},
      {R"({"Kind": "Wide", "Count": 3})", "Count: invalid type: integer `3`, expected tuple struct NumRange"},
      {R"({"Kind": "Wide", "Count": [1, 2, 3]})", "Count: invalid length 3, expected fewer elements"},
      {R"({"Kind": "Wide", "Count": [1]})", "Count: invalid length 1, expected tuple struct NumRange with 2 elements"},
      {R"({"Kind": "Wide", "CrouchJump": "true"})", "CrouchJump: invalid type: string \"true\", expected a boolean"},
      {R"({"Kind": "Wide", "To": [1, 2, 3]})", "To: invalid type: sequence, expected struct V3"},
      {R"({"Kind": "Wide", "To": {"X": 1, "Y": 2}})", "To: missing field `Z`"},
      {R"({"TakeOff": "1"})", "TakeOff: invalid type: string \"1\", expected f64"},
  };
  for (const auto& c : cases) EXPECT_EQ(strict_error<Recipe>(c.text), c.strict) << c.text;
  // The lenient road words an overlong range differently, with "in array" at the end, so it can't
  // share the strict text.
  EXPECT_EQ(lenient_error<Recipe>(R"({"Kind": "Wide", "Count": [1, 2, 3]})"),
            "invalid length 3, expected fewer elements in array");
}

// Neither record has a required member, so {} is a valid value for both and is written back as {}.
TEST(RandomnessAndEngage, RoundTripAndFail) {
  expect_round_trip<Randomness>("{}", "{}");
  // The extras a and b stand at the two ends of the text and still come out together, in their own
  // order, after the known members.
  expect_round_trip<Randomness>(R"({"a": 1, "OffsetMax": 4, "Waits": null, "Speed": 0.2, "Reach": -0.5, "b": 2})",
                                R"({"Speed":0.2,"Reach":-0.5,"OffsetMax":4,"a":1,"b":2})");
  // Start has to be a pair; a lone number is not widened into a range, while Speed takes just a
  // number.
  EXPECT_EQ(strict_error<Randomness>(R"({"Start": 1})"),
            "Start: invalid type: integer `1`, expected tuple struct NumRange");
  EXPECT_EQ(strict_error<Randomness>(R"({"Speed": "0.2"})"), "Speed: invalid type: string \"0.2\", expected f64");

  expect_round_trip<Engage>("{}", "{}");
  expect_round_trip<Engage>(R"({"AtEnd": "Loop", "Note": 1, "OnSight": {"Ignore": null}})",
                            R"({"OnSight":"Ignore","AtEnd":"Loop","Note":1})");
  struct Case {
    const char* text;
    const char* strict;
    const char* lenient;
  };
  // Each member has its own set of names: Loop is allowed for AtEnd, but the bot table above
  // refuses it for OnLost, and Resume is refused here for AtEnd. The roads also describe a bare 1
  // differently, as floating point `1.0` on the strict road and as integer `1` on the lenient one.
  const Case cases[] = {
      {R"({"OnSight": "fight"})", "OnSight: unknown variant `fight`, expected one of `Fight`, `Shoot`, `Ignore`, `Rush`",
       "unknown variant `fight`, expected one of `Fight`, `Shoot`, `Ignore`, `Rush`"},
      {R"({"OnSight": {"Fight": null, "Shoot": null}})",
       "OnSight: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"OnSight": {"Ignore": {}}})", "OnSight.Ignore: invalid type: map, expected null",
       "invalid type: map, expected unit"},
      // The name is matched before the content is looked at.
      {R"({"OnSight": {"Duck": 1}})", "OnSight: unknown variant `Duck`, expected one of `Fight`, `Shoot`, `Ignore`, `Rush`",
       "unknown variant `Duck`, expected one of `Fight`, `Shoot`, `Ignore`, `Rush`"},
      {R"({"OnLost": 1})", "OnLost: invalid type: floating point `1.0`, expected a string or an object with one key",
       "invalid type: integer `1`, expected string or map"},
      {R"({"AtEnd": "Resume"})", "AtEnd: unknown variant `Resume`, expected one of `Hold`, `Loop`, `Rush`",
       "unknown variant `Resume`, expected one of `Hold`, `Loop`, `Rush`"},
      {"[]", "invalid type: sequence, expected struct Engage", "invalid type: sequence, expected struct Engage"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Engage>(c.text), c.strict) << c.text;
    EXPECT_EQ(lenient_error<Engage>(c.text), c.lenient) << c.text;
  }
}

// Timeline and Frames stand side by side here and still read, because the records don't limit a
// variant to one source; that rule belongs to the checks run on a whole arena. An empty Id reads
// as well.
TEST(BotVariant, SourcesAndPlanRoundTrip) {
  expect_round_trip<Variant>(
      R"({"Motion": {"Path": [[0, 0, 0], [1, 2.5, -3]], "Steps": [{"Move": {"Path": [0, 1]}}]},
          "Frames": {"Rate": 32, "Frames": [{"x": 1, "y": 2, "z": 3, "p": 0, "w": 90}], "Fire": [{"T": 0.5}]},
          "Timeline": {"Fps": 30, "Pos": []}, "Weight": null, "Id": "", "list": [1, 2]})",
      R"({"Id":"","Timeline":{"Fps":30,"Pos":[]},)"
      R"("Frames":{"Rate":32,"Frames":[{"x":1,"y":2,"z":3,"p":0,"w":90}],"Fire":[{"T":0.5}]},)"
      R"("Motion":{"Path":[[0,0,0],[1,2.5,-3]],"Steps":[{"Move":{"Path":[0,1]}}]},"list":[1,2]})");
  struct Case {
    const char* text;
    const char* strict;
    const char* lenient;
  };
  // A failure inside Frames already carries "Frames.Fire: " in its own text. The lenient road
  // shows it as it is, and the strict road puts its path in front, which gives "Frames:
  // Frames.Fire: ".
  const Case cases[] = {
      {"{}", "missing field `Id`", "missing field `Id`"},
      {R"({"id": "v"})", "missing field `Id`", "missing field `Id`"},
      {R"({"Weight": "2"})", "Weight: invalid type: string \"2\", expected f64",
       "invalid type: string \"2\", expected f64"},
      {R"({"Id": "v", "Timeline": 5})", "Timeline: invalid type: integer `5`, expected struct Timeline",
       "invalid type: integer `5`, expected struct Timeline"},
      {R"({"Id": "v", "Motion": {}})", "Motion: missing field `Steps`", "missing field `Steps`"},
      {R"({"Id": "v", "Recipe": []})", "Recipe: invalid type: sequence, expected struct Recipe",
       "invalid type: sequence, expected struct Recipe"},
      {R"({"Id": "v", "Frames": {"Rate": 32, "Frames": [], "Fire": {}}})",
       "Frames: Frames.Fire: invalid type: map, expected a sequence", "Frames.Fire: invalid type: map, expected a sequence"},
      {R"({"Id": "v", "Frames": []})", "Frames: invalid type: sequence, expected struct FramesJson",
       "invalid type: sequence, expected struct FramesJson"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<Variant>(c.text), c.strict) << c.text;
    EXPECT_EQ(lenient_error<Variant>(c.text), c.lenient) << c.text;
  }
}

}  // namespace
}  // namespace arena_format::bot

namespace arena_format::bot {
namespace {

// Nests empty arrays, so 2 levels give [[]]. The count must not be negative, as it is cast to an
// unsigned size. Pos is in the array form, so the text suits only the lenient road.
std::string with_deep_extra(int levels) {
  std::string deep(static_cast<std::size_t>(levels), '[');
  deep.append(static_cast<std::size_t>(levels), ']');
  return R"({"Id": "b1", "Pos": [0, 0, 0], "Deep": )" + deep + "}";
}

// Extras are kept as they come, so without a limit their nesting would be set by the text alone.
TEST(BotRecord, TheValueRoadRefusesKeptValuesDeeperThanTheStrictReader) {
  // The limit is inclusive and the bot's own object isn't counted: 64 nested arrays under Deep
  // pass and 65 fail.
  auto within = record_testing::lenient<Bot>(with_deep_extra(64));
  ASSERT_TRUE(within) << within.error().display();
  // Copying and comparing the deepest value allowed shows that the limit leaves room for both.
  const Bot copy = *within;
  EXPECT_TRUE(copy == *within);
  EXPECT_EQ(record_testing::lenient_error<Bot>(with_deep_extra(65)), "more than 64 levels deep");
  // Deep enough that copying it recursively would run out of stack.
  EXPECT_EQ(record_testing::lenient_error<Bot>(with_deep_extra(300000)), "more than 64 levels deep");
}

}  // namespace
}  // namespace arena_format::bot

#include "arena-format/write/revision.hpp"

namespace arena_format::bot {
namespace {

// Just the root's bot list, to see what the revision keeps of bots.
struct BotsOnly {
  // Bots are read through a small root because the list then has the same place and name, Bots, as
  // in an arena.
  std::optional<std::vector<Bot>> bots;
  KeptMembers kept;
};

// Ties the JSON name to the C++ member; a root member not listed here is an extra and goes to
// kept.
constexpr FieldDesc kBotsOnly[] = {field<&BotsOnly::bots>("Bots")};

// The type_identity parameter selects the overload by type, so no BotsOnly object is needed to ask
// for its table. The description is built once and returned by reference, which stays valid
// between calls.
const RecordDesc& record_desc(std::type_identity<BotsOnly>) {
  static const RecordDesc desc{"Arena", kBotsOnly, kept_of<&BotsOnly::kept>};
  return desc;
}

// Wraps one bot in a root, reads it on the strict road and gives the canonical text. A failure at
// either step comes back in angle brackets, so the comparison in the test shows the message and
// doesn't have to read an empty result.
std::string canonical_of(std::string_view bot) {
  auto arena = record_testing::strict<BotsOnly>(R"({"Bots": [)" + std::string(bot) + "]}");
  if (!arena) return "<" + arena.error().display() + ">";
  auto text = revision::canonical(*arena);
  return text ? *text : "<" + text.error().message + ">";
}

// Two bots that differ only in what is dropped here get the same canonical text, and so the same
// revision. The output also has its members in alphabetical order, unlike the other writers.
TEST(BotRecord, TheRevisionDropsDefaultsSourcesAndLooks) {
  // An empty Variants list goes but an empty Before stays, since an empty Before is not the same
  // as none. OnSight "Fight" and a Release of InTurn with no delay are dropped as defaults, while
  // OnLost "Resume" is kept. Agent, Team and Randomness go although they are set.
  EXPECT_EQ(canonical_of(R"({"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Enabled": true, "Yaw": 0, "Layout": 0,
                             "AlwaysPlays": false, "Release": {"When": "InTurn", "Delay": 0}, "Agent": "a", "Team": "CT",
                             "Variants": [], "Before": [], "Engage": {"OnSight": "Fight", "OnLost": "Resume"},
                             "Randomness": {"Waits": 0.25}})"),
            R"({"Bots":[{"Before":[],"Engage":{"OnLost":"Resume"},"Id":"b1","Pos":{"X":0,"Y":0,"Z":0}}]})");
  // A delay of 2 makes the Release differ from its default, and then it is written whole,
  // including the When that would be dropped with a zero delay.
  EXPECT_EQ(canonical_of(R"({"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Enabled": false,
                             "Release": {"When": "InTurn", "Delay": 2}})"),
            R"({"Bots":[{"Enabled":false,"Id":"b1","Pos":{"X":0,"Y":0,"Z":0},"Release":{"Delay":2,"When":"InTurn"}}]})");
  // Recipe, From and Timeline disappear and the Motion made from such sources stays. Defaults are
  // dropped at every depth: Chance 100 goes while the 99 inside Repeat stays, and in a frame "d":
  // false goes while "a": true stays. The Aim loses Technique and Click here, and the empty Throws
  // and Weapon lists go too.
  EXPECT_EQ(
      canonical_of(R"({"Id": "b1", "Pos": {"X": 0, "Y": 0, "Z": 0}, "Variants": [{"Id": "v", "Weight": 1,
                     "Recipe": {"Kind": "Hold"}, "From": {"Kind": "Wide"}, "Timeline": {}, "Motion": {"Steps": [
                       {"Throw": {"Item": "a", "Chance": 100, "Aim": {"Pitch": 1, "Yaw": 2, "Technique": "Stand", "Click": "Left"}}},
                       {"Repeat": {"Steps": [{"Throw": {"Item": "b", "Chance": 99}}]}},
                       {"Frames": {"Rate": 64, "Frames": [{"x": 1, "y": 2, "z": 3, "p": 0, "w": 90, "d": false, "a": true}],
                                   "Throws": [], "Weapon": [], "Fire": [{"T": 1}]}}]}}]})"),
      R"({"Bots":[{"Id":"b1","Pos":{"X":0,"Y":0,"Z":0},"Variants":[{"Id":"v","Motion":{"Steps":[)"
      R"({"Throw":{"Aim":{"Pitch":1,"Yaw":2},"Item":"a"}},)"
      R"({"Repeat":{"Steps":[{"Throw":{"Chance":99,"Item":"b"}}]}},)"
      R"({"Frames":{"Fire":[{"T":1}],"Frames":[{"a":true,"p":0,"w":90,"x":1,"y":2,"z":3}],"Rate":64}}]}}]}]})");
}

}  // namespace
}  // namespace arena_format::bot
