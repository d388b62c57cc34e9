// Models: the meshes of the most detailed level of detail and the default
// mesh groups, with their buffers; skins, skeleton, bone remapping and the
// physics data on request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/model/vertex_buffers.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/resource/kv3_value.hpp"
#include "cs2-assets/resource/resource.hpp"

namespace cs2_assets {

struct ModelMesh {
  Buffers buffers;
  kv3::Value data;
  std::uint64_t index = 0;

  std::vector<const kv3::Value*> draw_calls() const;
};

struct ModelSkeleton {
  std::vector<std::string> bones;
  std::vector<std::int32_t> parents;
  std::vector<Transform> local;
  std::vector<Mat4> inverse_bind;
};

struct Model {
  std::vector<ModelMesh> meshes;
  kv3::Value data;

  static Result<Model> load(const GameFiles& files, const Resource& res);
  ModelSkeleton skeleton() const;
  std::optional<std::unordered_map<std::string, std::string>> skin_table(std::string_view skin) const;
  std::vector<std::uint16_t> bone_remap(std::uint64_t mesh) const;
  static Result<std::optional<kv3::Value>> physics(const Resource& res);
};

}  // namespace cs2_assets
