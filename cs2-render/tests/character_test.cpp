// Character loading, agent animation and posing over a synthetic character.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/fakes/testdata.hpp"
#include "cs2-render/camera.hpp"

#include "cs2-render/load/characters.hpp"
#include "cs2-render/pose/animation.hpp"
#include "cs2-render/pose/poser.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"
#include "cs2-render/tests/synthetic_character.hpp"

namespace cs2_render {
namespace {

using cs2_assets::SurfaceKind;

// Has no roots, so lookups in it fail and the tests that use it run without game data.
const cs2_assets::GameFiles kNoFiles;

cs2_assets::Material material(SurfaceKind kind, std::optional<std::string> colour = {},
                              std::optional<std::string> normal = {}) {
  cs2_assets::Material m;
  m.kind = kind;
  m.color = std::move(colour);
  m.normal = std::move(normal);
  return m;
}

TEST(character_loading, meshes_sorted_by_pass_and_material_draws_merged) {
  cs2_assets::Character c = testing::character();
  c.materials = {material(SurfaceKind::Opaque), material(SurfaceKind::Cutout), material(SurfaceKind::Blended),
                 material(SurfaceKind::BlockLight), material(SurfaceKind::Skip), material(SurfaceKind::UnlitOpaque)};
  // The last argument picks the material. Materials 3 and 4 are dropped, which leaves five boxes
  // of 8 vertices and 36 indices. The two boxes of material 2 are apart here and must end up side
  // by side to share one draw.
  c.primitives = {testing::box({0, 0, 0}, {1, 1, 1}, 0, 2), testing::box({0, 0, 0}, {1, 1, 1}, 0, 1),
                  testing::box({0, 0, 0}, {1, 1, 1}, 0, 0), testing::box({0, 0, 0}, {1, 1, 1}, 0, 2),
                  testing::box({0, 0, 0}, {1, 1, 1}, 0, 3), testing::box({0, 0, 0}, {1, 1, 1}, 0, 4),
                  testing::box({0, 0, 0}, {1, 1, 1}, 0, 5)};
  const auto l = load::build_character("m.vmdl", c, testing::skeleton(), kNoFiles, 2048, true);
  // Passes by kind: opaque 0, alpha-tested 1, translucent 0, unlit 2, light blocker and hidden 5.
  std::vector<load::Pass> passes;
  for (const auto& m : l.materials) passes.push_back(m.pass);
  EXPECT_EQ(passes, (std::vector<load::Pass>{0, 1, 0, 5, 5, 2}));
  // Materials 0, 2, 2 (pass 0), then 1 (pass 1), then 5 (pass 2); kinds 4 and 5 dropped.
  const std::vector<load::Draw> want{{0, 0, 36, 0}, {2, 36, 72, 0}, {1, 108, 36, 1}, {5, 144, 36, 2}};
  // A draw is material, first index, index count and pass. The merged one covers 2 * 36 = 72
  // indices, so the next starts at 36 + 72 = 108 and the last at 144.
  EXPECT_EQ(l.draws, want);
  EXPECT_EQ(l.vertices.size(), 5u * 8);
  EXPECT_EQ(l.triangle_count, 5u * 12);
  EXPECT_EQ(l.indices[36], 8u);  // the second mesh's indices move past the first mesh's vertices
  // Skin entries and vertices are read with the same index, so their numbers must match.
  EXPECT_EQ(l.skin.size(), l.vertices.size());
  EXPECT_EQ(l.vertices[0].color, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
}

TEST(character_loading, textures_once_per_path_and_missing_ones_warned) {
  cs2_assets::Character c = testing::character();
  c.materials = {material(SurfaceKind::Opaque, "t/shared.vtex"), material(SurfaceKind::Opaque, "t/other.vtex", "t/shared.vtex")};
  // Three slots of two materials now name the shared path, yet it is warned about once. The
  // warnings follow the order of first use.
  c.materials[1].tint_mask = "t/shared.vtex";
  const auto l = load::build_character("m.vmdl", c, testing::skeleton(), kNoFiles, 2048, true);
  EXPECT_EQ(l.warnings, (std::vector<std::string>{"texture t/shared.vtex: not in the game files",
                                                  "texture t/other.vtex: not in the game files"}));
  EXPECT_TRUE(l.textures.empty());
  // A texture that can't be found leaves its slot empty, and the load still succeeds.
  EXPECT_FALSE(l.materials[1].normal);
  EXPECT_EQ(l.materials[1].uv_scale, (std::array<float, 2>{1, 1}));
}

TEST(character_loading, a_mesh_without_bone_data_follows_bone_zero) {
  cs2_assets::Character c = testing::character();
  c.primitives[0].primitive.joints.clear();
  // Three weights are fewer than the box's 8 vertices, so reading them by vertex would run past
  // the end. A mesh without joints is bound wholly to bone 0 instead, where weight 255 is a full
  // 1.
  c.primitives[0].primitive.weights.resize(3);
  const auto l = load::build_character("m.vmdl", c, testing::skeleton(), kNoFiles, 2048, true);
  EXPECT_EQ(l.skin[0].joints, (std::array<std::uint16_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(l.skin[5].weights, (std::array<std::uint8_t, 4>{255, 0, 0, 0}));
  // Vertex 8 is the first of the second mesh, which kept its data: the fallback goes mesh by mesh.
  EXPECT_EQ(l.skin[8].joints[0], 1u);
  EXPECT_EQ(l.rig.map, (std::vector<std::optional<std::size_t>>{0, 1, 2}));
  // A model that is not in the game files fails with the reader's text.
  EXPECT_EQ(load::load_character(kNoFiles, "agents/none.vmdl", 1024, true).error(),
            "agents/none.vmdl isn't in the game files");
}

// A real skinned model of the test data, posed on its own bones at rest:
// skinning leaves every vertex at its bind position.
TEST(character_loading, a_real_model_loads_and_rests_in_its_bind_pose) {
  const auto root = gpu::testing::testdata() / "resource";
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(root);
  cs2_assets::GameFiles files;
  files.roots = {root};
  for (const char* path : {"model/box_creature_ik_model.vmdl", "model/townsfolk_03.vmdl"}) {
    SCOPED_TRACE(path);
    auto model = cs2_assets::Character::load(files, path);
    ASSERT_TRUE(model) << model.error().text();
    cs2_assets::Skeleton own;
    // The animation skeleton is made from the model's own bones and rest pose, so each bone maps
    // to itself and its rest matrix should undo the bind exactly.
    own.bones = model->skeleton.bones;
    own.parents = model->skeleton.parents;
    own.pose = model->skeleton.local;
    const auto l = load::build_character(path, *model, own, files, 512, true);
    ASSERT_FALSE(l.draws.empty());
    EXPECT_EQ(l.triangle_count * 3, l.indices.size());
    for (auto i : l.indices) ASSERT_LT(i, l.vertices.size());
    const auto rest = pose::rest_skin(l.rig, l.skeleton);
    ASSERT_EQ(rest.size(), own.bones.size());
    std::size_t checked = 0;
    for (std::size_t v = 0; v < l.vertices.size(); v += 97) {
      const auto& s = l.skin[v];
      std::array<float, 3> p{0, 0, 0};
      float total = 0;
      for (int k = 0; k < 4; ++k) {
        // Influences with zero weight add nothing, and a joint past the last bone would read
        // outside rest.
        if (!s.weights[k] || s.joints[k] >= rest.size()) continue;
        const float w = float(s.weights[k]) / 255;
        const auto& q = l.vertices[v].pos;
        const auto r = transform(rest[s.joints[k]], {q[0], q[1], q[2], 1});
        for (int a = 0; a < 3; ++a) p[a] += w * r[a];
        total += w;
      }
      // Weights that add up to less than 1 pull the blended point toward the origin; a sum of 0.5
      // puts it half way. Such vertices can't be compared with their bind position.
      if (total < 0.99f) continue;
      // The tolerance grows with the coordinate: at 60 units it is 0.05 + 0.06 = 0.11.
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(p[a], l.vertices[v].pos[a], 0.05f + 1e-3f * std::fabs(l.vertices[v].pos[a]));
      ++checked;
    }
    // Without this, a model whose sampled vertices were all skipped would pass unchecked.
    EXPECT_GT(checked, 0u);
  }
}

// Animator over a clip list without files: every duration counts as 0.01.
pose::Animator animator() {
  // Holds 3 gaits in 8 directions, 24 clips and no idle. The directions go counterclockwise in
  // steps of 45 degrees from straight ahead, so sector 2 is w, at 90 degrees.
  std::vector<std::string> clips;
  for (const char* gait : {"walk", "run", "crouch"})
    for (const char* d : {"n", "nw", "w", "sw", "s", "se", "e", "ne"})
      clips.push_back(pose::world_clip("rifle", std::string(gait) + "_" + d));
  std::sort(clips.begin(), clips.end());
  return pose::Animator(testing::skeleton(), nullptr, clips);
}

TEST(agent_animation, locomotion_layers) {
  auto a = animator();
  auto names = [](const std::vector<pose::Layer>& ls) {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& l : ls) {
      // Cuts the path to its file name. Without a slash, npos + 1 wraps to 0 and the whole path
      // stays.
      const auto slash = l.path.rfind('/');
      out.emplace_back(l.path.substr(slash + 1), l.weight);
    }
    return out;
  };
  using Layers = std::vector<std::pair<std::string, float>>;
  // The idle layer comes out although the clip list has none. Layers with weight 0 are kept too,
  // so an upright moving agent has three entries: idle, its sector's clip and the next sector's.
  EXPECT_EQ(names(pose::locomotion(a, "rifle", {})), (Layers{{"idle_rifle.vnmclip", 1}}));
  EXPECT_EQ(names(pose::locomotion(a, "rifle", {{200, 0, 0}, 0, 0, 0, 0})),
            (Layers{{"idle_rifle.vnmclip", 0}, {"run_n_rifle.vnmclip", 1}, {"run_nw_rifle.vnmclip", 0}}));
  // Moving 30 degrees to the left of the facing: a third n, two thirds nw.
  const float r = 100 * std::cos(30 * 3.14159265f / 180), s = 100 * std::sin(30 * 3.14159265f / 180);
  // r and s make a speed of 100, which picks walk, where 200 picks run. 30 of the sector's 45
  // degrees are 2/3, the weight of the next direction.
  auto left = pose::locomotion(a, "rifle", {{r, s, 0}, 0, 0, 0, 0});
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NEAR(left[1].weight, 1.0f / 3, 1e-4);
  EXPECT_NEAR(left[2].weight, 2.0f / 3, 1e-4);
  EXPECT_EQ(left[2].path, pose::world_clip("rifle", "walk_nw"));
  // Half crouched at 100 straight ahead: both idles weigh 0, walk and crouch half each.
  auto half = names(pose::locomotion(a, "rifle", {{100, 0, 0}, 0, 0.5f, 0, 0}));
  // The standing layers come first, then the crouched ones. Straight ahead gives n a weight of 1
  // in either group, scaled here by that group's half share.
  EXPECT_EQ(half, (Layers{{"idle_rifle.vnmclip", 0}, {"walk_n_rifle.vnmclip", 0.5f}, {"walk_nw_rifle.vnmclip", 0},
                          {"idle_crouch_rifle.vnmclip", 0}, {"crouch_n_rifle.vnmclip", 0.5f},
                          {"crouch_nw_rifle.vnmclip", 0}}));
  // Heading just below 360 is sector 7 (ne) blending into sector 0 (n).
  auto ne = pose::locomotion(a, "rifle", {{100, -0.1f, 0}, 0, 0, 0, 0});
  // The heading is about -0.06 degrees, taken as 359.94. Divided by 45 that is 7.999: sector 7,
  // whose next sector wraps from 8 to 0.
  EXPECT_EQ(ne[1].path, pose::world_clip("rifle", "walk_ne"));
  EXPECT_EQ(ne[2].path, pose::world_clip("rifle", "walk_n"));
  // A direction missing from the clip list falls back to the gait's n clip.
  pose::Animator bare(testing::skeleton(), nullptr, {});
  // Straight to the left is 90 degrees, sector 2, so run_w would be due, but the empty list lacks
  // it.
  EXPECT_EQ(pose::locomotion(bare, "pistol", {{0, 200, 0}, 0, 0, 0, 0})[1].path, pose::world_clip("pistol", "run_n"));
}

// The angle about +Y of a bone's local rotation, in degrees.
float turn_of(const cs2_assets::Transform& t) { return 2 * std::atan2(t.rotation[1], t.rotation[3]) * 180 / 3.14159265f; }

TEST(agent_animation, aim_bends_spine_and_pivot_by_their_shares) {
  cs2_assets::Skeleton s;
  s.bones = {"pelvis", "spine_1", "spine_2", "spine_3", "wpnPivot", "wpn"};
  s.parents = {-1, 0, 1, 2, 3, 4};
  s.pose.resize(6);
  cs2_assets::ModelSkeleton m{s.bones, s.parents, s.pose, std::vector<cs2_assets::Mat4>(6, cs2_assets::anim::kIdentity)};
  const pose::AgentRig rig(cs2_assets::Rig::make(m, s), s);
  // The anchor is the index of wpn, the bone a weapon sits on in the poser tests.
  EXPECT_EQ(rig.anchor, 5u);
  std::vector<cs2_assets::Transform> local = s.pose;
  rig.bend(local, 0.05f);
  // A bend this small is ignored altogether, so the exact comparison holds.
  EXPECT_EQ(local, s.pose);
  rig.bend(local, 10);
  // Local turns for a bend of 10 degrees: the three spine bones share it as 3, 3 and 4, and the
  // pivot takes a full 10 of its own. Pelvis and wpn keep their rotation.
  const float want[] = {0, 3, 3, 4, 10, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(turn_of(local[i]), want[i], 1e-3) << s.bones[i];
}

pose::Figure figure(const std::string& model, std::optional<std::string> weapon, std::array<float, 3> pos, float yaw) {
  pose::Figure f;
  f.model = model;
  f.weapon = std::move(weapon);
  f.pos = pos;
  f.yaw = yaw;
  return f;
}

TEST(poser, batches_agents_first_then_weapons_by_model) {
  // Without files or clips, the models come in through add_parts below, so the test itself decides
  // what counts as loaded at each step.
  pose::Poser p(nullptr, {});
  const std::string agent = "agents/models/tm_a/a.vmdl", other = "agents/models/tm_b/b.vmdl";
  const std::vector<pose::Figure> figures{figure(agent, "weapon_ak47", {0, 0, 0}, 0),
                                          figure(agent, "weapon_glock", {100, 0, 0}, 0),
                                          figure(other, "weapon_ak47", {200, 0, 0}, 0)};
  const std::string ak = "weapons/models/ak47/weapon_rif_ak47.vmdl", glock = "weapons/models/glock18/weapon_pist_glock18.vmdl";
  using Missing = std::vector<std::pair<std::string, pose::ModelKind>>;
  // Agents come first in order of appearance, then weapons, and the ak carried by two figures is
  // listed once. The figures hold weapon ids, which are already turned into model paths here.
  EXPECT_EQ(p.missing(figures), (Missing{{agent, pose::ModelKind::Agent}, {other, pose::ModelKind::Agent},
                                         {ak, pose::ModelKind::Weapon}, {glock, pose::ModelKind::Weapon}}));
  EXPECT_TRUE(p.bones(figures).first.empty());  // no animator before the first agent

  const auto c = testing::character();
  const auto skel = testing::skeleton();
  const auto rig = cs2_assets::Rig::make(c.skeleton, skel);
  p.add_parts(agent, pose::ModelKind::Agent, rig, skel);
  p.add_parts(ak, pose::ModelKind::Weapon, rig, skel);
  // A failed model no longer counts as missing, so only the glock remains to be asked for.
  p.failed.insert(other);
  EXPECT_EQ(p.missing(figures), (Missing{{glock, pose::ModelKind::Weapon}}));
  // This list goes figure by figure, agent then weapon, without repeats, unlike the agents-first
  // order of missing.
  EXPECT_EQ(p.models_of(figures), (std::vector<std::string>{agent, ak, glock, other}));

  const auto [m, b] = p.bones(figures);
  // The failed agent is drawn with neither body nor weapon; the glock is not loaded yet.
  EXPECT_EQ(b, (std::vector<pose::SkinBatch>{{agent, 2}, {ak, 1}}));
  // Three drawn instances with 3 bones each, packed in batch order: 0 to 2 and 3 to 5 are the two
  // agents, 6 to 8 the ak. Elements 12 to 14 of a matrix are its translation.
  ASSERT_EQ(m.size(), 3u * 3);
  EXPECT_FLOAT_EQ(m[3 + 0][12], 100);  // the second figure's pelvis at its position
  // The weapon sits on the wpn bone: 8 forward and 46 up in its rest pose.
  EXPECT_FLOAT_EQ(m[6][12], 8);
  EXPECT_FLOAT_EQ(m[6][14], 46);

  // Forgetting the agent also stops the ak from being drawn: its parts are still loaded, but its
  // carrier has no bones to hang it on.
  p.forget(agent);
  EXPECT_TRUE(p.bones(figures).second.empty());
}

TEST(poser, yaw_turns_the_bones_about_z_and_moves_them_to_pos) {
  pose::Poser p(nullptr, {});
  const auto c = testing::character();
  const auto skel = testing::skeleton();
  p.add_parts("a", pose::ModelKind::Agent, cs2_assets::Rig::make(c.skeleton, skel), skel);
  const auto [m, b] = p.bones({figure("a", std::nullopt, {10, 20, 30}, 90)});
  ASSERT_EQ(m.size(), 3u);
  // Column x of the pelvis matrix now points along +y.
  EXPECT_NEAR(m[0][0], 0, 1e-6);
  EXPECT_NEAR(m[0][1], 1, 1e-6);
  // Turning comes before moving: the other order would give (-20, 10, 30).
  EXPECT_NEAR(m[0][12], 10, 1e-5);
  EXPECT_NEAR(m[0][13], 20, 1e-5);
  EXPECT_NEAR(m[0][14], 30, 1e-5);
  EXPECT_EQ(b, (std::vector<pose::SkinBatch>{{"a", 1}}));
}

}  // namespace
}  // namespace cs2_render
