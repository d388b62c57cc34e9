// Shot planning against small triangle worlds: where the start, overview,
// stand, aim and landing cameras stand and look, and when a shot is left out.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "arena-format/arena/arena.hpp"
#include "arena-format/records/json_binding.hpp"
#include "cs2-render/helper/shots.hpp"
#include "cs2-render/helper/tests/worlds.hpp"

namespace cs2_render::helper::shots {
namespace {

using Json = nlohmann::ordered_json;

// Members come without a leading comma, which is added here only when there are any. A document
// that does not read marks the test as failed and gives an empty arena, since a fatal assertion
// cannot be used in a function that returns a value.
arena_format::arena::Arena arena_of(const std::string& members) {
  auto a = arena_format::read_json<arena_format::arena::Arena>(
      Json::parse(R"({"Format": 2, "Id": "a", "Map": "de_x", "Name": "A")" + (members.empty() ? "" : ", " + members) + "}"));
  EXPECT_TRUE(a) << a.error().display();
  return a ? *a : arena_format::arena::Arena{};
}

// Two triangles of a square of half size h at height z.
void square(std::vector<Triangle>& t, Vec3 c, float h) {
  // Both triangles share the diagonal from the low corner to the high one and wind
  // counterclockwise seen from above. They are appended, so a world can be built from several
  // squares.
  t.push_back({Vec3{c.x - h, c.y - h, c.z}, Vec3{c.x + h, c.y - h, c.z}, Vec3{c.x + h, c.y + h, c.z}});
  t.push_back({Vec3{c.x - h, c.y - h, c.z}, Vec3{c.x + h, c.y + h, c.z}, Vec3{c.x - h, c.y + h, c.z}});
}

// The yaw of 190 lies outside the range from -180 to 180 on purpose, so the start camera has to
// show it wrapped.
const std::string kSpawn = R"("Player": {"Spawns": [{"Id": "s", "Pos": {"X": 100, "Y": 0, "Z": 0}, "Yaw": 190}]})";

TEST(shot_planning, the_start_looks_from_the_spawn_eye_and_the_overview_from_behind_and_above) {
  // A default world holds no triangles, so nothing blocks a camera or hides a point.
  const Bvh open;
  EXPECT_TRUE(arena_shots(arena_of(""), open).empty());
  EXPECT_TRUE(arena_shots(arena_of(R"("Player": {"Spawns": []})"), open).empty());

  const auto arena = arena_of(kSpawn + R"(, "Bots": [{"Id": "b", "Pos": {"X": 300, "Y": 0, "Z": 0}}])");
  const auto shots = arena_shots(arena, open);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].id, "start");
  EXPECT_EQ(shots[0].kind, Start);
  const Camera& start = shots[0].view.camera;
  // The eye is 64 above the spawn's own height of 0.
  EXPECT_EQ(start.eye, (Vec3{100, 0, 64}));
  EXPECT_FLOAT_EQ(start.yaw, -170);
  // Negative zero equals zero, so comparing values alone would not notice a change of sign.
  EXPECT_TRUE(std::signbit(start.pitch) && start.pitch == 0);
  EXPECT_EQ(start.width, 1280);
  EXPECT_FLOAT_EQ(start.fov, 1.287f);

  // Points fit in 500 units: framed around all of them, radius at least 200.
  const auto [focus, radius] = overview_focus(arena);
  // The points at x = 100 and x = 300 have their middle at 200. They reach only 100 from it, so
  // the radius is raised to 200.
  EXPECT_EQ(focus, (Vec3{200, 0, 0}));
  EXPECT_FLOAT_EQ(radius, 200);
  EXPECT_EQ(shots[1].id, "overview");
  // The camera stands d, about 384.5 units, from the focus, opposite to the spawn's yaw of 190 and
  // 35 degrees up. That puts the eye near (510.2, 54.7, 220.6).
  const float d = 200 / 0.52010596f, e = 35 * 3.14159265f / 180, y = 190 * 3.14159265f / 180;
  const Vec3 want = focus + Vec3{-std::cos(e) * std::cos(y), -std::cos(e) * std::sin(y), std::sin(e)} * d;
  EXPECT_NEAR(shots[1].view.camera.eye.x, want.x, 1e-2);
  EXPECT_NEAR(shots[1].view.camera.eye.y, want.y, 1e-2);
  EXPECT_NEAR(shots[1].view.camera.eye.z, want.z, 1e-2);
  EXPECT_LT(shots[1].view.camera.pitch, 0);  // looking down at the focus

