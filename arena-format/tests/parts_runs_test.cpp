// Grenade lineups and flights, routes, reference runs and course progress.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "arena-format/parts/course.hpp"
#include "arena-format/parts/lineup.hpp"
#include "arena-format/parts/route.hpp"
#include "arena-format/parts/solution.hpp"
#include "arena-format/tests/arena_roads.hpp"

namespace arena_format::testing {
namespace {

using namespace arena_format::parts;
using course::CourseRun;

using Case = TextCase;

// The text is already in the form the writers produce, so tests can put the same literal on the
// input side and the expected side of a round trip.
constexpr const char* kRecording = R"({"Rate":32,"Frames":[{"x":0,"y":0,"z":0,"p":0,"w":0}]})";

// Pairs hold the input text and the text expected after reading and writing it back. Null optional
// members vanish, while the lowercase `id` does not match `Id` and is kept as an extra member. The
// long case lists its members in a scrambled order, yet they come out in the declared order, with
// `Note` and `Color` last. It also shows `64.0` shrinking to `64` and `{"Right":null}` collapsing
// to `"Right"`. An empty `Path` is a value and stays.
TEST(PartsLineups, RoundTrips) {
  expect_round_trips<Lineup>({
      {R"({"Id":"l"})", R"({"Id":"l"})"},
      {R"({"Id":"l","Grenade":null,"Flight":null,"id":"x"})", R"({"Id":"l","id":"x"})"},
      {R"({"Note":"n","Click":{"Right":null},"Ghost":false,"StandRadius":20,)"
       R"("Flight":{"Det":2.5,"Path":[[0,1,2,3],[0.5,4,5,6]],"Extra":{"A":1}},)"
       R"("ReleaseVelocity":{"X":1,"Y":2,"Z":3},"ReleasePos":{"X":4,"Y":5,"Z":6},"AimDistance":250,"Radius":40,)"
       R"("Target":{"X":7,"Y":8,"Z":9},"Technique":"RunJump","EyeHeight":64.0,"ThrowYaw":-90,"ThrowPitch":-12.5,)"
       R"("StandPos":{"X":0,"Y":0,"Z":0},"StartYaw":1,"StartPos":{"X":1,"Y":1,"Z":1},"Grenade":"weapon_flashbang",)"
       R"("Enabled":true,"Name":"n","Id":"l","Color":"#fff"})",
       R"({"Id":"l","Name":"n","Enabled":true,"Grenade":"weapon_flashbang","StartPos":{"X":1,"Y":1,"Z":1},)"
       R"("StartYaw":1,"StandPos":{"X":0,"Y":0,"Z":0},"ThrowPitch":-12.5,"ThrowYaw":-90,"EyeHeight":64,)"
       R"("Technique":"RunJump","Target":{"X":7,"Y":8,"Z":9},"Radius":40,"AimDistance":250,)"
       R"("ReleasePos":{"X":4,"Y":5,"Z":6},"ReleaseVelocity":{"X":1,"Y":2,"Z":3},)"
       R"("Flight":{"Path":[[0,1,2,3],[0.5,4,5,6]],"Det":2.5,"Extra":{"A":1}},"StandRadius":20,"Ghost":false,)"
       R"("Click":"Right","Note":"n","Color":"#fff"})"},
      {R"({"Id":"l","Flight":{"Path":[],"Det":0}})", R"({"Id":"l","Flight":{"Path":[],"Det":0}})"},
  });
}

TEST(PartsLineups, Messages) {
  // A badly typed value is reported as soon as it is met, before absent members are looked for, so
  // `{"Radius":"x"}` complains about the string and not about the missing `Id`. When several
  // members are absent, the first declared one is named: an empty `Flight` reports `Path`, and
  // `Det` comes up once `Path` is there. Samples that are too short and too long have different
  // wordings.
  expect_json_errors<Lineup>({
      {R"({"id":"l"})", "missing field `Id`"},
      {R"({"Id":null})", "invalid type: null, expected a string"},
      {R"({"Radius":"x"})", "invalid type: string \"x\", expected f64"},
      {R"({"Id":"l","Ghost":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"Id":"l","Flight":[]})", "invalid type: sequence, expected struct Flight"},
      {R"({"Id":"l","Flight":{}})", "missing field `Path`"},
      {R"({"Id":"l","Flight":{"Path":[]}})", "missing field `Det`"},
      {R"({"Id":"l","Flight":{"Path":{},"Det":1}})", "invalid type: map, expected a sequence"},
      {R"({"Id":"l","Flight":{"Path":[5],"Det":1}})", "invalid type: integer `5`, expected an array of length 4"},
      {R"({"Id":"l","Flight":{"Path":[[0,1,2]],"Det":1}})", "invalid length 3, expected an array of length 4"},
      {R"({"Id":"l","Flight":{"Path":[[0,1,2,3,4]],"Det":1}})", "invalid length 5, expected fewer elements in array"},
      {R"({"Id":"l","Technique":"Crouch"})",
       "unknown variant `Crouch`, expected one of `Stand`, `Walk`, `Run`, `Jump`, `RunJump`"},
      {R"({"Id":"l","Click":"Middle"})", "unknown variant `Middle`, expected one of `Left`, `Right`, `Both`"},
      {"5", "invalid type: integer `5`, expected struct Lineup"},
  });
  // This reader gives the bare message, with no hint that the second element is the one at fault.
  EXPECT_EQ(json_error<std::optional<std::vector<Lineup>>>(R"([{"Id":"a"},{"Name":"b"}])"), "missing field `Id`");
  // The strict reader names the path down to the sample.
  EXPECT_EQ(strict_error<std::vector<Lineup>>(R"([{"Id":"a"},{"Id":"b"},{"Id":"c","Flight":{"Path":[[0,1,2]],"Det":1}}])"),
            "[2].Flight.Path[0]: invalid length 3, expected an array of length 4");
  // An absent member has no position of its own, so the path ends at the object that lacks it,
  // `[2].Flight`, and the message supplies the name.
  EXPECT_EQ(strict_error<std::vector<Lineup>>(R"([{"Id":"a"},{"Id":"b"},{"Id":"c","Flight":{"Path":[]}}])"),
            "[2].Flight: missing field `Det`");
  // The two readers differ here: the strict one refuses a vector written as an array, while
  // `from_json` below accepts it.
  EXPECT_EQ(strict_error<Lineup>(R"({"Id":"l","StandPos":[1,2,3]})"),
            "StandPos: invalid type: sequence, expected struct V3");
  // Array elements are taken by position, so `[1,2,3]` fills X, Y and Z in that order. Writing
  // gives the object form, which means this input does not come back unchanged.
  auto from_array = from_json<Lineup>(R"({"Id":"l","StandPos":[1,2,3]})");
  ASSERT_TRUE(from_array);
  EXPECT_EQ(to_compact(*from_array), R"({"Id":"l","StandPos":{"X":1,"Y":2,"Z":3}})");
}

TEST(PartsRoutes, RoundTripsAndMessages) {
  // Nulls for the optional members read as absent and are not written again. `-2147483648` is the
  // lowest value `PassScore` can hold and must survive unchanged.
  expect_round_trips<Route>({
      {R"({"Id":"r"})", R"({"Id":"r"})"},
      {R"({"Id":"r","Name":null,"Enabled":null,"Recording":null,"Tolerance":null,"FinishRadius":null,"PassScore":null,"Ghost":null})",
       R"({"Id":"r"})"},
      {R"({"Note":"x","Ghost":{"Loop":null},"PassScore":-2147483648,"FinishRadius":12.5,"Tolerance":64,"Enabled":false,"Id":"r"})",
       R"({"Id":"r","Enabled":false,"Tolerance":64,"FinishRadius":12.5,"PassScore":-2147483648,"Ghost":"Loop","Note":"x"})"},
  });
  // The recording is nested here with identical text on both sides, so its frames must be written
  // back exactly as they were given.
  expect_round_trip<Route>(std::string(R"({"Id":"r","Recording":)") + kRecording + "}",
                           std::string(R"({"Id":"r","Recording":)") + kRecording + "}");
  // The two integer cases lie one step outside the i32 range at either end. `80.0` is refused
  // although it is whole, because the decimal point makes it a floating-point number. A `Ghost`
  // given as an object needs exactly one key, a known name, and null as its content; the bare name
  // must match in case, so `loop` fails.
  expect_json_errors<Route>({
      {R"({"id":"r"})", "missing field `Id`"},
      {R"({"Id":null})", "invalid type: null, expected a string"},
      {R"({"Id":"r","PassScore":2147483648})", "invalid value: integer `2147483648`, expected i32"},
      {R"({"Id":"r","PassScore":-2147483649})", "invalid value: integer `-2147483649`, expected i32"},
      {R"({"Id":"r","PassScore":80.0})", "invalid type: floating point `80.0`, expected i32"},
      {R"({"Id":"r","PassScore":"80"})", "invalid type: string \"80\", expected i32"},
      {R"({"Id":"r","Ghost":"loop"})", "unknown variant `loop`, expected one of `Race`, `Loop`, `Off`"},
      {R"({"Id":"r","Ghost":{"Loop":1}})", "invalid type: integer `1`, expected unit"},
      {R"({"Id":"r","Ghost":{"Walk":1}})", "unknown variant `Walk`, expected one of `Race`, `Loop`, `Off`"},
      {R"({"Id":"r","Ghost":{"Race":null,"Off":null}})", "invalid value: map, expected map with a single key"},
      {R"({"Id":"r","Ghost":true})", "invalid type: boolean `true`, expected string or map"},
      {R"({"Id":"r","Recording":[]})", "invalid type: sequence, expected struct FramesJson"},
  });
  // Unlike the vector above, a route cannot be given as an array, not even an empty one.
  EXPECT_EQ(json_error<std::optional<std::vector<Route>>>(R"([[]])"), "invalid type: sequence, expected struct Route");
}

// Builds a complete solution around the shared recording. `extra` is pasted directly after the
// `Kills` list, so it must be empty or begin with a comma. Other tests search this text for the
// 20-digit seed and for `"Kills":[]` and replace them, so changing either literal here breaks
// those edits.
std::string solution_text(const char* extra) {
  return std::string(R"({"Id":"s","Seed":18446744073709551615,"Spawn":"a","Difficulty":"Smart","RulesRevision":"abc",)"
                     R"("Seconds":12,"Recording":)") +
         kRecording + R"(,"Kills":[])" + extra + "}";
}

TEST(PartsSolutions, RoundTripsAndSeeds) {
  // `Name` and `Elo` are optional, so their nulls disappear from the output. The seed is the
  // largest u64 and has to come back digit for digit.
  expect_round_trip<Solution>(
      solution_text(R"(,"Name":null,"Elo":null)"),
      std::string(R"({"Id":"s","Seed":18446744073709551615,"Spawn":"a","Difficulty":"Smart","RulesRevision":"abc",)"
                  R"("Seconds":12,"Recording":)") +
          kRecording + R"(,"Kills":[]})");
  auto run = from_json<Solution>(solution_text(
      R"(,"Elo":1500,"Name":"best","X":[1],"Kills2":{})"));
  ASSERT_TRUE(run) << run.error().display();
  // A detour through a double would round this seed up to 2^64, which no longer fits, so the exact
  // comparison proves that it is read as an integer.
  EXPECT_EQ(run->seed, 18446744073709551615ULL);
  EXPECT_EQ(run->elo, 1500.0);
  EXPECT_EQ(run->seconds, 12.0);
  // `X` and `Kills2` are the two kept members; a name that merely starts like `Kills` is not taken
  // for it.
  EXPECT_EQ(run->kept.size(), 2u);

  struct Seed {
    const char* seed;
    const char* message;
  };
  // The notation decides the wording: `-1` is an integer with an unusable value, while `1.0` and
  // `1e3` are whole numbers of the wrong type.
  const Seed seeds[] = {
      {"-1", "invalid value: integer `-1`, expected u64"},
      {"1.0", "invalid type: floating point `1.0`, expected u64"},
      {"1e3", "invalid type: floating point `1000.0`, expected u64"},
      {R"("7")", "invalid type: string \"7\", expected u64"},
  };
  for (const auto& s : seeds) {
    std::string text = solution_text("");
    // 20 is the digit count of the seed being replaced. The quoted `"7"` carries its own quotes,
    // so the result is a JSON string.
    text.replace(text.find("18446744073709551615"), 20, s.seed);
    EXPECT_EQ(json_error<Solution>(text), s.message) << s.seed;
  }
  // Beyond 2^64 - 1 the number is a float.
  std::string over = solution_text("");
  // This is 2^64 exactly, one more than the largest u64. Only the leading digits and the ending of
  // the message are compared, which leaves the printing of the last digits open.
  over.replace(over.find("18446744073709551615"), 20, "18446744073709551616");
  const std::string message = json_error<Solution>(over);
  EXPECT_TRUE(message.starts_with("invalid type: floating point `1844674407370955")) << message;
  EXPECT_TRUE(message.ends_with("`, expected u64")) << message;
}

TEST(PartsSolutions, Messages) {
  std::string no_kills = solution_text("");
  // 11 characters cover the comma together with `"Kills":[]`. Leaving the comma behind would make
  // the text invalid JSON, and a different error would appear.
  no_kills.erase(no_kills.find(R"(,"Kills":[])"), 11);
  EXPECT_EQ(json_error<Solution>(no_kills), "missing field `Kills`");
  EXPECT_EQ(json_error<Solution>(R"({"Seed":1})"), "missing field `Id`");
  // Null does not stand for an empty list: `Kills` is required and must be a sequence. The 10
  // characters replaced leave the preceding comma in place.
  std::string null_kills = solution_text("");
  null_kills.replace(null_kills.find(R"("Kills":[])"), 10, R"("Kills":null)");
  EXPECT_EQ(json_error<Solution>(null_kills), "invalid type: null, expected a sequence");
  // These fragments lack most required members on purpose. The bad value stops the reading before
  // the check for absent members, so no full solution is needed. The same holds for an incomplete
  // kill, which fails while the list is still being read.
  expect_json_errors<Solution>({
      {R"({"Elo":"high"})", "invalid type: string \"high\", expected f64"},
      {R"({"Seconds":null})", "invalid type: null, expected f64"},
      {R"({"Difficulty":"smart"})",
       "unknown variant `smart`, expected one of `Easy`, `Normal`, `Hard`, `Expert`, `Nightmare`, `Smart`"},
      {R"({"Kills":[5]})", "invalid type: integer `5`, expected struct SolutionKill"},
      {R"({"Kills":[{"T":1}]})", "missing field `Bot`"},
      {R"({"Kills":[{"Bot":"b"}]})", "missing field `T`"},
      {R"({"Kills":[{"T":1,"Bot":"b","Headshot":1}]})", "invalid type: integer `1`, expected a boolean"},
  });
  // `Note` is not a declared member of a kill, so its null is kept and written after the others,
  // whereas null for an optional member would be dropped.
  expect_round_trip<SolutionKill>(R"({"Bot":"b","Note":null,"T":1.25,"Headshot":true})",
                                  R"({"T":1.25,"Bot":"b","Headshot":true,"Note":null})");
  // The strict reader names the member path and takes a signed seed as a
  // floating-point number.
  std::string negative = solution_text("");
  negative.replace(negative.find("18446744073709551615"), 20, "-1");
  EXPECT_EQ(strict_error<std::vector<Solution>>("[" + negative + "]"), "[0].Seed: invalid type: floating point `-1.0`, expected u64");
  std::string second_kill = solution_text("");
  // The first kill is complete and the second lacks `Bot`, so the index in the path has to be 1.
  second_kill.replace(second_kill.find(R"("Kills":[])"), 10, R"("Kills":[{"T":1,"Bot":"a"},{"T":2}])");
  EXPECT_EQ(strict_error<std::vector<Solution>>("[" + second_kill + "]"), "[0].Kills[1]: missing field `Bot`");
  EXPECT_EQ(json_error<std::optional<std::vector<Solution>>>("{}"), "invalid type: map, expected a sequence");
  EXPECT_EQ(json_error<std::optional<std::vector<Solution>>>(R"(["s"])"), "invalid type: string \"s\", expected struct Solution");
}

// Makes a route whose recording has one frame per point. `ignored` runs parallel to `points` and
// may be shorter; points beyond its end are left unmarked.
Route route_with(std::vector<std::array<double, 3>> points, std::vector<bool> ignored = {}) {
  Route r;
  r.id = "r";
  motion::Frames f;
  // Zero is not a usable rate, which lets the tests see the fallback of 32.
  f.rate = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    motion::Frame frame;
    frame.x = points[i][0];
    frame.y = points[i][1];
    frame.z = points[i][2];
    if (i < ignored.size() && ignored[i]) frame.i = true;
    // Setting `d` on the first frame lets a test check that frame flags are carried over into the
    // plan.
    if (i == 0) frame.d = true;
    f.frames.push_back(frame);
  }
  r.recording = std::move(f);
  return r;
}

TEST(PartsCourse, RouteStates) {
  // The middle point is marked ignored and must leave no trace: two frames remain, and the second
  // length is the direct distance from (0,0,0) to (3,4,0), the square root of 9 + 16, which is 5.
  const auto s = CourseRun::route_state(route_with({{0, 0, 0}, {100, 100, 100}, {3, 4, 0}}, {false, true, false}));
  ASSERT_TRUE(s.plan);
  ASSERT_EQ(s.plan->frames.size(), 2u);
  EXPECT_EQ(s.plan->lengths, (std::vector<float>{0.0f, 5.0f}));
  EXPECT_TRUE(s.plan->frames[0].d);
  EXPECT_FALSE(s.plan->frames[1].a);
  // The route sets none of these members, so the values checked from here on are the defaults.
  EXPECT_EQ(s.plan->finish_radius, 40.0f);
  EXPECT_EQ(s.rate, 32.0f);
  EXPECT_EQ(s.tolerance, 64.0f);
  EXPECT_EQ(s.pass_score, 80);
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.ghost, RouteGhostMode::Race);

