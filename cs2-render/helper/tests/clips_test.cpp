// The two clips without drawing: an arena's reference run chosen, judged,
// cut and marked or refused, its falling bodies; a lineup's throw, follow
// and landing planned and their frames' cameras.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "arena-format/arena/arena.hpp"
#include "arena-format/records/json_binding.hpp"
#include "arena-format/write/revision.hpp"
#include "cs2-render/helper/gameplay.hpp"
#include "cs2-render/helper/lineup.hpp"
#include "cs2-render/helper/render.hpp"
#include "cs2-render/helper/tests/worlds.hpp"

namespace cs2_render::helper::gameplay {
namespace {

using Json = nlohmann::ordered_json;

// A scene with no map: its trees are empty and it never draws.
class NoMap final : public scene::Draw {
 public:
  const Bvh& pick() const override { return world; }
  // Calls back at once with the same empty tree for both worlds. The count lets a test tell
  // whether planning got as far as the simulation or was refused before it.
  void propped(const Json&, const std::function<void(const sim::Worlds&)>& with) override {
    ++propped_calls;
    with(sim::Worlds{&world, &world});
  }
  std::expected<scene::Frame, scene::ReadError> still(const arena_format::arena::Arena&, const scene::Still&,
                                                      std::uint32_t, std::uint32_t, const scene::Note&) override {
    // Drawing fails here, so a plan that succeeds on this scene cannot have depended on a picture.
    return std::unexpected(scene::ReadError{scene::ReadError::Kind::NothingDrawn, ""});
  }
  std::expected<scene::Frame, scene::ReadError> draw(const scene::Moment&, std::uint32_t, std::uint32_t,
                                                     const scene::Note&, float) override {
    return std::unexpected(scene::ReadError{scene::ReadError::Kind::NothingDrawn, ""});
  }
  std::optional<double> view_length(const pose::viewmodel::ViewWeapon&, pose::viewmodel::Motion) override {
    return std::nullopt;
  }
  scene::ThrowTiming throw_timing(const pose::viewmodel::ViewWeapon&, std::uint8_t) override { return {}; }
  scene::MapBox map_bounds() const override { return {{-5000, -5000, -1000}, {5000, 5000, 1000}}; }
  Bvh world;
  int propped_calls = 0;
};

// The difficulty is fixed to Hard, which the record's check below relies on.
Solution solution_with(double seconds, std::vector<std::pair<double, std::string>> kills = {}) {
  Solution s;
  s.id = "s1";
  s.seconds = seconds;
  s.difficulty = arena_format::arena::DifficultyChoice::Hard;
  for (const auto& [t, bot] : kills) s.kills.push_back({t, bot, std::nullopt, {}});
  return s;
}

// At 30 frames a second the clip is capped at 45 s, 1350 frames, and the cut at 5 s, 150 frames.
// The cut starts 3.5 s before the first kill: a kill at 10 s gives 6.5 x 30 = 195. It is held
// inside the clip, so a kill at 2 s gives 0, and one at 44.49 s gives 1335 - 150 = 1185.
TEST(arena_clip, the_clip_is_cut_before_the_first_kill_and_marked_with_the_kills_it_shows) {
  struct Case {
    double seconds;
    std::vector<std::pair<double, std::string>> kills;
    std::uint32_t frames, cut, first;
    std::vector<double> marks, stills;
  };
  // Stills are taken 0.25 s before the first and the last kill, not before those between, and not
  // earlier than 0. Kills before the start or at the very end of the clip leave no mark, as the
  // row with 2.0 and -0.5 shows. A length that is not a number gives no frames.
  const Case cases[] = {
      {50, {}, 1350, 150, 0, {}, {}},
      {2, {}, 60, 60, 0, {}, {}},
      {50, {{2.0, "b"}}, 1350, 150, 0, {2.0}, {1.75}},
      {50, {{10.0, "b"}}, 1350, 150, 195, {10.0}, {9.75}},
      {50, {{10.0, "b"}, {20.0, "c"}, {30.0, "d"}}, 1350, 150, 195, {10.0, 20.0, 30.0}, {9.75, 29.75}},
      {44.5, {{44.49, "b"}}, 1335, 150, 1185, {44.49}, {44.24}},
      {2, {{2.0, "b"}, {-0.5, "c"}}, 60, 60, 0, {}, {}},
      {50, {{0.1, "b"}}, 1350, 150, 0, {0.1}, {0}},
      {std::nan(""), {}, 0, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Kill> kills;
    for (const auto& [t, bot] : c.kills) kills.push_back(Kill{bot, t, false, std::nullopt, std::nullopt, false});
    // The kills go to shown in time order, which the row listing 2.0 before -0.5 does not have by
    // itself.
    std::stable_sort(kills.begin(), kills.end(), [](const Kill& a, const Kill& b) { return a.t < b.t; });
    // The solution is passed without kills: the marks and the cut come from the judged list.
    const Shown s = shown(solution_with(c.seconds), kills);
    EXPECT_EQ(s.frames, c.frames) << c.seconds;
    EXPECT_EQ(s.cut_frames, c.cut) << c.seconds;
    EXPECT_EQ(s.first, c.first) << c.seconds;
    EXPECT_EQ(s.marks, c.marks) << c.seconds;
    EXPECT_EQ(s.stills, c.stills) << c.seconds;
  }
  // The two arguments differ on purpose. The count of 2 kills and the full 50 s come from the
  // solution, though shown was given one kill and caps the clip at 45 s; the cut comes from shown.
  const auto g = record(solution_with(50, {{10, "b"}, {20, "c"}}), shown(solution_with(50), {Kill{"b", 10, false, std::nullopt, std::nullopt, false}}));
  EXPECT_EQ(g.difficulty, "Hard");
  EXPECT_EQ(g.kills, 2u);
  EXPECT_EQ(g.seconds, 50);
  EXPECT_EQ(g.cut, (protocol::Cut{195, 150}));
}

TEST(arena_clip, refusals_read_as_the_plan_reports_them) {
  using K = Refusal::Kind;
  EXPECT_EQ(Refusal{K::Targets}.text(), "the arena has targets");
  Refusal kills{K::KillsOff};
  kills.landing = 3;
  kills.kills = 4;
  EXPECT_EQ(kills.text(), "3 of 4 kills land on their bot");
  Refusal early{K::EndsEarly};
  // Times are written with one decimal, so 12.34 reads as 12.3 and 20 as 20.0.
  early.end = 12.34;
  early.seconds = 20;
  EXPECT_EQ(early.text(), "the simulated run ends at 12.3 s of the clear's 20.0 s");
  EXPECT_EQ(Refusal{K::NoSolution}.text(), "the arena has no solution");
  EXPECT_EQ(Refusal{K::Stale}.text(), "every solution is stale");
}

// Both forms of one document, since plan takes the two together. A test that edits the arena
// leaves the JSON as it was.
struct Doc {
  Json json;
  arena_format::arena::Arena arena;
};

// An arena whose one solution is fresh unless `revision` is given.
Doc doc_with(const std::string& members, const std::string& solution, std::optional<std::string> revision = {}) {
  // Extra members are appended straight after Rules, so they must bring their own leading comma.
  // The solution's text must not, as one is written before it.
  const std::string head = R"({"Format": 2, "Id": "a", "Map": "de_x", "Name": "A",
      "Player": {"Spawns": [{"Id": "S", "Pos": {"X": 0, "Y": 0, "Z": 0}}]}, "Rules": {"Win": {"When": "Survive", "N": 1000}})" +
                           members;
  // The solution has to carry the arena's revision, so that is computed first, from the same
  // document without any solution.
  auto plain = arena_format::read_json<arena_format::arena::Arena>(Json::parse(head + "}"));
  EXPECT_TRUE(plain);
  const std::string rev = revision.value_or(*arena_format::revision::compute(*plain));
  std::string frames;
  // 40 frames at 32 a second make a recording of 1.25 s.
  for (int i = 0; i < 40; ++i) frames += std::string(i ? "," : "") + R"({"x": 0, "y": 0, "z": 0, "p": 0, "w": 0})";
  Json json = Json::parse(head + R"(, "Solutions": [{"Id": "s1", "Spawn": "S", "Difficulty": "Easy", "Seed": 1,
      "RulesRevision": ")" + rev + R"(", "Recording": {"Rate": 32, "Frames": [)" + frames + "]}, " + solution + "}]}");
  auto arena = arena_format::read_json<arena_format::arena::Arena>(json);
  EXPECT_TRUE(arena) << arena.error().display();
  return {json, *arena};
}

