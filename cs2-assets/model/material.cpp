/*
 * Turns a compiled material's key-value data into one flat Material record. from_kv first gathers
 * the parameter lists into maps keyed by name, then fills the record through lookups that fall
 * back to defaults, so an absent parameter does not stop the conversion. The lowercased shader
 * name steers much of the work: which textures form extra layers, which surface kind is chosen and
 * whether water settings are read. Some steps depend on earlier ones: the layer step decides what
 * the height fields hold at the end, and the tint is adjusted once the colour texture is known.
 */
#include "cs2-assets/model/material.hpp"

#include <algorithm>
#include <cmath>

#include "cs2-assets/bytes.hpp"

namespace cs2_assets {
namespace {

constexpr std::string_view kDefaultNormal = "default/default_normal";

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The prefix is 16 characters long and compared case-sensitively, so from_kv passes the name after
// lowercasing it.
bool tools_name(std::string_view name) { return name.size() >= 16 && name.starts_with("materials/tools/"); }

// Parameters of one material, keyed by name. When a list repeats a name the later entry wins,
// because read_params assigns by key.
struct Params {
  std::unordered_map<std::string, std::int64_t> ints;
  std::unordered_map<std::string, float> floats;
  std::unordered_map<std::string, std::string> textures;
  std::unordered_map<std::string, std::array<float, 4>> vectors;

