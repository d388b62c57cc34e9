// The settings records of an arena: player with spawns and loadout, source,
// bot skill and difficulty, pacing, rules, ranking and practice locks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arena-format/arena/locks.hpp"
#include "arena-format/arena/pacing.hpp"
#include "arena-format/arena/player.hpp"
#include "arena-format/arena/ranking.hpp"
#include "arena-format/arena/rules.hpp"
#include "arena-format/arena/skill.hpp"
#include "arena-format/arena/source.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using namespace arena_format::arena;

// One accepted input and the compact text it must be written back as. The two sides differ where
// reading normalises: declared members take a fixed order, a declared member holding null
// vanishes, and a choice given as {"Random": null} comes back as the plain string "Random".
struct RoundTrip {
  const char* text;
  const char* compact;
};

// One refused input with the message expected from each of the two readers. The strict message
// starts with the path to the fault, such as Spawns[0].Pos, while the json message carries no path
// and may word the same fault differently.
struct Refusal {
  const char* text;
  const char* strict;
  const char* json;  // nullptr: the strict text without its path
};

// T can't be deduced from the arguments, so callers must name it. The checks are EXPECT rather
// than ASSERT, so one wrong message doesn't stop the later rows, and the streamed input text tells
// which row failed.
template <class T>
void expect_refusals(std::span<const Refusal> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(strict_error<T>(c.text), c.strict) << c.text;
    // With a null json the row compares the strict message alone and json_error isn't called for
    // it. Fill the column in when the second reader's wording matters for a case.
    if (c.json) {
      EXPECT_EQ(json_error<T>(c.text), c.json) << c.text;
    }
  }
}

// Pins what survives a read and a write. An empty Spawns list and an empty Loadout object stay
// distinct from absent ones, while null for Team or Loadout counts as absent. A null under the
// name Extra inside a spawn is kept, since dropping it would lose data the record doesn't
// interpret.
TEST(PlayerSettings, RoundTripsWithDeclaredMembersFirstAndKeptOnesLast) {
  // The input order is shuffled on purpose: Health comes first in the fifth row's input but Team
  // leads its output, and Spawns moves ahead of Countdown and Foo. Health -5 passes unchanged, so
  // reading checks the type of the number and not whether it is sensible.
  const RoundTrip cases[] = {
      {"{}", "{}"},
      {R"({"Team": null, "Loadout": null})", "{}"},
      {R"({"SpawnPick": {"Random": null}})", R"({"SpawnPick":"Random"})"},
      {R"({"Countdown": 3, "Foo": [1, 2], "Spawns": []})", R"({"Spawns":[],"Countdown":3,"Foo":[1,2]})"},
      {R"({"Health": -5, "AutoBhop": true, "Armor": "None", "Ammo": "InfiniteClip", "Damage": "NoSelf", "Team": "Any"})",
       R"({"Team":"Any","Health":-5,"Armor":"None","Ammo":"InfiniteClip","Damage":"NoSelf","AutoBhop":true})"},
      {R"({"Loadout": {}})", R"({"Loadout":{}})"},
      {R"({"Spawns": [{"Pos": {"X": 1, "Y": 2, "Z": 3}, "Id": "", "Seat": 2, "Extra": null, "Yaw": 90.5, "Name": "a"}]})",
       R"({"Spawns":[{"Id":"","Name":"a","Pos":{"X":1,"Y":2,"Z":3},"Yaw":90.5,"Seat":2,"Extra":null}]})"},
  };
  for (const auto& c : cases) expect_round_trip<Player>(c.text, c.compact);
}