// Gives the refusal's text, or "planned" when there is a clip, so that a test can compare one
// string.
std::string planned(const Doc& d, NoMap& scene) {
  bool simulating = false;
  auto result = plan(d.arena, d.json, scene, [&] { simulating = true; });
  if (auto* text = std::get_if<std::string>(&result)) return *text;
  return "planned";
}

// One scene serves the whole test, and its running count shows the order of the checks. A missing
// or stale solution is refused before the simulation, so the count stays 0; a bad length and
// targets are refused after it, each adding one.
TEST(arena_clip, the_reference_run_is_chosen_simulated_and_judged_in_order) {
  NoMap scene;
  auto none = doc_with("", R"("Seconds": 1, "Kills": [])");
  none.arena.solutions->clear();
  EXPECT_EQ(planned(none, scene), "the arena has no solution");
  EXPECT_EQ(planned(doc_with("", R"("Seconds": 1, "Kills": [])", "old"), scene), "every solution is stale");
  EXPECT_EQ(scene.propped_calls, 0);
  EXPECT_EQ(planned(doc_with("", R"("Seconds": -1, "Kills": [])"), scene), "the clear's Seconds -1 is not a time");
  EXPECT_EQ(scene.propped_calls, 1);
  // Simulated first, then refused for its targets.
  EXPECT_EQ(planned(doc_with(R"(, "Targets": [{"Id": "t", "Grid": {"Origin": {"X": 0, "Y": 0, "Z": 64}, "Rows": 1, "Cols": 1}}])",
                             R"("Seconds": 1, "Kills": [])"),
                    scene),
            "the arena has targets");
  EXPECT_EQ(scene.propped_calls, 2);
  // A kill of a bot that is never there never registers, so never lands.
  EXPECT_EQ(planned(doc_with("", R"("Seconds": 1, "Kills": [{"T": 0.5, "Bot": "ghost"}])"), scene),
            "0 of 1 kills land on their bot");
  // 1.5 s at 30 frames a second is 45 frames, fewer than the 150 of a full cut, so the cut is the
  // whole clip. The callback is empty here, and plan has to manage without it.
  const auto fine = doc_with("", R"("Seconds": 1.5, "Kills": [])");
  auto result = plan(fine.arena, fine.json, scene, {});
  ASSERT_TRUE(std::holds_alternative<Planned>(result));
  const auto& p = std::get<Planned>(result);
  EXPECT_EQ(p.shown.frames, 45u);
  EXPECT_EQ(p.shown.cut_frames, 45u);
  EXPECT_EQ(p.solution.id, "s1");
}

