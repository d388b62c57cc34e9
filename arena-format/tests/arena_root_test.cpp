// The arena root record: members, presence, order, kept members, paths of
// failures inside its settings and lists, the document text and the revision.
#include <gtest/gtest.h>

#include <string>

#include "arena-format/arena/arena.hpp"
#include "arena-format/write/revision.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using arena::Arena;

// The four members the root cases share, in declared order and without braces, so that a case can
// add its own. The compact twin below must change along with it, since the two are compared as
// input and output.
constexpr const char* kHead = R"("Id": "a1", "Map": "de_mirage", "Name": "Mid", "Format": 2)";
constexpr const char* kHeadCompact = R"("Id":"a1","Map":"de_mirage","Name":"Mid","Format":2)";

// The added members must bring their own leading comma; an empty string gives a document with just
// the head.
std::string doc_with(const std::string& members) { return std::string("{") + kHead + members + "}"; }
std::string compact_with(const std::string& members) { return std::string("{") + kHeadCompact + members + "}"; }

// Shows what survives a read and a write. Null optionals vanish, whereas an empty list is a value
// and is written back. Names match by exact case, so "id" is an unknown member beside "Id"; it and
// the empty name are kept, in input order, after the declared members. The Format of -2147483648
// is the lowest 32-bit integer.
TEST(ArenaRoot, RoundTripsItsMembersInDeclarationOrder) {
  struct Case {
    std::string text;
    std::string compact;
  };
  const Case cases[] = {
      {doc_with(""), compact_with("")},
      {R"({"Format": 2, "Name": "Mid", "Map": "de_mirage", "Id": "a1"})", compact_with("")},
      {doc_with(R"(, "Player": null, "Skill": null, "Bomb": null)"), compact_with("")},
      {doc_with(R"(, "Bots": [])"), compact_with(R"(,"Bots":[])")},
      {R"({"Revision": "r", "Id": "a1", "Map": "de_mirage", "Name": "Mid", "Format": 2, "Solutions": [], "Owner": "o"})",
       compact_with(R"(,"Solutions":[],"Revision":"r","Owner":"o")")},
      {doc_with(R"(, "id": "x", "": 1)"), compact_with(R"(,"id":"x","":1)")},
      {R"({"Id": "", "Map": "", "Name": "", "Format": -2147483648})", R"({"Id":"","Map":"","Name":"","Format":-2147483648})"},
      {R"({"Id": "a1", "Map": "de_mirage", "Name": "Mid", "Format": 1})",
       R"({"Id":"a1","Map":"de_mirage","Name":"Mid","Format":1})"},
  };
  for (const auto& c : cases) expect_round_trip<Arena>(c.text, c.compact);
}