// Covers each kind of fault a player can hold: wrong container, wrong variant, wrong number,
// missing member and null where a value is required.
TEST(PlayerSettings, Refusals) {
  // Health must be written as an integer: 100.0 and 1e2 are refused although both equal 100, and
  // 2147483648 is refused because it is one above the largest i32. A spawn holding just Name lacks
  // both Id and Pos, and Id is the one reported. Indexes in paths count from zero, so a bad third
  // spawn shows as Spawns[2]. A payload of 0 under a variant reads as floating point `0.0` in the
  // strict message but as integer `0` in the other.
  const Refusal cases[] = {
      {"[]", "invalid type: sequence, expected struct Player", nullptr},
      {R"({"Team": {"CT": 0}})", "Team.CT: invalid type: floating point `0.0`, expected null",
       "invalid type: integer `0`, expected unit"},
      {R"({"Armor": {"None": null, "Kevlar": null}})",
       "Armor: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"Armor": {}})", "Armor: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"Team": "ct"})", "Team: unknown variant `ct`, expected one of `T`, `CT`, `Any`",
       "unknown variant `ct`, expected one of `T`, `CT`, `Any`"},
      {R"({"SpawnPick": "Last"})", "SpawnPick: unknown variant `Last`, expected `First` or `Random`",
       "unknown variant `Last`, expected `First` or `Random`"},
      {R"({"Ammo": 1})", "Ammo: invalid type: floating point `1.0`, expected a string or an object with one key",
       "invalid type: integer `1`, expected string or map"},
      {R"({"Health": 100.0})", "Health: invalid type: floating point `100.0`, expected i32",
       "invalid type: floating point `100.0`, expected i32"},
      {R"({"Health": 1e2})", "Health: invalid type: floating point `100.0`, expected i32", nullptr},
      {R"({"Health": 2147483648})", "Health: invalid value: integer `2147483648`, expected i32",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"AutoBhop": 0})", "AutoBhop: invalid type: integer `0`, expected a boolean",
       "invalid type: integer `0`, expected a boolean"},
      {R"({"Spawns": [{"Name": "x"}]})", "Spawns[0]: missing field `Id`", "missing field `Id`"},
      {R"({"Spawns": [{"Id": "a"}]})", "Spawns[0]: missing field `Pos`", "missing field `Pos`"},
      {R"({"Spawns": [{"Id": null, "Pos": {"X": 0, "Y": 0, "Z": 0}}]})",
       "Spawns[0].Id: invalid type: unit value, expected a string", "invalid type: null, expected a string"},
      {R"({"Spawns": [{"Id": "a", "Pos": null}]})", "Spawns[0].Pos: invalid type: unit value, expected struct V3",
       "invalid type: null, expected struct V3"},
      {R"({"Spawns": [{"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}}, {"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0}},
                      {"Id": "c", "Pos": {"X": 0, "Y": "0", "Z": 0}}]})",
       R"(Spawns[2].Pos.Y: invalid type: string "0", expected f64)", nullptr},
      {R"({"Spawns": {}})", "Spawns: invalid type: map, expected a sequence", "invalid type: map, expected a sequence"},
  };
  expect_refusals<Player>(cases);
}

// The number passed to spawn_index matters when the pick is Random and is ignored otherwise.
// Whatever the pick, the result stays within the list when the list has entries.
TEST(PlayerSettings, SpawnIndexFollowsThePick) {
  // Uses EXPECT because ASSERT returns without a value and so can't stand in a lambda that returns
  // a Player. After a failed read it hands back a default Player, so the empty result is never
  // dereferenced and the test goes on.
  auto with = [](const char* text) {
    auto p = strict<Player>(text);
    EXPECT_TRUE(p) << text;
    return p ? *p : Player{};
  };
  // A fragment without its outer braces, so that the cases below can put different SpawnPick
  // members after the same three spawns.
  const char* three = R"("Spawns": [{"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}},
                                    {"Id": "b", "Pos": {"X": 0, "Y": 0, "Z": 0}},
                                    {"Id": "c", "Pos": {"X": 0, "Y": 0, "Z": 0}}])";
  // The joined string is a temporary that lives until the end of the full expression, so the
  // pointer from c_str() holds for the whole call.
  const Player random = with((std::string("{") + three + R"(, "SpawnPick": "Random"})").c_str());
  // A number past the end is held to the last spawn and not wrapped: with three spawns 7 gives 2,
  // where 7 % 3 would give 1. Numbers within range, such as 1 and 0 below, pass through.
  EXPECT_EQ(random.spawn_index(7), 2u);
  EXPECT_EQ(random.spawn_index(1), 1u);
  EXPECT_EQ(random.spawn_index(0), 0u);
  // With First the argument 2 would be a valid index, so the 0 shows that the pick decides and not
  // the clamping.
  const Player first = with((std::string("{") + three + R"(, "SpawnPick": "First"})").c_str());
  EXPECT_EQ(first.spawn_index(2), 0u);
  // Leaving SpawnPick out behaves as First.
  const Player unset = with((std::string("{") + three + "}").c_str());
  EXPECT_EQ(unset.spawn_index(2), 0u);
  const Player one = with(R"({"SpawnPick": "Random", "Spawns": [{"Id": "a", "Pos": {"X": 0, "Y": 0, "Z": 0}}]})");
  EXPECT_EQ(one.spawn_index(5), 0u);
  // An empty list and an absent one both give 0. That is not a valid position in either case, so a
  // caller has to check that there are spawns before indexing with the result.
  EXPECT_EQ(with(R"({"SpawnPick": "Random", "Spawns": []})").spawn_index(5), 0u);
  EXPECT_EQ(with(R"({"SpawnPick": "Random"})").spawn_index(5), 0u);
}

