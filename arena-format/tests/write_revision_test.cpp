/*
 * Checks that an arena's canonical text and revision depend on what the arena means and not on how
 * it is spelled. Documents are parsed by the strict reader, turned into JSON values and passed to
 * canonical or compute, whose results are compared with fixed texts. Further tests change one
 * detail at a time, compare key order directly, check the hash on its own and build nests that
 * pass the depth limit. The helpers turn an error into text, so a refused document shows up as a
 * failed comparison.
 */
#include "arena-format/write/revision.hpp"
#include "common/hex.hpp"
#include "common/sha256.hpp"

#include <gtest/gtest.h>

#include <string>

#include "arena-format/read/node_readers.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "arena-format/read/strict_json.hpp"

namespace arena_format::revision {
namespace {

// Two spellings of one arena: reordered members, reformatted numbers, other
// names, colours, metadata and motion sources, defaults spelled out or left
// out. Expected texts and digests were worked out apart from this code (a
// short Python script: json with object_pairs_hook, repr(float), hashlib).
constexpr std::string_view kBase = R"(
{
  "Format": 2,
  "Id": "a1",
  "Name": "Mid control",
  "Map": "de_mirage",
  "Tags": ["aim"],
  "Brief": "Hold mid",
  "Player": {"Team": "CT", "Health": 90, "Armor": "KevlarHelmet", "Spawns": [{"Pos": {"X": 1, "Y": -2.5, "Z": 64}, "Yaw": 90, "Seat": 0}], "Loadout": {"Locked": false}},
  "Rules": {"Win": {"When": "Kills", "N": 5}, "Fail": ["Died"], "AfterFail": "Restart", "TimeLimit": 0},
  "Bomb": {"PlantAt": 0, "Timer": 40, "Kit": "None"},
  "Pacing": {"AtOnce": 2, "Wait": [0.6, 2]},
  "Bots": [
    {"Name": "Alpha", "Agent": "x", "Team": "T", "Pos": {"X": 100.5, "Y": 0.1, "Z": 1e2}, "Enabled": true, "Yaw": 0,
     "Release": {"When": "InTurn", "Delay": 0},
     "Engage": {"OnSight": "Shoot", "OnLost": "Hold"},
     "Variants": [{"Weight": 1, "Recipe": {"Kind": "Wide"}, "Motion": {"Steps": [{"Wait": {"S": [1, 2]}}, {"Repeat": {"Steps": []}}]}}]},
    {"Pos": {"X": 0, "Y": 0, "Z": 0}, "Release": {"When": "InTurn", "Delay": 2}, "Variants": []}
  ],
  "World": [{"Kind": "Glass", "State": "Intact", "Color": "red"}, {"Kind": "Door", "State": "Intact"}],
  "Props": [{"Kind": "Bhop", "T1": 0.1, "T2": 1, "Pos": {"X": 1, "Y": 2, "Z": 3}}, {"Kind": "Break", "T1": 0.5, "T2": 1}, {"Kind": "Normal", "T1": 0.5}],
  "Zones": [],
  "Z": 1, "a": 2, "\ud83d\ude00": 3, "\uff61": 4,
  "Extra": {"Name": "gone", "Keep": [1.50, -0, 1e-7, 12345678901234567890]}
}
)";

// Every difference from kBase must vanish in the canonical text. Bots differ in Name, Team and
// Enabled, Pacing spells out its Order, Bomb is empty instead of full of defaults, and Format is 3
// instead of 2. Any value that does count, such as Health 90 or the second bot's Delay 2, has to
// stay equal in both.
constexpr std::string_view kSpelledOtherwise = R"(
{
  "\uff61": 4.0, "\ud83d\ude00": 3, "a": 2e0, "Z": 1.0,
  "Extra": {"Keep": [1.5, 0, 0.0000001, 1.2345678901234567890e19], "Name": "other"},
  "Zones": [],
  "Props": [{"Pos": {"Z": 3, "Y": 2, "X": 1}, "Kind": "Bhop", "Enabled": true, "Scale": 1}, {"Kind": "Break", "T2": 1.0, "Yaw": 0}, {"T1": 0.50, "Kind": "Normal"}],
  "World": [{"Kind": "Glass", "Enabled": true}, {"State": "Intact", "Kind": "Door", "Colour": "blue"}],
  "Bots": [
    {"Name": "Bravo", "Team": "CT", "Pos": {"Z": 100, "Y": 0.1, "X": 100.5},
     "Engage": {"OnLost": "Hold", "OnSight": "Shoot", "AtEnd": "Hold"},
     "Variants": [{"Motion": {"Steps": [{"Wait": {"S": [1.0, 2.0]}}, {"Repeat": {"Steps": []}}]}, "Timeline": {}}]},
    {"Release": {"Delay": 2, "When": "InTurn"}, "Pos": {"X": -0, "Y": 0, "Z": 0}, "AlwaysPlays": false}
  ],
  "Pacing": {"Wait": [0.6, 2.0], "AtOnce": 2, "Order": "Random"},
  "Bomb": {},
  "Rules": {"Fail": ["Died"], "Win": {"When": "Kills", "N": 5}},
  "Player": {"Health": 90, "Team": "CT", "Spawns": [{"Yaw": 90.0, "Pos": {"X": 1, "Y": -2.5, "Z": 64}}], "Ammo": "Normal"},
  "Brief": "Changed", "Owner": "someone", "Revision": "r", "RulesRevision": "rr", "Solutions": [{"X": 1}],
  "Map": "de_mirage",
  "Format": 3
}
)";

