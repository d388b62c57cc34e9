/*
 * Checks the triangle lists built for overlays: walls and target cells of an arena, basic shapes,
 * grenade effects and trails. arena parses a short text into the arena that arena_faces reads; the
 * other builders append to a Faces list that the caller owns. Vertex counts therefore tell which
 * shapes were added, and a vertex can be found by its index. A sphere takes 960 vertices, a dome
 * 1536, and a disc, puff or ring 288, and the larger counts are built from these.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "arena-format/arena/arena.hpp"
#include "arena-format/records/json_binding.hpp"
#include "cs2-render/faces.hpp"

namespace cs2_render::faces {
namespace {

using Json = nlohmann::ordered_json;

// members goes in just before the closing brace, so it must start with a comma or be empty.
arena_format::arena::Arena arena(const char* members) {
  auto a = arena_format::read_json<arena_format::arena::Arena>(
      Json::parse(std::string(R"({"Format": 2, "Id": "a", "Map": "de_dust2", "Name": "n")") + members + "}"));
  EXPECT_TRUE(a);
  return *a;
}

float radius_of(const OverlayVertex& v, const Vec3& c) {
  const float dx = v.pos[0] - c.x, dy = v.pos[1] - c.y, dz = v.pos[2] - c.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST(faces, arena_walls_then_target_cells) {
  const auto a = arena(R"(,
    "Walls": [{"Id": "fail", "From": [0, 0, 10], "To": [100, 0, 20], "Height": 50},
              {"Id": "marker", "From": [0, 0, 0], "To": [1, 0, 0], "Role": "Marker"},
              {"Id": "off", "From": [0, 0, 0], "To": [1, 0, 0], "Enabled": false},
              {"Id": "plain", "From": [0, 0, 0], "To": [0, 10, 0]}],
    "Targets": [{"Id": "grid", "Grid": {"Origin": [0, 0, 100], "Rows": 1, "Cols": 2}, "Color": "#00ff80", "Size": 4},
                {"Id": "nogrid", "Zone": "z"},
                {"Id": "offgrid", "Grid": {"Origin": [0, 0, 0], "Rows": 3, "Cols": 3}, "Enabled": false}])");
  const Faces f = arena_faces(a);
  // Two walls at 6 and the two cells of the 1 by 2 grid at 960 make 1932. The marker, the disabled
  // wall, the set without a grid and the disabled set add nothing.
  ASSERT_EQ(f.size(), 2 * 6 + 2 * 960u);
  // The fail wall: from 16 below the lower end to its height above the higher one.
  const std::array<std::array<float, 3>, 6> wall{{{0, 0, -6}, {100, 0, -6}, {100, 0, 70}, {0, 0, -6}, {100, 0, 70}, {0, 0, 70}}};
  // Two triangles with level top and bottom edges: -6 is 10 - 16 from the lower end, 70 is 20 + 50
  // from the higher.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i].pos, wall[i]) << i;
  EXPECT_EQ(f[0].color, (Colour{1.0f, 61.0f / 255.0f, 90.0f / 255.0f, 0.45f}));
  // Vertices 6 and 8 are a bottom and a top corner of the second wall, which names no height.
  EXPECT_FLOAT_EQ(f[8].pos[2] - f[6].pos[2], 16 + 128);  // the default height
  // Target cells: spheres of the set's size and colour.
  EXPECT_EQ(f[12].color, (Colour{0, 1, 128.0f / 255.0f, 0.85f}));
  const auto cell = a.targets->at(0).grid->cell_pos(0);
  // The walls fill 0 to 11, so 12 starts the first sphere. Size is the radius, not the diameter.
  EXPECT_NEAR(radius_of(f[12], {float(cell.x), float(cell.y), float(cell.z)}), 4, 1e-4);
  EXPECT_TRUE(arena_faces(arena("")).empty());
}

TEST(faces, target_colours) {
  // A colour is # and six more characters read as a hex number, so #+12345 gives 0x12345. A wrong
  // length, a missing # or a character such as g gives the default 0xFF8C00.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"#00ff80", 0x00ff80}, {"#ABCDEF", 0xabcdef}, {"#+12345", 0x12345}, {"#00ff8", 0xFF8C00},
      {"#00fg80", 0xFF8C00}, {"00ff80x", 0xFF8C00}, {"", 0xFF8C00},     {"#00ff800", 0xFF8C00}};
  for (auto [text, want] : cases) EXPECT_EQ(target_colour(text), want) << text;
}

TEST(faces, shape_sizes_and_radii) {
  const Vec3 c{10, 20, 30};
  const Colour col{1, 1, 1, 1};
  struct Case {
    const char* name;
    std::function<void(Faces&)> build;
    std::size_t vertices;
  };
  const Case cases[] = {
      {"sphere", [&](Faces& f) { sphere(f, c, col, 5); }, 960},
      {"disc", [&](Faces& f) { disc(f, c, col, 5); }, 288},
      {"dome", [&](Faces& f) { dome(f, c, col, 5, 3); }, 1536},
      {"puff", [&](Faces& f) { puff(f, c, {0, 0, 0}, col, 5); }, 288},
      {"ring", [&](Faces& f) { ring(f, c, col, 5); }, 288},
  };
  for (const Case& k : cases) {
    // Starts with one vertex, so a builder that cleared or overwrote the list would show.
    Faces f{OverlayVertex{}};
    k.build(f);
    EXPECT_EQ(f.size(), k.vertices + 1) << k.name;  // appended after what was there
    EXPECT_EQ(f[0].pos, (std::array<float, 3>{0, 0, 0})) << k.name;
  }
  Faces s;
  sphere(s, c, col, 5);
  for (const auto& v : s) EXPECT_NEAR(radius_of(v, c), 5, 1e-4);
  // Ring bands: radius 12 keeps 9 inside, radius 2 none.
  for (auto [r, inner] : {std::pair{12.0f, 9.0f}, std::pair{2.0f, 0.0f}}) {
    Faces ringf;
    ring(ringf, c, col, r);
    // The band is 3 wide and lies 1 above the centre, hence c.z + 1. Vertex 0 is on the outer rim
    // and 2 on the inner one: 12 - 3 = 9, while 2 - 3 is held at 0.
    EXPECT_NEAR(radius_of(ringf[2], {c.x, c.y, c.z + 1}), inner, 1e-4) << r;
    EXPECT_NEAR(radius_of(ringf[0], {c.x, c.y, c.z + 1}), r, 1e-4) << r;
  }
}

TEST(faces, effects_by_grenade_and_age) {
  const Vec3 at{0, 0, 0}, eye{500, 0, 50};
  struct Case {
    const char* grenade;
    float age;
    std::size_t vertices;
  };
  // The age decides whether anything is drawn: the flash is there at 0.1 and gone by 0.35, and a
  // negative age gives nothing. Names are matched with their case, so the capital W draws nothing
  // either.
  const Case cases[] = {
      {"weapon_flashbang", 0.1f, 2 * 1536}, {"weapon_flashbang", 0.35f, 0}, {"weapon_hegrenade", 0, 2 * 1536},
      {"weapon_molotov", 1, 2 * 288},       {"weapon_incgrenade", 0.2f, 2 * 288}, {"weapon_smokegrenade", 2, 6 * 288},
      {"weapon_decoy", 1, 0},               {"weapon_smokegrenade", -0.1f, 0},    {"Weapon_flashbang", 0.1f, 0},
  };
  for (const Case& c : cases) {
    Faces f;
    effect(f, c.grenade, at, eye, c.age);
    EXPECT_EQ(f.size(), c.vertices) << c.grenade << " " << c.age;
  }
  // A smoke at two seconds has its full size: the main puff's rim is 144 from its centre.
  Faces smoke;
  effect(smoke, "weapon_smokegrenade", at, eye, 2);
  EXPECT_NEAR(radius_of(smoke[5], {0, 0, 0.45f * 144}), 144, 1e-2);
}

TEST(faces, trail_fades_near_the_eye_and_needs_two_samples) {
  const Vec3 eye{0, 0, 0};
  const std::vector<std::pair<float, Vec3>> one{{0, {100, 0, 0}}};
  Faces f;
  trail(f, one, eye, 0xff0000, 0, 1);
  EXPECT_TRUE(f.empty());
  const std::vector<std::pair<float, Vec3>> near{{0, {10, 0, 5}}, {0.1f, {20, 0, 5}}};
  // The samples are about 11.2 and 20.6 away from the eye.
  trail(f, near, eye, 0xff0000, 0.1f, 1);
  EXPECT_TRUE(f.empty());  // within 24 units of the eye
  const std::vector<std::pair<float, Vec3>> toward{{0, {100, 0, 0}}, {0.1f, {200, 0, 0}}};
  // These samples lie on one line through the eye, so view and travel are parallel and no sideways
  // direction exists to widen the band.
  trail(f, toward, eye, 0xff0000, 0.1f, 1);
  EXPECT_TRUE(f.empty());  // seen end on, the band has no side
  const std::vector<std::pair<float, Vec3>> far{{0, {200, 0, 50}}, {0.1f, {300, 0, 50}}, {0.2f, {400, 10, 50}}};
  trail(f, far, eye, 0x00ff00, 0.2f, 2);
  // Three samples make two segments of 6 vertices. f was still empty, so this counts the last
  // trail alone.
  ASSERT_EQ(f.size(), 12u);
  EXPECT_EQ(f[0].color[1], 1);
  // The first sample is 0.2 old out of 1.5: 0.8667 * 0.7 + 0.3 = 0.907.
  EXPECT_NEAR(f[0].color[3], (1 - 0.2f / 1.5f) * 0.7f + 0.3f, 1e-5);  // alpha clamped to 1
  EXPECT_NEAR(std::fabs(f[0].pos[1] - f[1].pos[1]), 3, 1e-4);       // 1.5 each side
}

}  // namespace
}  // namespace cs2_render::faces
