// Textures ready for upload and materials as the renderer draws them; the
// texture requests of a map's or a model's materials and their decoding.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/model/material.hpp"
#include "cs2-assets/texture/texture.hpp"

namespace cs2_render::load {

// A material's draw group: 0 opaque, 1 alpha-tested, 2 opaque (second),
// 3 translucent, 4 multiply blend, 5 shadow map only, 6 water.
using Pass = std::uint8_t;

struct TexData {
  std::vector<std::vector<std::uint8_t>> mips;  // largest first
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t layers = 1;
  cs2_assets::Format format;
  bool compressed = false;
  bool linear = false;  // data, sampled without sRGB decoding
};

struct LayerInfo {
  std::optional<std::uint32_t> normal;
  std::optional<std::uint32_t> height;
  std::uint32_t colour = 0;
  std::array<float, 2> uv_scale{1, 1};
  std::array<float, 3> tint{1, 1, 1};
  float blend_softness = 0.1f;
  float height_scale = 1;
};

struct MatInfo {
  std::vector<LayerInfo> layers;
  std::optional<cs2_assets::Water> water;
  std::optional<std::uint32_t> colour, normal, height, tint_mask, occlusion;
  std::array<float, 3> tint{1, 1, 1};
  float alpha_ref = 0.5f;
  float height_scale = 1;
  std::array<float, 2> uv_scale{1, 1};
  std::array<float, 2> scroll{0, 0};
  std::optional<cs2_assets::Animation> animation;
  std::optional<cs2_assets::Wetness> wetness;
  bool unlit = false;
  bool additive = false;
  bool two_sided = false;
  bool multiply = false;  // the game's blend mode 3
  Pass pass = 0;
};

// The draw group of a map material.
Pass map_pass(const cs2_assets::Material& m);

// Keeps BC data when allowed and the size is whole blocks; otherwise
// decodes every level to RGBA8. None when a level cannot be decoded.
std::optional<TexData> prepare_texture(cs2_assets::Image image, bool allow_block_compression);

// One texture to decode: its size limit and whether it holds data
// (linear) rather than colour (sRGB).
struct TextureRequest {
  std::string path;
  std::uint32_t limit;
  bool linear;
};

// Each path once: the first request fixes its limit and colour space.
struct TextureRequests {
  std::vector<TextureRequest> list;
  std::optional<std::uint32_t> add(const std::optional<std::string>& path, std::uint32_t limit, bool linear);
};

// Read, cut to the limit and prepared; the error is the text of a warning.
std::expected<TexData, std::string> load_texture(const cs2_assets::GameFiles& files, const TextureRequest& request,
                                                 bool allow_block_compression);

// Appends the decoded textures in request order and one warning per failed
// one ("texture <path>: <why>"); gives each request's position, or none.
std::vector<std::optional<std::uint32_t>> keep_textures(std::vector<std::expected<TexData, std::string>> loaded,
                                                        const TextureRequests& requests, std::vector<TexData>& textures,
                                                        std::vector<std::string>& warnings);

// Tangent and handedness per vertex, as signed bytes.
std::vector<std::array<std::int8_t, 4>> tangents(const std::vector<std::array<float, 3>>& positions,
                                                 const std::vector<std::array<float, 3>>& normals,
                                                 const std::vector<std::array<float, 2>>& uvs,
                                                 const std::vector<std::uint32_t>& indices);

}  // namespace cs2_render::load