// Utility is a list and not a set: two "flash" entries stay two. Locked false is written out and
// not dropped as if it were a default, so an explicit false remains distinct from no setting.
TEST(LoadoutSettings, RoundTripsAndRefuses) {
  const RoundTrip trips[] = {
      {"{}", "{}"},
      {R"({"Utility": []})", R"({"Utility":[]})"},
      {R"({"Utility": ["flash", "flash"], "Primary": null})", R"({"Utility":["flash","flash"]})"},
      {R"({"Locked": false, "Note": 1, "Primary": "ak47"})", R"({"Primary":"ak47","Locked":false,"Note":1})"},
  };
  for (const auto& c : trips) expect_round_trip<Loadout>(c.text, c.compact);
  // A wrong element is reported at its own index, Utility[1], while a string in place of the list
  // is reported at Utility itself. Locked takes no number, not even 0.
  const Refusal cases[] = {
      {R"({"Utility": ["flash", 5]})", "Utility[1]: invalid type: integer `5`, expected a string",
       "invalid type: integer `5`, expected a string"},
      {R"({"Utility": "flash"})", R"(Utility: invalid type: string "flash", expected a sequence)", nullptr},
      {R"({"Locked": 0})", "Locked: invalid type: integer `0`, expected a boolean", nullptr},
      {R"({"Secondary": 1.5})", "Secondary: invalid type: floating point `1.5`, expected a string", nullptr},
      {"true", "invalid type: boolean `true`, expected struct Loadout", nullptr},
  };
  expect_refusals<Loadout>(cases);
  // The same bad element read through Player: the outer member name is put in front, giving
  // Loadout.Utility[1], so the path leads from the document root and not from the record that
  // found the fault.
  EXPECT_EQ(strict_error<Player>(R"({"Loadout": {"Utility": ["a", 5]}})"),
            "Loadout.Utility[1]: invalid type: integer `5`, expected a string");
}

// Kind is the one member these cases show to be required. An empty string satisfies it, so
// presence is checked and content is not. Id may be null, which reads as absent.
TEST(SourceSettings, RoundTripsAndRefuses) {
  const RoundTrip trips[] = {
      {R"({"Kind": "editor"})", R"({"Kind":"editor"})"},
      {R"({"Kind": ""})", R"({"Kind":""})"},
      {R"({"Kind": "x", "Id": null})", R"({"Kind":"x"})"},
      {R"({"Title": "t", "Extra": true, "Kind": "k"})", R"({"Kind":"k","Title":"t","Extra":true})"},
  };
  for (const auto& c : trips) expect_round_trip<Source>(c.text, c.compact);
  // A missing Kind and a null Kind are different faults with different messages. The bare numbers
  // pin how a number is named: 5 is an integer, 5.5 is floating point, and -0 is floating point
  // `-0.0` because an integer can't carry the sign.
  const Refusal cases[] = {
      {R"({"Title": "t"})", "missing field `Kind`", "missing field `Kind`"},
      {R"({"Kind": 3})", "Kind: invalid type: integer `3`, expected a string", "invalid type: integer `3`, expected a string"},
      {R"({"Kind": null})", "Kind: invalid type: unit value, expected a string", nullptr},
      {R"({"Kind": "k", "Id": 1})", "Id: invalid type: integer `1`, expected a string", nullptr},
      {"[1]", "invalid type: sequence, expected struct Source", "invalid type: sequence, expected struct Source"},
      {"5", "invalid type: integer `5`, expected struct Source", nullptr},
      {"5.5", "invalid type: floating point `5.5`, expected struct Source", nullptr},
      {"-0", "invalid type: floating point `-0.0`, expected struct Source", nullptr},
  };
  expect_refusals<Source>(cases);
}

