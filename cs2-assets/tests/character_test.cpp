/*
 * Tests loading a character from a pack and driving its skeleton with an animation pose. A
 * hand-built model goes through a real pack file, so path look-up, resource parsing and mesh
 * reading all take part. The loaded skeleton then feeds the rig checks, which cover matching bones
 * by name and skinning matrices.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "cs2-assets/anim/character.hpp"
#include "cs2-assets/tests/writers.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_assets {
namespace {

using namespace test;
namespace fs = std::filesystem;

// One mesh with two draw calls on one material; joints 1 and 7 per vertex.
Bytes skinned_model(std::vector<kv3::Value> refs) {
  Out v;
  // Each vertex is 12 bytes of position and 4 joint bytes, matching the element size of 16 and the
  // joint offset of 12 declared below.
  for (int k = 0; k < 3; ++k) v.f32(float(k)).f32(0).f32(0).u8(1).u8(7).u8(0).u8(0);
  Out ix;
  ix.u16(0).u16(1).u16(2);
  auto layout = arr({obj({{"m_pSemanticName", s("POSITION")}, {"m_Format", i(6)}}),
                     obj({{"m_pSemanticName", s("BLENDINDICES")}, {"m_Format", i(30)}, {"m_nOffset", i(12)}})});
  auto ctrl = obj({{"embedded_meshes",
                    arr({obj({{"m_nMeshIndex", i(0)}, {"m_nDataBlock", i(1)},
                              {"m_vertexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(16)},
                                                            {"m_pData", blob(v.b)}, {"m_inputLayoutFields", layout}})})},
                              {"m_indexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(2)},
                                                           {"m_pData", blob(ix.b)}})})}})})}});
  // The same draw call is listed twice, so loading should give two primitives that share a single
  // material.
  auto dc = obj({{"m_indexBuffer", obj({{"m_hBuffer", i(0)}})}, {"m_nIndexCount", i(3)},
                 {"m_vertexBuffers", arr({obj({{"m_hBuffer", i(0)}})})}, {"m_material", s("materials/skin.vmat")}});
  auto mesh = obj({{"m_sceneObjects", arr({obj({{"m_drawCalls", arr({dc, dc})}})})}});
  // The table turns mesh joints into model bones: joint 1 becomes 2 and joint 0 becomes 4. Joint 7
  // is past the end of the five entries and falls back to 0.
  auto data = obj({{"m_remappingTableStarts", arr({i(0)})},
                   {"m_remappingTable", arr({i(4), i(2), i(3), i(1), i(0)})},
                   {"m_vecNmSkeletonRefs", arr(std::move(refs))},
                   {"m_modelSkeleton", obj({{"m_boneName", arr({s("pelvis"), s("spine"), s("head")})},
                                            {"m_nParent", arr({i(-1), i(0), i(1)})},
                                            {"m_bonePosParent", arr({arr({d(0), d(0), d(1)}), arr({d(0), d(0), d(1)}), arr({d(0), d(1), d(0)})})}})}});
  // MDAT must stay second, since the embedded mesh names its data block by index 1.
  return resource_bytes({{"DATA", kv3_bytes(data, 4, 0)}, {"MDAT", kv3_bytes(mesh, 4, 0)}, {"CTRL", kv3_bytes(ctrl, 4, 0)}});
}

// The directory is declared before the game files, so it is destroyed after them.
struct Pack {
  tovrin::fakes::files::TempDir dir;
  GameFiles files;
  explicit Pack(std::vector<VpkFile> entries) {
    write_vpk(dir / "pak01_dir.vpk", std::move(entries));
    files.packs.push_back(*Vpk::open(dir / "pak01_dir.vpk"));
  }
};

TEST(character, load_remaps_joints_and_shares_materials) {
  // The three models differ only in their skeleton references. The clips hold a single byte, which
  // is enough for listing them by path.
  Pack pack({{"vmdl_c", "characters", "a", {}, skinned_model({s("x/plain.vnmskel"), s("x/worldmodel.vnmskel"), s("y")}), 0x7FFF},
             {"vmdl_c", "characters", "b", {}, skinned_model({i(1), s("first"), s("second")}), 0x7FFF},
             {"vmdl_c", "characters", "c", {}, skinned_model({}), 0x7FFF},
             {"vnmclip_c", "animation/anims/world", "walk", {}, {1}, 0x7FFF},
             {"vnmclip_c", "animation/anims/world", "a+b", {}, {1}, 0x7FFF},
             {"vnmclip_c", "animation/anims/other", "run", {}, {1}, 0x7FFF}});
  auto c = Character::load(pack.files, "characters/a.vmdl");
  ASSERT_TRUE(c) << c.error().text();
  ASSERT_EQ(c->primitives.size(), 2u);
  ASSERT_EQ(c->materials.size(), 1u);
  EXPECT_EQ(c->materials[0].name, "materials/skin.vmat");  // a placeholder: the file is absent
  EXPECT_EQ(c->primitives[1].material, 0u);
  EXPECT_EQ(c->primitives[0].primitive.joints[0], (std::array<std::uint16_t, 4>{2, 0, 4, 4}));
  // A reference naming "worldmodel" wins over an earlier one. Without such a name the first string
  // is taken, skipping the integer in model b, and an empty list leaves no reference.
  EXPECT_EQ(*c->skeleton_ref, "x/worldmodel.vnmskel");
  EXPECT_EQ(*Character::load(pack.files, "characters/b.vmdl")->skeleton_ref, "first");
  EXPECT_FALSE(Character::load(pack.files, "characters/c.vmdl")->skeleton_ref);
  EXPECT_EQ(Character::load(pack.files, "characters/none.vmdl").error().text(), "characters/none.vmdl isn't in the game files");
  // The listing omits the clip with a plus sign in its name and the one in another folder, and
  // drops the "_c" suffix.
  EXPECT_EQ(character::world_clips(pack.files), (std::vector<std::string>{"animation/anims/world/walk.vnmclip"}));
  EXPECT_EQ(character::load_clip(pack.files, "animation/anims/world/gone.vnmclip").error().text(),
            "animation/anims/world/gone.vnmclip isn't in the game files");

  // The rig: the animation skeleton shares only "head".
  Skeleton anim;
  anim.bones = {"head", "tail"};
  Transform moved;
  moved.translation = {9, 9, 9};
  Rig rig = Rig::make(c->skeleton, anim);
  std::vector<Transform> out;
  // Bones are matched by name, not index: model bone 2, "head", takes animation bone 0, while the
  // unmatched pelvis keeps its local transform.
  EXPECT_EQ(rig.retarget({moved, Transform{}}, out), 3u);
  EXPECT_EQ(out[0], c->skeleton.local[0]);
  EXPECT_EQ(out[2], moved);
  // An empty pose moves nothing, so every bone keeps its rest transform.
  rig.retarget({}, out);
  EXPECT_EQ(out, c->skeleton.local);
  // The rest pose skins to identity matrices.
  std::vector<Mat4> mats;
  rig.skin(rig.pose, mats);
  ASSERT_EQ(mats.size(), 3u);
  for (const auto& m : mats)
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(m[k], anim::kIdentity[k], 1e-5);
  // With one inverse bind removed, only two of the three bones get a matrix.
  rig.inverse_binds.pop_back();
  rig.skin(rig.pose, mats);
  EXPECT_EQ(mats.size(), 2u);
}

}  // namespace
}  // namespace cs2_assets
