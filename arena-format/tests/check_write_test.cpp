/*
 * Hands whole arena texts to check() and compares the exact messages, in order, that come back.
 * The stages build on each other: a text that isn't a Format 2 object or can't be read as an arena
 * ends with a single message, while the rules on a readable arena are all reported together.
 * Warnings are given only when there are no errors. A passing text yields the arena, its rewritten
 * text, its rules revision, tags, category and warnings, and the tests look at each of these.
 */
#include "arena-format/check/validate.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena-format/write/revision.hpp"

namespace arena_format::validate {
namespace {

using Texts = std::vector<std::string>;

// Gives the smallest text that passes, so an error in a test comes from the extra members alone.
// They are joined with a comma here and must not bring one of their own.
std::string doc(std::string_view extra = "") {
  std::string out = R"({"Format": 2, "Id": "a", "Map": "de_dust2", "Name": "A")";
  if (!extra.empty()) out += std::string(", ") + std::string(extra);
  return out + "}";
}

// An empty list means the text passed, which is why rows that expect no errors hold an empty list.
Texts errors_of(std::string_view text) {
  auto checked = check(text);
  return checked ? Texts{} : checked.error();
}

// Expects the text to pass, so a test about warnings can't succeed on a refused document. On a
// refusal it records the first error and returns an empty list, and the test goes on.
Texts warnings_of(std::string_view text) {
  auto checked = check(text);
  EXPECT_TRUE(checked) << (checked ? "" : checked.error().front());
  return checked ? checked->warnings : Texts{};
}

// A std::string and not a literal, so that joining it with + to the raw literals around it works.
const std::string kPos = R"("Pos": {"X": 0, "Y": 0, "Z": 0})";

// Each text here is stopped before any rule on the arena's content runs, so each gives one message
// even where Id, Map and Name are missing as well.
TEST(WriteCheck, RefusesWhatIsNotAFormat2Object) {
  const std::string required = "Format is required: only Format 2 arenas can be written (docs/FORMAT2.md)";
  struct Case {
    std::string text;
    Texts expected;
  };
  // Format has to be written as an integer: 2.0 and 2e0 equal 2 and still count as no Format at
  // all, as does 3000000000, which doesn't fit 32 bits. An integer that fits but isn't 2 is named
  // in the message, and -0 is named as 0.
  const Case cases[] = {
      {" \n\t ", {"the text is empty: a JSON value is expected"}},
      {"[]", {"the body must be a JSON object"}},
      {"2", {"the body must be a JSON object"}},
      {R"({"Id": "a"})", {required}},
      {R"({"Format": "2"})", {required}},
      {R"({"Format": 2.0})", {required}},
      {R"({"Format": 2e0})", {required}},
      {R"({"Format": 3000000000})", {required}},
      {R"({"Format": 1})", {"Format 1 can't be written: only Format 2 (old arenas are read-only)"}},
      {R"({"Format": -0})", {"Format 0 can't be written: only Format 2 (old arenas are read-only)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(errors_of(c.text), c.expected) << c.text;
  Texts twice = errors_of(R"({"Format": 2, "Format": 2})");
  ASSERT_EQ(twice.size(), 1u);
  // Finding the text at position 0 makes this a prefix test, so whatever follows in the message is
  // left open. The size is asserted first because the element is read right after.
  EXPECT_EQ(twice[0].rfind("the member 'Format' is written twice", 0), 0u) << twice[0];
}

// Rule errors are gathered, since each can be judged on its own; a read error ends the work, as
// there is no arena to judge.
TEST(WriteCheck, ReportsEveryBrokenRuleButOnlyTheFirstReadError) {
  const std::string broken = R"({"Format": 2, "Id": "", "Map": "de_dust2", "Name": " ",
    "Bots": [{"Id": "A", )" + kPos + R"(}], "Zones": [{"Id": "A", "Shape": "Box", "Role": "Fail"}],
    "Rules": {"TimeLimit": -1}})";
  // A Name of one space counts as missing. The bot and the zone share the id A, and that clash
  // comes before the zone's own fault.
  EXPECT_EQ(errors_of(broken), (Texts{"Id is required (max 64 characters)", "Name is required",
                                      "duplicate id 'A' (bot and zone)", "zone A: a Box needs Min and Max",
                                      "Rules.TimeLimit can't be negative (0 = none)"}));
  // The second bot has a number for its Id, but the first already fails for want of Pos, so the
  // second is never mentioned.
  Texts unread = errors_of(doc(R"("Bots": [{"Id": "A"}, {"Id": 5}])"));
  EXPECT_EQ(unread, (Texts{"Bots[0]: missing field `Pos`"}));

  // The pass over an arena alone gives the same messages.
  auto object = raw::parse(broken, true);
  ASSERT_TRUE(object);
  auto arena = read<arena::Arena>(*object);
  ASSERT_TRUE(arena);
  // The arena is moved into the document and must not be used afterwards.
  EXPECT_EQ(errors(Document{std::move(*arena)}), errors_of(broken));
}

// Tags are trimmed and lower-cased before repeats are removed, so the three spellings of aim
// become one and the empty tag is dropped.
TEST(WriteCheck, PassingDocumentGivesTextRevisionTagsAndCategory) {
  auto checked = check(doc(R"("Tags": [" Aim ", "aim", "", "AIM", "Bhop"], "Ranking": {"Ranked": "awp"},
      "Owner": "x", "owner": "y", "RulesRevision": "r", "Revision": "r", "Bots": [{"Id": "B", )" + kPos + "}]"));
  ASSERT_TRUE(checked) << checked.error().front();
  EXPECT_EQ(checked->tags, (Texts{"aim", "bhop"}));
  EXPECT_EQ(checked->category, "awp");
  EXPECT_TRUE(checked->warnings.empty());
  EXPECT_EQ(checked->rules_revision.size(), 64u);
  // The revision handed back has to match one computed from the arena that is handed back with it.
  EXPECT_EQ(checked->rules_revision, *revision::compute(checked->arena));
  // Owner, Revision and RulesRevision are taken out of the written text. The search includes the
  // quotes, so "Revision" isn't found inside "RulesRevision". The lower-case owner is an ordinary
  // extra and stays.
  EXPECT_EQ(checked->text.find("\"Owner\""), std::string::npos);
  EXPECT_EQ(checked->text.find("\"Revision\""), std::string::npos);
  EXPECT_EQ(checked->text.find("\"RulesRevision\""), std::string::npos);
  EXPECT_NE(checked->text.find("\"owner\": \"y\""), std::string::npos);

  // A Ranking without Ranked is allowed and gives no category.
  auto plain = check(doc(R"("Ranking": {})"));
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->tags.empty());
  EXPECT_FALSE(plain->category);
}

// Known members are put in record order and their numbers written afresh, so 2.50 becomes 2.5.
// Mood is unknown to the bot record: it moves to the end and keeps its spelling, 1.50.
TEST(WriteCheck, RewritesListElementsAsTheirRecords) {
  auto checked = check(doc(R"("Bots": [{"Mood": 1.50, "Pos": {"Z": 0, "Y": 2.50, "X": 1}, "Id": "B"}])"));
  ASSERT_TRUE(checked) << checked.error().front();
  EXPECT_NE(checked->text.find("    {\n      \"Id\": \"B\",\n      \"Pos\": {\n        \"X\": 1,\n"
                               "        \"Y\": 2.5,\n        \"Z\": 0\n      },\n      \"Mood\": 1.50\n    }"),
            std::string::npos)
      << checked->text;
}

TEST(WriteCheck, NumbersBeyondADouble) {
  // The largest double is about 1.8e308, so 1e999 can't be held as one. In an unknown member it
  // survives because its text is kept.
  auto kept = check(doc(R"("Extra": 1e999)"));
  ASSERT_TRUE(kept) << kept.error().front();
  EXPECT_NE(kept->text.find("1e999"), std::string::npos);
  // Both overflow to the same word, a negative one to another.
  auto same = check(doc(R"("Extra": 2e999)"));
  auto negative = check(doc(R"("Extra": -1e999)"));
  auto none = check(doc());
  ASSERT_TRUE(same && negative && none);
  EXPECT_EQ(kept->rules_revision, same->rules_revision);
  EXPECT_NE(kept->rules_revision, negative->rules_revision);
  EXPECT_NE(kept->rules_revision, none->rules_revision);
  // A text that already holds the marker gets a longer one.
  auto marked = check(doc(R"("Extra": 1e999, "Note": "infinity-marker-0-")"));
  ASSERT_TRUE(marked);
  EXPECT_NE(marked->rules_revision, kept->rules_revision);

  // Weight is a known member and is read into a double, where the same 1e999 has become infinite,
  // so the document is refused and not stored with a changed number.
  EXPECT_EQ(errors_of(doc(R"("Bots": [{"Id": "B", )" + kPos +
                          R"(, "Variants": [{"Id": "V", "Weight": 1e999, "Recipe": {"Kind": "Wide"},
                          "Motion": {"Steps": []}}]}])")),
            (Texts{"a number that is not finite can't be stored"}));
}