  // A ceiling over everything hides the focus from every candidate: no
  // overview, the start all the same.
  std::vector<Triangle> ceiling;
  // The height of 150 lies between the focus at 0 and the overview eye at about 220, but above the
  // start eye at 64, so only the overview loses its sight.
  square(ceiling, {200, 0, 150}, 20000);
  const auto covered = arena_shots(arena, Bvh::build(ceiling));
  ASSERT_EQ(covered.size(), 1u);
  EXPECT_EQ(covered[0].id, "start");
}

TEST(shot_planning, a_wide_arena_is_framed_around_the_part_nearest_the_first_spawn) {
  const auto arena = arena_of(kSpawn + R"(, "Bots": [{"Id": "near", "Pos": {"X": 400, "Y": 0, "Z": 0}},
      {"Id": "far", "Pos": {"X": 5000, "Y": 0, "Z": 0}}])");
  // This confirms that the arena is too wide to be framed whole; otherwise the focus below would
  // test the other branch.
  EXPECT_GT(arena_extent(arena).second, 500);
  const auto [focus, radius] = overview_focus(arena);
  // The far bot is left out: the middle of 100 and 400 is 250, and the reach of 150 is again
  // raised to 200.
  EXPECT_EQ(focus, (Vec3{250, 0, 0}));
  EXPECT_FLOAT_EQ(radius, 200);
}

// The extra members go inside the lineup object, after ThrowYaw, so they must start with a comma.
std::string lineup(const std::string& more) {
  return kSpawn + R"(, "Lineups": [{"Id": "l", "StandPos": {"X": 0, "Y": 0, "Z": 0}, "ThrowYaw": 90)" + more + "}]";
}

