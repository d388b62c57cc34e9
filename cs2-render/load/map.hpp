// One map of an installation read for the renderer: geometry chunks with
// their draw ranges, materials and textures, baked lighting, sky, fog and
// the picking and collision trees, reported in stages while it loads.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cs2-assets/map/entities.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/install/install.hpp"
#include "cs2-assets/map/lighting.hpp"
#include "cs2-render/bvh.hpp"
#include "cs2-render/gpu/vertex.hpp"
#include "cs2-render/load/textures.hpp"

namespace cs2_render::load {

struct Draw {
  std::uint32_t material = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  Pass pass = 0;
  friend bool operator==(const Draw&, const Draw&) = default;
};

struct Chunk {
  std::vector<gpu::Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Draw> draws;
};

inline constexpr std::size_t kChunkVertices = 3'000'000;

struct LightmapData {
  TexData irradiance;  // block-compressed
  std::optional<TexData> shadows;
  std::array<float, 4> average{};
};

struct SkyData {
  TexData cube;  // six layers, compressed, linear
  float yaw = 0;  // degrees
  std::array<float, 3> tint{1, 1, 1};
};

struct CollisionLine {
  std::array<float, 3> a{};
  std::array<float, 3> b{};
  bool player_clip = false;
};

struct LoadedMap {
  std::vector<Chunk> chunks;
  std::vector<MatInfo> materials;
  std::vector<TexData> textures;
  Bvh pick_tree;
  Bvh collision_tree;
  std::vector<CollisionLine> collision_lines;
  std::vector<cs2_assets::RuntimeLight> lights;
  std::optional<LightmapData> lightmap;
  std::optional<SkyData> sky;
  std::optional<std::pair<cs2_assets::PostProcess, float>> post;
  std::optional<cs2_assets::Fog> cubemap_fog;
  std::optional<cs2_assets::Fog> gradient_fog;
  std::pair<std::array<float, 3>, std::array<float, 3>> bounds{{-2048, -2048, -2048}, {2048, 2048, 2048}};
  std::array<float, 3> sun_direction{0, 0, 1};
  std::array<float, 3> sun_color{1.0f, 0.89f, 0.75f};
  float sun_strength = 0;
  float skybox_scale = 1;
  // What was left out, one text per piece.
  std::vector<std::string> notes;
};

struct LoadRequest {
  cs2_assets::Install install;
  std::string map;
  std::filesystem::path scratch;
  std::uint32_t max_texture = 2048;
  bool block_compression = true;
};

// The shared packs of one installation, opened once per scene opening.
struct PackCache {
  std::vector<cs2_assets::GameFiles::Pack> packs;
  std::optional<std::filesystem::path> key;

  cs2_assets::Result<std::vector<cs2_assets::GameFiles::Pack>> shared(const cs2_assets::Install& install);
};

using Progress = std::function<void(const std::string& stage, float fraction)>;

}  // namespace cs2_render::load

namespace cs2_render::load::map {

// The cache's mutex is held only while the shared packs are looked up.
std::expected<LoadedMap, std::string> read(const LoadRequest& request, std::mutex& cache_lock, PackCache& cache,
                                           const Progress& progress);

// "skybox-" + the 64-bit FNV-1a of the name as 16 hex digits + ".vpk".
std::string skybox_scratch_name(std::string_view name);

}  // namespace cs2_render::load::map