// Fills the root's settings and lists at once, so a member declared or written out of place
// changes the expected text. Several nested records are reversed as well and must come back in
// their own declared order, as in a bot's Id, Pos, Skill.
TEST(ArenaRoot, EveryMemberComesBackInItsPlace) {
  // Members written in reverse of their declared order.
  const std::string text = R"({
    "Note": {"B": 1, "A": [true, null]},
    "Solutions": [{"Kills": [], "Recording": {"Rate": 32, "Frames": []}, "Seconds": 5, "RulesRevision": "r",
                   "Difficulty": "Easy", "Spawn": "s", "Seed": 1, "Id": "x"}],
    "Events": [{"Do": [], "When": {"Event": "Start"}}],
    "Locks": ["Hud", {"XRay": null}],
    "Ranking": {"Difficulty": "Smart", "Ranked": "aim"},
    "Rules": {"Fail": ["Died"], "Win": {"When": "Defused"}},
    "Pacing": {"Wait": [1, 2]},
    "Skill": {"Armor": "Kevlar"},
    "Bomb": {"Site": "B", "At": {"X": 1, "Y": 2, "Z": 3}, "Timer": 40},
    "Targets": [{"Id": "t"}], "Props": [{"Pos": {"X": 0, "Y": 0, "Z": 0}, "Model": "m", "Id": "p"}],
    "World": [{"Pos": {"X": 0, "Y": 0, "Z": 0}, "Kind": "Smoke", "Id": "w"}], "Routes": [{"Id": "r"}], "Lineups": [{"Id": "l"}],
    "Paths": [{"Points": [], "Id": "g"}], "Points": [{"Pos": {"X": 0, "Y": 0, "Z": 0}, "Id": "o"}],
    "Walls": [{"To": {"X": 0, "Y": 0, "Z": 0}, "From": {"X": 0, "Y": 0, "Z": 0}, "Id": "q"}], "Zones": [{"Role": "Fail", "Shape": "Box", "Id": "z"}],
    "Bots": [{"Skill": {"CanShoot": false}, "Pos": {"X": 0, "Y": 0, "Z": 0}, "Id": "b"}],
    "Player": {"Team": "CT", "Spawns": [{"Id": "s", "Pos": {"X": 0, "Y": 0, "Z": 0}}]},
    "Source": {"Kind": "editor"}, "Brief": "go", "Tags": ["aim"], "Template": "tpl",
    "Format": 2, "Name": "Mid", "Map": "de_mirage", "Id": "a1"
  })";
  // Note is unknown to the root, so it moves from first to last, and its inner members stay as B,
  // A because nothing declares an order for them. The lock {"XRay": null} comes back as the plain
  // string "XRay". A new root member needs a place both in the text and here.
  expect_round_trip<Arena>(
      text,
      compact_with(
          R"(,"Template":"tpl","Tags":["aim"],"Brief":"go","Source":{"Kind":"editor"},)"
          R"("Player":{"Spawns":[{"Id":"s","Pos":{"X":0,"Y":0,"Z":0}}],"Team":"CT"},)"
          R"("Bots":[{"Id":"b","Pos":{"X":0,"Y":0,"Z":0},"Skill":{"CanShoot":false}}],)"
          R"("Zones":[{"Id":"z","Shape":"Box","Role":"Fail"}],"Walls":[{"Id":"q","From":{"X":0,"Y":0,"Z":0},"To":{"X":0,"Y":0,"Z":0}}],)"
          R"("Points":[{"Id":"o","Pos":{"X":0,"Y":0,"Z":0}}],"Paths":[{"Id":"g","Points":[]}],"Lineups":[{"Id":"l"}],)"
          R"("Routes":[{"Id":"r"}],"World":[{"Id":"w","Kind":"Smoke","Pos":{"X":0,"Y":0,"Z":0}}],)"
          R"("Props":[{"Id":"p","Model":"m","Pos":{"X":0,"Y":0,"Z":0}}],"Targets":[{"Id":"t"}],)"
          R"("Bomb":{"Site":"B","At":{"X":1,"Y":2,"Z":3},"Timer":40},"Skill":{"Armor":"Kevlar"},)"
          R"("Pacing":{"Wait":[1,2]},"Rules":{"Win":{"When":"Defused"},"Fail":["Died"]},)"
          R"("Ranking":{"Ranked":"aim","Difficulty":"Smart"},"Locks":["Hud","XRay"],)"
          R"("Events":[{"When":{"Event":"Start"},"Do":[]}],)"
          R"("Solutions":[{"Id":"x","Seed":1,"Spawn":"s","Difficulty":"Easy","RulesRevision":"r","Seconds":5,)"
          R"("Recording":{"Rate":32,"Frames":[]},"Kills":[]}],"Note":{"B":1,"A":[true,null]})"));
}

