// Event rows, triggers, conditions and actions: both reading roads, the
// three writers, the conversion of an action and its messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "arena-format/events/action.hpp"
#include "arena-format/events/event.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using namespace arena_format::events;

using Case = TextCase;

// Pins the JSON form of event rows and their actions as exact text: which spellings are read, the
// key order they are written in, and the wording of each refusal. Tables pair an input with the
// expected text and pass through one shared helper, expect_round_trip for accepted input and
// json_error for refused input, while strict_error also shows the path put before the message. The
// other tests work on the model itself: an action's key and target, a row's key and stream key,
// condition parsing and comparison. The tests share no state, so they can run in any order.
TEST(EventsActions, RoundTripInDeclaredOrder) {
  // Keys come back in a fixed order whatever order they were read in, with unknown ones after the
  // known ones: X before After is written as After, then X. A null under a known key counts as
  // absent and disappears, but a null under an unknown key such as Note is data and stays. A
  // variant may also be read as a one-key map holding null, so {"Open":null} becomes "Open".
  const Case cases[] = {
      {"{}", "{}"},
      {R"({"Release":null})", "{}"},
      {R"({"X":1,"After":2})", R"({"After":2,"X":1})"},
      {R"({"Variant":"v","Release":"b"})", R"({"Release":"b","Variant":"v"})"},
      {R"({"After":1,"Say":"hi"})", R"({"Say":"hi","After":1})"},
      {R"({"Release":"b","Variant":"v","A":1,"B":2})", R"({"Release":"b","Variant":"v","A":1,"B":2})"},
      {R"({"State":{"Open":null},"Door":"d"})", R"({"Door":"d","State":"Open"})"},
      {R"({"Door":"d","State":"Broken"})", R"({"Door":"d","State":"Broken"})"},
      {R"({"Increment":"c"})", R"({"Increment":"c"})"},
      {R"({"Amount":2,"Increment":"c"})", R"({"Increment":"c","Amount":2})"},
      {R"({"To":3.5,"Set":"c","S":1})", R"({"Set":"c","To":3.5,"S":1})"},
      {R"({"Sound":{"Beep":null}})", R"({"Sound":"Beep"})"},
      {R"({"Win":""})", R"({"Win":""})"},
      {R"({"BreakVents":true,"By":"x"})", R"({"By":"x","BreakVents":true})"},
      {R"({"S":3,"Strip":true})", R"({"Strip":true,"S":3})"},
      {R"({"Hud":"go","S":2.5,"After":0})", R"({"Hud":"go","S":2.5,"After":0})"},
      {R"({"Throw":"l","By":"bot"})", R"({"Throw":"l","By":"bot"})"},
      {R"({"PlayVariant":"b","Variant":"v2"})", R"({"PlayVariant":"b","Variant":"v2"})"},
      {R"({"SetHealth":100,"Note":null})", R"({"SetHealth":100,"Note":null})"},
      {R"({"Score":-2.5})", R"({"Score":-2.5})"},
      {R"({"SetCheckpoint":"spawn2"})", R"({"SetCheckpoint":"spawn2"})"},
  };
  for (const auto& c : cases) expect_round_trip<EventAction>(c.text, c.expected);
}