TEST(arena_clip, a_body_tips_over_away_from_the_player_and_is_gone_after_its_time) {
  // The body exists from 0 up to but not including 1.85 s, and lies flat from 0.35 s.
  Body body;
  body.figure.pos = {100, 0, 0};
  body.push = {1, 0, 0};
  EXPECT_FALSE(body.at(-0.01));
  EXPECT_FALSE(body.at(1.85));
  ASSERT_TRUE(body.at(1.849));
  const auto lying = body.at(0.35);
  ASSERT_TRUE(lying);
  // The place maps up onto the push.
  const auto up = transform(lying->place, {0, 0, 1, 0});
  EXPECT_NEAR(up[0], 1, 1e-5);
  EXPECT_NEAR(up[2], 0, 1e-5);
  // Half of the 0.35 s fall is a tilt of 45 degrees, so the up direction has an x part of
  // sqrt(0.5). The fourth component of 0 makes it a direction, which the body's position does not
  // shift.
  const auto half = body.at(0.175);
  const auto tilted = transform(half->place, {0, 0, 1, 0});
  EXPECT_NEAR(tilted[0], std::sqrt(0.5f), 1e-5);
  // Ticks run at 64 a second: 0.25 x 64 = 16, and a time before the start is held at 0. Frame 1
  // falls at 64 / 30 = 2.13, which gives tick 2.
  EXPECT_EQ(still_tick(0.25), 16u);
  EXPECT_EQ(still_tick(-3), 0u);
  EXPECT_EQ(frame_tick(1), 2u);
  EXPECT_EQ(frame_tick(30), 64u);
}