// Member names are case-sensitive: canShoot is not CanShoot, so it isn't refused but kept as an
// unknown member and written after Weapon. A misspelt setting therefore passes the reader without
// an error.
TEST(SkillSettings, RoundTripsAndRefuses) {
  // Whole floating-point values lose their fraction on the way out: Reaction 0.0 is written as 0.
  const RoundTrip trips[] = {
      {"{}", "{}"},
      {R"({"Armor": null})", "{}"},
      {R"({"Health": 100, "Comment": [1, 2], "CanShoot": false})", R"({"CanShoot":false,"Health":100,"Comment":[1,2]})"},
      {R"({"canShoot": true, "Weapon": "weapon_awp", "AimSpeed": 1.25, "Armor": "Kevlar"})",
       R"({"AimSpeed":1.25,"Armor":"Kevlar","Weapon":"weapon_awp","canShoot":true})"},
      {R"({"CanShoot": true, "Reaction": 0.0, "AimSpeed": 1, "CrouchOnSpot": 0, "CanUtility": true, "Health": 100, "Armor": "KevlarHelmet", "Weapon": "weapon_ak47"})",
       R"({"CanShoot":true,"Reaction":0,"AimSpeed":1,"CrouchOnSpot":0,"CanUtility":true,"Health":100,"Armor":"KevlarHelmet","Weapon":"weapon_ak47"})"},
  };
  for (const auto& c : trips) expect_round_trip<Skill>(c.text, c.compact);
  // Variant names are case-sensitive too, but unlike a member name a wrong one is an error:
  // `kevlar` is refused with the list of accepted spellings.
  const Refusal cases[] = {
      {"[]", "invalid type: sequence, expected struct Skill", "invalid type: sequence, expected struct Skill"},
      {R"({"Armor": "kevlar"})", "Armor: unknown variant `kevlar`, expected one of `None`, `Kevlar`, `KevlarHelmet`",
       "unknown variant `kevlar`, expected one of `None`, `Kevlar`, `KevlarHelmet`"},
      {R"({"Reaction": "fast"})", R"(Reaction: invalid type: string "fast", expected f64)", nullptr},
  };
  expect_refusals<Skill>(cases);
  // The Json writer must carry unknown members as well, so X is expected beside Armor. Armor
  // "None" is a real choice and is written, unlike a null Armor, which disappears.
  EXPECT_EQ(json_of(*strict<Skill>(R"({"Armor": "None", "X": 1})")), Json::parse(R"({"Armor": "None", "X": 1})"));
}

// DifficultyChoice is the five presets plus Smart, and DifficultyPreset is the five alone. Input
// may be a string or an object with one key whose value is null; output is the string in both
// cases.
TEST(Difficulty, ReadsBothFormsAndWritesThePlainText) {
  const RoundTrip trips[] = {
      {R"("Smart")", R"("Smart")"},
      {R"({"Smart": null})", R"("Smart")"},
      {R"({"Nightmare": null})", R"("Nightmare")"},
  };
  for (const auto& c : trips) expect_round_trip<DifficultyChoice>(c.text, c.compact);
  // An object with no key and one with two keys fail with the same message, since either way there
  // is no single variant to take. A wrong payload is reported under the variant's name, as in
  // Smart, and a bare 2 is named floating point `2.0` in the strict message.
  const Refusal cases[] = {
      {R"({"Smart": 0})", "Smart: invalid type: floating point `0.0`, expected null", "invalid type: integer `0`, expected unit"},
      {"{}", "invalid value: map, expected an object with exactly one key", "invalid value: map, expected map with a single key"},
      {R"({"Easy": null, "Hard": null})", "invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"("smart")", "unknown variant `smart`, expected one of `Easy`, `Normal`, `Hard`, `Expert`, `Nightmare`, `Smart`",
       "unknown variant `smart`, expected one of `Easy`, `Normal`, `Hard`, `Expert`, `Nightmare`, `Smart`"},
      {"[1]", "invalid type: sequence, expected a string or an object with one key",
       "invalid type: sequence, expected string or map"},
      {"2", "invalid type: floating point `2.0`, expected a string or an object with one key",
       "invalid type: integer `2`, expected string or map"},
  };
  expect_refusals<DifficultyChoice>(cases);
  // Smart is refused here because this type has no such variant, and the list in the message ends
  // at `Nightmare`. Code that needs a fixed preset can't be given Smart through this type.
  EXPECT_EQ(strict_error<DifficultyPreset>(R"("Smart")"),
            "unknown variant `Smart`, expected one of `Easy`, `Normal`, `Hard`, `Expert`, `Nightmare`");
  Json text;
  // write_json fills the value passed in and returns nothing that is used here.
  write_json(DifficultyChoice::Hard, text);
  EXPECT_EQ(text, Json("Hard"));
  // Going from preset to choice needs no empty case, but the way back does: Smart matches no
  // preset, so preset_of answers nullopt and callers must handle it.
  EXPECT_EQ(choice_of(DifficultyPreset::Expert), DifficultyChoice::Expert);
  EXPECT_EQ(preset_of(DifficultyChoice::Easy), DifficultyPreset::Easy);
  EXPECT_EQ(preset_of(DifficultyChoice::Smart), std::nullopt);
}