TEST(shot_planning, a_lineup_gets_its_stand_aim_and_landing_shots) {
  const Bvh open;
  // An unknown id gives no result at all, and so does a lineup without a StandPos on the next
  // line. Neither gives an empty list.
  EXPECT_FALSE(lineup_shots(arena_of(lineup("")), "other", open));
  EXPECT_FALSE(lineup_shots(arena_of(kSpawn + R"(, "Lineups": [{"Id": "l"}])"), "l", open));

  // Without a Target there is no landing shot to plan.
  const auto two = lineup_shots(arena_of(lineup("")), "l", open);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0].id, "stand");
  EXPECT_EQ((*two)[1].id, "aim");
  const auto& stand = (*two)[0].view;
  // Behind the thrower (who looks along +y), slightly above, looking at the eye.
  EXPECT_NEAR(stand.camera.eye.x, 0, 1e-3);
  // The camera is 150 behind the thrower, and its height of 104 is 40 above the eye at 64.
  EXPECT_NEAR(stand.camera.eye.y, -150, 1e-2);
  EXPECT_NEAR(stand.camera.eye.z, 104, 1e-2);
  ASSERT_EQ(stand.figures.size(), 1u);
  EXPECT_EQ(stand.figures[0].model, "agents/models/tm_phoenix/tm_phoenix.vmdl");
  // The lineup names no grenade, so the figure holds the smoke grenade by default.
  EXPECT_EQ(stand.figures[0].weapon, "weapon_smokegrenade");
  EXPECT_EQ(stand.figures[0].crouch, 0);
  const auto& aim = (*two)[1].view;
  EXPECT_TRUE(aim.aim_ring);
  EXPECT_EQ(aim.camera.eye, (Vec3{0, 0, 64}));
  EXPECT_FLOAT_EQ(aim.camera.yaw, 90);

  const auto three = lineup_shots(arena_of(lineup(R"(, "Grenade": "weapon_flashbang", "Target": {"X": 0, "Y": 600, "Z": 0},
      "EyeHeight": 54, "ThrowPitch": 120)")),
                                  "l", open);
  ASSERT_TRUE(three);
  ASSERT_EQ(three->size(), 3u);
  // The eye height of 54 makes the figure crouch, where the lineup without one stood.
  EXPECT_EQ((*three)[0].view.figures[0].crouch, 1);
  // The pitch of 120 is held to 89 degrees for the figure. The aim camera counts in radians with
  // down as negative, and is held to -1.55, about 88.8 degrees down.
  EXPECT_EQ((*three)[0].view.figures[0].pitch, 89);
  EXPECT_EQ((*three)[0].view.figures[0].weapon, "weapon_flashbang");
  EXPECT_FLOAT_EQ((*three)[1].view.camera.pitch, -1.55f);
  const auto& landing = (*three)[2];
  EXPECT_EQ(landing.id, "landing");
  EXPECT_EQ(landing.kind, Landing);
  // The world is empty, so these faces cannot come from its geometry.
  EXPECT_FALSE(landing.view.faces.empty());
  // 320 units from the target toward the thrower, 30 degrees up.
  EXPECT_NEAR(landing.view.camera.eye.y, 600 - 320 * 0.8660254f, 1e-2);
  // Half of 320 is the height of 160, and the level part, about 277.1, leaves the eye at y =
  // 322.9.
  EXPECT_NEAR(landing.view.camera.eye.z, 160, 1e-2);

  // Boxed in on every side: no stand shot, still the aim.
  const auto boxed = lineup_shots(arena_of(lineup("")), "l", testing::box_around({0, 0, 64}, 30));
  ASSERT_TRUE(boxed);
  ASSERT_EQ(boxed->size(), 1u);
  EXPECT_EQ((*boxed)[0].id, "aim");
}

TEST(shot_planning, a_blocked_camera_stops_short_of_the_obstacle_or_not_at_all) {
  std::vector<Triangle> wall;
  // A wall across +x at x = 100.
  wall.push_back({Vec3{100, -500, -500}, Vec3{100, 500, -500}, Vec3{100, 500, 500}});
  // The ray along +x meets the wall exactly on the diagonal the two triangles share, so this also
  // checks that nothing slips through the seam.
  wall.push_back({Vec3{100, -500, -500}, Vec3{100, 500, 500}, Vec3{100, -500, 500}});
  const Bvh world = Bvh::build(wall);
  EXPECT_EQ(placed(world, {0, 0, 0}, {1, 0, 0}, 80, 30), (Vec3{80, 0, 0}));
  auto short_of = placed(world, {0, 0, 0}, {1, 0, 0}, 200, 30);
  ASSERT_TRUE(short_of);
  // The camera keeps 4 units off the wall at 100. The last argument is the least distance
  // accepted: 96 is enough for 30, but not for the 120 below.
  EXPECT_NEAR(short_of->x, 96, 1e-3);
  EXPECT_FALSE(placed(world, {0, 0, 0}, {1, 0, 0}, 200, 120));
}

// wrap_yaw gives -180 up to but not including 180, so 180 itself becomes -180. reduce_yaw gives 0
// up to but not including 360, so two full turns become 0.
TEST(shot_planning, yaws_wrap_into_half_open_ranges) {
  EXPECT_FLOAT_EQ(wrap_yaw(190), -170);
  EXPECT_FLOAT_EQ(wrap_yaw(-180), -180);
  EXPECT_FLOAT_EQ(wrap_yaw(180), -180);
  EXPECT_FLOAT_EQ(reduce_yaw(-90), 270);
  EXPECT_FLOAT_EQ(reduce_yaw(720), 0);
}

}  // namespace
}  // namespace cs2_render::helper::shots