TEST(arena_clip, frames_are_drawn_cut_first_then_the_rest) {
  Shown s;
  s.frames = 10;
  s.first = 4;
  s.cut_frames = 3;
  EXPECT_TRUE(frames_of(s, protocol::Part::Poster).empty());
  EXPECT_EQ(frames_of(s, protocol::Part::Lead), (std::vector<std::uint32_t>{4, 5, 6}));
  // The rest follows in order around the cut, with no frame drawn twice.
  EXPECT_EQ(frames_of(s, protocol::Part::All), (std::vector<std::uint32_t>{4, 5, 6, 0, 1, 2, 3, 7, 8, 9}));
}

}  // namespace
}  // namespace cs2_render::helper::gameplay

namespace cs2_render::helper::gameplay::lineup {
namespace {

using Json = nlohmann::ordered_json;

// The members follow a comma already written after StandPos, so they cannot be empty.
arena_format::arena::Arena with_lineup(const std::string& members) {
  auto a = arena_format::read_json<arena_format::arena::Arena>(Json::parse(
      R"({"Format": 2, "Id": "a", "Map": "de_x", "Name": "A", "Lineups": [{"Id": "l", "StandPos": {"X": 0, "Y": 0, "Z": 0}, )" +
      members + "}]}"));
  EXPECT_TRUE(a) << a.error().display();
  return *a;
}

// The detonation time is set apart from the path, whose last point stays at 2 s whatever det is.
// The release is 64 above the StandPos used here, at eye height.
std::string flight(double det) {
  return R"("ReleasePos": {"X": 0, "Y": 0, "Z": 64}, "Flight": {"Path": [[0, 0, 0, 64], [1, 300, 0, 100], [2, 600, 0, 0]], "Det": )" +
         std::to_string(det) + "}";
}

std::expected<LineupClip, std::string> clip_of(const std::string& members, const Bvh& world = Bvh()) {
  return LineupClip::create(with_lineup(members), "l", world, std::nullopt, scene::ThrowTiming{});
}

// The flight is shown until 0.4 s before the detonation, and the follow part starts 0.3 s after
// the release. For a detonation at 3 s that leaves 2.6 - 0.3 = 2.3 s of follow; at 1 s the 0.3 s
// left get no follow at all.
TEST(lineup_clip, its_length_follows_the_detonation_time) {
  auto short_flight = clip_of(flight(1.0));
  ASSERT_TRUE(short_flight) << short_flight.error();
  EXPECT_DOUBLE_EQ(short_flight->shown_end, 0.6);
  EXPECT_EQ(short_flight->follow, 0);
  const auto g = lineup_record(short_flight->follow, short_flight->shown_end, short_flight->landing_from);
  // 5.3 s x 30 = 159 frames: 1.9 s of throw, no follow and 3.4 s of landing.
  EXPECT_EQ(g.frames, 159u);
  EXPECT_DOUBLE_EQ(g.seconds, 5.3);
  EXPECT_EQ(g.marks, std::vector<double>{1.9});
  EXPECT_EQ(g.cut, (protocol::Cut{0, 159}));

  auto three = clip_of(flight(3.0));
  ASSERT_TRUE(three);
  EXPECT_DOUBLE_EQ(three->shown_end, 2.6);
  EXPECT_NEAR(three->follow, 2.3, 1e-12);
  ASSERT_TRUE(three->chase);
  // One place per follow frame, the last included.
  EXPECT_EQ(three->chase->size(), static_cast<std::size_t>(std::ceil(three->follow * 30)) + 1);
  // The second mark is where the follow part ends, 1.9 + 2.3 = 4.2. Without a follow there is just
  // the mark at 1.9.
  EXPECT_EQ(lineup_record(three->follow, three->shown_end, three->landing_from).marks, (std::vector<double>{1.9, 4.2}));

  auto ten = clip_of(flight(10.0));
  ASSERT_TRUE(ten);
  // The follow is capped at 4 s, yet has to cover the flight from 0.3 to 9.6 s. Its first and last
  // 0.75 s run at real speed, 0.3 to 1.05 and 8.85 to 9.6, and the 2.5 s between them pass over
  // the other 7.8 s.
  EXPECT_EQ(ten->follow, 4);
  EXPECT_NEAR(ten->follow_time(0), 0.3, 1e-12);
  EXPECT_NEAR(ten->follow_time(0.75), 1.05, 1e-12);
  EXPECT_NEAR(ten->follow_time(3.25), 8.85, 1e-12);
  EXPECT_NEAR(ten->follow_time(4), 9.6, 1e-12);
}

TEST(lineup_clip, the_thrower_stands_steps_or_jumps_to_the_release) {
  auto still = clip_of(R"("ThrowYaw": -90, )" + flight(1.0));
  ASSERT_TRUE(still);
  EXPECT_EQ(still->run_up_time, 0);
  // The clip keeps its yaw in [0, 360), so -90 becomes 270, while the camera's yaw below is the
  // same direction as -90.
  EXPECT_FLOAT_EQ(still->yaw, 270);
  const Frame first = still->frame(0, 960, 540);
  EXPECT_EQ(first.phase, Phase::Throw);
  EXPECT_EQ(first.camera.eye, (Vec3{0, 0, 64}));
  EXPECT_FLOAT_EQ(first.camera.yaw, -90);
  EXPECT_TRUE(first.in_hand && first.pin);
  // Frame 57 is at 57 / 30 = 1.9 s, the end of the throw, and this short flight goes straight to
  // the landing.
  EXPECT_EQ(still->frame(57, 960, 540).phase, Phase::Landing);  // no follow after 1.9 s

  // The members carry their own flight because it must start at the release, here 180 high, where
  // the shared one starts at 64.
  auto jump = clip_of(R"("Technique": "RunJump", "ReleasePos": {"X": 40, "Y": 0, "Z": 180},
      "Flight": {"Path": [[0, 40, 0, 180], [1, 300, 0, 0]], "Det": 1.0})");
  ASSERT_TRUE(jump) << jump.error();
  EXPECT_TRUE(jump->jump);
  EXPECT_DOUBLE_EQ(jump->jump_time, 0.3774917);
  EXPECT_TRUE(jump->keeps_moving);
}

TEST(lineup_clip, a_lineup_that_cannot_be_filmed_says_why) {
  // Calls create directly, since clip_of asks for lineup l, the one that exists.
  EXPECT_EQ(LineupClip::create(with_lineup(flight(1)), "x", Bvh(), std::nullopt, {}).error(), "the arena has no lineup x");
  // The flight is a good one, so the grenade alone is the reason for the refusal.
  EXPECT_EQ(clip_of(R"("Grenade": "weapon_ak47", )" + flight(1)).error(), "weapon_ak47 is not a grenade");
  EXPECT_EQ(clip_of(R"("Grenade": "weapon_smokegrenade")").error(), "the lineup has no recorded flight");
  // The landing spot shut in a box: no camera can see it.
  EXPECT_EQ(clip_of(flight(1), helper::testing::box_around({605, 3, 0}, 50)).error(), "no place for the landing's camera");
}

}  // namespace
}  // namespace cs2_render::helper::gameplay::lineup
