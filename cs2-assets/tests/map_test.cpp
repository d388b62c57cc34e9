/*
 * Checks the path from packed game files to a loaded map. Entity key values are decoded from their
 * two stored forms, turned into transforms, lights, sky data and placements, and finally combined
 * with world nodes and models by map::load. The in-memory tests write small resources into a
 * temporary pack and open it through the same GameFiles lookup that the real map packs use. Files
 * must be added to the pack before it is opened, because opening is what writes it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <mutex>

#include "tests/fakes/testdata.hpp"
#include "cs2-assets/map/map.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_assets {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Wraps the members in the keyValues3Data form and runs them through entity_values, so tests get
// the same lower-cased keys that a real lump would give.
EntityValues kv(std::vector<std::pair<std::string, kv3::Value>> members) {
  return entities::entity_values(obj({{"keyValues3Data", obj({{"values", obj(std::move(members))}})}}));
}

TEST(entities, packed_and_keyvalues3_forms) {
  Out blob;
  // After the leading 1 come two counts: fields known only by hash, then fields that also carry a
  // name. The hash-only fields must still be walked by their value size, or the named ones after
  // them would be read from the wrong offset.
  blob.u32(1).u32(2).u32(2);
  blob.u32(0).u32(5).i32(77);                                 // hash-only, dropped
  blob.u32(0).u32(26).u64(123);                               // hash-only, 8 bytes skipped
  blob.u32(0).cstr("Origin").u32(9).f32(1).f32(2.5f).f32(-3);  // vector as text
  blob.u32(0).cstr("name").u32(30).cstr("crate");
  // The namespace is spelled out because the local variable blob hides the helper function of that
  // name.
  auto m = entities::entity_values(obj({{"m_keyValuesData", test::blob(blob.b)}}));
  // Four fields went in and two come out, with "Origin" stored under a lower-case key.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(*m.at("origin").str(), "1 2.5 -3");
  EXPECT_EQ(*map::parse_vec3(m.at("origin")), (Vec3f{1, 2.5f, -3}));
  EXPECT_EQ(*m.at("name").str(), "crate");
  // A type 26 field is Int 0 and the next field is read 8 bytes later.
  Out b26;
  // No hash-only fields and two named ones. If fewer than 8 bytes of the type 26 value were
  // skipped, "b" would be looked for inside that value and would not read as true.
  b26.u32(1).u32(0).u32(2).u32(0).cstr("a").u32(26).u64(5).u32(0).cstr("b").u32(1).u8(1);
  auto m26 = entities::entity_values(obj({{"m_keyValuesData", test::blob(b26.b)}}));
  EXPECT_EQ(m26.at("a").as_int(), 0);
  EXPECT_TRUE(*m26.at("b").boolean());
  // keyValues3Data wins even when its values are empty.
  EXPECT_TRUE(entities::entity_values(obj({{"keyValues3Data", obj({{"values", obj({})}})}, {"m_keyValuesData", test::blob(blob.b)}})).empty());
  EXPECT_EQ(kv({{"Origin", s("1 2 3")}}).count("origin"), 1u);

  // The "[PR#]" prefix makes parse_vec3 give nothing, whereas key_floats and key_number strip it
  // first, even when it is repeated.
  auto pr = kv({{"origin", s("[PR#]1 2 3")}});
  EXPECT_FALSE(map::parse_vec3(pr.at("origin")));
  EXPECT_EQ(entities::key_floats(pr, "origin"), (std::vector<float>{1, 2, 3}));
  EXPECT_TRUE(entities::key_flag(kv({{"x", s("1")}}), "x"));
  EXPECT_FALSE(entities::key_flag(kv({{"x", s("yes")}}), "x"));
  EXPECT_EQ(*entities::key_number(kv({{"x", s("[PR#][PR#]2.5")}}), "x"), 2.5f);
}

TEST(entities, transforms_and_world_entities) {
  // Angles are given as pitch, yaw, roll in degrees. A yaw of 90 turns the forward axis, held in
  // elements 0 to 2, from +X to +Y; the translation starts at element 12.
  Mat4 t = map::entity_transform(kv({{"origin", s("1 2 3")}, {"angles", s("0 90 0")}}));
  EXPECT_NEAR(t[0], 0, 1e-6);
  EXPECT_NEAR(t[1], 1, 1e-6);
  EXPECT_EQ(t[12], 1);
  Mat4 pitch = map::entity_transform(kv({{"angles", s("90 0 0")}}));
  EXPECT_NEAR(pitch[2], -1, 1e-6);  // forward points down

  // No health is given here, so the name alone is enough to make the prop a window. The prefix is
  // removed from the name, and the origin comes from the transform passed in, not from the key
  // values.
  auto we = map::world_entity(kv({{"classname", s("prop_dynamic")}, {"targetname", s("[PR#]window_01")}}), t);
  ASSERT_TRUE(we);
  EXPECT_EQ(we->kind, WorldEntityKind::VentOrGlass);
  EXPECT_EQ(we->name, "window_01");
  EXPECT_EQ(we->origin, (Vec3f{1, 2, 3}));
  // An explicit health of 0 rules the prop out, even though its name would match as glass.
  EXPECT_FALSE(map::world_entity(kv({{"classname", s("prop_dynamic")}, {"health", s("0")}, {"targetname", s("glass")}}), t));
  // Class names compare without regard to case, and spaces around the health number are accepted.
  EXPECT_EQ(map::world_entity(kv({{"classname", s("Prop_Dynamic")}, {"health", s(" 5 ")}}), t)->kind, WorldEntityKind::BreakableOrDoor);
  EXPECT_TRUE(map::world_entity(kv({{"classname", s("prop_door_rotating")}}), t));
  EXPECT_FALSE(map::world_entity(kv({{"classname", s("info_target")}}), t));
  // The model path is searched as well as the name, again ignoring case.
  EXPECT_EQ(map::world_entity(kv({{"classname", s("prop_dynamic")}, {"model", s("models/Vent_Break.vmdl")}}), t)->kind,
            WorldEntityKind::VentOrGlass);
}

// What one entity lump is to hold: plain key-value objects and the paths of further lumps to
// follow.
struct Lump {
  std::string name;
  std::vector<kv3::Value> entities;
  std::vector<std::string> children;
};

// Encodes a lump as a resource with a single DATA block. Each entity is wrapped in the
// keyValues3Data form here, so callers list bare values only.
Bytes lump_bytes(const Lump& l) {
  std::vector<kv3::Value> ents;
  for (const auto& e : l.entities) ents.push_back(obj({{"keyValues3Data", obj({{"values", e}})}}));
  std::vector<kv3::Value> kids;
  for (const auto& c : l.children) kids.push_back(s(c));
  return resource_bytes({{"DATA", kv3_bytes(obj({{"m_entityKeyValues", arr(std::move(ents))}, {"m_childLumps", arr(std::move(kids))}}), 4, 0)}});
}

// Collects files in memory and writes them out as one pack. A file added after open() is not in
// the GameFiles it returned.
struct TempPack {
  tovrin::fakes::files::TempDir dir;
  std::vector<VpkFile> files;
  void add(const std::string& path, Bytes data) {
    // The path needs a directory and an extension: "maps/m/entities/main.vents_c" splits into
    // "vents_c", "maps/m/entities" and "main". The dot is searched from the end, so the compiled
    // suffix stays part of the extension.
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    files.push_back({path.substr(dot + 1), path.substr(0, slash), path.substr(slash + 1, dot - slash - 1), {}, std::move(data), 0x7FFF});
  }
  GameFiles open() {
    write_vpk(dir / "pak01_dir.vpk", files);
    GameFiles g;
    g.packs.push_back(*Vpk::open(dir / "pak01_dir.vpk"));
    return g;
  }
};

TEST(entities, lumps_lights_sky_and_placements) {
  // The main lump holds one entity for each rule checked below, in an order that the indices into
  // lights, placements and ents rely on. Its second child lump does not exist, and collecting
  // still has to succeed.
  TempPack pack;
  pack.add("maps/m/entities/main.vents_c",
           lump_bytes({"main",
                       {obj({{"classname", s("light_environment")}, {"angles", s("0 0 0")}, {"color", s("255 128 0 200")}}),
                        obj({{"classname", s("light_omni2")}, {"directlight", i(1)}}),
                        obj({{"classname", s("light_omni2")}, {"directlight", i(1)}, {"bakedshadowindex", i(0)}, {"enabled", i(0)}}),
                        obj({{"classname", s("light_rect")}, {"enabled", b(false)}}),
                        obj({{"classname", s("light_barn")}, {"colormode", i(1)}}),
                        obj({{"classname", s("sky_camera")}, {"scale", i(0)}}),
                        obj({{"classname", s("skybox_reference")}, {"targetmapname", s("maps/de_town_skybox.vmap")}}),
                        obj({{"classname", s("env_sky")}, {"skyname", s("Materials/Sky.vmat")}, {"angles", s("0 45 0")}}),
                        obj({{"classname", s("post_processing_volume")}, {"postprocessing", s("a.vpost")}}),
                        obj({{"classname", s("post_processing_volume")}, {"postprocessing", s("b.vpost")}}),
                        obj({{"classname", s("trigger_multiple")}, {"model", s("models/t.vmdl")}}),
                        obj({{"classname", s("prop_dynamic")}, {"model", s("Models/Crate.vmdl")}, {"health", i(10)},
                             {"rendercolor", s("255 0 0")}}),
                        obj({{"classname", s("prop_dynamic")}, {"model", s("models/x.vmdl")}, {"health", i(10)}, {"rendermode", i(10)}})},
                       {"maps/m/entities/child.vents", "maps/m/entities/absent.vents"}}));
  pack.add("maps/m/entities/child.vents_c",
           lump_bytes({"child", {obj({{"classname", s("post_processing_volume")}, {"postprocessing", s("c.vpost")}, {"master", b(true)}})}, {}}));
  // A chain of lumps ten deep: the tenth is not read.
  for (int k = 0; k < 10; ++k)
    pack.add("maps/deep/l" + std::to_string(k) + ".vents_c",
             lump_bytes({"l", {obj({{"classname", s("sky_camera")}, {"scale", i(k + 1)}})},
                         {k < 9 ? "maps/deep/l" + std::to_string(k + 1) + ".vents" : std::string()}}));
  GameFiles files = pack.open();
  std::vector<Placement> placements;
  std::optional<Sun> sun;
  SkyInfo sky;
  std::vector<LinkedEntity> ents;
  auto r = map::collect_entities(files, "maps/m/entities/main.vents", placements, sun, sky, ents);
  ASSERT_TRUE(r) << r.error().text();
  ASSERT_TRUE(sun);
  // Colour components are divided by 255 with no gamma step, so 128 becomes about 0.502.
  EXPECT_NEAR(sun->color[1], 128.0f / 255, 1e-6);
  EXPECT_EQ(sun->color[2], 0.0f);
  // Zero angles face +X, so the stored direction is the reverse of the way the light entity faces.
  EXPECT_NEAR(sun->direction[0], -1, 1e-6);
  // Two of the four local lights remain. The omni light with a bakedshadowindex is kept, index 0
  // counting as present, and so is the barn light. The omni light with directlight 1 but no index
  // is dropped, as is the rect light whose "enabled" is false.
  ASSERT_EQ(sky.lights.size(), 2u);
  EXPECT_TRUE(sky.lights[0].has_baked_shadow);
  EXPECT_EQ(sky.lights[1].kind, LightKind::Barn);
  // With colormode 1 and no temperature given, the light takes the colour of 6600 K.
  EXPECT_EQ(sky.lights[1].color, lighting::color_temperature(6600));
  // A scale of 0 is replaced by 16.
  EXPECT_EQ(sky.sky_camera->scale, 16.0f);
  // The leading "maps/" and the extension are cut off, which leaves the name in the form that
  // map::load takes.
  EXPECT_EQ(sky.skybox->map, "de_town_skybox");
  EXPECT_EQ(sky.sky_settings->material, "materials/sky.vmat");
  EXPECT_EQ(sky.sky_settings->yaw, 45.0f);
  EXPECT_EQ(sky.post_volume->postprocessing, "c.vpost");  // the master from the child lump
  // Three entities name a model, but only the crate is placed. The trigger is not drawn, and
  // neither is the prop with rendermode 10.
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0].model, "models/crate.vmdl");
  EXPECT_EQ(placements[0].tint, (Vec4f{1, 0, 0, 1}));
  EXPECT_FALSE(placements[0].lightmapped);
  // Both props with health are linked entities. The crate points at placement 0; the prop with
  // rendermode 10 has no placement to point at, so its index stays empty.
  ASSERT_EQ(ents.size(), 2u);
  EXPECT_EQ(ents[0].second, std::optional<std::size_t>(0));
  EXPECT_FALSE(ents[1].second);

  // A fresh SkyInfo keeps the first map's camera out of this check; the other outputs are simply
  // reused.
  SkyInfo deep;
  ASSERT_TRUE(map::collect_entities(files, "maps/deep/l0.vents", placements, sun, deep, ents));
  // Lump k carries scale k + 1 and a deeper camera replaces an earlier one, so 9 names lump 8 as
  // the last one read. Reading the tenth would give 10.
  EXPECT_EQ(deep.sky_camera->scale, 9.0f);  // lumps 0 to 8 are read
}

// A model with one triangle in its own CTRL.
Bytes triangle_model(const std::string& material) {
  // Corners (0,0,0), (1,0,0) and (0,1,0), wound so that the face points to +Z. No normals are
  // stored, so the loader has to compute them.
  Out v;
  for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) v.f32(f);
  Out ix;
  ix.u16(0).u16(1).u16(2);
  auto layout = arr({obj({{"m_pSemanticName", s("POSITION")}, {"m_Format", i(6)}})});
  auto ctrl = obj({{"embedded_meshes",
                    arr({obj({{"m_nMeshIndex", i(0)}, {"m_nDataBlock", i(1)},
                              {"m_vertexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(12)},
                                                            {"m_pData", blob(v.b)}, {"m_inputLayoutFields", layout}})})},
                              {"m_indexBuffers", arr({obj({{"m_nElementCount", i(3)}, {"m_nElementSizeInBytes", i(2)},
                                                           {"m_pData", blob(ix.b)}})})}})})}});
  auto dc = obj({{"m_indexBuffer", obj({{"m_hBuffer", i(0)}})}, {"m_nIndexCount", i(3)},
                 {"m_vertexBuffers", arr({obj({{"m_hBuffer", i(0)}})})}, {"m_material", s(material)}});
  auto mesh = obj({{"m_sceneObjects", arr({obj({{"m_drawCalls", arr({dc})}})})}});
  // The block order matters: m_nDataBlock 1 in the control data means the second block, MDAT,
  // counting from 0.
  return resource_bytes({{"DATA", kv3_bytes(obj({}), 4, 0)}, {"MDAT", kv3_bytes(mesh, 4, 0)}, {"CTRL", kv3_bytes(ctrl, 4, 0)}});
}

// The matrix is twelve floats, three rows of four, with the translation at the end of each row. A
// null tint stands for an object that states none.
kv3::Value scene_object(const std::string& model, std::vector<float> m, kv3::Value tint) {
  std::vector<kv3::Value> t;
  for (float f : m) t.push_back(d(f));
  return obj({{"m_renderableModel", s(model)}, {"m_vTransform", arr(std::move(t))}, {"m_vTintColor", std::move(tint)}});
}

TEST(map_load, world_nodes_placements_and_warnings) {
  TempPack pack;
  const std::vector<float> id{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  // Maps x to 5 - x. The determinant is negative, which turns every triangle inside out unless its
  // winding is reversed.
  const std::vector<float> mirrored{-1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0};
  // The first node prefix uses backslashes and must still find its file. The second node has no
  // file and the entity lump is not a valid resource, so each should produce a warning rather than
  // end the load.
  pack.add("maps/t/world.vwrld_c",
           resource_bytes({{"DATA", kv3_bytes(obj({{"m_worldNodes", arr({obj({{"m_worldNodePrefix", s("maps\\t\\worldnodes\\node000")}}),
                                                                          obj({{"m_worldNodePrefix", s("maps/t/worldnodes/gone")}})})},
                                                    {"m_entityLumps", arr({s("maps/t/entities/broken.vents")})}}),
                                               4, 0)}}));
  // Object 0 has an all-zero tint, object 1 black with alpha 1, object 3 a material override
  // chosen by its index in this list, and object 4 a model that is not in the pack. Reordering the
  // objects would move the override.
  pack.add("maps/t/worldnodes/node000.vwnod_c",
           resource_bytes({{"DATA", kv3_bytes(obj({{"m_sceneObjects", arr({scene_object("models/a.vmdl", id, arr({d(0), d(0), d(0), d(0)})),
                                                                           scene_object("models/a.vmdl", mirrored, arr({d(0), d(0), d(0), d(1)})),
                                                                           scene_object("models/b.vmdl", id, kv3::Value()),
                                                                           scene_object("models/a.vmdl", id, kv3::Value()),
                                                                           scene_object("models/none.vmdl", id, kv3::Value())})},
                                                    {"m_materialOverrides", arr({obj({{"m_nSceneObjectIndex", i(3)}, {"m_pMaterial", s("Materials/Over.vmat")}})})}}),
                                               4, 0)}}));
  pack.add("maps/t/entities/broken.vents_c", {1, 2, 3});
  pack.add("models/a.vmdl_c", triangle_model("materials/tools/toolsclip.vmat"));
  pack.add("models/b.vmdl_c", triangle_model("materials/b.vmat"));
  GameFiles files = pack.open();
  // The callback appends to a shared vector, so the lock keeps it correct even if progress is
  // reported from worker threads.
  std::mutex lock;
  std::vector<std::pair<std::string, float>> calls;
  auto data = map::load(files, "t", [&](const std::string& m, float f) {
    std::lock_guard g(lock);
    calls.emplace_back(m, f);
  });
  ASSERT_TRUE(data) << data.error().text();
  // The model list is not unique by name: models/a.vmdl appears once plain and once for the
  // overridden object.
  EXPECT_EQ(data->models, (std::vector<std::string>{"models/a.vmdl", "models/b.vmdl", "models/a.vmdl", "models/none.vmdl"}));
  ASSERT_EQ(data->primitives.size(), 4u);
  // This primitive belongs to the plain models/a.vmdl but carries 2, the later of that name's two
  // positions.
  EXPECT_EQ(data->primitives[0].model, 2u);
  // A tint of four zeros counts as none and becomes white. The next object has alpha 1, so its
  // black is kept.
  EXPECT_EQ(data->primitives[0].tint, (Vec4f{1, 1, 1, 1}));
  EXPECT_EQ(data->primitives[1].tint, (Vec4f{0, 0, 0, 1}));
  EXPECT_EQ(data->primitives[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(data->primitives[1].indices, (std::vector<std::uint32_t>{0, 2, 1}));  // mirrored
  // Corner (1,0,0) lands at x = 5 - 1 = 4. With the last two indices swapped, the normal still
  // points to +Z.
  EXPECT_EQ(data->primitives[1].positions[1], (Vec3f{4, 0, 0}));
  EXPECT_NEAR(data->primitives[1].normals[0][2], 1.0f, 1e-6);
  EXPECT_EQ(data->materials[data->primitives[3].material].name, "materials/over.vmat");
  EXPECT_EQ(data->materials[data->primitives[0].material].kind, SurfaceKind::Skip);
  auto box = data->bounds();
  ASSERT_TRUE(box);
  // The mirrored triangle reaches x = 5, but its material is of kind Skip; counting it would move
  // the upper corner.
  EXPECT_EQ(box->second, (Vec3f{1, 1, 0}));  // only the drawn, non-tools primitives
  ASSERT_EQ(data->warnings.size(), 4u);
  EXPECT_EQ(data->warnings[0], "world node maps/t/worldnodes/gone missing");
  // Only the start is compared, since the rest of the message comes from the resource parser.
  EXPECT_EQ(data->warnings[1].rfind("entities maps/t/entities/broken.vents: parsing maps/t/entities/broken.vents: ", 0), 0u);
  EXPECT_EQ(data->warnings[2], "models/none.vmdl: model not found");
  EXPECT_EQ(data->warnings[3], "no world_physics");
  // The count covers the five placed objects, not the four entries in models, and the one whose
  // model is absent counts as done too.
  const std::vector<std::pair<std::string, float>> want{
      {"Reading the world", 0.02f}, {"Reading entities", 0.06f}, {"Building geometry (5 / 5 models)", 0.68f},
      {"Reading materials", 0.7f}, {"Reading collision", 0.75f}};
  ASSERT_EQ(calls.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(calls[k].first, want[k].first);
    EXPECT_NEAR(calls[k].second, want[k].second, 1e-6);
  }
  // A map without its world file is an error, unlike the absent node and model above.
  EXPECT_EQ(map::load(files, "nope", [](const std::string&, float) {}).error().text(),
            "maps/nope/world.vwrld not found: is nope installed?");
}

TEST(map_load, real_cs2_map_packs) {
  if (!fs::is_directory(testdata())) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(testdata());
  // Each pack is paired with the map name inside it, which may contain directories of its own.
  const std::pair<const char*, const char*> maps[] = {{"vpk/cs2_map/small_map_with_material.vpk", "ui/nametag"},
                                                      {"vpk/cs2_map/point_template_test.vpk", "point_template_test"},
                                                      {"vpk/cs2_signed_single/cs2_new_signature_actually_signed.vpk",
                                                       "ui/csgo_ui_particle_scene_panel_empty"}};
  for (const auto& [file, name] : maps) {
    auto pack = Vpk::open(testdata() / file);
    ASSERT_TRUE(pack) << pack.error().text();
    GameFiles files;
    files.packs.push_back(*pack);
    auto data = map::load(files, name, [](const std::string&, float) {});
    ASSERT_TRUE(data) << name << ": " << data.error().text();
    // Indices are local to their primitive, so one at or past its own vertex count would read
    // outside the array when drawn.
    for (const auto& p : data->primitives)
      for (auto idx : p.indices) ASSERT_LT(idx, p.positions.size());
    if (std::string(name) == "ui/nametag") {
      EXPECT_FALSE(data->primitives.empty());
      bool textured = false;
      for (const auto& m : data->materials) textured = textured || (m.color && m.shader == "csgo_environment.vfx");
      EXPECT_TRUE(textured);
    }
  }
}

}  // namespace
}  // namespace cs2_assets