// The same row gives a warning on its own and none once Pacing adds an error, because only the
// error list is returned then.
TEST(WriteCheck, WarningsOnlyForDocumentsWithoutErrors) {
  const std::string row = R"("Events": [{"When": {"Event": "Start"}, "Do": [{"BreakVents": true}]}])";
  EXPECT_EQ(warnings_of(doc(row)),
            (Texts{"event #0 BreakVents: breaking is for good: a broken vent or glass stays broken until the map reloads"}));
  EXPECT_EQ(errors_of(doc(row + R"(, "Pacing": {"AtOnce": 0})")), (Texts{"Pacing.AtOnce must be at least 1"}));
}

TEST(WriteCheck, DocumentRules) {
  std::string wide32, wide33;
  // Each of these characters takes 4 bytes in UTF-8 and 2 units in UTF-16. Thirty-two of them are
  // 128 bytes but 64 units, and 33 are 66 units.
  for (int i = 0; i < 32; ++i) wide32 += "\xF0\x9F\x98\x80";
  wide33 = wide32 + "\xF0\x9F\x98\x80";
  struct Case {
    std::string extra;
    Texts expected;
  };
  // Left open without its closing brace so that rows can add Variants or Before; each row closes
  // it.
  const std::string bot = R"({"Id": "B", )" + kPos;
  // With one id on three objects, each later one is set against the first, so the zone and the
  // point both clash with the bot. Ten path points have indexes 0 to 9, which puts the 10 in [3,
  // 10] outside. Five hits can't be reached with a Total of 3, but a Total of 0 sets no limit and
  // passes. SpawnPercent is tried on both sides of its upper end, 100 and 101.
  const Case cases[] = {
      {R"("Bots": [{"Id": "A", )" + kPos + R"(}], "Zones": [{"Id": "A", "Shape": "Box", "Role": "Fail", "Min": {"X": 0, "Y": 0, "Z": 0},
        "Max": {"X": 1, "Y": 1, "Z": 1}}], "Points": [{"Id": "A", )" + kPos + R"(}])",
       {"duplicate id 'A' (bot and zone)", "duplicate id 'A' (bot and point)"}},
      {R"("Bots": [)" + bot + R"(, "Variants": [{"Id": "V", "Recipe": {"Kind": "Wide"}, "Motion": {"Steps": []}},
        {"Id": "V", "Recipe": {"Kind": "Wide"}, "Frames": {"Rate": 64, "Frames": []}, "Motion": {"Steps": []}}]}])",
       {"bot B: duplicate variant id 'V'", "bot B variant V: needs exactly one of Recipe, Timeline, Frames"}},
      {R"("Bots": [)" + bot + R"(, "Variants": [{"Id": "V", "Recipe": {"Kind": "Wide"}, "Motion": {"Path": [)" +
           R"([0,0,0],[1,0,0],[2,0,0],[3,0,0],[4,0,0],[5,0,0],[6,0,0],[7,0,0],[8,0,0],[9,0,0]],)" +
           R"( "Steps": [{"Move": {"Path": [3, 10]}}]}}, {"Id": "W", "Recipe": {"Kind": "Wide"},)" +
           R"( "Motion": {"Steps": [{"Back": {"Path": [0, 1]}}]}}]}])",
       {"bot B variant V: Move span [3, 10] is outside Motion.Path (0..9)", "bot B variant W: Back needs Motion.Path"}},
      {R"("Bots": [)" + bot + R"(, "Before": [{"Repeat": {"Steps": [{"Move": {"Path": [0, 1]}}]}}]}])",
       {"bot B: Before can't Move or Back (it has no path)"}},
      {R"("Lineups": [{"Id": "L", "Flight": {"Path": [[0, 1, 2, 3]], "Det": -0.05}}])",
       {"lineup L: Flight.Path needs 2 to 512 points (it has 1)"}},
      {R"("Lineups": [{"Id": "L", "Flight": {"Path": [], "Det": 30}}])",
       {"lineup L: Flight.Path needs 2 to 512 points (it has 0)",
        "lineup L: Flight.Det must be at most 25 s and not before the last point's time less 0.05 s"}},
      {R"("World": [{"Id": "D", "Kind": "Door", "State": "Intact", )" + kPos + R"(}])",
       {"world part D: a Door is Open or Closed or Locked (got Intact)"}},
      {R"("Rules": {"Win": {"When": "TargetsHit", "N": 5}}, "Targets": [{"Id": "T", "Grid": {"Origin":
        {"X": 0, "Y": 0, "Z": 0}, "Rows": 1, "Cols": 1}, "Total": 3}])",
       {"Rules.Win TargetsHit 5 can't be reached: the target sets that can run hold 3 targets in all"}},
      {R"("Rules": {"Win": {"When": "TargetsHit", "N": 5}}, "Targets": [{"Id": "T", "Grid": {"Origin":
        {"X": 0, "Y": 0, "Z": 0}, "Rows": 1, "Cols": 1}, "Total": 0}])",
       {}},
      {R"("Pacing": {"SpawnPercent": 100})", {}},
      {R"("Pacing": {"SpawnPercent": 101})", {"Pacing.SpawnPercent is 0-100"}},
  };
  for (const auto& c : cases) EXPECT_EQ(errors_of(doc(c.extra)), c.expected) << c.extra;

  // Needed because doc() fixes the Id, and here the Id is what varies.
  auto with_id = [](const std::string& id) { return R"({"Format": 2, "Map": "m", "Name": "n", "Id": ")" + id + "\"}"; };
  EXPECT_EQ(errors_of(with_id(std::string(64, 'x'))), Texts{});
  EXPECT_EQ(errors_of(with_id(std::string(65, 'x'))), (Texts{"Id is required (max 64 characters)"}));
  // Passing at 32 and failing at 33 shows that the limit of 64 counts UTF-16 units: bytes would
  // refuse both, and whole characters would allow both.
  EXPECT_EQ(errors_of(with_id(wide32)), Texts{});
  EXPECT_EQ(errors_of(with_id(wide33)), (Texts{"Id is required (max 64 characters)"}));

  // Trims, lower-cases and adds the weapon_ prefix only where it is lacking, so "AK47" and "
  // Weapon_AWP " both end as class names.
  EXPECT_EQ(give_weapon("  Weapon_AWP "), "weapon_awp");
  EXPECT_EQ(give_weapon("\u3000awp\u00a0\t"), "weapon_awp") << "Unicode white space is trimmed too";
  EXPECT_EQ(give_weapon("knife"), "weapon_knife");
  EXPECT_EQ(give_weapon("AK47"), "weapon_ak47");
  // The prefix with nothing after it gives no weapon, the same as an empty name.
  EXPECT_FALSE(give_weapon("weapon_"));
  EXPECT_FALSE(give_weapon(""));
}