// An action may hold at most one action key, and the message lists the keys found in declared
// order, not input order: Refill then SetHealth is reported as SetHealth, Refill. That count comes
// before the check of a key's own value, so Strip false beside Release gives the one-key message.
// Integer fields look at the literal as well as the range: 100.0 is refused although it is whole,
// and 2147483648 is one past the largest i32.
TEST(EventsActions, ConversionMessages) {
  const Case cases[] = {
      {R"({"Release":"b","Despawn":"c"})", "an action has one action key, got Release, Despawn"},
      {R"({"Refill":true,"SetHealth":5})", "an action has one action key, got SetHealth, Refill"},
      {R"({"Say":"hi","Release":"b"})", "an action has one action key, got Release, Say"},
      {R"({"Strip":false})", "Strip takes true (false is not a value)"},
      {R"({"Strip":false,"Release":"b"})", "an action has one action key, got Release, Strip"},
      {R"({"Door":"d"})", "Door needs State (Open, Closed or Locked)"},
      {R"({"Set":"c"})", "Set needs To"},
      {R"({"Win":false})", "false is not a value here: use true or a string"},
      {R"({"Win":5})", "invalid type: integer `5`, expected true or a string"},
      {R"({"Sound":"beep"})",
       "unknown variant `beep`, expected one of `Beep`, `Ding`, `Success`, `Failure`, `Alert`, `Countdown`, `Hit`, `Go`"},
      {R"("Release")", "invalid type: string \"Release\", expected struct ActionJson"},
      {"[]", "invalid type: sequence, expected struct ActionJson"},
      {R"({"SetHealth":2147483648})", "invalid value: integer `2147483648`, expected i32"},
      {R"({"SetHealth":100.0})", "invalid type: floating point `100.0`, expected i32"},
      {R"({"Door":"d","State":"Ajar"})",
       "unknown variant `Ajar`, expected one of `Open`, `Closed`, `Locked`, `Intact`, `Broken`"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_error<EventAction>(c.text), c.expected) << c.text;
  // The strict reader puts the message at the action's place.
  EXPECT_EQ(strict_error<std::vector<EventAction>>(R"([{"Say":"a"},{"Release":"b","Say":"hi"}])"),
            "[1]: an action has one action key, got Release, Say");
  // A refusal of the field's value carries the field's path, here Win. The refusal of Restart
  // comes from converting the whole action, so at the root it has no path and names the key in its
  // own words.
  EXPECT_EQ(strict_error<EventAction>(R"({"Win":false})"), "Win: false is not a value here: use true or a string");
  EXPECT_EQ(strict_error<EventAction>(R"({"Restart":false})"), "Restart takes true (false is not a value)");
}

// Reading and conversion meet here: the single action key becomes a kind plus its value, and what
// the action does not model is held in kept.
TEST(EventsActions, ModelKeysAndTargets) {
  auto release = from_json<EventAction>(R"({"Release":"b","Variant":"v"})");
  ASSERT_TRUE(release);
  ASSERT_TRUE(release->action);
  EXPECT_EQ(release->action->kind, ActionKind::Release);
  EXPECT_EQ(release->action_key(), "Release");
  // Variant is not turned into a field of the action. It survives in kept, which is how the
  // writers can still put it out.
  EXPECT_TRUE(release->kept.contains("Variant"));

  // An action without an action key is legal. It reads with an empty action, while After and
  // unknown keys are still taken.
  auto nothing = from_json<EventAction>(R"({"Y":[1],"After":2})");
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(nothing->action);
  EXPECT_FALSE(nothing->action_key());
  EXPECT_EQ(nothing->after, 2.0);

  // The text passed in must read as an action. A gtest ASSERT needs a function returning void, so
  // the check here only reports and the dereference follows in either case.
  auto target = [](const char* text) {
    auto a = from_json<EventAction>(text);
    EXPECT_TRUE(a && a->action) << text;
    return a->action->target().get().dump();
  };
  // The number is stored as a double, yet a whole value has to come out as a JSON integer: 3 must
  // dump as 3 and not 3.0, while 2.5 stays a float.
  EXPECT_EQ(target(R"({"Score":3})"), "3");
  EXPECT_EQ(target(R"({"Score":2.5})"), "2.5");
  EXPECT_EQ(target(R"({"SetCheckpoint":true})"), "true");
  // The target is the value under the action key itself. The Variant beside it does not take part.
  EXPECT_EQ(target(R"({"PlayVariant":"bot","Variant":"v"})"), R"("bot")");
  EXPECT_EQ(target(R"({"Sound":"Go"})"), R"("Go")");
  EXPECT_EQ(target(R"({"Refill":true})"), "true");
  EXPECT_EQ(target(R"({"SetHealth":-4})"), "-4");
  EventAction huge;
  huge.action = Action{};
  huge.action->kind = ActionKind::Score;
  huge.action->number = 9007199254740992.0;
  // From 2^53 on a double can no longer tell neighbouring integers apart, since 2^53 + 1 rounds
  // back to 2^53. The integer form therefore stops just below it.
  EXPECT_TRUE(huge.action->target().get().is_number_float()) << "2^53 is no longer whole";
  huge.action->number = std::numeric_limits<double>::infinity();
  // JSON has no spelling for infinity, so the dumped text is null.
  EXPECT_EQ(huge.action->target().get().dump(), "null");
}

TEST(EventsRows, RoundTrips) {
  const Case cases[] = {
      {R"({"Do":[],"When":{"Event":"Start"}})", R"({"When":{"Event":"Start"},"Do":[]})"},
      {R"({"When":{"Event":{"Start":null},"Zone":null},"If":null,"Do":[],"Chance":100,"Enabled":true})",
       R"({"Enabled":true,"When":{"Event":"Start"},"Chance":100,"Do":[]})"},
      {R"({"Note":1,"Do":[{"Say":"hi","After":0.5}],"Once":true,"Chance":50.0,)"
       R"("If":[{"Than":3,"Op":">=","Value":"kills","Why":"x"}],)"
       R"("When":{"Target":"t","ByPlayer":true,"Variant":"v","Weapon":"ak47","Headshot":false,"Value":2,)"
       R"("Counter":"c","S":1.5,"Layout":-3,"Lineup":"l","Bot":"b","Point":"p","Wall":"w","Zone":"z","Event":"BotDied","event":"x"},)"
       R"("Enabled":false,"Id":"door"})",
       R"({"Id":"door","Enabled":false,"When":{"Event":"BotDied","Zone":"z","Wall":"w","Point":"p","Bot":"b",)"
       R"("Lineup":"l","Layout":-3,"S":1.5,"Counter":"c","Value":2,"Headshot":false,"Weapon":"ak47","Variant":"v",)"
       R"("ByPlayer":true,"Target":"t","event":"x"},"If":[{"Value":"kills","Op":">=","Than":3,"Why":"x"}],)"
       R"("Chance":50,"Once":true,"Do":[{"Say":"hi","After":0.5}],"Note":1})"},
  };
  // Explicit defaults are not folded away: Enabled true, Chance 100 and an empty Do are all
  // written back. Chance 50.0 shortens to 50. Key names are case-sensitive, so the lower-case
  // event is an unknown key that stays inside When, after the known ones.
  for (const auto& c : cases) expect_round_trip<EventRow>(c.text, c.expected);
}

// When both required fields are absent, When is named before Do. A null under a required field is
// a type error, not a missing field.
TEST(EventsRows, Messages) {
  const Case cases[] = {
      {"{}", "missing field `When`"},
      {R"({"When":{"Event":"Start"}})", "missing field `Do`"},
      {R"({"When":{"event":"Start"},"Do":[]})", "missing field `Event`"},
      {R"({"When":null,"Do":[]})", "invalid type: null, expected struct EventWhen"},
      {R"({"When":{"Event":"Start"},"Do":null})", "invalid type: null, expected a sequence"},
      {R"({"When":{"Event":"Start"},"Do":{}})", "invalid type: map, expected a sequence"},
      {R"({"When":{"Event":"Start"},"Do":[],"If":[5]})", "invalid type: integer `5`, expected struct Condition"},
      {R"({"When":{"Event":"Start"},"Do":[],"If":[{"Than":1}]})", "missing field `Value`"},
      {R"({"When":{"Event":"Start"},"Do":[],"If":[{"Value":"kills","Op":"=","Than":1}]})",
       "unknown variant `=`, expected one of `==`, `!=`, `<`, `<=`, `>`, `>=`"},
      {R"({"When":{"Event":"Start"},"Do":[],"If":[{"Value":"kills","Op":{">=":1},"Than":1}]})",
       "invalid type: integer `1`, expected unit"},
      {R"({"When":{"Event":"Start"},"Do":[],"If":[{"Value":"kills","Op":{},"Than":1}]})",
       "invalid value: map, expected map with a single key"},
      {R"({"When":{"Event":"Start","Layout":1.5},"Do":[]})", "invalid type: floating point `1.5`, expected i32"},
      {R"({"When":{"Event":"Start","Layout":3000000000},"Do":[]})", "invalid value: integer `3000000000`, expected i32"},
      {R"({"Chance":"50","When":{"Event":"Start"},"Do":[]})", "invalid type: string \"50\", expected f64"},
      {R"({"When":{"Event":"Start"},"Do":[{"Win":false}]})", "false is not a value here: use true or a string"},
      {"[]", "invalid type: sequence, expected struct EventRow"},
      {R"({"When":{"Event":"start"},"Do":[]})",
       "unknown variant `start`, expected one of `Start`, `Reset`, `Timer`, `Every`, `ZoneEntered`, `ZoneLeft`, "
       "`WallCrossed`, `PointSeen`, `Fired`, `StoppedFiring`, `Damaged`, `Died`, `Jumped`, `ThrewGrenade`, `BotOut`, "
       "`BotSpottedPlayer`, `BotHurt`, `BotDied`, `VariantEnded`, `GrenadeDetonated`, `CounterReached`, `AllBotsDead`, "
       "`LayoutCleared`, `TargetHit`, `TargetMissed`, `BombPlanted`, `DefuseStarted`, `DefuseAborted`, `Defused`, "
       "`Exploded`"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_error<EventRow>(c.text), c.expected) << c.text;
  // The empty action at Do[0] is legal, so the path has to point at the second action of the
  // second row.
  EXPECT_EQ(strict_error<std::vector<EventRow>>(R"([{"When":{"Event":"Start"},"Do":[]},{"When":{"Event":"Start"},"Do":[{},{"Set":"c"}]}])"),
            "[1].Do[1]: Set needs To");
  // Only the first 28 characters are compared: 13 for the path, 14 for "invalid type: " and one of
  // the type's name. The rest of the strict wording is left open.
  EXPECT_EQ(strict_error<EventRow>(R"({"When":{"Event":"Start","Layout":1.0},"Do":[]})").substr(0, 28),
            "When.Layout: invalid type: f");
  // Null is a valid empty optional, so there is no error to return and the helper answers "read".
  EXPECT_EQ(json_error<std::optional<std::vector<EventRow>>>("null"), "read");
}

// A row without a target accepts an event of another kind or without a name. Once set, the target
// must equal the name exactly, case included, and a kind that is not about targets fails even with
// the same name.
TEST(EventsRows, TargetTest) {
  EventWhen any;
  EXPECT_TRUE(any.target_matches(EventKind::Died, std::nullopt));
  EXPECT_TRUE(any.target_matches(EventKind::TargetHit, "x"));
  EventWhen t1;
  t1.target = "T1";
  EXPECT_TRUE(t1.target_matches(EventKind::TargetHit, "T1"));
  EXPECT_TRUE(t1.target_matches(EventKind::TargetMissed, "T1"));
  EXPECT_FALSE(t1.target_matches(EventKind::TargetHit, "t1"));
  EXPECT_FALSE(t1.target_matches(EventKind::TargetHit, std::nullopt));
  EXPECT_FALSE(t1.target_matches(EventKind::Died, "T1"));
  EventWhen blank;
  // An empty string is a target that has been set, so it matches an empty name but not an absent
  // one.
  blank.target = "";
  EXPECT_TRUE(blank.target_matches(EventKind::TargetHit, ""));
  EXPECT_FALSE(blank.target_matches(EventKind::TargetHit, std::nullopt));
}

TEST(EventsRows, KeysStreamsAndConditionValues) {
  EventRow row;
  // Without an id the key is built from the row's index, so moving such a row also changes its
  // stream key. With an id the index is ignored.
  EXPECT_EQ(row.key(0), "#0");
  EXPECT_EQ(row.stream_key(0), "event:#0");
  row.id = "door";
  EXPECT_EQ(row.key(4), "door");
  EXPECT_EQ(row.stream_key(4), "event:door");
  row.id = "";
  // Only an absent id falls back to the index; an empty one is used as it is.
  EXPECT_EQ(row.key(2), "");
  EXPECT_EQ(row.stream_key(2), "event:");

  using K = ConditionValue::Kind;
  EXPECT_EQ(ConditionValue::parse("botsLeft"), (ConditionValue{K::BotsLeft, ""}));
  EXPECT_EQ(ConditionValue::parse("counter.a.b"), (ConditionValue{K::Counter, "a.b"}));
  // Names match whole and by case, and a counter needs at least one character after the dot.
  for (const char* none : {"counter.", "Kills", "kills ", "targetsHit", ""})
    EXPECT_FALSE(ConditionValue::parse(none)) << none;
  Condition c;
  c.value = "time";
  EXPECT_EQ(c.parsed(), (ConditionValue{K::Time, ""}));

  const double nan = std::nan("");
  // NaN is unequal to everything, itself included, so only Ne holds and the ordered comparisons
  // fail.
  EXPECT_TRUE(compare(CompareOp::Ne, nan, 1));
  EXPECT_FALSE(compare(CompareOp::Eq, nan, nan));
  EXPECT_FALSE(compare(CompareOp::Ge, nan, 1));
  EXPECT_TRUE(compare(CompareOp::Le, 2, 2));
  EXPECT_FALSE(compare(CompareOp::Lt, 2, 2));
}

}  // namespace
}  // namespace arena_format::testing
