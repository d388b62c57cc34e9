// Drawing through the renderer and the scene on the software device: a
// posed synthetic character, overlay faces, the aim ring, and small golden
// scenes compared with kept pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tests/fakes/testdata.hpp"
#include "arena-format/arena/arena.hpp"
#include "arena-format/records/json_binding.hpp"
#include "common/log.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-render/faces.hpp"
#include "cs2-render/load/characters.hpp"
#include "cs2-render/scene/pictures.hpp"
#include "cs2-render/scene/scene.hpp"
#include "cs2-render/tests/fake_install.hpp"
#include "cs2-render/tests/golden.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"
#include "cs2-render/tests/map_builder.hpp"
#include "cs2-render/tests/synthetic_character.hpp"

namespace cs2_render::scene {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using gpu::OverlayVertex;

// One key ties the pieces together: the renderer's model, the poser's parts, each figure's model
// and the Agent of the bot in lineup_arena must all use this same path.
const std::string kBox = "agents/models/test/box.vmdl";

// Pixels are four bytes each, row by row, and the fourth is ignored. In a 96-wide frame (2, 1)
// starts at (96 + 2) * 4 = 392.
std::array<int, 3> rgb(const Frame& f, std::uint32_t x, std::uint32_t y) {
  const std::size_t i = (std::size_t{y} * f.width + x) * 4;
  return {f.pixels[i], f.pixels[i + 1], f.pixels[i + 2]};
}
// Sum over the three channels, from 0 for equal colours to 765 for black against white. The int
// elements keep the subtraction from wrapping as bytes would.
int diff(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

load::LoadedCharacter box_character() {
  static const cs2_assets::GameFiles none;
  return load::build_character(kBox, testing::character(), testing::skeleton(), none, 1024, true);
}

// Angles are in degrees here, while the cameras in these tests are given theirs separately. Fields
// not set keep the defaults of Figure.
pose::Figure box_figure(std::array<float, 3> pos, float yaw, float pitch) {
  pose::Figure f;
  f.model = kBox;
  f.pos = pos;
  f.yaw = yaw;
  f.pitch = pitch;
  return f;
}

// Repeats the vertex skinning on the CPU with the first joint alone. That is exact for the box,
// whose vertices give their whole weight to one bone, but not for blended vertices. The joint
// indexes bones directly, so the list must start with this figure's matrices.
Vec3 skinned(const load::LoadedCharacter& c, const std::vector<Mat4>& bones, std::size_t v) {
  const auto& p = c.vertices[v].pos;
  const auto r = transform(bones[c.skin[v].joints[0]], {p[0], p[1], p[2], 1});
  return {r[0], r[1], r[2]};
}

// Starts inside out, so the first point added sets all four edges. With no points it stays
// inverted.
struct Rect {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void add(const std::array<float, 2>& p) {
    x0 = std::min(x0, p[0]), y0 = std::min(y0, p[1]), x1 = std::max(x1, p[0]), y1 = std::max(y1, p[1]);
  }
};

class scene : public gpu::testing::GpuTest {};

// Computes the posed shape twice, from Poser's matrices and by hand, then checks that the renderer
// puts it in the same place on screen. Two pitches are drawn so that a bend that does not reach
// the picture shows up as equal frames.
TEST_F(scene, a_posed_character_draws_inside_its_projected_bounds_and_bends_with_its_bones) {
  // Before :: the name gpu is looked up as a namespace, while *gpu is the fixture's own member.
  gpu::Renderer r(*gpu);
  const auto loaded = box_character();
  r.set_skinned_model(kBox, loaded);
  pose::Poser poser(nullptr, {});
  poser.add_parts(kBox, pose::ModelKind::Agent, loaded.rig, loaded.skeleton);
  const Camera cam{96, 54, {0, 0, 0}, 0, 0, 1.2f};
  r.render(cam, 96, 54, 0, 1, {});
  // The background without a figure is the reference: any pixel that differs from it later was
  // changed by the figure.
  const Frame empty = *r.read();

  std::vector<Frame> drawn;
  for (float pitch : {0.0f, 40.0f}) {
    const auto [bones, batches] = poser.bones({box_figure({200, 0, -36}, 30, pitch)});
    ASSERT_EQ(batches, (std::vector<pose::SkinBatch>{{kBox, 1}}));
    const std::vector<Mat4> m(bones.begin(), bones.end());
    // The spine bends by its share of the pitch about the model's Y axis at the spine joint.
    const Vec3 top = skinned(loaded, m, 8 + 7);  // the upper box's far top corner (8, 8, 72)
    // A pitch of 40 gives the spine 12 degrees. The corner lies (8, 36) in x and z from the joint
    // at height 36, so it moves from (8, 8, 72) to about (15.31, 8, 69.55) in model space.
    const float a = 0.3f * pitch * 3.14159265f / 180, yaw = 30 * 3.14159265f / 180;
    const Vec3 model{8 * std::cos(a) + 36 * std::sin(a), 8, 36 - 8 * std::sin(a) + 36 * std::cos(a)};
    // Yaw turns the bent corner about Z and then the figure's position is added. At pitch 0 this
    // gives about (202.93, 10.93, 36).
    const Vec3 want{200 + model.x * std::cos(yaw) - model.y * std::sin(yaw),
                    model.x * std::sin(yaw) + model.y * std::cos(yaw), model.z - 36};
    EXPECT_NEAR(top.x, want.x, 1e-3) << pitch;
    EXPECT_NEAR(top.y, want.y, 1e-3) << pitch;
    EXPECT_NEAR(top.z, want.z, 1e-3) << pitch;

    r.fill_figures(m, {batches.begin(), batches.end()});
    r.render(cam, 96, 54, 0, 1, {});
    auto f = r.read();
    ASSERT_TRUE(f);
    Rect rect;
    // The bounds come from the projected vertices alone, which is enough because the boxes are
    // convex and lie wholly in front of the camera.
    for (std::size_t v = 0; v < loaded.vertices.size(); ++v) rect.add(*cam.project(skinned(loaded, m, v)));
    int inside = 0;
    for (std::uint32_t y = 0; y < 54; ++y)
      for (std::uint32_t x = 0; x < 96; ++x) {
        // Pixels are judged at their centres, and the rectangle is widened by one pixel to allow
        // for edge rounding. Outside it even a difference of 1 fails; inside, only clear changes
        // above 20 are counted.
        const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
        const int d = diff(rgb(*f, x, y), rgb(empty, x, y));
        if (cx < rect.x0 - 1 || cx > rect.x1 + 1 || cy < rect.y0 - 1 || cy > rect.y1 + 1) {
          ASSERT_EQ(d, 0) << "outside at " << x << "," << y;
        } else if (d > 20) {
          ++inside;
        }
      }
    EXPECT_GT(inside, 40) << pitch;
    drawn.push_back(std::move(*f));
  }
  EXPECT_NE(drawn[0].pixels, drawn[1].pixels);
}

// A room: floor, back wall and two side walls, lit by the sun.
load::LoadedMap room() {
  load::LoadedMap m;
  load::MatInfo mat;
  // Lets each quad show whichever way its corners run. The back wall's corners, for one, give a
  // normal along +x, away from a camera at the origin.
  mat.two_sided = true;
  m.materials.push_back(mat);
  m.bounds = {{-400, -400, -50}, {400, 400, 300}};
  m.sun_direction = {0.3f, -0.4f, 0.866f};
  auto quad = [&](std::array<Vec3, 4> c, std::array<std::uint8_t, 4> tint) { testing::add_quad(m, c, tint); };
  quad({Vec3{-50, -300, 0}, Vec3{400, -300, 0}, Vec3{400, 300, 0}, Vec3{-50, 300, 0}}, {180, 170, 150, 255});
  quad({Vec3{400, -300, 0}, Vec3{400, 300, 0}, Vec3{400, 300, 250}, Vec3{400, -300, 250}}, {120, 140, 190, 255});
  quad({Vec3{-50, -300, 0}, Vec3{400, -300, 0}, Vec3{400, -300, 250}, Vec3{-50, -300, 250}}, {190, 120, 110, 255});
  quad({Vec3{-50, 300, 0}, Vec3{400, 300, 0}, Vec3{400, 300, 250}, Vec3{-50, 300, 250}}, {110, 180, 120, 255});
  // Holds the floor and the back wall as two triangles each, with the corners repeated from the
  // quads above, so move both together. The side walls are not in it, and a ray cast through this
  // tree passes them.
  m.pick_tree = Bvh::build({{Vec3{-50, -300, 0}, Vec3{400, -300, 0}, Vec3{400, 300, 0}},
                            {Vec3{-50, -300, 0}, Vec3{400, 300, 0}, Vec3{-50, 300, 0}},
                            {Vec3{400, -300, 0}, Vec3{400, 300, 0}, Vec3{400, 300, 250}},
                            {Vec3{400, -300, 0}, Vec3{400, 300, 250}, Vec3{400, -300, 250}}});
  return m;
}

// The install path, map name and limit given here are the ones the Scene::is checks below compare
// with.
Scene room_scene(const gpu::Gpu& g) {
  return Scene(g, room(), std::make_shared<const cs2_assets::GameFiles>(), "de_room", "/games/cs2", 1024, true, false);
}

// Stands inside the room, 64 above the floor, with yaw 0 facing the back wall at x = 400.
Camera room_camera() { return Camera{160, 90, {0, 0, 64}, 0, -0.1f, 1.2f}; }

arena_format::arena::Arena lineup_arena() {
  auto a = arena_format::read_json<arena_format::arena::Arena>(Json::parse(R"({
    "Format": 2, "Id": "a", "Map": "de_room", "Name": "n",
    "Walls": [{"Id": "w", "From": [300, -200, 0], "To": [300, -60, 0], "Height": 120}],
    "Targets": [{"Id": "t", "Grid": {"Origin": [320, 120, 60], "Rows": 1, "Cols": 1}, "Size": 16, "Color": "#40c0ff"}],
    "Bots": [{"Id": "b", "Pos": [250, 40, 0], "Yaw": -90, "Agent": "agents/models/test/box.vmdl"},
             {"Id": "off", "Pos": [0, 0, 0], "Enabled": false}]})"));
  // EXPECT is used because ASSERT returns without a value, which does not compile in a function
  // that returns an Arena.
  EXPECT_TRUE(a);
  return *a;
}

// A lineup's faces: its flight trail, the landing ring and the smoke.
std::vector<OverlayVertex> lineup_faces(const Vec3& eye) {
  std::vector<OverlayVertex> f;
  std::vector<std::pair<float, Vec3>> flight;
  for (int i = 0; i <= 10; ++i) {
    const float t = float(i) * 0.1f;
    // Eleven points over one second along an arc: z is 64 at the start, 84 at t = 0.5 and 74 at
    // the end. The last point is (280, -20, 74), straight above the centre of the ring.
    flight.emplace_back(t, Vec3{60 + 22 * float(i), 40 - 6 * float(i), 64 + 70 * t - 60 * t * t});
  }
  faces::trail(f, flight, eye, 0xffd040, 1.0f, 1.0f);
  faces::ring(f, {280, -20, 0}, {1.0f, 0.85f, 0.2f, 0.9f}, 24);
  faces::effect(f, "weapon_smokegrenade", {330, 60, 0}, eye, 0.4f);
  return f;
}

// Draws the same moment with and without faces and compares single pixels at projected world
// points. Comparing with the earlier frame keeps the test free of exact lit colours.
TEST_F(scene, overlay_faces_draw_where_they_are_placed) {
  Scene s = room_scene(*gpu);
  const Camera cam = room_camera();
  Moment plain;
  plain.camera = cam;
  const Frame before = *s.draw(plain, 160, 90, {}, 0);
  const auto a = lineup_arena();
  Moment marked = plain;
  marked.faces = faces::arena_faces(a);
  const auto lineup = lineup_faces(cam.eye);
  marked.faces.insert(marked.faces.end(), lineup.begin(), lineup.end());
  const Frame after = *s.draw(marked, 160, 90, {}, 0);
  struct Spot {
    const char* what;
    Vec3 at;
  };
  // Each point must lie on something painted. The wall's is halfway along it at y = -130, the
  // ring's is 23 units out from the centre on its band, and the smoke's is 64 above where it was
  // placed.
  const Spot spots[] = {{"wall", {300, -130, 50}}, {"target", {320, 120, 60}}, {"ring", {280, -43, 1}},
                        {"smoke", {330, 60, 64}}};
  for (const Spot& spot : spots) {
    auto p = cam.project(spot.at);
    ASSERT_TRUE(p) << spot.what;
    // Dropping the fraction picks the pixel that contains the projected point.
    const auto x = std::uint32_t((*p)[0]), y = std::uint32_t((*p)[1]);
    EXPECT_GT(diff(rgb(after, x, y), rgb(before, x, y)), 30) << spot.what << " at " << x << "," << y;
  }
  // The wall is red, the target blue.
  auto w = cam.project({300, -130, 50});
  // The loop has already asserted that this point and the target's project, so the results can be
  // used unchecked.
  const auto wall = rgb(after, std::uint32_t((*w)[0]), std::uint32_t((*w)[1]));
  EXPECT_GT(wall[0], wall[2] + 20);
  auto t = cam.project({320, 120, 60});
  const auto target = rgb(after, std::uint32_t((*t)[0]), std::uint32_t((*t)[1]));
  EXPECT_GT(target[2], target[0] + 20);
  // A corner far from every face is untouched.
  EXPECT_EQ(diff(rgb(after, 2, 88), rgb(before, 2, 88)), 0);
  // The next moment starts afresh: nothing of the faces stays.
  EXPECT_EQ(s.draw(plain, 160, 90, {}, 0)->pixels, before.pixels);
}

TEST(aim_ring, three_pixels_between_its_radii_scaled_by_height) {
  struct Case {
    std::uint32_t w, h;
  };
  for (const Case c : {Case{1280, 720}, Case{960, 540}}) {
    Frame f;
    f.width = c.w;
    f.height = c.h;
    // Every byte starts at 77, a value in neither ring colour, so untouched pixels can be told
    // apart.
    f.pixels.assign(std::size_t{c.w} * c.h * 4, 77);
    draw_aim_ring(f);
    const float s = float(c.h) / 720;
    const float cx = float(c.w) / 2, cy = float(c.h) / 2;
    int green_run = 0;
    for (std::uint32_t y = 0; y < c.h; ++y)
      for (std::uint32_t x = 0; x < c.w; ++x) {
        // Distance from the frame's centre to the pixel's centre picks the band. At height 720
        // green covers 13 to 16 with a black edge one unit wide on either side; at 540 the scale
        // is 0.75, so green covers 9.75 to 12.
        const float r = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
        const auto p = rgb(f, x, y);
        const std::array<int, 3> want = r >= 13 * s && r < 16 * s                         ? std::array<int, 3>{200, 245, 60}
                                        : (r >= 12 * s && r < 13 * s) || (r >= 16 * s && r < 17 * s) ? std::array<int, 3>{0, 0, 0}
                                                                                          : std::array<int, 3>{77, 77, 77};
        ASSERT_EQ(p, want) << c.w << " at " << x << "," << y;
      }
    // Along the row through the centre, right of it: the ring's width in whole pixels.
    for (std::uint32_t x = c.w / 2; x < c.w / 2 + 40; ++x)
      if (rgb(f, x, c.h / 2)[1] == 245) ++green_run;
    // Pixel centres in this row lie half a pixel off both axes. At 720 the offsets 13, 14 and 15
    // fall in the green; at 540 offset 9 gives about 9.51, still black, which leaves only 10 and
    // 11.
    EXPECT_EQ(green_run, c.h == 720 ? 3 : 2) << c.w;
  }
}

TEST_F(scene, the_aim_ring_is_painted_over_a_drawn_moment) {
  Scene s = room_scene(*gpu);
  Moment m;
  m.camera = room_camera();
  m.aim_ring = true;
  const Frame f = *s.draw(m, 960, 540, {}, 0);
  // At height 540 offset 10 is about 10.51 from the centre, in the green, and offset 12 about
  // 12.51, in the outer black edge. Exact colours show that the room behind does not blend
  // through.
  EXPECT_EQ(rgb(f, 480 + 10, 270), (std::array<int, 3>{200, 245, 60}));
  EXPECT_EQ(rgb(f, 480 + 12, 270), (std::array<int, 3>{0, 0, 0}));
}

// The first draw records the path in the poser's failed set, and the second finds it there and
// neither warns nor notes it again. The frame is drawn both times without the figure.
TEST_F(scene, a_model_that_fails_to_load_warns_once_per_job) {
  Scene s = room_scene(*gpu);
  common::log::Capture log;
  Moment m;
  m.camera = room_camera();
  m.figures.push_back(box_figure({200, 0, 0}, 0, 0));
  m.figures[0].model = "agents/models/none/none.vmdl";
  std::vector<std::string> noted;
  const Note note = [&](const std::string& model) { noted.push_back(model); };
  ASSERT_TRUE(s.draw(m, 64, 36, note, 0));
  ASSERT_TRUE(s.draw(m, 64, 36, note, 0));
  EXPECT_EQ(noted, std::vector<std::string>{"agents/models/none/none.vmdl"});
  int warnings = 0;
  // Filtering by target and path keeps other log lines out of the count.
  for (const auto& e : log.events())
    if (e.target == "cs2_render::scene" && e.message.starts_with("agents/models/none/none.vmdl: ")) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(s.poser().failed.contains("agents/models/none/none.vmdl"));
  s.keep_models(16);  // a new job tries it again
  EXPECT_TRUE(s.poser().failed.empty());
}

TEST_F(scene, keeps_the_most_recent_models_and_reuses_by_install_map_and_limit) {
  Scene s = room_scene(*gpu);
  // The doubled and trailing slashes show that install paths are compared in normal form, not as
  // raw text.
  EXPECT_TRUE(s.is("/games//cs2/", "de_room", 1024));
  EXPECT_FALSE(s.is("/games/cs2", "de_room", 2048));
  EXPECT_FALSE(s.is("/games/cs2", "de_other", 1024));
  Recent recent;
  // The list runs from oldest to newest, and touching a known path moves it to the end: a, then a
  // b, then b a, then b a c.
  for (const char* p : {"a", "b", "a", "c"}) recent.touch(p);
  EXPECT_EQ(recent.paths, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(scene, opens_a_real_map_and_refuses_one_without_its_pack) {
  if (!fs::is_directory(gpu::testing::testdata())) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(gpu::testing::testdata());
  const std::vector<std::pair<std::string, std::string>> maps{{"ui/nametag", "vpk/cs2_map/small_map_with_material.vpk"}};
  testing::FakeInstall install(maps);
  auto none = [](const std::string&, float) {};
  // A name that climbs out of the maps folder is refused with the same no_map error as a map that
  // does not exist.
  for (const char* map : {"de_nowhere", "../etc"}) {
    auto refused = Scene::open(*gpu, {install.root}, map, 1024, install.root / "scratch", none);
    ASSERT_FALSE(refused) << map;
    EXPECT_TRUE(refused.error().no_map) << map;
  }
  auto opened = Scene::open(*gpu, {install.root}, "ui/nametag", 1024, install.root / "scratch", none);
  ASSERT_TRUE(opened) << opened.error().text;
  EXPECT_TRUE(opened->is(install.root, "ui/nametag", 1024));
  EXPECT_FALSE(opened->is(install.root, "ui/nametag", 512));
  const auto [lo, hi] = opened->map_bounds();
  Still still;
  // The 1 by 1 size is replaced by the one passed to still, as the width check of 128 shows. The
  // eye is set 300 back from the middle of the bounds and 100 above their top.
  still.camera = Camera{1, 1, {(lo[0] + hi[0]) / 2 - 300, (lo[1] + hi[1]) / 2, hi[2] + 100}, 0, -0.3f, 1.2f};
  // The bots' models are not in these packs: they are left out and the picture is still drawn.
  auto frame = opened->still(lineup_arena(), still, 128, 72, {});
  ASSERT_TRUE(frame) << frame.error().text();
  EXPECT_EQ(frame->width, 128u);
  // The enabled bot's model was tried and remembered as failed, yet the still succeeded.
  EXPECT_TRUE(opened->poser().failed.contains(kBox));
}

TEST_F(scene, first_person_parts_fall_back_when_nothing_loads) {
  Scene s = room_scene(*gpu);
  int notes = 0;
  const Note note = [&](const std::string&) { ++notes; };
  EXPECT_FALSE(s.view_model_of(kArms, note));
  // The second call must fail from memory, without a second note.
  EXPECT_FALSE(s.view_model_of(kArms, note));
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(s.view_length(*pose::viewmodel::row("weapon_knife"), Motion::PullPin), std::nullopt);
  EXPECT_EQ(s.view_length(*pose::viewmodel::row("weapon_ak47"), Motion::Fire), std::nullopt);
  // With no clips to measure, the timing and hand position come from fixed fallback values, which
  // this test pins exactly.
  const ThrowTiming t = s.throw_timing(*pose::viewmodel::row("weapon_smokegrenade"), 1);
  EXPECT_EQ(t.pull, 0.967);
  EXPECT_EQ(t.throw_, 0.767);
  EXPECT_EQ(t.release, 0.087);
  EXPECT_EQ(t.hand, (std::array<float, 3>{0.38f, -9.3f, 16.89f}));
  EXPECT_EQ(s.shot_assets(*pose::viewmodel::row("weapon_ak47")), gunfire::ShotAssets{});
  EXPECT_EQ(s.rigid_skin("props/none.vmdl", note), std::nullopt);

  // A first-person moment with shots draws the map and the world effects without a view model.
  Moment m;
  m.camera = room_camera();
  m.view = 0;
  m.view_weapon = pose::viewmodel::row("weapon_ak47");
  // The shot starts at the eye and goes along the view, so it meets the back wall held in the
  // room's pick tree.
  m.fired.push_back({"weapon_ak47", 0.01f, 0, m.camera.eye, m.camera.forward()});
  auto with_shot = s.draw(m, 160, 90, note, 0);
  ASSERT_TRUE(with_shot);
  // Only the shot is removed, so any difference between the two frames comes from its effects.
  m.fired.clear();
  auto without = s.draw(m, 160, 90, note, 0);
  ASSERT_TRUE(without);
  EXPECT_NE(with_shot->pixels, without->pixels);  // the impact on the back wall
}

TEST(gun_points, muzzle_in_front_and_the_ejection_port_to_the_right) {
  const Camera cam{960, 540, {0, 0, 0}, 0, 0, kViewFov};
  // Forward is +x, right is -y.
  const std::vector<Vec3> gun{{10, 0, 0}, {20, 0, 0}, {29.8f, 1, 0}, {30, -1, 0}, {20, -3, 1}, {21, -2, 0}};
  auto g = GunPoints::of(gun, cam);
  ASSERT_TRUE(g);
  // Only the two foremost points, at x = 29.8 and 30, are averaged; those at 20 and 21 are too far
  // back to count.
  EXPECT_NEAR(g->muzzle.x, 29.9f, 1e-4);
  EXPECT_NEAR(g->muzzle.y, 0, 1e-4);
  EXPECT_EQ(g->eject, (Vec3{20, -3, 1}));
  // All at one depth: the muzzle is their mean, the port the right-most (the later of equals).
  auto flat = GunPoints::of({{5, 1, 0}, {5, -2, 0}, {5, -2, 3}}, cam);
  ASSERT_TRUE(flat);
  // The heights 0, 0 and 3 average to 1. Two points tie at y = -2, and the later one becomes the
  // port.
  EXPECT_NEAR(flat->muzzle.z, 1, 1e-5);
  EXPECT_EQ(flat->eject, (Vec3{5, -2, 3}));
  EXPECT_FALSE(GunPoints::of({}, cam));
}

TEST(gun_points, samples_about_eight_thousand_strongly_held_vertices) {
  auto model = [](std::size_t n, std::uint8_t weight) {
    load::LoadedCharacter c;
    c.vertices.resize(n);
    c.skin.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      c.vertices[i].pos = {float(i), 0, 0};
      c.skin[i].joints = {std::uint16_t(i % 3), 0, 0, 0};
      c.skin[i].weights = {weight, 0, 0, 0};
    }
    return c;
  };
  // Above 8000 vertices a whole step is used, rounded up: 20000 / 8000 gives 3, which keeps 0, 3,
  // ... 19998, or 6667 samples. At exactly 8000 the step is 1.
  const auto every_third = gun_samples(model(20000, 200));
  ASSERT_EQ(every_third.size(), 6667u);
  EXPECT_EQ(every_third[1].second.x, 3);
  EXPECT_EQ(every_third[1].first, 0u);
  EXPECT_EQ(gun_samples(model(8000, 128)).size(), 8000u);
  // A weight of 127 out of 255 is dropped where 128 was kept above, so a vertex needs more than
  // half its weight on the joint.
  EXPECT_TRUE(gun_samples(model(100, 127)).empty());
}

// --- golden scenes ---

using cs2_render::testing::contact_sheet;
using cs2_render::testing::expect_matches;
using cs2_render::testing::golden_dir;
using cs2_render::testing::read_png;
using cs2_render::testing::write_png;

TEST_F(scene, golden_scenes_match_their_kept_pictures) {
  Scene s = room_scene(*gpu);
  const auto loaded = box_character();
  // Registering the model by hand in both renderer and poser lets figures draw although the
  // scene's game files are empty.
  s.renderer().set_skinned_model(kBox, loaded);
  s.poser().add_parts(kBox, pose::ModelKind::Agent, loaded.rig, loaded.skeleton);
  const Camera cam = room_camera();

  std::vector<std::pair<std::string, Frame>> scenes;
  Moment room_only;
  room_only.camera = cam;
  scenes.emplace_back("lit_room", *s.draw(room_only, 160, 90, {}, 0));

  Still still;
  still.camera = cam;
  // This figure is drawn along with the arena's enabled bot, which uses the same model.
  still.figures.push_back(box_figure({180, -60, 0}, 135, 20));
  const auto a = lineup_arena();
  scenes.emplace_back("character", *s.still(a, still, 160, 90, {}));

  Moment lineup = room_only;
  lineup.faces = lineup_faces(cam.eye);
  lineup.aim_ring = true;
  scenes.emplace_back("lineup_overlay", *s.draw(lineup, 160, 90, {}, 0));

  // Only the variable's presence counts, so even an empty value turns rewriting on. The new
  // pictures are then read back and compared like any others.
  const bool update = std::getenv("TOVRIN_UPDATE_GOLDEN") != nullptr;
  std::vector<Frame> frames;
  for (const auto& [name, frame] : scenes) {
    const fs::path kept = golden_dir() / (name + ".png");
    if (update) {
      ASSERT_TRUE(write_png(frame, kept)) << kept;
    }
    auto want = read_png(kept);
    // A missing picture ends the test here, before the contact sheet is written.
    ASSERT_TRUE(want) << kept << " (TOVRIN_UPDATE_GOLDEN=1 writes it)";
    expect_matches(frame, *want, name);
    frames.push_back(frame);
  }
  const fs::path artefact = fs::path(TOVRIN_BINARY_DIR) / "cs2-render" / "golden_contact_sheet.jpg";
  ASSERT_TRUE(write_jpeg(contact_sheet(frames), artefact, kStillQuality));
  EXPECT_TRUE(fs::is_regular_file(artefact));
}

}  // namespace
}  // namespace cs2_render::scene