  std::int64_t i(const std::string& n, std::int64_t def = 0) const {
    auto it = ints.find(n);
    return it == ints.end() ? def : it->second;
  }
  float f(const std::string& n, float def) const {
    auto it = floats.find(n);
    return it == floats.end() ? def : it->second;
  }
  // Null when the name is absent. The pointer leads into the map, so it is valid only while this
  // Params lives unchanged.
  const std::array<float, 4>* v(const std::string& n) const {
    auto it = vectors.find(n);
    return it == vectors.end() ? nullptr : &it->second;
  }
  // The texture's text when its name is present with non-empty text.
  std::optional<std::string> t(const std::string& n) const {
    auto it = textures.find(n);
    if (it == textures.end() || it->second.empty()) return std::nullopt;
    return it->second;
  }
  // True even for a texture stored with empty text, where t returns nothing.
  bool has_texture(const std::string& n) const { return textures.count(n) != 0; }
  std::array<float, 3> v3(const std::string& n, std::array<float, 3> def) const {
    if (const auto* x = v(n)) return {(*x)[0], (*x)[1], (*x)[2]};
    return def;
  }
  std::array<float, 2> v2(const std::string& n, std::array<float, 2> def) const {
    if (const auto* x = v(n)) return {(*x)[0], (*x)[1]};
    return def;
  }
  // A scale whose components are both non-zero, else (1, 1).
  std::array<float, 2> scale(const std::string& n) const {
    // One zero is enough to discard both components: (2, 0) gives (1, 1), not (2, 1).
    auto s = v2(n, {1, 1});
    if (s[0] == 0.0f || s[1] == 0.0f) return {1, 1};
    return s;
  }
  // A default normal map counts as no texture, which lets the search loop in from_kv move on to
  // its next candidate name.
  std::optional<std::string> normal_texture(const std::string& n) const {
    auto tex = t(n);
    if (tex && contains(*tex, kDefaultNormal)) return std::nullopt;
    return tex;
  }
};

// A kind outside the four listed becomes 0, which the flag tests in from_kv read as off.
std::int64_t int_of(const kv3::Value& v) {
  switch (v.kind()) {
    case kv3::Kind::Bool:
    case kv3::Kind::Int:
    case kv3::Kind::UInt:
    case kv3::Kind::Double: return v.as_int();
    default: return 0;
  }
}

std::string name_of(const kv3::Value& e) {
  const std::string* s = e.get("m_name").str();
  return s ? *s : std::string();
}

Params read_params(const kv3::Value& data) {
  Params p;
  if (const auto* a = data.get("m_intParams").array())
    for (const auto& e : *a) p.ints[name_of(e)] = int_of(e.get("m_nValue"));
  if (const auto* a = data.get("m_floatParams").array())
    for (const auto& e : *a) p.floats[name_of(e)] = e.get("m_flValue").as_float(0.0f);
  if (const auto* a = data.get("m_textureParams").array())
    for (const auto& e : *a) {
      const std::string* s = e.get("m_pValue").str();
      // A value that is not text is stored as empty text, so its name still counts for
      // has_texture. Lowercasing here lets from_kv compare paths with lowercase literals.
      p.textures[name_of(e)] = s ? ascii_lower(*s) : std::string();
    }
  if (const auto* a = data.get("m_vectorParams").array())
    for (const auto& e : *a) p.vectors[name_of(e)] = e.get("m_value").vec4();
  return p;
}

}  // namespace

Material Material::from_kv(std::string_view material_name, const kv3::Value& data) {
  Material m;
  m.name = ascii_lower(material_name);
  if (const std::string* s = data.get("m_shaderName").str()) m.shader = ascii_lower(*s);
  const Params p = read_params(data);
  m.int_params = p.ints;
  m.float_params = p.floats;
  const std::string& sh = m.shader;

  m.tint = p.v3("g_vColorTint", {1, 1, 1});
  // The first name with non-empty text wins. Second-layer names come last, so a material that has
  // only g_tColor2 still gets a base colour.
  for (const char* n : {"g_tColor", "g_tColor1", "g_tColorA", "g_tLayer1Color", "g_tColor0", "g_tBaseColor",
                        "g_tColorB", "g_tColor2"})
    if (auto t = p.t(n)) {
      m.color = t;
      break;
    }

  // The name alone is enough here, even with empty text. The same flag decides at the end whether
  // height and UV scale come from the numbered parameters.
  const bool numbered = contains(sh, "blend") && p.has_texture("g_tColor1");
  if (numbered) {
    // Layers are taken in order and the first gap ends the loop: with g_tColor3 but no g_tColor2,
    // no numbered layer is made.
    for (int n = 2; n <= 3; ++n) {
      if (n == 3 && p.i("F_ENABLE_LAYER_3") == 0) break;
      const std::string k = std::to_string(n);
      auto color = p.t("g_tColor" + k);
      if (!color) break;
      Layer l;
      l.color = *color;
      l.tint = p.v3("g_vTextureColorTint" + k, {1, 1, 1});
      l.normal = p.normal_texture("g_tNormal" + k);
      l.height = p.t("g_tHeight" + k);
      l.height_scale = p.f("g_flHeightMapScale" + k, 1.0f);
      l.uv_scale = p.scale("g_vTexCoordScale" + k);
      l.blend_softness = std::clamp(p.f("g_flBlendSoftness" + k, 0.1f), 0.01f, 1.0f);
      m.layers.push_back(std::move(l));
    }
  }
  std::optional<std::string> blend_mask;
  // Fallback for a single second layer under other names. F_LAYERS is tested before the shader
  // name, so when it is set and g_tLayer2Color is missing, g_tColorB is not tried.
  if (m.layers.empty()) {
    std::optional<std::string> color, normal, mask;
    if (p.i("F_LAYERS") != 0) {
      if (auto c = p.t("g_tLayer2Color")) {
        color = c;
        normal = p.normal_texture("g_tLayer2NormalRoughness");
        mask = p.t("g_tBlendModulation");
      }
    } else if (contains(sh, "2way_blend")) {
      if (auto c = p.t("g_tColorB")) {
        color = c;
        normal = p.normal_texture("g_tNormalB");
        mask = p.t("g_tMask");
      }
    }
    if (color) {
      Layer l;
      l.color = *color;
      l.normal = normal;
      // This kind of layer gets no height texture, hence the zero scale. Its mask is kept apart
      // and ends up in the material's own height field.
      l.height_scale = 0;
      l.blend_softness = std::clamp(p.f("g_flBlendSoftness", 0.1f), 0.02f, 1.0f);
      m.layers.push_back(std::move(l));
      blend_mask = mask;
    }
  }

  for (const char* n : {"g_tNormal", "g_tNormal1", "g_tLayer1NormalRoughness", "g_tNormalRoughness", "g_tNormalA"})
    if (auto t = p.normal_texture(n)) {
      m.normal = t;
      break;
    }

  if (p.i("F_WETNESS") != 0) {
    Wetness w;
    w.color = p.v3("g_vPuddleSedimentColor", {0.62f, 0.56f, 0.5f});
    w.opacity = p.f("g_fPuddleSedimentOpacity", 0.25f);
    w.height = p.f("g_fPuddleSedimentHeight", 0.9f);
    w.softness = std::clamp(p.f("g_fPuddleBlendSoftness", 0.08f), 0.01f, 1.0f);
    m.wetness = w;
  }

  const bool tools = tools_name(m.name);
  const bool translucent = p.i("F_TRANSLUCENT") != 0;
  // The first match decides, so the order is part of the rule. Tool materials are skipped unless
  // their name marks them as light blockers. Unlit shaders are settled before the general
  // translucency and alpha tests, and translucency beats alpha testing: with F_TRANSLUCENT and
  // F_ALPHA_TEST both 1, an ordinary shader gives Blended, not Cutout.
  if (tools && contains(m.name, "blocklight")) m.kind = SurfaceKind::BlockLight;
  else if (contains(sh, "blocklight")) m.kind = SurfaceKind::BlockLight;
  else if (tools) m.kind = SurfaceKind::Skip;
  else if (contains(sh, "csgo_effects") || contains(sh, "sky") || contains(sh, "tools_") || contains(sh, "spritecard") ||
           contains(sh, "refract") || contains(sh, "projected_decals") ||
           (contains(sh, "water") && !contains(sh, "csgo_water")))
    m.kind = SurfaceKind::Skip;
  else if (contains(sh, "unlit"))
    m.kind = p.i("F_BLEND_MODE") == 0 && !translucent ? SurfaceKind::UnlitOpaque : SurfaceKind::Blended;
  else if (contains(sh, "csgo_water")) m.kind = SurfaceKind::Blended;
  else if (translucent) m.kind = SurfaceKind::Blended;
  else if (contains(sh, "glass")) m.kind = SurfaceKind::Blended;
  else if (contains(sh, "static_overlay"))
    m.kind = p.i("F_ALPHA_TEST") != 0 ? SurfaceKind::Cutout : SurfaceKind::Blended;
  else if (p.i("F_ALPHA_TEST") != 0) m.kind = SurfaceKind::Cutout;
  else if (contains(sh, "foliage")) m.kind = SurfaceKind::Cutout;
  else m.kind = SurfaceKind::Opaque;

  // Without a colour texture the tint is the whole colour. Black and glass shaders override even a
  // tint set in the data; otherwise only an untouched white is turned grey.
  if (!m.color) {
    if (contains(sh, "black")) m.tint = {0, 0, 0};
    else if (contains(sh, "glass")) m.tint = {0.72f, 0.8f, 0.84f};
    else if (m.tint == std::array<float, 3>{1, 1, 1}) m.tint = {0.6f, 0.6f, 0.6f};
  }

  m.unlit = contains(sh, "unlit");
  m.additive = p.i("F_BLEND_MODE") == 4 || p.i("F_ADDITIVE_BLEND") != 0;
  m.blend_mode_3 = p.i("F_BLEND_MODE") == 3;

  if (p.i("F_TEXTURE_ANIMATION") != 0) {
    Animation a;
    auto grid = p.v2("g_vAnimationGrid", {1, 1});
    a.grid = {std::max(grid[0], 1.0f), std::max(grid[1], 1.0f)};
    const std::int64_t cells = p.i("g_nNumAnimationCells");
    // Without a positive cell count the whole grid is used: a 4 by 4 grid gives 16 cells. The grid
    // was raised to at least 1 per axis, so the product is at least 1 too.
    a.cells = cells > 0 ? static_cast<float>(cells) : a.grid[0] * a.grid[1];
    a.frame_time = std::max(p.f("g_flAnimationTimePerFrame", 0.1f), 0.001f);
    m.animation = a;
  }
  m.scroll_speed = p.v2("g_vTexCoordScrollSpeed", {0, 0});

  if (contains(sh, "csgo_water")) {
    Water w;
    w.color = p.v3("TextureColor", {0.3f, 0.5f, 0.55f});
    w.fog_color = p.v3("g_vWaterFogColor", {0.3f, 0.45f, 0.5f});
    w.fog_strength = p.f("g_flWaterFogStrength", 1.0f);
    w.decay_color = p.v3("g_vWaterDecayColor", {0.3f, 0.9f, 0.9f});
    w.decay_strength = p.f("g_flWaterDecayStrength", 4.0f);
    // The default check comes after the choice, so a default g_tWavesNormalHeight leaves the water
    // without a normal map instead of falling back to g_tNormal.
    auto chosen = p.t("g_tWavesNormalHeight");
    if (!chosen) chosen = p.t("g_tNormal");
    if (chosen && contains(*chosen, kDefaultNormal)) chosen.reset();
    w.normal = chosen;
    // Only the first component is used. Written this way, the comparison also turns NaN into 0.01.
    if (const auto* ws = p.v("g_vWaveScale")) w.wave_scale = (*ws)[0] > 0.01f ? (*ws)[0] : 0.01f;
    else w.wave_scale = 1.0f;
    m.water = w;
  }

  m.two_sided = p.i("F_RENDER_BACKFACES") != 0;
  if (p.i("F_TINT_MASK") != 0) m.tint_mask = p.t("g_tTintMask");
  auto ao = p.t("g_tAmbientOcclusion");
  if (!ao) ao = p.t("g_tLayer1AmbientOcclusion");
  if (ao && contains(*ao, "default/default_ao")) ao.reset();
  m.ambient_occlusion = ao;
  m.alpha_ref = p.f("g_flAlphaTestReference", 0.5f);

  // For water the wave map replaces the normal found earlier; when it is absent or the default
  // one, that earlier normal stays.
  if (contains(sh, "csgo_water"))
    if (auto waves = p.normal_texture("g_tWavesNormalHeight")) m.normal = waves;

  // Numbered materials describe their base surface with the parameters ending in 1, matching
  // layers 2 and 3 above.
  if (numbered) {
    m.height = p.t("g_tHeight1");
    m.height_scale = p.f("g_flHeightMapScale1", 1.0f);
    m.uv_scale = p.scale("g_vTexCoordScale1");
  } else {
    m.uv_scale = {1, 1};
    if (blend_mask) {
      m.height = blend_mask;
      // A negative scale tells a reader of the record that height holds a blend mask here, not a
      // height map.
      m.height_scale = -1.0f;
    } else {
      m.height.reset();
      m.height_scale = 1.0f;
    }
  }
  return m;
}

Material Material::missing(std::string_view name) {
  Material m;
  m.name = std::string(name);
  m.tint = {0.7f, 0.7f, 0.7f};
  m.two_sided = true;
  m.kind = tools_name(name) ? SurfaceKind::Skip : SurfaceKind::Opaque;
  return m;
}

}  // namespace cs2_assets
