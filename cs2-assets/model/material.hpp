// Compiled materials: the shader name and parameter lists of a material's
// DATA block, turned into the record the scene renderer draws with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cs2-assets/resource/kv3_value.hpp"

namespace cs2_assets {

// from_kv picks one kind per material. The values are spelled out, so inserting an entry does not
// shift the others.
enum class SurfaceKind : std::uint8_t { Opaque = 0, Cutout = 1, Blended = 2, UnlitOpaque = 3, BlockLight = 4, Skip = 5 };

// A surface laid over the material's own. from_kv adds at most two, in layer order.
struct Layer {
  std::string color;
  std::optional<std::string> normal;
  std::optional<std::string> height;
  std::array<float, 2> uv_scale{1, 1};
  std::array<float, 3> tint{1, 1, 1};
  // Zero when the layer comes from the unnumbered parameters, which supply no height texture.
  float height_scale = 1.0f;
  float blend_softness = 0.1f;
};

// Filled only for csgo_water shaders; the zero defaults here are then replaced by from_kv's own.
struct Water {
  std::optional<std::string> normal;
  std::array<float, 3> color{};
  std::array<float, 3> fog_color{};
  float fog_strength = 0;
  std::array<float, 3> decay_color{};
  float decay_strength = 0;
  float wave_scale = 0;
};

struct Animation {
  std::array<float, 2> grid{1, 1};
  // Can be smaller than the grid's product when the last cells are unused.
  float cells = 1;
  float frame_time = 0.1f;
};

struct Wetness {
  std::array<float, 3> color{};
  float opacity = 0;
  float height = 0;
  float softness = 0;
};

struct Material {
  std::string name;
  std::string shader;
  std::vector<Layer> layers;
  std::optional<std::string> tint_mask;
  std::optional<std::string> ambient_occlusion;
  std::optional<std::string> color;
  std::optional<std::string> normal;
  // Either a height map or, when height_scale is -1 in an unnumbered material, the blend mask of
  // its second layer.
  std::optional<std::string> height;
  std::optional<Water> water;
  // Unfiltered copies of the integer and float lists, including names from_kv does not use.
  std::unordered_map<std::string, std::int64_t> int_params;
  std::unordered_map<std::string, float> float_params;
  std::array<float, 2> scroll_speed{0, 0};
  std::array<float, 2> uv_scale{1, 1};
  std::optional<Animation> animation;
  std::optional<Wetness> wetness;
  std::array<float, 3> tint{1, 1, 1};
  float height_scale = 1.0f;
  float alpha_ref = 0.5f;
  bool unlit = false;
  bool additive = false;
  bool two_sided = false;
  bool blend_mode_3 = false;
  SurfaceKind kind = SurfaceKind::Opaque;

  static Material from_kv(std::string_view name, const kv3::Value& data);
  static Material missing(std::string_view name);
};

}  // namespace cs2_assets
