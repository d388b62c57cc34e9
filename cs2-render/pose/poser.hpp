// The poser of a scene's characters: what it keeps per loaded model, which
// models the figures still need, and per frame one flat list of skinning
// matrices with one instanced batch per model.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cs2-render/pose/animation.hpp"
#include "cs2-render/pose/figure.hpp"

namespace cs2_render::pose {

class Poser {
 public:
  Poser(std::shared_ptr<const cs2_assets::GameFiles> files, std::vector<std::string> clips);

  // Agent models first, then weapon models, each once, neither loaded nor failed.
  std::vector<std::pair<std::string, ModelKind>> missing(const std::vector<Figure>& figures) const;
  void add_parts(const std::string& name, ModelKind kind, const cs2_assets::Rig& rig,
                 const cs2_assets::Skeleton& skeleton);
  void forget(const std::string& name);
  std::vector<std::string> models_of(const std::vector<Figure>& figures) const;
  // Valid until the next call.
  std::pair<const std::vector<Mat4>&, const std::vector<SkinBatch>&> bones(const std::vector<Figure>& figures);

  // Models whose loading failed; the owner fills and empties it.
  std::set<std::string> failed;

 private:
  std::shared_ptr<const cs2_assets::GameFiles> files_;
  std::vector<std::string> clips_;
  std::optional<Animator> animator_;
  std::map<std::string, AgentRig, std::less<>> agents_;
  std::map<std::string, std::vector<Mat4>, std::less<>> weapons_;
  std::vector<Mat4> matrices_;
  std::vector<SkinBatch> batches_;
};

}  // namespace cs2_render::pose