  // A plan needs at least two frames. A lone point and a route with no recording both give a state
  // without one.
  EXPECT_FALSE(CourseRun::route_state(route_with({{0, 0, 0}})).plan);
  Route bare;
  bare.id = "b";
  EXPECT_FALSE(CourseRun::route_state(bare).plan);
  Route negative = route_with({{0, 0, 0}, {1, 0, 0}});
  // A negative rate falls back to 32 just as zero does, while a positive one such as 16 is used
  // unchanged.
  negative.recording->rate = -5;
  EXPECT_EQ(CourseRun::route_state(negative).rate, 32.0f);
  negative.recording->rate = 16;
  EXPECT_EQ(CourseRun::route_state(negative).rate, 16.0f);
}

TEST(PartsCourse, CountsWinsAndSwitching) {
  // The second route has a single point and therefore no plan. It keeps its index but must not
  // count towards the goal or be chosen as the current route.
  std::vector<Route> routes = {route_with({{0, 0, 0}, {1, 0, 0}}), route_with({{0, 0, 0}}),
                               route_with({{0, 0, 0}, {2, 0, 0}}), route_with({{0, 0, 0}, {3, 0, 0}})};
  routes[0].id = "a";
  routes[1].id = "planless";
  routes[2].id = "c";
  routes[3].id = "shared";
  std::vector<Lineup> lineups(2);
  lineups[0].id = "shared";
  lineups[0].target = V3{1, 2, 3};
  lineups[1].id = "untargeted";
  lineups[1].grenade = "weapon_knife";

  // Three of the four routes have a plan, so three are needed. One of the two lineups has a
  // target, so one is needed. `weapon_knife` is not a known grenade, and its lineup is treated as
  // a smoke.
  CourseRun run = CourseRun::create(routes, lineups);
  EXPECT_EQ(run.current, 0u);
  EXPECT_EQ(run.routes_needed(), 3u);
  EXPECT_EQ(run.lineups_needed(), 1u);
  EXPECT_EQ(run.lineups[1].kind, "smoke");
  EXPECT_FALSE(run.won(arena::WinWhen::RoutesPassed, std::nullopt));

  run.routes[0].passed = true;
  run.routes[2].passed = true;
  // Two routes are passed at this point. A goal of 2.0 is met, 2.2 is rounded up to 3 and is not,
  // and 0.5 is too small to serve as a goal, so all three planned routes are required.
  EXPECT_TRUE(run.won(arena::WinWhen::RoutesPassed, 2.0));
  EXPECT_FALSE(run.won(arena::WinWhen::RoutesPassed, 2.2)) << "2.2 needs 3";
  EXPECT_FALSE(run.won(arena::WinWhen::RoutesPassed, 0.5)) << "falls back to every route";
  run.routes[3].passed = true;
  EXPECT_TRUE(run.won(arena::WinWhen::RoutesPassed, 0.5));
  EXPECT_TRUE(run.won(arena::WinWhen::RoutesPassed, std::nullopt));
  // Passing the routes does not satisfy the other win conditions: no lineup has landed, and
  // `Finish` is not decided by this count.
  EXPECT_FALSE(run.won(arena::WinWhen::Finish, std::nullopt));
  EXPECT_FALSE(run.won(arena::WinWhen::LineupsLanded, std::nullopt));

  CourseRun fresh = CourseRun::create(routes, lineups);
  // An arbitrary progress value serves as a marker that shows whether a later switch cleared the
  // attempt.
  fresh.attempt.progress = 7;
  EXPECT_TRUE(fresh.set_enabled("c", false)) << "not the current route";
  EXPECT_EQ(fresh.current, 0u);
  EXPECT_EQ(fresh.attempt.progress, 7u);
  // Disabling the current route moves on to the next usable one: index 1 has no plan and index 2
  // was just disabled, so index 3 is chosen. The attempt belonged to the old route and is cleared.
  EXPECT_TRUE(fresh.set_enabled("a", false));
  EXPECT_EQ(fresh.current, 3u);
  EXPECT_TRUE(fresh.attempt.empty());
  fresh.attempt.progress = 3;
  // Both the route and the lineup with this id are switched off. No usable route is left, so there
  // is no current one, and the attempt is cleared again.
  EXPECT_TRUE(fresh.set_enabled("shared", false)) << "a route and a lineup share the id";
  EXPECT_FALSE(fresh.lineups[0].enabled);
  EXPECT_FALSE(fresh.current);
  EXPECT_TRUE(fresh.attempt.empty());
  // With no current route, enabling one makes it current. An unknown id returns false and changes
  // nothing.
  EXPECT_TRUE(fresh.set_enabled("a", true));
  EXPECT_EQ(fresh.current, 0u);
  EXPECT_FALSE(fresh.set_enabled("nobody", true));
  EXPECT_EQ(fresh.current, 0u);

  // This course has no route and no lineup with a target, so nothing is needed. Zero landed out of
  // zero must not count as a win.
  CourseRun empty_lineups = CourseRun::create({}, std::vector<Lineup>{lineups[1]});
  EXPECT_FALSE(empty_lineups.won(arena::WinWhen::LineupsLanded, std::nullopt));
}

TEST(PartsCourse, GrenadeKinds) {
  struct Name {
    const char* name;
    std::optional<std::string_view> kind;
  };
  // Surrounding whitespace, letter case and a missing `weapon_` prefix do not matter, but the rest
  // must be a full weapon name: `smoke` alone has no kind, while `weapon_smokegrenade` does. Two
  // different names share the kind `molotov`.
  const Name names[] = {
      {" Weapon_HEGrenade\t", "he"}, {"hegrenade", "he"},   {"flashbang", "flash"}, {"incgrenade", "molotov"},
      {"MOLOTOV", "molotov"},        {"smoke", std::nullopt}, {"weapon_knife", std::nullopt},
      {"weapon_decoy", "decoy"},     {"weapon_smokegrenade", "smoke"},
  };
  for (const auto& n : names) EXPECT_EQ(course::grenade_kind(n.name), n.kind) << n.name;
  // The prefix counts only with its underscore. `weapon_` already has it and stays as it is, while
  // `weapon` is taken for a name and gets the prefix. Trimming also covers Unicode spaces such as
  // the no-break space and the em space.
  EXPECT_EQ(course::normalize_grenade("weapon_"), "weapon_");
  EXPECT_EQ(course::normalize_grenade("weapon"), "weapon_weapon");
  EXPECT_EQ(course::normalize_grenade("\u00A0Flash\u2003"), "weapon_flash");
}

}  // namespace
}  // namespace arena_format::testing