// Checks the message and path for bad input at many depths. Some rows hold two faults to pin which
// one is reported: a bad member that is present wins over a missing one, so the row without Id but
// with a numeric Team names Player.Team. Among missing members the first declared wins, so a
// document without Map and Format reports Map.
TEST(ArenaRoot, Refusals) {
  struct Case {
    std::string text;
    std::string strict;
    std::string json;  // empty: not checked
  };
  // Paths join member names with dots and count list elements from 0, so the third spawn without a
  // Y gives Player.Spawns[2].Pos. A missing member is named in the message and not in the path,
  // which ends at the record lacking it. The Format of 2147483648 is one above the 32-bit maximum
  // and is an invalid value, while 2.5 is an invalid type.
  const Case cases[] = {
      {"[]", "invalid type: sequence, expected struct Arena", "invalid type: sequence, expected struct Arena"},
      {R"("a")", R"(invalid type: string "a", expected struct Arena)", ""},
      {"7", "invalid type: integer `7`, expected struct Arena", "invalid type: integer `7`, expected struct Arena"},
      {"true", "invalid type: boolean `true`, expected struct Arena", ""},
      {"null", "invalid type: unit value, expected struct Arena", "invalid type: null, expected struct Arena"},
      {R"({"id": "a1", "Map": "m", "Name": "n", "Format": 2})", "missing field `Id`", "missing field `Id`"},
      {R"({"Id": "a1", "Name": "n"})", "missing field `Map`", "missing field `Map`"},
      {R"({"Map": "m", "Name": "n", "Format": 2, "Player": {"Team": 1}})",
       "Player.Team: invalid type: floating point `1.0`, expected a string or an object with one key",
       "invalid type: integer `1`, expected string or map"},
      {R"({"Id": "a1", "Map": "m", "Name": "n", "Format": 2.5})", "Format: invalid type: floating point `2.5`, expected i32",
       "invalid type: floating point `2.5`, expected i32"},
      {R"({"Id": "a1", "Map": "m", "Name": "n", "Format": "2"})", R"(Format: invalid type: string "2", expected i32)", ""},
      {R"({"Id": "a1", "Map": "m", "Name": "n", "Format": 2147483648})",
       "Format: invalid value: integer `2147483648`, expected i32", "invalid value: integer `2147483648`, expected i32"},
      {R"({"Id": null, "Map": "m", "Name": "n", "Format": 2})", "Id: invalid type: unit value, expected a string",
       "invalid type: null, expected a string"},
      {R"({"Id": 7, "Map": "m", "Name": "n", "Format": 2})", "Id: invalid type: integer `7`, expected a string", ""},
      {doc_with(R"(, "Tags": ["a", 1])"), "Tags[1]: invalid type: integer `1`, expected a string", ""},
      {doc_with(R"(, "Player": {"Spawns": [{"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}}, {"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0}}, {"Id": "c", "Pos": {"X": 0, "Z": 0}}]})"),
       "Player.Spawns[2].Pos: missing field `Y`", "missing field `Y`"},
      {doc_with(R"(, "Pacing": [])"), "Pacing: invalid type: sequence, expected struct Pacing",
       "invalid type: sequence, expected struct Pacing"},
      {doc_with(R"(, "Skill": [])"), "Skill: invalid type: sequence, expected struct Skill", ""},
      {doc_with(R"(, "Ranking": [])"), "Ranking: invalid type: sequence, expected struct RankingJson", ""},
      {doc_with(R"(, "Ranking": {"Ranked": "Aim"})"),
       "Ranking.Ranked: unknown variant `Aim`, expected one of `aim`, `awp`, `utility`, `movement`", ""},
      {doc_with(R"(, "Bomb": 1)"), "Bomb: invalid type: integer `1`, expected struct Bomb", ""},
      {doc_with(R"(, "Bomb": {"Site": "A", "At": {"X": true, "Y": 0, "Z": 0}})"),
       "Bomb.At.X: invalid type: boolean `true`, expected f64", ""},
      {doc_with(R"(, "Source": {"Title": "t"})"), "Source: missing field `Kind`", "missing field `Kind`"},
      {doc_with(R"(, "Rules": {"Win": {"When": {"Kills": 5}}})"),
       "Rules.Win.When.Kills: invalid type: floating point `5.0`, expected null", ""},
      {doc_with(R"(, "Locks": "Hud")"), R"(Locks: invalid type: string "Hud", expected a sequence)", ""},
      {doc_with(R"(, "Locks": [{"HeadshotOnly": 1}])"),
       "Locks[0].HeadshotOnly: invalid type: floating point `1.0`, expected null", ""},
      {doc_with(R"(, "Bots": {})"), "Bots: invalid type: map, expected a sequence", ""},
      {doc_with(R"(, "Bots": [{"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}}, {"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0}},)"
                R"( {"Id": "c", "Pos": {"X": 0, "Y": 0, "Z": 0}}, {"Id": "d"}])"),
       "Bots[3]: missing field `Pos`", "missing field `Pos`"},
      {doc_with(R"(, "Zones": [{"Id": "z", "Shape": "Sphere", "Role": "Fail"}])"),
       "Zones[0].Shape: unknown variant `Sphere`, expected `Box` or `Cylinder`", ""},
      {doc_with(R"(, "Events": [{"When": {"Event": "Start"}, "Do": [{"Release": "b", "Say": "hi"}]}])"),
       "Events[0].Do[0]: an action has one action key, got Release, Say", ""},
      {R"({"Map": "m", "Name": "n", "Format": 2, "Solutions": [{"Id": "s"}]})", "Solutions[0]: missing field `Seed`", ""},
  };
  for (const auto& c : cases) {
    // Compares the whole text, so rewording a message in a reader means updating the matching rows
    // here.
    EXPECT_EQ(strict_error<Arena>(c.text), c.strict) << c.text;
    if (!c.json.empty()) {
      // json_error also checks that the error carries no path, which is why these texts lack the
      // prefix of the strict ones.
      EXPECT_EQ(json_error<Arena>(c.text), c.json) << c.text;
    }
  }
}

