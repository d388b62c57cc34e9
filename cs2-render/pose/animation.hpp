// Agent animation: the world clips a moving character plays (idle, walk,
// run, crouch in eight directions) blended on the shared skeleton, mapped
// onto a model through its rig, bent toward the aim pitch and skinned.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/anim/character.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-render/pose/figure.hpp"

namespace cs2_render::pose {

// Clips by game path, failures remembered and never retried.
class ClipCache {
 public:
  explicit ClipCache(std::shared_ptr<const cs2_assets::GameFiles> files) : files_(std::move(files)) {}
  std::shared_ptr<const cs2_assets::Clip> get(const std::string& path);

 private:
  std::shared_ptr<const cs2_assets::GameFiles> files_;
  std::map<std::string, std::shared_ptr<const cs2_assets::Clip>, std::less<>> clips_;
};

struct Layer {
  std::string path;
  float time = 0;
  float weight = 0;
};

struct MoveState {
  std::array<float, 3> velocity{};
  float yaw = 0;  // degrees
  float crouch = 0;
  float distance = 0;
  float time = 0;
};

class Animator {
 public:
  Animator(cs2_assets::Skeleton skeleton, std::shared_ptr<const cs2_assets::GameFiles> files,
           std::vector<std::string> clips);

  const cs2_assets::Skeleton& skeleton() const { return skeleton_; }
  // Whether the sorted clip list holds the path (no loading).
  bool has_clip(std::string_view path) const;
  // The clip's duration, at least 0.01 (0.01 when it cannot be loaded).
  float duration(const std::string& path);

  void sample(const Layer& layer, std::vector<cs2_assets::Transform>& out);
  // The weighted mean of the layers, retargeted onto the rig's bones.
  void pose(const std::vector<Layer>& layers, const cs2_assets::Rig& rig, std::vector<cs2_assets::Transform>& out);

 private:
  cs2_assets::Skeleton skeleton_;
  std::vector<std::string> clips_;
  std::vector<cs2_assets::Transform> blend_, last_;
  ClipCache cache_;
};

// "animation/anims/world/<c>/_default_<c>/<name>_<c>.vnmclip".
std::string world_clip(std::string_view category, std::string_view name);

// The layers of a moving character; category "rifle", "pistol" or "knife".
std::vector<Layer> locomotion(Animator& animator, std::string_view category, const MoveState& m);

struct AgentRig {
  std::optional<std::size_t> anchor;  // the bone carrying the held weapon
  cs2_assets::Rig rig;
  std::vector<std::pair<std::size_t, float>> aim;  // bone, share of the pitch

  AgentRig(cs2_assets::Rig rig, const cs2_assets::Skeleton& skeleton);
  void bend(std::vector<cs2_assets::Transform>& local, float pitch) const;
  // Skinning matrices and the anchor's model-space matrix.
  std::pair<std::vector<Mat4>, Mat4> skin(const std::vector<cs2_assets::Transform>& local) const;
};

std::vector<Mat4> rest_skin(const cs2_assets::Rig& rig, const cs2_assets::Skeleton& skeleton);

}  // namespace cs2_render::pose
