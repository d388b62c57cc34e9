// One drawable primitive per triangle-list draw call of a mesh: the index
// range, the vertices it uses, and the decoded vertex attributes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cs2-assets/model/vertex_buffers.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/resource/kv3_value.hpp"

namespace cs2_assets {

using Vec2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;

struct Primitive {
  std::string material;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Vec2> lightmap_uvs;
  std::vector<std::array<std::uint8_t, 4>> blend;
  std::vector<std::uint32_t> indices;
  std::vector<std::array<std::uint16_t, 4>> joints;
  std::vector<std::array<std::uint8_t, 4>> weights;
  Vec3 tint{1, 1, 1};
};

// None when the draw call yields no primitive.
Result<std::optional<Primitive>> primitive(const Buffers& buffers, const kv3::Value& draw_call);

Result<std::vector<Vec3>> read_vec(const Buffer& buffer, const Field& field);
Result<std::vector<Vec3>> read_normals(const Buffer& buffer, const Field& field);
std::vector<Vec3> flat_normals(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices);
Result<std::vector<std::uint32_t>> read_indices(const Buffer& buffer, std::uint64_t first, std::uint64_t count);
std::optional<std::vector<std::array<std::uint16_t, 4>>> read_joints(const Buffer& buffer, const Field& field);
std::optional<std::vector<std::array<std::uint8_t, 4>>> read_weights(const Buffer& buffer, const Field& field);

float half_to_float(std::uint16_t h);

}  // namespace cs2_assets
