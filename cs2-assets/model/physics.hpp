// Collision meshes from a model's physics data: hulls and triangle meshes
// per collision attribute, with the questions the renderer asks of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/resource/kv3_value.hpp"

namespace cs2_assets {

struct CollisionMesh {
  std::vector<std::array<float, 3>> positions;
  std::vector<std::uint32_t> indices;
  std::vector<std::string> tags;
  std::string group;

  bool is_player_clip() const;
  bool is_solid_for_players() const;
};

namespace physics {
std::vector<CollisionMesh> collision_meshes(const kv3::Value& phys, const Mat4& transform);
}

namespace map {
// A 3x4 row-major matrix (rotation and scale, translation last) as a 4x4.
Mat4 mat3x4(const kv3::Value& v);
}

}  // namespace cs2_assets
