/*
 * Checks how physics data becomes collision meshes and how tags and group decide what blocks a
 * player. Hand-built trees of hulls, triangle meshes and compounds go through
 * physics::collision_meshes, which gathers shapes from the parts into one mesh per collision
 * attribute. The player rules are tested on bare CollisionMesh values, apart from any geometry.
 * Real files then confirm that the same path yields indices within range.
 */
#include <gtest/gtest.h>

#include "tests/fakes/testdata.hpp"
#include "cs2-assets/model/model.hpp"
#include "cs2-assets/model/physics.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"

namespace cs2_assets {
namespace {

using namespace test;

kv3::Value attr(std::vector<std::string> tags, std::string group = "") {
  std::vector<kv3::Value> t;
  for (auto& x : tags) t.push_back(s(x));
  return obj({{"m_InteractAsStrings", arr(std::move(t))}, {"m_CollisionGroupString", s(group)}});
}

Bytes f32s(std::initializer_list<float> fs) {
  Out o;
  for (float f : fs) o.f32(f);
  return o.b;
}

// A quad face of four half-edges 0 -> 1 -> 2 -> 3 -> 0 starting at vertices 0..3,
// and a face whose edge loops onto itself.
kv3::Value quad_hull(std::int64_t attribute) {
  // Each edge record takes four bytes, so 20 bytes hold edges 0 to 4. The face list names a first
  // edge per face: starting at 0 visits four corners, while starting at 4 returns at once and
  // gives no triangle.
  Bytes edges{1, 0, 0, 0, 2, 0, 1, 0, 3, 0, 2, 0, 0, 0, 3, 0, 4, 0, 0, 0};
  return obj({{"m_nCollisionAttributeIndex", i(attribute)},
              {"m_Hull", obj({{"m_VertexPositions", blob(f32s({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}))},
                              {"m_Edges", blob(edges)},
                              {"m_Faces", blob({0, 4})}})}});
}

// The attribute indices are out of range on purpose: with three attributes, -3 becomes 0 and 99
// becomes 2. The triangle mesh comes before the compound in the input yet last in the result, so
// the output follows attribute order. Tags and group names come out in lower case.
TEST(collision, hulls_meshes_and_attributes) {
  Out tri;
  tri.i32(0).i32(1).i32(2).i32(0).i32(1).i32(5);
  kv3::Value mesh = obj({{"m_nCollisionAttributeIndex", i(99)},
                         {"m_Mesh", obj({{"m_Vertices", arr({arr({d(0), d(0), d(0)}), arr({d(1)}), arr({d(0), d(1)}), s("x")})},
                                         {"m_Triangles", blob(tri.b)}})}});
  kv3::Value phys = obj({
      {"m_collisionAttributes", arr({attr({"Solid"}), attr({"playerclip", "npcclip"}), attr({"sky"}, "Default")})},
      {"m_bindPose", arr({arr({d(1), d(0), d(0), d(10), d(0), d(1), d(0), d(0), d(0), d(0), d(1), d(0)})})},
      {"m_parts", arr({obj({{"m_rnShape", obj({{"m_hulls", arr({quad_hull(-3)})}, {"m_meshes", arr({mesh})}})}}),
                       obj({{"m_rnShape", obj({{"m_compounds", arr({obj({{"m_Compound", obj({{"m_hulls", arr({quad_hull(1)})}})}})})}})}})})},
  });
  auto meshes = physics::collision_meshes(phys, anim::kIdentity);
  ASSERT_EQ(meshes.size(), 3u);
  // Attribute 0: the quad fanned into two triangles, moved by the first bind pose.
  EXPECT_EQ(meshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  // The fourth number of the bind pose row is the x offset, so vertex 1 moves from x = 1 to 1 + 10
  // = 11.
  EXPECT_EQ(meshes[0].positions[1], (std::array<float, 3>{11, 0, 0}));
  EXPECT_EQ(meshes[0].tags, (std::vector<std::string>{"solid"}));
  // Attribute 1 via the compound of the second part (no bind pose: identity).
  EXPECT_EQ(meshes[1].positions[1], (std::array<float, 3>{1, 0, 0}));
  // Attribute 99 is clamped to the last; the triangle naming vertex 5 is skipped.
  EXPECT_EQ(meshes[2].indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(meshes[2].group, "default");

  // Without attributes: one mesh, no tags, solid and no clip.
  auto plain = physics::collision_meshes(obj({{"m_parts", arr({obj({{"m_rnShape", obj({{"m_hulls", arr({quad_hull(0)})}})}})})}}),
                                         anim::kIdentity);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FALSE(plain[0].is_player_clip());
  EXPECT_TRUE(plain[0].is_solid_for_players());
  EXPECT_TRUE(physics::collision_meshes(obj({}), anim::kIdentity).empty());
}

// The two flags of a case are the expected player clip and player solid results. A grenadeclip tag
// makes the shape not solid even beside playerclip, but leaves the clip result true. An empty tag
// list is not enough to be solid either, as the group name can rule it out.
TEST(collision, player_rules) {
  const std::tuple<std::vector<std::string>, std::string, bool, bool> cases[] = {
      {{"playerclip", "npcclip"}, "", true, true},
      {{"npcclip"}, "", false, false},
      {{"sky"}, "", false, false},
      {{}, "xnonplayerx", false, false},
      {{"solid"}, "", false, true},
      {{"grenadeclip", "playerclip"}, "", true, false},
  };
  for (const auto& [tags, group, clip, solid] : cases) {
    CollisionMesh m;
    m.tags = tags;
    m.group = group;
    EXPECT_EQ(m.is_player_clip(), clip) << group;
    EXPECT_EQ(m.is_solid_for_players(), solid) << group;
  }
}

TEST(collision, real_world_physics) {
  if (!std::filesystem::is_directory(testdata())) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(testdata());
  // The test map's world physics refers to a physics file that is not there.
  auto world = Resource::parse(slurp(testdata() / "resource/world/cs2_maps/point_template_test/maps/point_template_test/world_physics.vmdl_c"));
  ASSERT_TRUE(world);
  // Model::physics gets only the resource and no packs, so physics kept in another file shows up
  // as an empty value inside a successful result.
  EXPECT_FALSE(*Model::physics(*world));
  auto res = Resource::parse(slurp(testdata() / "resource/model/wooden_crate_01.vmdl_c"));
  ASSERT_TRUE(res);
  auto phys = Model::physics(*res);
  ASSERT_TRUE(phys && *phys) << (phys ? "none" : phys.error().text());
  auto meshes = physics::collision_meshes(**phys, anim::kIdentity);
  ASSERT_FALSE(meshes.empty());
  for (const auto& m : meshes)
    for (auto idx : m.indices) ASSERT_LT(idx, m.positions.size());
  for (const char* f : {"generic_grip.vphys_c", "juggernaut.vphys_c"}) {
    auto r = Resource::parse(slurp(testdata() / "resource/physics" / f));
    ASSERT_TRUE(r) << f;
  }
}

}  // namespace
}  // namespace cs2_assets
