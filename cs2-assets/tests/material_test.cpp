/*
 * Checks how a material's shader name, flags and parameter lists become one Material: its surface
 * kind, textures, blend layers and the optional water, animation and wetness parts. A small
 * description is turned into the key-value layout of a compiled material and passed to
 * Material::from_kv. The last test covers Material::missing, the placeholder, which treats the
 * name differently.
 */
#include <gtest/gtest.h>

#include "cs2-assets/model/material.hpp"
#include "cs2-assets/tests/writers.hpp"

namespace cs2_assets {
namespace {

using namespace test;

// Short form of a material. The parameters are ordered lists rather than maps, so a test can give
// the same name twice.
struct Mat {
  std::string shader;
  std::vector<std::pair<std::string, kv3::Value>> ints, floats, textures, vectors;
};

// Builds a list of name and value objects. The value member is named differently for each
// parameter type, so the caller passes its key.
kv3::Value param_list(const std::vector<std::pair<std::string, kv3::Value>>& ps, const char* value_key) {
  std::vector<kv3::Value> out;
  for (const auto& [n, v] : ps) out.push_back(obj({{"m_name", s(n)}, {value_key, v}}));
  return arr(std::move(out));
}

Material make(const Mat& m, const std::string& name = "materials/test/x.vmat") {
  kv3::Value data = obj({{"m_shaderName", s(m.shader)},
                         {"m_intParams", param_list(m.ints, "m_nValue")},
                         {"m_floatParams", param_list(m.floats, "m_flValue")},
                         {"m_textureParams", param_list(m.textures, "m_pValue")},
                         {"m_vectorParams", param_list(m.vectors, "m_value")}});
  return Material::from_kv(name, data);
}

// The parameter d hides the helper function d, hence the explicit namespace.
kv3::Value v4(float a, float b, float c = 0, float d = 0) { return arr({test::d(a), test::d(b), test::d(c), test::d(d)}); }

TEST(material, defaults_for_a_value_that_is_not_an_object) {
  // The path is lower-cased before it is matched, so a tools material is skipped even when there
  // is no data to read a shader from.
  Material m = Material::from_kv("Materials/Tools/ToolsNodraw.vmat", s("x"));
  EXPECT_EQ(m.name, "materials/tools/toolsnodraw.vmat");
  EXPECT_TRUE(m.shader.empty());
  EXPECT_TRUE(m.int_params.empty());
  EXPECT_EQ(m.tint, (std::array<float, 3>{0.6f, 0.6f, 0.6f}));
  EXPECT_EQ(m.kind, SurfaceKind::Skip);
  EXPECT_FALSE(m.two_sided);
  EXPECT_FALSE(m.color);
}

TEST(material, surface_kinds) {
  // Each row gives shader, integer flags, path and expected kind. The tools rows show the path
  // winning over the shader, and the overlay rows show F_ALPHA_TEST winning over the shader's
  // usual blending. Flags also count when stored as a boolean or as a float such as 1.7.
  const std::tuple<std::string, std::vector<std::pair<std::string, kv3::Value>>, std::string, SurfaceKind> cases[] = {
      {"csgo_complex.vfx", {}, "materials/x.vmat", SurfaceKind::Opaque},
      {"csgo_unlitgeneric.vfx", {}, "materials/x.vmat", SurfaceKind::UnlitOpaque},
      {"csgo_unlitgeneric.vfx", {{"F_BLEND_MODE", i(1)}}, "materials/x.vmat", SurfaceKind::Blended},
      {"csgo_unlitgeneric.vfx", {{"F_TRANSLUCENT", i(1)}}, "materials/x.vmat", SurfaceKind::Blended},
      {"csgo_water_fancy.vfx", {}, "materials/x.vmat", SurfaceKind::Blended},
      {"simple_water.vfx", {}, "materials/x.vmat", SurfaceKind::Skip},
      {"csgo_sky.vfx", {}, "materials/x.vmat", SurfaceKind::Skip},
      {"csgo_complex.vfx", {}, "materials/tools/toolsclip.vmat", SurfaceKind::Skip},
      {"csgo_complex.vfx", {}, "materials/tools/toolsblocklight.vmat", SurfaceKind::BlockLight},
      {"csgo_static_overlay.vfx", {}, "materials/x.vmat", SurfaceKind::Blended},
      {"csgo_static_overlay.vfx", {{"F_ALPHA_TEST", i(1)}}, "materials/x.vmat", SurfaceKind::Cutout},
      {"csgo_foliage.vfx", {}, "materials/x.vmat", SurfaceKind::Cutout},
      {"csgo_glass.vfx", {}, "materials/x.vmat", SurfaceKind::Blended},
      {"csgo_complex.vfx", {{"F_ALPHA_TEST", b(true)}}, "materials/x.vmat", SurfaceKind::Cutout},
      {"csgo_complex.vfx", {{"F_TRANSLUCENT", d(1.7)}}, "materials/x.vmat", SurfaceKind::Blended},
  };
  for (const auto& [shader, ints, name, kind] : cases) {
    Material m = make({shader, ints, {}, {}, {}}, name);
    EXPECT_EQ(m.kind, kind) << shader << " " << name;
  }
  // The capitals show that shader names match without regard to case. Blend mode 4 means additive,
  // and mode 3 has a flag of its own.
  Material unlit = make({"CSGO_Unlit.vfx", {{"F_BLEND_MODE", i(4)}}, {}, {}, {}});
  EXPECT_TRUE(unlit.unlit);
  EXPECT_TRUE(unlit.additive);
  EXPECT_TRUE(make({"x", {{"F_BLEND_MODE", i(3)}}, {}, {}, {}}).blend_mode_3);
  Material water = make({"csgo_water_fancy.vfx", {}, {}, {}, {}});
  ASSERT_TRUE(water.water);
  EXPECT_EQ(water.water->color, (std::array<float, 3>{0.3f, 0.5f, 0.55f}));
  EXPECT_EQ(water.water->wave_scale, 1.0f);
  // Only the water shader that is drawn gets water settings; the simple one is of kind Skip and
  // has none.
  EXPECT_FALSE(make({"simple_water.vfx", {}, {}, {}, {}}).water);
}

TEST(material, textures_layers_and_parameters) {
  // Textures under materials/default/ count as unset: the normal falls through to
  // g_tNormalRoughness, and ambient occlusion stays empty. Of the two alpha references the later
  // one, 0.75, wins.
  Material m = make({"csgo_complex.vfx",
                     {{"F_RENDER_BACKFACES", i(1)}, {"F_TINT_MASK", i(1)}},
                     {{"g_flAlphaTestReference", d(0.25)}, {"g_flAlphaTestReference", d(0.75)}},
                     {{"g_tColor", s("Materials/Crate_COLOR.vtex")},
                      {"g_tNormal", s("materials/default/default_normal.tga")},
                      {"g_tNormalRoughness", s("materials/crate_normal.vtex")},
                      {"g_tTintMask", s("materials/mask.vtex")},
                      {"g_tAmbientOcclusion", s("materials/default/default_ao.tga")}},
                     {{"g_vColorTint", v4(0.5, 0.25, 1)}}});
  EXPECT_EQ(*m.color, "materials/crate_color.vtex");
  EXPECT_EQ(*m.normal, "materials/crate_normal.vtex");
  EXPECT_EQ(*m.tint_mask, "materials/mask.vtex");
  EXPECT_FALSE(m.ambient_occlusion);
  EXPECT_EQ(m.alpha_ref, 0.75f);
  EXPECT_TRUE(m.two_sided);
  EXPECT_EQ(m.tint, (std::array<float, 3>{0.5f, 0.25f, 1}));

  Mat blend{"csgo_blend.vfx", {}, {{"g_flBlendSoftness2", d(0)}}, {}, {{"g_vTexCoordScale1", v4(0, 2)}}};
  blend.textures = {{"g_tColor1", s("c1")}, {"g_tColor2", s("c2")}, {"g_tColor3", s("c3")}, {"g_tHeight1", s("h1")}};
  Material two = make(blend);
  // The first colour belongs to the base material, so layers begin with the second. The third
  // colour is ignored until F_ENABLE_LAYER_3 is set further down.
  ASSERT_EQ(two.layers.size(), 1u);
  EXPECT_EQ(two.layers[0].color, "c2");
  // A softness of 0 is raised to a small minimum, here 0.01; the two-way shader below uses 0.02.
  EXPECT_EQ(two.layers[0].blend_softness, 0.01f);
  EXPECT_EQ(*two.height, "h1");
  // One zero component discards the whole scale, so (0, 2) becomes (1, 1) rather than (1, 2).
  EXPECT_EQ(two.uv_scale, (std::array<float, 2>{1, 1}));
  blend.ints = {{"F_ENABLE_LAYER_3", i(1)}};
  EXPECT_EQ(make(blend).layers.size(), 2u);

  // The numbered path with no second colour falls to the B colour and drops the mask.
  Material way = make({"csgo_2way_blend.vfx", {}, {{"g_flBlendSoftness", d(0)}},
                       {{"g_tColor1", s("")}, {"g_tColorB", s("b")}, {"g_tMask", s("mask")}, {"g_tHeight1", s("h")}}, {}});
  ASSERT_EQ(way.layers.size(), 1u);
  EXPECT_EQ(way.layers[0].color, "b");
  EXPECT_EQ(way.layers[0].blend_softness, 0.02f);
  EXPECT_EQ(*way.height, "h");
  Material masked = make({"csgo_2way_blend.vfx", {}, {}, {{"g_tColorB", s("b")}, {"g_tMask", s("mask")}}, {}});
  // Without a height texture the mask takes its place, and the scale of -1 marks that case.
  EXPECT_EQ(*masked.height, "mask");
  EXPECT_EQ(masked.height_scale, -1.0f);
  // F_LAYERS set to 1 gives no extra layer, even though a B colour is present.
  EXPECT_TRUE(make({"csgo_2way_blend.vfx", {{"F_LAYERS", i(1)}}, {}, {{"g_tColorB", s("b")}}, {}}).layers.empty());

  // Grid sides are raised to at least 1, so (0.5, 3) becomes (1, 3). A cell count of 0 is then
  // filled in from the grid as 1 * 3 = 3, and a frame time of 0 becomes 0.001.
  Material anim = make({"x", {{"F_TEXTURE_ANIMATION", i(1)}, {"g_nNumAnimationCells", i(0)}},
                        {{"g_flAnimationTimePerFrame", d(0)}}, {}, {{"g_vAnimationGrid", v4(0.5, 3)}}});
  ASSERT_TRUE(anim.animation);
  EXPECT_EQ(anim.animation->grid, (std::array<float, 2>{1, 3}));
  EXPECT_EQ(anim.animation->cells, 3.0f);
  EXPECT_EQ(anim.animation->frame_time, 0.001f);
  Material wet = make({"x", {{"F_WETNESS", i(1)}}, {}, {}, {}});
  ASSERT_TRUE(wet.wetness);
  EXPECT_EQ(wet.wetness->opacity, 0.25f);
  // This shader gives black, not the 0.6 grey that a material without a tint gets elsewhere.
  EXPECT_EQ(make({"csgo_black_unlit", {}, {}, {}, {}}).tint, (std::array<float, 3>{0, 0, 0}));
}

TEST(material, placeholder) {
  Material m = Material::missing("materials/tools/toolsskybox.vmat");
  EXPECT_EQ(m.kind, SurfaceKind::Skip);
  EXPECT_TRUE(m.two_sided);
  EXPECT_EQ(m.tint, (std::array<float, 3>{0.7f, 0.7f, 0.7f}));
  // The placeholder keeps the name as given and compares it with case, so only a lower-case tools
  // path is skipped. This differs from from_kv.
  Material caps = Material::missing("Materials/Tools/ToolsSkybox.vmat");
  EXPECT_EQ(caps.kind, SurfaceKind::Opaque);
  EXPECT_EQ(caps.name, "Materials/Tools/ToolsSkybox.vmat");
}

}  // namespace
}  // namespace cs2_assets