// The table fits steps 450 apart, from Easy at 600 through Normal at 1050 to Nightmare at 2400.
// Elo 1000 lies 400 above Easy, so blend is 400 / 450, about 0.889, lower is Easy and nearest is
// Normal.
TEST(Difficulty, SmartLevelPlacesAnEloOnTheFiveSteps) {
  using P = DifficultyPreset;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Here blend is the share of the way from lower to the step above it, from 0 to 1, and nearest
  // is whichever of those two steps is closer.
  struct Case {
    double elo;
    double blend;
    P lower;
    P nearest;
  };
  // Half way goes up: 825 is 225 / 450 = 0.5 and gives Normal, while 824.99 still gives Easy. From
  // 2400 on, lower stays Expert with blend 1 and not Nightmare with blend 0, so lower has a step
  // above it in every row. Values under 600 and NaN end at Easy with blend 0, and infinity ends at
  // the top.
  const Case cases[] = {
      {nan, 0, P::Easy, P::Easy},          {-5, 0, P::Easy, P::Easy},
      {0, 0, P::Easy, P::Easy},            {600, 0, P::Easy, P::Easy},
      {824.99, 224.99 / 450, P::Easy, P::Easy}, {825, 0.5, P::Easy, P::Normal},
      {1000, 400.0 / 450, P::Easy, P::Normal},  {1050, 0, P::Normal, P::Normal},
      {1275, 0.5, P::Normal, P::Hard},     {1950, 0, P::Expert, P::Expert},
      {2175, 0.5, P::Expert, P::Nightmare}, {2400, 1, P::Expert, P::Nightmare},
      {3000, 1, P::Expert, P::Nightmare},  {inf, 1, P::Expert, P::Nightmare},
      {-inf, 0, P::Easy, P::Easy},
  };
  for (const auto& c : cases) {
    const SmartLevel level = SmartLevel::of_elo(c.elo);
    // The tolerance absorbs rounding in fractions such as 224.99 / 450. A NaN blend would fail
    // this check, so the NaN row also proves that NaN doesn't leak into the result.
    EXPECT_NEAR(level.blend, c.blend, 1e-12) << c.elo;
    EXPECT_EQ(level.lower, c.lower) << c.elo;
    EXPECT_EQ(level.nearest, c.nearest) << c.elo;
  }
}

// Reading doesn't judge the values: AtOnce 0, MaxAlive -1, SpawnPercent 150 and a Wait whose first
// number is the larger all come back as given. Code that uses a Pacing has to cope with them.
TEST(PacingSettings, RoundTrips) {
  // The second and third rows hold the same eleven members in opposite order and expect the same
  // text, which shows that the output order comes from the record and not from the input.
  const RoundTrip trips[] = {
      {"{}", "{}"},
      {R"({"AtOnce": 1, "Wait": [0.6, 2], "AfterKill": 0.8, "Order": "Random", "Together": false, "Layouts": "RandomOne", "SpawnPercent": 100, "MaxAlive": 0, "Respawn": "Never", "WakeOnDamage": true, "HoldTimeout": 0})",
       R"({"AtOnce":1,"Wait":[0.6,2],"AfterKill":0.8,"Order":"Random","Together":false,"Layouts":"RandomOne","SpawnPercent":100,"MaxAlive":0,"Respawn":"Never","WakeOnDamage":true,"HoldTimeout":0})"},
      {R"({"HoldTimeout": 0, "WakeOnDamage": true, "Respawn": "Never", "MaxAlive": 0, "SpawnPercent": 100, "Layouts": "RandomOne", "Together": false, "Order": "Random", "AfterKill": 0.8, "Wait": [0.6, 2], "AtOnce": 1})",
       R"({"AtOnce":1,"Wait":[0.6,2],"AfterKill":0.8,"Order":"Random","Together":false,"Layouts":"RandomOne","SpawnPercent":100,"MaxAlive":0,"Respawn":"Never","WakeOnDamage":true,"HoldTimeout":0})"},
      {R"({"Order": null, "MaxAlive": null, "Wait": null})", "{}"},
      {R"({"Order": {"Listed": null}})", R"({"Order":"Listed"})"},
      {R"({"AtOnce": 0, "MaxAlive": -1, "SpawnPercent": 150})", R"({"AtOnce":0,"SpawnPercent":150,"MaxAlive":-1})"},
      {R"({"AfterKill": 2})", R"({"AfterKill":2})"},
      {R"({"Wait": [2, 0.6]})", R"({"Wait":[2,0.6]})"},
      {R"({"Speed": 3, "AtOnce": 2})", R"({"AtOnce":2,"Speed":3})"},
      {R"({"Respawn": "Endless", "Layouts": {"First": null}})", R"({"Layouts":"First","Respawn":"Endless"})"},
  };
  for (const auto& c : trips) expect_round_trip<Pacing>(c.text, c.compact);
}

