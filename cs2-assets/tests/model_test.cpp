/*
 * Checks that model resources turn into meshes, draw calls, skins, bones and physics. Helpers
 * build KV3 trees in memory, write them as resource bytes and parse those back, so Model::load
 * gets the same form of input as from a file. The mesh descriptions refer to their draw data by
 * block number, which ties them to the block order in make_model. The skin and bone test skips
 * parsing and fills Model::data directly. The last test walks real models and skips itself when
 * the test data folder is absent.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/fakes/testdata.hpp"
#include "cs2-assets/resource/kv3.hpp"
#include "cs2-assets/model/mesh.hpp"
#include "cs2-assets/model/model.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_assets {
namespace {

using namespace test;
namespace fs = std::filesystem;

// A one-triangle KV3 buffer description with its draw call.
kv3::Value triangle_mesh_ctrl(std::int64_t mesh_index, std::int64_t data_block) {
  Out v;
  for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) v.f32(f);
  Out ix;
  ix.u16(0).u16(1).u16(2);
  auto layout = arr({obj({{"m_pSemanticName", s("POSITION")}, {"m_Format", i(6)}})});
  return obj({{"m_nMeshIndex", i(mesh_index)},
              {"m_nDataBlock", i(data_block)},
              {"m_vertexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(12)},
                                            {"m_pData", blob(v.b)}, {"m_bMeshoptCompressed", b(false)},
                                            {"m_inputLayoutFields", layout}})})},
              {"m_indexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(2)},
                                           {"m_pData", blob(ix.b)}, {"m_bMeshoptCompressed", b(false)}})})}});
}

// The second scene object is a string and must be passed over, so the tests expect exactly one
// draw call. Its buffer handles are 0 because triangle_mesh_ctrl describes one vertex and one
// index buffer.
kv3::Value mesh_data() {
  auto dc = obj({{"m_nPrimitiveType", s("RENDER_PRIM_TRIANGLES")},
                 {"m_indexBuffer", obj({{"m_hBuffer", i(0)}})},
                 {"m_nIndexCount", i(3)},
                 {"m_vertexBuffers", arr({obj({{"m_hBuffer", i(0)}})})},
                 {"m_material", s("materials/a.vmat")}});
  return obj({{"m_sceneObjects", arr({obj({{"m_drawCalls", arr({dc})}}), s("not an object")})}});
}

Resource make_model(kv3::Value data, std::vector<kv3::Value> embedded) {
  std::vector<Block> blocks{{"DATA", kv3_bytes(data, 4, 0)}};
  blocks.push_back({"MDAT", kv3_bytes(mesh_data(), 4, 0)});  // block 1
  // The physics entry reuses block 1, the mesh data, so Model::physics has a block to return. A
  // block inserted before MDAT would break this number and those given to triangle_mesh_ctrl.
  blocks.push_back({"CTRL", kv3_bytes(obj({{"embedded_meshes", arr(std::move(embedded))},
                                           {"embedded_physics", obj({{"phys_data_block", i(1)}})}}),
                                      4, 0)});
  auto r = Resource::parse(resource_bytes(blocks));
  EXPECT_TRUE(r) << r.error().text();
  return std::move(*r);
}

std::vector<std::uint64_t> indices_of(const Model& m) {
  std::vector<std::uint64_t> out;
  for (const auto& mesh : m.meshes) out.push_back(mesh.index);
  return out;
}

kv3::Value ints(std::vector<std::int64_t> vs) {
  std::vector<kv3::Value> out;
  for (auto v : vs) out.push_back(i(v));
  return arr(std::move(out));
}

// Each case lists the meshes that must survive out of 0 to 3. With level masks 1, 1, 2, 2 the
// lowest level present is 1, which keeps meshes 0 and 1. With 2, 2, 4 it is 2, which keeps 0 and 1
// and drops 2. Group masks 1, 2 against a default of 1 drop mesh 1, while 2 and 3 have no mask and
// stay. Without a default mask the group masks drop nothing.
TEST(model, level_of_detail_and_group_selection) {
  GameFiles none;
  const std::tuple<std::vector<std::pair<std::string, kv3::Value>>, std::vector<std::uint64_t>> cases[] = {
      {{{"m_refLODGroupMasks", ints({1, 1, 2, 2})}}, {0, 1}},
      {{{"m_refLODGroupMasks", ints({2, 2, 4})}}, {0, 1, 3}},  // mesh 3 has no mask
      {{}, {0, 1, 2, 3}},
      {{{"m_nDefaultMeshGroupMask", i(1)}, {"m_refMeshGroupMasks", ints({1, 2})}}, {0, 2, 3}},
      {{{"m_refMeshGroupMasks", ints({1, 2})}}, {0, 1, 2, 3}},
  };
  for (const auto& [members, want] : cases) {
    std::vector<kv3::Value> embedded;
    for (int k = 0; k < 4; ++k) embedded.push_back(triangle_mesh_ctrl(k, 1));
    Resource res = make_model(obj(members), std::move(embedded));
    auto m = Model::load(none, res);
    ASSERT_TRUE(m) << m.error().text();
    EXPECT_EQ(indices_of(*m), want);
  }
  Resource res = make_model(obj({}), {triangle_mesh_ctrl(0, 1)});
  auto m = Model::load(none, res);
  ASSERT_TRUE(m);
  auto calls = m->meshes[0].draw_calls();
  ASSERT_EQ(calls.size(), 1u);
  auto prim = primitive(m->meshes[0].buffers, *calls[0]);
  ASSERT_TRUE(prim && *prim);
  EXPECT_EQ((*prim)->positions.size(), 3u);
  auto phys = Model::physics(res);
  ASSERT_TRUE(phys && *phys);

  // The resource has blocks 0 to 2, so 9 and 7 both lie past the end. A bad buffer block is
  // reported by its key, a bad draw data block by the general range message.
  Resource bad_vbib = make_model(obj({}), {obj({{"vbib_block", i(9)}, {"data_block", i(1)}})});
  EXPECT_EQ(Model::load(none, bad_vbib).error().text(), "vbib_block");
  Resource bad_data = make_model(obj({}), {triangle_mesh_ctrl(0, 7)});
  EXPECT_EQ(Model::load(none, bad_data).error().text(), "block index out of range");
  auto no_data = Resource::parse(resource_bytes({{"CTRL", kv3_bytes(obj({}), 4, 0)}}));
  EXPECT_EQ(Model::load(none, *no_data).error().text(), "model DATA: no DATA block");
}

TEST(model, referenced_meshes_come_after_embedded_ones) {
  tovrin::fakes::files::TempDir dir;
  // A mesh resource holding its buffers in its own CTRL.
  Bytes mesh = resource_bytes({{"DATA", kv3_bytes(mesh_data(), 4, 0)}, {"CTRL", kv3_bytes(triangle_mesh_ctrl(0, 0), 4, 0)}});
  write_vpk(dir / "pak01_dir.vpk", {{"vmesh_c", "models/props", "crate", {}, mesh, 0x7FFF}});
  auto pack = Vpk::open(dir / "pak01_dir.vpk");
  ASSERT_TRUE(pack);
  GameFiles files;
  files.packs.push_back(*pack);
  // The reference ends in .vmesh while the pack holds type vmesh_c, so the loader must look for
  // the compiled name. The empty string, the number and the path absent from the pack add no mesh
  // and cause no error.
  Resource res = make_model(obj({{"m_refMeshes", arr({s("models/props/crate.vmesh"), s(""), i(3), s("models/missing.vmesh")})}}),
                            {triangle_mesh_ctrl(7, 1)});
  auto m = Model::load(files, res);
  ASSERT_TRUE(m) << m.error().text();
  EXPECT_EQ(indices_of(*m), (std::vector<std::uint64_t>{7, 0}));
  EXPECT_EQ(m->meshes[1].buffers.vertex_buffers[0].count, 3u);
}

TEST(model, skins_skeleton_and_remapping) {
  Model m;
  m.data = obj({
      {"m_materialGroups", arr({obj({{"m_name", s("default")}, {"m_materials", arr({s("A.vmat"), s("b.vmat"), i(1)})}}),
                                obj({{"m_name", s("Dark")}, {"m_materials", arr({s("A_dark.vmat"), i(2), s("c")})}})})},
      {"m_remappingTableStarts", ints({0, 3})},
      {"m_remappingTable", ints({5, -1, 70000, 2, 1})},
      {"m_modelSkeleton", obj({{"m_boneName", arr({s("root"), s("child")})},
                               {"m_nParent", ints({-1, 0})},
                               {"m_bonePosParent", arr({arr({d(0), d(0), d(1)}), arr({d(0), d(0), d(2)})})},
                               {"m_boneRotParent", arr({arr({d(0), d(0), d(0), d(2)})})},
                               {"m_boneScaleParent", arr({d(1), s("x")})}})},
  });
  // The table maps materials of the first group to those at the same position in the named group,
  // in lower case. Only the first position has a string on both sides, so one pair remains. Group
  // names must match in case.
  auto skin = m.skin_table("Dark");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->size(), 1u);
  EXPECT_EQ(skin->at("a.vmat"), "a_dark.vmat");
  EXPECT_FALSE(m.skin_table("dark"));
  EXPECT_FALSE(m.skin_table("default"));
  EXPECT_FALSE(m.skin_table(""));
  // Starts 0 and 3 cut the table into 5, -1, 70000 and 2, 1, the last run reaching the end. A
  // negative entry becomes 0 and 70000 keeps its low 16 bits, 4464. Index 2 has no start, so its
  // list is empty.
  EXPECT_EQ(m.bone_remap(0), (std::vector<std::uint16_t>{5, 0, 70000 & 0xFFFF}));
  EXPECT_EQ(m.bone_remap(1), (std::vector<std::uint16_t>{2, 1}));
  EXPECT_TRUE(m.bone_remap(2).empty());
  ModelSkeleton sk = m.skeleton();
  ASSERT_EQ(sk.local.size(), 2u);
  // The rotation of length 2 is scaled to unit length, the absent second one becomes the identity,
  // and the scale given as a string falls back to 1.
  EXPECT_EQ(sk.local[0].rotation, (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(sk.local[1].rotation, (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(sk.local[1].scale, 1.0f);
  // The child sits at z = 3 in model space: its inverse bind moves it back.
  EXPECT_FLOAT_EQ(sk.inverse_bind[1][14], -3.0f);
}

TEST(model, real_models_load_and_draw) {
  if (!fs::is_directory(testdata())) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(testdata());
  GameFiles none;
  int drawn = 0;
  for (const auto& e : fs::directory_iterator(testdata() / "resource/model")) {
    auto res = Resource::parse(slurp(e.path()));
    ASSERT_TRUE(res);
    const auto* data = res->block(resource::fourcc("DATA"));
    if (!data || !kv3::sniff(res->block_bytes(*data))) continue;  // older binary layouts are not read
    auto m = Model::load(none, *res);
    // Debian's meshoptimizer (0.18) knows vertex codec version 0 only; newer
    // compiles use version 1 and are refused with an error value.
    if (!m && m.error().text() == "meshopt vertex decode failed (-1)") continue;
    ASSERT_TRUE(m) << e.path() << ": " << m.error().text();
    for (const auto& mesh : m->meshes)
      for (const auto* dc : mesh.draw_calls()) {
        auto p = primitive(mesh.buffers, *dc);
        ASSERT_TRUE(p) << e.path() << ": " << p.error().text();
        // A draw call may yield no primitive without an error; only those that yield one are
        // counted and have their indices checked.
        if (*p) {
          ++drawn;
          for (auto idx : (*p)->indices) ASSERT_LT(idx, (*p)->positions.size());
        }
      }
    (void)m->skeleton();
    EXPECT_TRUE(Model::physics(*res)) << e.path();
  }
  EXPECT_GT(drawn, 0);
  // The map's world node model draws from its MBUF block.
  auto node = Resource::parse(slurp(testdata() / "resource/world/cs2_maps/small_map_with_material/maps/ui/nametag/worldnodes/node000_lr0_c2_s_cb_mesh_mat0_tile_floor_diam.vmdl_c"));
  ASSERT_TRUE(node);
  auto nm = Model::load(none, *node);
  ASSERT_TRUE(nm) << nm.error().text();
  ASSERT_FALSE(nm->meshes.empty());
}

}  // namespace
}  // namespace cs2_assets