// Members are sorted by UTF-16 code units at each level, so "Z" precedes "a". Some defaults depend
// on Kind: T1 0.1 and T2 1 go from the Bhop prop, while Break loses T1 0.5 but keeps T2 1, and
// Normal loses its Kind but keeps T1. Likewise Glass drops the State Intact and Door keeps it.
// Bomb stays as an empty object though all its members went, whereas the empty Zones list goes
// altogether.
constexpr std::string_view kBaseCanonical =
    R"({"Bomb":{},"Bots":[{"Engage":{"OnSight":"Shoot"},"Pos":{"X":100.5,"Y":0.1,"Z":100},"Variants":[{"Motion":{"Steps":[{"Wait":{"S":[1,2]}},{"Repeat":{"Steps":[]}}]}}]},{"Pos":{"X":0,"Y":0,"Z":0},"Release":{"Delay":2,"When":"InTurn"}}],"Extra":{"Keep":[1.5,0,1E-07,1.2345678901234567E+19]},"Map":"de_mirage","Pacing":{"AtOnce":2},"Player":{"Health":90,"Spawns":[{"Pos":{"X":1,"Y":-2.5,"Z":64},"Yaw":90}],"Team":"CT"},"Props":[{"Kind":"Bhop","Pos":{"X":1,"Y":2,"Z":3}},{"Kind":"Break","T2":1},{"T1":0.5}],"Rules":{"Win":{"N":5,"When":"Kills"}},"World":[{"Kind":"Glass"},{"Kind":"Door","State":"Intact"}],"Z":1,"a":2,"\uD83D\uDE00":3,"\uFF61":4})";
constexpr std::string_view kBaseRevision = "66af8d7a725eb24fe7c1ebb502afcbdbe26870ab7dc7b644090cd99832eb472c";

// EXPECT_TRUE records a parse failure without stopping the test, so the function still has to
// return something: a default JsonValue.
JsonValue value_of(std::string_view text) {
  auto node = raw::parse(text, true);
  EXPECT_TRUE(node) << node.error().message;
  return node ? raw::read_value(*node) : JsonValue();
}

// An error comes back in angle brackets. Canonical text starts with a brace, so the two cannot be
// mistaken for each other in a comparison.
std::string canonical_of(std::string_view text) {
  auto result = canonical(value_of(text));
  return result ? *result : "<" + result.error().message + ">";
}

// Gives an error in the same bracketed form, which is why callers that only compare for inequality
// check the length first.
std::string revision_of(std::string_view text) {
  auto result = compute(value_of(text));
  return result ? *result : "<" + result.error().message + ">";
}

TEST(Revision, CanonicalTextAndDigestOfADocument) {
  EXPECT_EQ(canonical_of(kBase), kBaseCanonical);
  EXPECT_EQ(revision_of(kBase), kBaseRevision);
  EXPECT_EQ(canonical_of(kSpelledOtherwise), kBaseCanonical);
  EXPECT_EQ(revision_of(kSpelledOtherwise), kBaseRevision);
  // The canonical text of this document is the first case of the next test: only Map and the
  // player's Team CT are left, since Health 100 is a default.
  EXPECT_EQ(revision_of(R"({"Map": "de_dust2", "Player": {"Team": "CT", "Health": 100}, "Bots": [], "Name": "x"})"),
            "dabc2e0b4e2c749dc0b866c45a349492184ee5b2b8f2eb37088425c5ba0ac629");
}