// Integer, variant, range and boolean members each refuse near misses rather than convert them:
// "2" and 2.0 are not an i32, and "yes" is not a boolean.
TEST(PacingSettings, Refusals) {
  // The integer limits are tested from both sides. 4294967296 is 2 to the 32nd, which a plain cut
  // to 32 bits would turn into 0, and -2147483649 is one below the smallest i32. For Wait, a wrong
  // length is reported at the member and a wrong end at its index, Wait[1].
  const Refusal cases[] = {
      {R"({"Order": "listed"})", "Order: unknown variant `listed`, expected `Random` or `Listed`",
       "unknown variant `listed`, expected `Random` or `Listed`"},
      {R"({"Layouts": {"First": 1}})", "Layouts.First: invalid type: floating point `1.0`, expected null",
       "invalid type: integer `1`, expected unit"},
      {R"({"Respawn": {}})", "Respawn: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"Respawn": {"Never": null, "Endless": null}})",
       "Respawn: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"({"Respawn": 1})", "Respawn: invalid type: floating point `1.0`, expected a string or an object with one key",
       "invalid type: integer `1`, expected string or map"},
      {R"({"Respawn": true})", "Respawn: invalid type: boolean `true`, expected a string or an object with one key",
       "invalid type: boolean `true`, expected string or map"},
      {R"({"AtOnce": 2.0})", "AtOnce: invalid type: floating point `2.0`, expected i32",
       "invalid type: floating point `2.0`, expected i32"},
      {R"({"AtOnce": "2"})", R"(AtOnce: invalid type: string "2", expected i32)", R"(invalid type: string "2", expected i32)"},
      {R"({"AtOnce": 4294967296})", "AtOnce: invalid value: integer `4294967296`, expected i32",
       "invalid value: integer `4294967296`, expected i32"},
      {R"({"MaxAlive": -2147483649})", "MaxAlive: invalid value: integer `-2147483649`, expected i32",
       "invalid value: integer `-2147483649`, expected i32"},
      {R"({"Together": "yes"})", R"(Together: invalid type: string "yes", expected a boolean)", nullptr},
      {R"({"Wait": [1]})", "Wait: invalid length 1, expected tuple struct NumRange with 2 elements", nullptr},
      {R"({"Wait": [1, "2"]})", R"(Wait[1]: invalid type: string "2", expected f64)", nullptr},
      {"[]", "invalid type: sequence, expected struct Pacing", "invalid type: sequence, expected struct Pacing"},
  };
  expect_refusals<Pacing>(cases);
}

// Ordering and the keeping of unknown members work inside Win as they do at the top: N moves
// behind When, and Note stays within Win. Fail keeps repetitions, and an empty Fail list is not
// the same as none.
TEST(RulesSettings, RoundTrips) {
  const RoundTrip trips[] = {
      {"{}", "{}"},
      {R"({"Win": null, "Fail": null})", "{}"},
      {R"({"Fail": []})", R"({"Fail":[]})"},
      {R"({"Fail": ["Died", "Died", "Exploded"]})", R"({"Fail":["Died","Died","Exploded"]})"},
      {R"({"Win": {"When": "Kills"}})", R"({"Win":{"When":"Kills"}})"},
      {R"({"Win": {"N": 30, "When": {"Survive": null}}})", R"({"Win":{"When":"Survive","N":30}})"},
      {R"({"TimeLimit": 90, "Extra": null, "Win": {"When": "TimeUp", "Note": "x"}})",
       R"({"Win":{"When":"TimeUp","Note":"x"},"TimeLimit":90,"Extra":null})"},
      {R"({"TimeLimit": -5, "Win": {"When": "LineupsLanded", "N": 0.5}, "AfterFail": "Checkpoint"})",
       R"({"Win":{"When":"LineupsLanded","N":0.5},"AfterFail":"Checkpoint","TimeLimit":-5})"},
  };
  for (const auto& c : trips) expect_round_trip<Rules>(c.text, c.compact);
  // Checked with ASSERT because the next line dereferences the result.
  auto rules = strict<Rules>(R"({"Win": {"When": {"Survive": null}, "N": 30}})");
  ASSERT_TRUE(rules);
  // The document writer indents by two spaces, ends without a line break and applies the same
  // normalising as the compact one: {"Survive": null} becomes the plain string.
  EXPECT_EQ(doc_text(*rules), "{\n  \"Win\": {\n    \"When\": \"Survive\",\n    \"N\": 30\n  }\n}");
  EXPECT_EQ(debug_text(WinWhen::LineupsLanded), "LineupsLanded");
  EXPECT_EQ(debug_text(WinWhen::AllBotsDead), "AllBotsDead");
}

