// Loading a whole map: world nodes, placements and aggregates baked into
// world-space triangle lists, materials, collision, lighting and entities.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-assets/map/entities.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/model/material.hpp"
#include "cs2-assets/model/physics.hpp"

namespace cs2_assets {

struct MapPrimitive {
  std::vector<Vec3f> positions;
  std::vector<Vec3f> normals;
  std::vector<std::array<float, 2>> uvs;
  std::vector<std::array<std::uint8_t, 4>> blend;
  std::vector<std::array<float, 2>> lightmap_uvs;
  std::vector<std::uint32_t> indices;
  Vec4f tint{1, 1, 1, 1};
  std::uint32_t material = 0;
  std::uint32_t model = 0;
};

struct Lightmap {
  std::string irradiance;
  std::optional<std::string> direct_light_shadows;
  std::optional<std::string> directional_irradiance;
};

struct MapData {
  std::string name;
  std::vector<MapPrimitive> primitives;
  std::vector<Material> materials;
  std::vector<std::string> models;
  std::vector<CollisionMesh> collision;
  SkyInfo sky;
  std::vector<WorldEntity> entities;
  std::vector<std::string> warnings;
  std::optional<Lightmap> lightmap;
  std::optional<Vec3f> sun_direction;
  std::optional<Vec3f> sun_color;

  std::optional<std::pair<Vec3f, Vec3f>> bounds() const;
};

namespace map {

// Called with a message and a fraction; also from pool threads.
using Progress = std::function<void(const std::string&, float)>;

Result<MapData> load(const GameFiles& files, std::string_view name, const Progress& progress);

}  // namespace map
}  // namespace cs2_assets