// Each case isolates one rule for what goes and what stays, so a failure points at the rule and
// not at a whole arena.
TEST(Revision, LeavesOutDefaultsEmptiesAndCosmetics) {
  struct Case {
    const char* document;
    const char* canonical;
  };
  // Dropping depends on the place as well as the value. A Player's empty Spawns list stays while
  // an empty Bots list goes. Rules made of defaults vanish whole, but Win with N 1 keeps its When
  // too. A Release in turn with Delay 0 goes, and with Delay 2 both members stay. Cosmetic names
  // match by exact case: under Skill, "Name" goes and "name" stays. Integers past double precision
  // take the double's text, so 18446744073709551615 becomes 1.8446744073709552E+19.
  const Case cases[] = {
      {R"({"Map": "de_dust2", "Player": {"Team": "CT", "Health": 100}, "Bots": [], "Name": "x"})",
       R"({"Map":"de_dust2","Player":{"Team":"CT"}})"},
      {R"({"Player": {"SpawnPick": "First", "Team": "T", "Health": 100, "Armor": "KevlarHelmet", "Ammo": "Normal",
          "Damage": "Normal", "AutoBhop": false, "Countdown": 0, "Loadout": {"Locked": false}, "Spawns": []},
          "Bomb": {"PlantAt": 0, "Timer": 40.0, "Kit": "None"}})",
       R"({"Bomb":{},"Player":{"Spawns":[]}})"},
      {R"({"Rules": {"Win": {"When": "AllBotsDead"}, "Fail": ["Died"], "AfterFail": "Restart", "TimeLimit": 0}})", "{}"},
      {R"({"Rules": {"Win": {"When": "AllBotsDead", "N": 1}}})", R"({"Rules":{"Win":{"N":1,"When":"AllBotsDead"}}})"},
      {R"({"Bots": [{"Release": {"When": "InTurn", "Delay": 0}, "Agent": "a", "Team": "T", "Variants": []}]})",
       R"({"Bots":[{}]})"},
      {R"({"Bots": [{"Release": {"When": "InTurn", "Delay": 2}}]})", R"({"Bots":[{"Release":{"Delay":2,"When":"InTurn"}}]})"},
      {R"({"Bots": [{"Variants": [{"Recipe": 1, "Timeline": 2, "Frames": 3, "From": 4, "Weight": 1, "Motion": {}}]}]})",
       R"({"Bots":[{"Variants":[{"Motion":{}}]}]})"},
      {R"({"World": [{"Kind": "Vent", "State": "Intact"}, {"Kind": "Smoke", "State": "Intact"}]})",
       R"({"World":[{"Kind":"Vent"},{"Kind":"Smoke","State":"Intact"}]})"},
      {R"({"Props": [{"Kind": "Normal", "T1": 0.1, "T2": 1}]})", R"({"Props":[{"T1":0.1,"T2":1}]})"},
      {R"({"Skill": {"Name": 1, "Color": 2, "Colour": 3, "Nested": {"Name": 4, "name": 5}}})",
       R"({"Skill":{"Nested":{"name":5}}})"},
      {R"({"Id": 1, "Format": 2, "Template": 3, "Tags": [4], "Brief": 5, "Solutions": [], "Revision": 6,
          "Owner": 7, "RulesRevision": 8})",
       "{}"},
      {R"({"a": 1, "Z": 2, "\uff61": 3, "\ud83d\ude00": 4, "B": 5})",
       R"({"B":5,"Z":2,"a":1,"\uD83D\uDE00":4,"\uFF61":3})"},
      {R"({"Route": 1, "Routes": [{"Recording": {"Throws": [1], "Weapon": "x", "Frames": [{"d": false, "x": 1}]},
          "Ghost": "Race"}], "Lineups": [{"Flight": {}, "Grenade": "weapon_smokegrenade", "Click": "Right"}]})",
       R"({"Lineups":[{"Click":"Right"}],"Route":1,"Routes":[{"Recording":{"Frames":[{"x":1}]}}]})"},
      {R"({"Events": [{"Do": [{"After": 0, "S": 3.0, "Amount": 2}], "Once": false}], "Locks": [], "Pacing": {"Wait": [0.6, 2]}})",
       R"({"Events":[{"Do":[{"Amount":2}]}]})"},
      {R"({"Targets": [{"Height": [64, 64.0], "Grid": {"Yaw": 0, "Spacing": 32}, "Move": {}}]})",
       R"({"Targets":[{"Grid":{},"Move":{}}]})"},
      {R"({"n": [100, 100.0, 1e2, 0, -0, 0.00001, 1e17, 1e16, -1.5e300, 18446744073709551615]})",
       R"({"n":[100,100,100,0,0,1E-05,1E+17,10000000000000000,-1.5E+300,1.8446744073709552E+19]})"},
      {R"({"s": "\u00e9+\"<>&'`\/\u007f\u000b\n"})", R"({"s":"\u00E9\u002B\u0022\u003C\u003E\u0026\u0027\u0060/\u007F\u000B\n"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonical_of(c.document), c.canonical) << c.document;
}