// When is required inside Win, so null is refused there, although a null Win as a whole is
// accepted and dropped. N may be left out.
TEST(RulesSettings, Refusals) {
  // The path can go through a variant: a payload under Kills is reported at Win.When.Kills. The
  // short form "Win": "Kills" is not accepted, because Win must be an object. Fail needs a list
  // even for a single reason.
  const Refusal cases[] = {
      {R"({"Win": {"N": 3}})", "Win: missing field `When`", "missing field `When`"},
      {R"({"Win": {"When": null}})", "Win.When: invalid type: unit value, expected a string or an object with one key",
       "invalid type: null, expected string or map"},
      {R"({"Win": {"When": {"Kills": 5}}})", "Win.When.Kills: invalid type: floating point `5.0`, expected null",
       "invalid type: integer `5`, expected unit"},
      {R"({"AfterFail": "restart"})", "AfterFail: unknown variant `restart`, expected one of `Restart`, `Checkpoint`, `Continue`",
       "unknown variant `restart`, expected one of `Restart`, `Checkpoint`, `Continue`"},
      {R"({"Fail": ["Died", "died"]})",
       "Fail[1]: unknown variant `died`, expected one of `Died`, `DamageTaken`, `SprayBroken`, `TimeUp`, `RouteLeft`, `Exploded`",
       "unknown variant `died`, expected one of `Died`, `DamageTaken`, `SprayBroken`, `TimeUp`, `RouteLeft`, `Exploded`"},
      {R"({"Fail": [null]})", "Fail[0]: invalid type: unit value, expected a string or an object with one key",
       "invalid type: null, expected string or map"},
      {R"({"Fail": "Died"})", R"(Fail: invalid type: string "Died", expected a sequence)",
       R"(invalid type: string "Died", expected a sequence)"},
      {R"({"Win": {"When": "Finish", "N": "3"}})", R"(Win.N: invalid type: string "3", expected f64)",
       R"(invalid type: string "3", expected f64)"},
      {R"({"TimeLimit": true})", "TimeLimit: invalid type: boolean `true`, expected f64", nullptr},
      {R"({"Win": "Kills"})", R"(Win: invalid type: string "Kills", expected struct Win)",
       R"(invalid type: string "Kills", expected struct Win)"},
      {R"({"Win": {"When": "Win"}})",
       "Win.When: unknown variant `Win`, expected one of `AllBotsDead`, `Kills`, `Survive`, `TimeUp`, `Finish`, "
       "`RoutesPassed`, `LineupsLanded`, `TargetsHit`, `Defused`",
       nullptr},
      {"1", "invalid type: integer `1`, expected struct Rules", "invalid type: integer `1`, expected struct Rules"},
  };
  expect_refusals<Rules>(cases);
}