TEST(WriteCheck, EventRules) {
  struct Case {
    std::string events;
    Texts expected;
  };
  // An event is named by its Id when it has one and otherwise by its index from 0, while actions
  // are counted from 1: "event go action 1" is the first action. One gap can break two rules, so
  // Every without S gets two messages. An S of 0.01 is positive but under one tick, 1/64 =
  // 0.015625 s.
  const Case cases[] = {
      {R"([{"When": {"Event": "Start"}, "Do": [{"Restart": true}]}, {"When": {"Event": "Start"}, "Do": []},
         {"When": {"Event": "Timer"}, "Do": [{"Restart": true}]}])",
       {"event #1: Do needs at least one action", "event #2: Timer needs S"}},
      {R"([{"When": {"Event": "Timer", "S": 5, "Zone": "z"}, "Do": [{"Restart": true}]}])",
       {"event #0: unknown zone 'z'", "event #0: Timer doesn't use Zone (the row would never match)"}},
      {R"([{"When": {"Event": "Every"}, "Do": [{"Restart": true}]}])",
       {"event #0: Every needs S", "event #0: Every needs S > 0"}},
      {R"([{"When": {"Event": "Every", "S": 0.01}, "Do": [{"Restart": true}]}])",
       {"event #0: Every S must be at least one tick (1/64 s)"}},
      {R"([{"When": {"Event": "CounterReached", "Value": 3}, "Do": [{"Restart": true}]}])",
       {"event #0: CounterReached needs Counter", "event #0: CounterReached needs a Counter name"}},
      {R"([{"Id": "go", "When": {"Event": "Start"}, "Chance": 101, "Do": [{"Give": "banana", "After": -1},
         {"SetHealth": 0}, {"Teleport": "nowhere"}]}])",
       {"event go: Chance is 0-100", "event go action 1: After can't be negative",
        "event go Give: 'banana' is not a weapon class the runtime gives",
        "event go SetHealth: SetHealth must be at least 1 (use Fail to end the run)",
        "event go Teleport: needs an existing spawn or point (got 'nowhere')"}},
  };
  for (const auto& c : cases) EXPECT_EQ(errors_of(doc("\"Events\": " + c.events)), c.expected) << c.events;

  std::string long_text(200, 'x');
  // Exactly 200 characters pass without a warning; the next check adds one more and gets it.
  EXPECT_TRUE(warnings_of(doc(R"("Events": [{"When": {"Event": "Start"}, "Do": [{"Say": ")" + long_text + "\"}]}]"))
                  .empty());
  EXPECT_EQ(warnings_of(doc(R"("Events": [{"When": {"Event": "Start"}, "Do": [{"Say": ")" + long_text + "x\"}]}]")),
            (Texts{"event #0 Say: the text is over 200 characters (the runtime cuts it)"}));
  // Inside the raw literal \t is a JSON escape, so the text is valid JSON and the tab appears only
  // once the string is read.
  EXPECT_EQ(warnings_of(doc(R"("Events": [{"When": {"Event": "Start"}, "Do": [{"Say": "a\tb"}]}])")),
            (Texts{"event #0 Say: the text has control characters (the runtime drops them)"}));
  // By is a field that PlayVariant doesn't use and Foo is no field at all, so they are worded
  // differently. An action with no known name is listed with all its members, since there is no
  // way to tell which was meant as the action.
  EXPECT_EQ(warnings_of(doc(R"("Bots": [{"Id": "B", )" + kPos + R"(}], "Events": [{"When": {"Event": "Start"},
      "Do": [{"PlayVariant": "B", "By": "x", "Foo": 1}, {"Bogus": 1, "Extra": 2}]}])")),
            (Texts{"event #0 PlayVariant: PlayVariant doesn't use By", "event #0 PlayVariant: unknown field Foo",
                   "event #0 action 2: unknown action (Bogus, Extra), skipped by the runtime"}));
  EXPECT_EQ(warnings_of(doc(R"("Targets": [{"Id": "T", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 0}, "Rows": 1,
      "Cols": 1}}], "Events": [{"When": {"Event": "TargetMissed"}, "Do": [{"Restart": true}]}])")),
            (Texts{"event #0: TargetMissed never fires: no target set has no Lifetime"}));
}