// The counterpart of the spelling tests: one edit to kBase at a time, each of which must give
// another revision.
TEST(Revision, ChangesWithEverythingThatCounts) {
  const std::string base = revision_of(kBase);
  // If kBase were refused, base would hold an error text and the inequalities below would prove
  // nothing. The fixed length and the hex check rule that out.
  ASSERT_EQ(base.size(), 64u);
  EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Two edits start from something the canonical text leaves out: Wait [0.6, 2] is a default and
  // Zones is empty. They show that a value enters the text once it stops being a default or empty,
  // and that the order inside Wait matters.
  const std::pair<std::string_view, std::string_view> changes[] = {
      {R"("Health": 90)", R"("Health": 91)"},
      {R"("X": 100.5)", R"("X": 100.25)"},
      {R"("Map": "de_mirage")", R"("Map": "de_inferno")"},
      {R"("Delay": 2)", R"("Delay": 3)"},
      {R"("OnSight": "Shoot")", R"("OnSight": "Fight", "AtEnd": "Loop")"},
      {R"("Zones": [])", R"("Zones": [{}])"},
      {R"("Keep": [1.50)", R"("Keep": [1.51)"},
      {R"("Kind": "Door", "State": "Intact")", R"("Kind": "Door", "State": "Broken")"},
      {R"("Wait": [0.6, 2])", R"("Wait": [2, 0.6])"},
  };
  for (const auto& [from, to] : changes) {
    std::string text(kBase);
    const auto at = text.find(from);
    // The text to replace must occur in kBase exactly as spelled here, so an edit to kBase may
    // call for one here. Without the stop, replace would throw on npos.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    EXPECT_NE(revision_of(text), base) << to;
  }
}

// Byte order of UTF-8 would give another answer for the emoji: its first byte F0 is above EF, yet
// its first UTF-16 unit D83D is below FF61. A string that is a prefix of another sorts first.
TEST(Revision, OrdinalComparesUtf16CodeUnits) {
  EXPECT_LT(ordinal("Z", "a"), 0);
  EXPECT_LT(ordinal("\xF0\x9F\x98\x80", "\xEF\xBD\xA1"), 0);  // U+1F600 before U+FF61
  EXPECT_GT(ordinal("\xEF\xBD\xA1", "\xE0\xA0\x80"), 0);
  EXPECT_LT(ordinal("ab", "abc"), 0);
  EXPECT_EQ(ordinal("abc", "abc"), 0);
}

// Pins the hash and its lower-case hex form without any arena, using the well-known digests of the
// empty message and of "abc".
TEST(Revision, Sha256OfKnownTexts) {
  EXPECT_EQ(::common::hex_lower(::common::Sha256::of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(::common::hex_lower(::common::Sha256::of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Revision, RefusesWhatHasNoCanonicalText) {
  Json deep = Json::object();
  // Each pass wraps the value in one more object, so seventy passes go past the limit of 64.
  for (int i = 0; i < 70; ++i) deep = Json{{"Skill", deep}};
  EXPECT_EQ(canonical(JsonValue(deep)).error().message, "more than 64 levels deep");
  EXPECT_EQ(canonical(JsonValue(Json::array())).error().message, "an object");
  // Normalising and writing bound their own recursion too.
  Json steps = Json::object();
  // Each pass adds three containers, namely the outer object, the Repeat object and the Steps
  // list, so the nest passes the limit after a third as many steps.
  for (int i = 0; i < 70; ++i) steps = Json{{"Repeat", Json{{"Steps", Json::array({steps})}}}};
  EXPECT_EQ(normalize(steps, "Step").error().message, "more than 64 levels deep");
  std::string out;
  EXPECT_EQ(write(deep, out).error().message, "more than 64 levels deep");
  EXPECT_EQ(write(deep, out).error().kind, WriteError::Kind::TooDeep);
  EXPECT_EQ(canonical(JsonValue(Json::array())).error().kind, WriteError::Kind::NotAnObject);
  // A shape without defaults is refused as a value, not thrown.
  Json plain = Json::object();
  EXPECT_EQ(normalize(plain, "NoSuchShape").error().kind, WriteError::Kind::UnknownShape);
  // A document the reader accepts, 64 levels deep, has a revision.
  std::string text = R"({"a":)";
  // The outer object and 63 lists make exactly 64 levels, the deepest nest that is still accepted.
  for (int i = 0; i < 63; ++i) text += "[";
  text += std::string(63, ']') + "}";
  // The 64 here is the length of the digest, not the depth. A refusal for depth would come back as
  // a bracketed text of 26 characters.
  EXPECT_EQ(revision_of(text).size(), 64u);
}

}  // namespace
}  // namespace arena_format::revision
