// The typed part lists of a whole arena document and the run states built
// from them.
#include <gtest/gtest.h>

#include <string>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/parts/arena_parts.hpp"

namespace arena_format::parts_testing {
namespace {

using namespace arena_format::parts;

// Walls is null and Points is absent, to show that both read as no list. The two route frames lie
// a 3-4-5 triangle apart, the target starts disabled with a Start event that enables it, and the
// solutions differ in rules revision.
constexpr const char* kArena = R"({
  "Format": 2, "Id": "a1", "Map": "de_dust2", "Name": "Parts",
  "Zones": [{"Id": "z", "Shape": "Box", "Role": "Marker", "Min": [0, 0, 0], "Max": [100, 50, 10]}],
  "Walls": null,
  "Routes": [{"Id": "r", "Recording": {"Rate": 32, "Frames": [{"x": 0, "y": 0, "z": 0, "p": 0, "w": 0},
                                                             {"x": 3, "y": 4, "z": 0, "p": 0, "w": 0}]}}],
  "Lineups": [{"Id": "l", "Target": [1, 2, 3], "Grenade": "weapon_hegrenade"}],
  "Targets": [{"Id": "t", "Zone": "z", "Enabled": false}],
  "Events": [{"When": {"Event": "Start"}, "Do": [{"Enable": "t"}]}],
  "Solutions": [{"Id": "old", "Seed": 1, "Spawn": "s", "Difficulty": "Easy", "RulesRevision": "r0", "Seconds": 5,
                 "Recording": {"Rate": 32, "Frames": []}, "Kills": []},
                {"Id": "new", "Seed": 2, "Spawn": "s", "Difficulty": "Easy", "RulesRevision": "r1", "Seconds": 5,
                 "Recording": {"Rate": 32, "Frames": []}, "Kills": []}]
})";

TEST(PartsArena, ReadsEveryListAndBuildsRunStates) {
  auto arena = read_json<arena::Arena>(Json::parse(kArena));
  ASSERT_TRUE(arena) << arena.error().display();
  ASSERT_TRUE(arena->zones);
  // The middle of the 100 by 50 by 10 box.
  EXPECT_TRUE(arena->zones->front().contains({50, 25, 5}));
  EXPECT_FALSE(arena->walls) << "null is no list";
  EXPECT_FALSE(arena->points);

  const auto course = course_of(*arena);
  EXPECT_EQ(course.routes_needed(), 1u);
  ASSERT_TRUE(course.routes[0].plan);
  // Lengths add up along the recording, so the last one is the whole route: sqrt(3 * 3 + 4 * 4) =
  // 5.
  EXPECT_EQ(course.routes[0].plan->lengths.back(), 5.0f);
  EXPECT_EQ(course.lineups[0].kind, "he");
  EXPECT_EQ(course.lineups_needed(), 1u);

  const auto run = target_run_of(*arena, 5);
  ASSERT_EQ(run.sets.size(), 1u);
  EXPECT_TRUE(run.sets[0].zone.has_value());
  // The target is off at first, but an event action names it in Enable. It can still come into
  // play, so the run is not out of targets.
  EXPECT_TRUE(run.sets[0].can_enable);
  EXPECT_FALSE(run.out_of_targets());

  // The first solution has revision r0 and is skipped. A revision that no solution carries gives a
  // null pointer, which callers must check.
  const Solution* replay = replayable(*arena, "r1");
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->id, "new");
  EXPECT_EQ(replayable(*arena, "r2"), nullptr);
}

TEST(PartsArena, AnElementThatFailsFailsTheArena) {
  Json doc = Json::parse(kArena);
  // One bad zone makes the whole arena fail; it is not dropped from the list.
  doc["Zones"].push_back(Json::parse(R"({"Id": "z2", "Shape": "Sphere", "Role": "Fail"})"));
  auto arena = read_json<arena::Arena>(doc);
  ASSERT_FALSE(arena);
  EXPECT_EQ(arena.error().display(), "unknown variant `Sphere`, expected `Box` or `Cylinder`");

  // Parsed afresh so that the bad zone is gone and the error comes from the action alone.
  doc = Json::parse(kArena);
  // Release and Say are both action keys, and the message lists the two that clash.
  doc["Events"][0]["Do"].push_back(Json::parse(R"({"Release": "b", "Say": "hi"})"));
  arena = read_json<arena::Arena>(doc);
  ASSERT_FALSE(arena);
  EXPECT_EQ(arena.error().display(), "an action has one action key, got Release, Say");
}

}  // namespace
}  // namespace arena_format::parts_testing