// Ranking keeps the one Difficulty member of the document as two fields, a smart flag and an
// optional preset. Reading goes through RankingJson, which is why that name, and not Ranking,
// appears in the message for a wrong container.
TEST(RankingSettings, ReadsThroughItsDocumentForm) {
  const RoundTrip trips[] = {
      {"{}", "{}"},
      {R"({"Difficulty": "Smart"})", R"({"Difficulty":"Smart"})"},
      {R"({"Difficulty": "Hard", "Ranked": "awp"})", R"({"Ranked":"awp","Difficulty":"Hard"})"},
      {R"({"Ranked": null, "Difficulty": null})", "{}"},
      {R"({"Comment": 1, "Ranked": "aim"})", R"({"Ranked":"aim","Comment":1})"},
      {R"({"Ranked": {"movement": null}, "Difficulty": {"Easy": null}})", R"({"Ranked":"movement","Difficulty":"Easy"})"},
  };
  for (const auto& c : trips) expect_round_trip<Ranking>(c.text, c.compact);

  // Smart sets the flag and leaves preset empty; Hard, further down, does the reverse. Reading
  // therefore yields one or the other, and code can tell "no difficulty" by both being unset.
  auto smart = strict<Ranking>(R"({"Difficulty": "Smart"})");
  ASSERT_TRUE(smart);
  EXPECT_TRUE(smart->smart);
  EXPECT_EQ(smart->preset, std::nullopt);
  auto hard = strict<Ranking>(R"({"Difficulty": "Hard", "Ranked": "utility"})");
  ASSERT_TRUE(hard);
  EXPECT_FALSE(hard->smart);
  EXPECT_EQ(hard->preset, DifficultyPreset::Hard);
  EXPECT_EQ(hard->ranked, RankedKind::Utility);

  // A state that reading doesn't produce but code can build. The flag wins and Easy is not
  // written, so this value would come back from its own text without the preset.
  Ranking both;
  both.smart = true;
  both.preset = DifficultyPreset::Easy;
  EXPECT_EQ(to_compact(both), R"({"Difficulty":"Smart"})");
  EXPECT_EQ(json_of(both), Json::parse(R"({"Difficulty": "Smart"})"));

  // The accepted Ranked names are lower case in the text, so `AWP` fails although `awp` is valid.
  const Refusal cases[] = {
      {R"({"Ranked": "AWP"})", "Ranked: unknown variant `AWP`, expected one of `aim`, `awp`, `utility`, `movement`",
       "unknown variant `AWP`, expected one of `aim`, `awp`, `utility`, `movement`"},
      {R"({"Ranked": true})", "Ranked: invalid type: boolean `true`, expected a string or an object with one key",
       "invalid type: boolean `true`, expected string or map"},
      {"[]", "invalid type: sequence, expected struct RankingJson", "invalid type: sequence, expected struct RankingJson"},
  };
  expect_refusals<Ranking>(cases);
}

// The locks are a plain list at the root: Hud given twice stays twice and in place, even when one
// is the object form and the other the string.
TEST(PracticeLocks, ListKeepsOrderAndRepetitions) {
  using Locks = std::vector<PracticeLock>;
  const RoundTrip trips[] = {
      {"[]", "[]"},
      {R"([{"Hud": null}, "XRay", "Hud", "TargetSize", "Difficulty"])", R"(["Hud","XRay","Hud","TargetSize","Difficulty"])"},
  };
  for (const auto& c : trips) expect_round_trip<Locks>(c.text, c.compact);
  // Shared tail of the message, naming the accepted locks in their declared order. A lock added to
  // the type has to be added here at the same position.
  const char* all =
      "one of `Difficulty`, `AtOnce`, `Wait`, `Repeat`, `Weapon`, `HeadshotOnly`, `XRay`, `ShowPath`, `Impacts`, "
      "`SprayPattern`, `InfiniteAmmo`, `NoSpread`, `Blood`, `Hud`, `TargetSize`";
  // Refusal holds bare pointers, so the joined text needs an owner that outlives the table.
  // Declared before cases, it lives until the test ends; a temporary in the row would leave the
  // pointer dangling.
  const std::string xray = std::string("[0]: unknown variant `xray`, expected ") + all;
  // With a list as the root, the strict path starts with the index, as in [1].Hud. A single name
  // without its list is refused and not taken as a list of one.
  const Refusal cases[] = {
      {R"(["xray"])", xray.c_str(), nullptr},
      {R"(["Wait", {"Hud": true}])", "[1].Hud: invalid type: boolean `true`, expected null",
       "invalid type: boolean `true`, expected unit"},
      {R"([{"HeadshotOnly": 1}])", "[0].HeadshotOnly: invalid type: floating point `1.0`, expected null", nullptr},
      {"[3]", "[0]: invalid type: floating point `3.0`, expected a string or an object with one key",
       "invalid type: integer `3`, expected string or map"},
      {R"([{"Hud": null, "Blood": null}])", "[0]: invalid value: map, expected an object with exactly one key",
       "invalid value: map, expected map with a single key"},
      {R"("Hud")", R"(invalid type: string "Hud", expected a sequence)", R"(invalid type: string "Hud", expected a sequence)"},
  };
  expect_refusals<Locks>(cases);
}

}  // namespace
}  // namespace arena_format::testing
