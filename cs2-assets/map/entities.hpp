// Map entity lumps: key/value decoding, entity transforms, and what the
// scene renderer needs of them (sun, lights, sky, fogs, post volume, model
// placements and the special world entities).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/resource/kv3_value.hpp"
#include "cs2-assets/map/lighting.hpp"

namespace cs2_assets {

using Vec3f = std::array<float, 3>;
using Vec4f = std::array<float, 4>;

// Replaces a material on one scene object. build in map.cpp compares sub_scene_object with the
// mesh index and draw_call with the draw call's index inside that mesh. The default draw_call,
// 0xFFFFFFFF, matches any draw call in any mesh, whatever sub_scene_object holds.
struct MaterialOverride {
  std::uint32_t sub_scene_object = 0;
  std::uint32_t draw_call = 0xFFFFFFFFu;
  // An empty name makes build pass over this entry, so a later matching override can still apply.
  std::string material;
};

// One model to draw. With aggregate set, build takes transforms and tints from the aggregate's
// entries and ignores transform, tint, skin and overrides here.
struct Placement {
  Mat4 transform = anim::kIdentity;
  std::optional<kv3::Value> aggregate;
  Vec4f tint{1, 1, 1, 1};
  std::string model;
  std::string skin;
  std::vector<MaterialOverride> overrides;
  // load copies lightmap UVs when this is set and the map has a lightmap.
  bool lightmapped = false;
};

enum class WorldEntityKind : std::uint8_t { VentOrGlass = 0, BreakableOrDoor = 1 };

struct WorldEntity {
  std::string class_name;
  std::string name;
  // load sets this to the world-space box of the linked placement's vertices once they are baked.
  // Without such a box the earlier value stays.
  std::optional<std::pair<Vec3f, Vec3f>> bounds;
  Vec3f origin{0, 0, 0};
  WorldEntityKind kind = WorldEntityKind::BreakableOrDoor;
};

enum class LightKind : std::uint8_t { Barn = 0, Rect = 1, Omni2 = 2 };

struct RuntimeLight {
  bool has_baked_shadow = false;
  std::int32_t baked_shadow_index = -1;
  Vec3f position{}, forward{}, up{};
  Vec3f color{1, 1, 1};
  float intensity = 1;
  float range = 512;
  float skirt = 0.1f;
  Vec3f size{1, 1, 1};
  float soft_x = 0.25f, soft_y = 0.25f;
  LightKind kind = LightKind::Omni2;
};

struct SkySettings {
  std::string material;
  float yaw = 0;
  Vec3f tint{1, 1, 1};
  float brightness = 1;
};
struct SkyboxRef {
  std::string map;
  Vec3f origin{};
};
struct SunSettings {
  std::int32_t direct_light = 0;
  float brightness = 1;
  std::int32_t baked_shadow_index = -1;
};
struct SkyCamera {
  Vec3f origin{};
  float scale = 16;
};
struct HeightFog {
  float start = 0, end = 1, exponent = 1;
};
struct Fog {
  enum Kind : std::uint8_t { Cubemap = 0, Gradient = 1 } kind = Cubemap;
  Vec3f color{0.6f, 0.7f, 0.8f};  // gradient fogs only
  std::optional<HeightFog> height;
  float start = 0, end = 10000, falloff = 1, opacity = 1;
};

struct SkyInfo {
  std::vector<RuntimeLight> lights;
  std::optional<SkySettings> sky_settings;
  std::optional<SkyboxRef> skybox;
  std::optional<PostVolume> post_volume;
  std::optional<SunSettings> sun_settings;
  std::optional<Fog> cubemap_fog;
  std::optional<Fog> gradient_fog;
  std::optional<SkyCamera> sky_camera;
};

struct Sun {
  Vec3f direction;
  Vec3f color;
};

using EntityValues = std::unordered_map<std::string, kv3::Value>;
using LinkedEntity = std::pair<WorldEntity, std::optional<std::size_t>>;

namespace entities {
EntityValues entity_values(const kv3::Value& entity);
std::optional<float> key_number(const EntityValues& m, const std::string& key);
std::vector<float> key_floats(const EntityValues& m, const std::string& key);
bool key_flag(const EntityValues& m, const std::string& key);
}  // namespace entities

namespace map {
std::optional<Vec3f> parse_vec3(const kv3::Value& v);
Mat4 entity_transform(const EntityValues& m);
std::optional<WorldEntity> world_entity(const EntityValues& m, const Mat4& transform);
// The index in a LinkedEntity refers to a slot in placements, so that vector must not be reordered
// or shortened before load has attached the bounds. load calls this for each lump with the same
// sun, sky and lists, placements already holding the world nodes' models. It turns an error into a
// warning and keeps whatever was added before it.
Result<void> collect_entities(const GameFiles& files, std::string_view lump, std::vector<Placement>& placements,
                              std::optional<Sun>& sun, SkyInfo& sky, std::vector<LinkedEntity>& entities,
                              std::uint32_t depth = 0);
}  // namespace map

}  // namespace cs2_assets