TEST(WriteCheck, PropTargetBombAndFireRules) {
  struct Case {
    std::string extra;
    Texts expected;
  };
  // Model names are case sensitive, and Scale may be 16 but not 16.5. T1 may be 0 where T2 may
  // not. The grid has 33 * 32 = 1056 cells, over the 1024 allowed. Two frames at 64 a second span
  // 1/64 s, shown as 0.016: the shot at 0.5 is past that, and the one at 0.01 is inside it but
  // earlier than the shot before it, so the same message comes twice.
  const Case cases[] = {
      {R"("Props": [{"Id": "P", "Model": "cube", )" + kPos + "}]",
       {"prop P: Model is one of Cube, Cylinder, CrateSmall, Crate, CrateTall, Pallet, ConcreteBlock, Cinderblock, "
        "MilkCrate, CardboardBox or a model path (models/.../x.vmdl), got 'cube'"}},
      {R"("Props": [{"Id": "P", "Model": "Cube", "Scale": 16, "T1": 0, )" + kPos + "}]", {}},
      {R"("Props": [{"Id": "P", "Model": "Cube", "Scale": 16.5, "T2": 0, )" + kPos + "}]",
       {"prop P: Scale is > 0 and at most 16", "prop P: T2 must be > 0"}},
      {R"("Targets": [{"Id": "T", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 0}, "Rows": 33, "Cols": 32},
         "AtOnce": 65}])",
       {"target set T: AtOnce is 1-64", "target set T: a grid needs Rows and Cols >= 1, at most 1024 cells"}},
      {R"("Bomb": {"Site": "A", "At": {"X": 0, "Y": 0, "Z": 0}, "Timer": 9.5}, "Player": {"Team": "CT"},
         "Rules": {"Win": {"When": "Defused"}})",
       {"Bomb: Timer is 10 \u2026 90 s (mp_c4timer)"}},
      {R"("Rules": {"Win": {"When": "Defused"}, "Fail": ["Exploded"]})",
       {"Rules.Win Defused needs a Bomb", "Rules.Fail Exploded needs a Bomb"}},
      {R"("Bots": [{"Id": "B", )" + kPos + R"(, "Variants": [{"Id": "V", "Frames": {"Rate": 64, "Frames": [)" +
           std::string(R"({"x":0,"y":0,"z":0,"p":0,"w":0},)") + R"({"x":0,"y":0,"z":0,"p":0,"w":0}],)" +
           R"( "Fire": [{"T": 0}, {"T": 0.5}, {"T": 0.01}]}, "Motion": {"Steps": []}}]}])",
       {"bot B variant V: Frames.Fire needs each T within the recording (0..0.016 s) and not before the one before it",
        "bot B variant V: Frames.Fire needs each T within the recording (0..0.016 s) and not before the one before it"}},
  };
  for (const auto& c : cases) EXPECT_EQ(errors_of(doc(c.extra)), c.expected) << c.extra;

  // Spacing is left to its default: a Size of 20 needs 40 between cells and is warned about, while
  // a Size of 10 needs 20 and is not.
  EXPECT_EQ(warnings_of(doc(R"("Targets": [{"Id": "T", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 0}, "Rows": 2,
      "Cols": 1}, "Size": 20}])")),
            (Texts{"target set T: neighbouring cells overlap (Spacing under twice Size)"}));
  EXPECT_TRUE(warnings_of(doc(R"("Targets": [{"Id": "T", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 0}, "Rows": 2,
      "Cols": 1}, "Size": 10}])")).empty());
  // Stops right after "At": so that each check adds a position and the braces that close At, Bomb
  // and the root.
  const std::string mirage = R"({"Format": 2, "Id": "a", "Map": "de_mirage", "Name": "A", "Player": {"Team": "CT"},
      "Rules": {"Win": {"When": "Defused"}}, "Bomb": {"Site": "A", "At": )";
  EXPECT_TRUE(warnings_of(mirage + R"({"X": -400, "Y": -2100, "Z": -100}}})").empty());
  // Only Z differs from the passing position, so the height counts as well as the place on the
  // map. It is a warning, and the document can still be written.
  EXPECT_EQ(warnings_of(mirage + R"({"X": -400, "Y": -2100, "Z": 0}}})"),
            (Texts{"Bomb: At is outside site A of de_mirage (no damage outside a site)"}));
}

