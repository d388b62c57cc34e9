// Characters: a model's skeleton, its skinned primitives and materials, and
// the rig that moves an animation skeleton's pose onto the model's bones.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/model/material.hpp"
#include "cs2-assets/model/mesh.hpp"
#include "cs2-assets/model/model.hpp"

namespace cs2_assets {

struct CharacterPrimitive {
  Primitive primitive;
  // Index into the materials of the Character that holds this primitive.
  std::uint32_t material = 0;
};

struct Character {
  std::string name;
  ModelSkeleton skeleton;
  std::vector<CharacterPrimitive> primitives;
  std::vector<Material> materials;
  // The first skeleton reference that contains "worldmodel", else the first one; unset when the
  // model lists none.
  std::optional<std::string> skeleton_ref;

  static Result<Character> load(const GameFiles& files, std::string_view path);
};

// The lists are indexed by model bone and held by value, so the model and animation skeleton may
// go away after make.
struct Rig {
  // The animation bone of the same name, or empty when there is none.
  std::vector<std::optional<std::size_t>> map;
  std::vector<std::int32_t> parents;
  // Parent-relative transforms that stand in for bones without a match.
  std::vector<Transform> pose;
  std::vector<Mat4> inverse_binds;

  static Rig make(const ModelSkeleton& model, const Skeleton& anim);
  // Returns the number of transforms written.
  std::size_t retarget(const std::vector<Transform>& pose_in, std::vector<Transform>& out) const;
  void skin(const std::vector<Transform>& local, std::vector<Mat4>& out) const;
  // For a pose whose parents are already chained; skin does that step itself.
  void skin_model_space(const std::vector<Transform>& model_space, std::vector<Mat4>& out) const;
};

namespace character {
Result<Skeleton> load_skeleton(const GameFiles& files, std::string_view path);
Result<Clip> load_clip(const GameFiles& files, std::string_view path);
std::vector<std::string> world_clips(const GameFiles& files);
}  // namespace character

}  // namespace cs2_assets