// Writes the same arena with and without its input tree. Members the records do not know, here
// Extra and the Speed inside Pacing, get their number spelling back from that tree; declared
// members are formatted afresh either way.
TEST(ArenaRoot, DocumentTextKeepsInputTextOfKeptMembers) {
  const std::string text =
      R"({"Owner": "x", "Format": 2, "Map": "de_mirage", "Id": "a1", "Name": "Mid", "Extra": 1.50,)"
      R"( "Pacing": {"Wait": [0.6, 2], "Speed": 1e2}, "Bots": [{"Id": "b", "Pos": {"X": 1.0, "Y": 0, "Z": -2}}], "Tags": []})";
  // The tree stays in a local because it is needed twice: to read the arena, and again as the
  // input handed to the writer.
  auto root = raw::parse(text, true);
  ASSERT_TRUE(root);
  auto arena = read<Arena>(*root);
  ASSERT_TRUE(arena) << arena.error().display();
  // With the tree, 1e2 and 1.50 keep their input spelling, yet the bot's X of 1.0 turns into 1
  // because Pos is a declared member. Members also move into declared order, with Owner and Extra
  // last in the order they came.
  EXPECT_EQ(doc_text(*arena, &*root),
            "{\n"
            "  \"Id\": \"a1\",\n"
            "  \"Map\": \"de_mirage\",\n"
            "  \"Name\": \"Mid\",\n"
            "  \"Format\": 2,\n"
            "  \"Tags\": [],\n"
            "  \"Bots\": [\n"
            "    {\n"
            "      \"Id\": \"b\",\n"
            "      \"Pos\": {\n"
            "        \"X\": 1,\n"
            "        \"Y\": 0,\n"
            "        \"Z\": -2\n"
            "      }\n"
            "    }\n"
            "  ],\n"
            "  \"Pacing\": {\n"
            "    \"Wait\": [\n"
            "      0.6,\n"
            "      2\n"
            "    ],\n"
            "    \"Speed\": 1e2\n"
            "  },\n"
            "  \"Owner\": \"x\",\n"
            "  \"Extra\": 1.50\n"
            "}");
  // Without the tree just the values are left, so 1e2 prints as 100 and 1.50 as 1.5. The rest of
  // the text must equal the one above.
  EXPECT_EQ(doc_text(*arena),
            "{\n"
            "  \"Id\": \"a1\",\n"
            "  \"Map\": \"de_mirage\",\n"
            "  \"Name\": \"Mid\",\n"
            "  \"Format\": 2,\n"
            "  \"Tags\": [],\n"
            "  \"Bots\": [\n"
            "    {\n"
            "      \"Id\": \"b\",\n"
            "      \"Pos\": {\n"
            "        \"X\": 1,\n"
            "        \"Y\": 0,\n"
            "        \"Z\": -2\n"
            "      }\n"
            "    }\n"
            "  ],\n"
            "  \"Pacing\": {\n"
            "    \"Wait\": [\n"
            "      0.6,\n"
            "      2\n"
            "    ],\n"
            "    \"Speed\": 100\n"
            "  },\n"
            "  \"Owner\": \"x\",\n"
            "  \"Extra\": 1.5\n"
            "}");
}

// Reads the head plus the given members on the strict road and returns the revision. It uses
// EXPECT and an early return because ASSERT works only in functions returning void. After a
// failure it gives an empty string; two of those would compare equal, but the test has already
// been marked as failed by then.
std::string revision_of(const std::string& members) {
  auto arena = strict<Arena>(doc_with(members));
  EXPECT_TRUE(arena) << members;
  if (!arena) return "";
  auto rev = revision::compute(*arena);
  EXPECT_TRUE(rev);
  return rev ? *rev : "";
}