TEST(WriteCheck, SolutionRules) {
  // Builds 33 equal frames at the one rate a solution may have, 32. The comma goes before each
  // frame but the first.
  const std::string frames32 = [] {
    std::string f = R"("Recording": {"Rate": 32, "Frames": [)";
    for (int i = 0; i < 33; ++i) f += std::string(i ? "," : "") + R"({"x":0,"y":0,"z":0,"p":0,"w":0})";
    return f + "]}";
  }();
  // Ends inside the open solution object, after a comma; the lambda below adds the remaining
  // members and closes both the object and the list.
  const std::string base = R"("Player": {"Spawns": [{"Id": "S", )" + kPos + R"(}]}, "Bots": [{"Id": "B", )" + kPos +
                           R"(}], "Zones": [{"Id": "Z", "Shape": "Box", "Role": "Fail", "Min": {"X": 0, "Y": 0, "Z": 0}, "Max": {"X": 1, "Y": 1,
                           "Z": 1}}], "Solutions": [{"Id": "s", "Spawn": "S", "Difficulty": "Easy", "Seed": 1, )";
  auto solution = [&](std::string_view rest) { return doc(base + std::string(rest) + "}]"); };
  // Both upper ends are inclusive: Seconds may be 120 and a kill may fall exactly at 120.
  EXPECT_EQ(errors_of(solution(R"("RulesRevision": "r", "Seconds": 120, "Kills": [{"T": 120, "Bot": "B"}], )" +
                               frames32)),
            Texts{});
  // A blank RulesRevision counts as missing, and Seconds of 0 is refused. Z exists, but as a zone,
  // so it is no bot to kill. With Seconds at 0 even a kill at 1 lies outside, and all eight
  // messages come from one pass.
  EXPECT_EQ(errors_of(solution(R"("RulesRevision": " ", "Seconds": 0, "Elo": 1000,
      "Kills": [{"T": 1, "Bot": "Z"}, {"T": -1, "Bot": "B"}], "Recording": {"Rate": 64, "Frames": []})")),
            (Texts{"solution s: RulesRevision is required", "solution s: Seconds is 0-120 (recordings are capped)",
                   "solution s: Recording.Rate must be 32", "solution s: Recording has no frames",
                   "solution s: Elo is only for a Smart solution", "solution s: kill of unknown bot 'Z'",
                   "solution s: kill T 1 is outside 0..Seconds", "solution s: kill T -1 is outside 0..Seconds"}));
  auto stale = check(solution(R"("RulesRevision": "old", "Seconds": 10, "Kills": [], )" + frames32));
  ASSERT_TRUE(stale) << stale.error().front();
  // The current revision is taken from the result itself, as it depends on the whole arena and
  // can't be written out beforehand. An outdated solution is a warning and doesn't stop the
  // document.
  EXPECT_EQ(stale->warnings, (Texts{"solution s: stale (recorded at rules revision old, the arena is at " +
                                    stale->rules_revision + "); re-record it"}));
}

}  // namespace
}  // namespace arena_format::validate