// The revision stands for how an arena plays, so writing out a default must leave it unchanged,
// while a real change must alter it. The three parts below check defaults, near misses of those
// defaults, and the bomb.
TEST(ArenaRoot, RevisionIgnoresSpelledOutDefaultsOfTheSettings) {
  const std::string bare = revision_of("");
  // These rows double as a list of the defaults: a change to one in the records, such as the Wait
  // of [0.6, 2.0] or the player's Health of 100, makes its row fail. The last row instead holds
  // members that do not count at all: the source's Name, the tags, the brief and the stored
  // revision.
  const char* same[] = {
      R"(, "Player": {"Loadout": {"Locked": false}})",
      R"(, "Player": {"Loadout": {}, "Team": "T", "Health": 100, "Countdown": 0.0})",
      R"(, "Locks": [])",
      R"(, "Rules": {"Win": {"When": "AllBotsDead"}, "Fail": ["Died"], "AfterFail": "Restart", "TimeLimit": 0})",
      R"(, "Pacing": {"AtOnce": 1, "Wait": [0.6, 2.0], "AfterKill": 0.8, "Order": "Random", "Together": false, "Layouts": "RandomOne", "SpawnPercent": 100, "MaxAlive": 0, "Respawn": "Never", "WakeOnDamage": true, "HoldTimeout": 0})",
      R"(, "Skill": {"CanShoot": true, "Reaction": 0, "AimSpeed": 1, "CrouchOnSpot": 0, "CanUtility": true, "Health": 100, "Armor": "KevlarHelmet", "Weapon": "weapon_ak47"})",
      R"(, "Ranking": {"Ranked": null})",
      R"(, "Source": {"Kind": "k", "Name": "shown"}, "Tags": ["a"], "Brief": "b", "Revision": "r")",
  };
  // A source does count through its Kind, as the list of differences shows, so the row with a
  // source needs its own baseline instead of the bare arena.
  const std::string source = revision_of(R"(, "Source": {"Kind": "k"})");
  for (const char* members : same) {
    // Picks the baseline by searching the row's text, so a new row that contains the word Source
    // anywhere is compared with the source baseline.
    const std::string expected = std::string(members).find("Source") != std::string::npos ? source : bare;
    EXPECT_EQ(revision_of(members), expected) << members;
  }

  // Many of these sit right next to a default. An empty Fail list differs from an absent one,
  // which stands for ["Died"], and listing Died twice differs too. An empty Spawns or Utility list
  // counts as a change, although an empty Locks list above does not. The unknown N inside Win
  // shows that kept members enter the revision, and the swapped Wait shows that its two ends are
  // not sorted.
  const char* different[] = {
      R"(, "Player": {"Loadout": {"Locked": true}})",
      R"(, "Player": {"Loadout": {"Utility": []}})",
      R"(, "Player": {"Spawns": []})",
      R"(, "Locks": ["Hud"])",
      R"(, "Rules": {"Fail": []})",
      R"(, "Rules": {"Win": {"When": "AllBotsDead", "N": 1}})",
      R"(, "Rules": {"Fail": ["Died", "Died"]})",
      R"(, "Pacing": {"Wait": [2, 0.6]})",
      R"(, "Ranking": {"Difficulty": "Smart"})",
      R"(, "Source": {"Kind": "k"})",
  };
  for (const char* members : different) EXPECT_NE(revision_of(members), bare) << members;
  // Locks are compared as a list and not as a set, so the same two in another order give another
  // revision.
  EXPECT_NE(revision_of(R"(, "Locks": ["Hud", "XRay"])"), revision_of(R"(, "Locks": ["XRay", "Hud"])"));

  // A bomb has defaults of its own, so it gets a baseline with just the two members it requires.
  const std::string bomb = revision_of(R"(, "Bomb": {"Site": "A", "At": {"X": 1, "Y": 2, "Z": 3}})");
  // Kit "None", Timer 40 and PlantAt 0 are what an absent member means here. Record equality is
  // stricter: a bomb with Kit "None" and one without a kit are unequal records, yet they share a
  // revision.
  EXPECT_EQ(revision_of(R"(, "Bomb": {"Site": "A", "At": {"X": 1, "Y": 2, "Z": 3}, "Kit": "None", "Timer": 40, "PlantAt": 0})"),
            bomb);
  EXPECT_NE(revision_of(R"(, "Bomb": {"Site": "A", "At": {"X": 1, "Y": 2, "Z": 3}, "Kit": "Given"})"), bomb);
}

}  // namespace
}  // namespace arena_format::testing
