// An arena's props as solid boxes in the scene's triangle trees: while a
// `Propped` lives, every trace and cast of both trees also meets the props.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "cs2-render/bvh.hpp"

namespace cs2_render::sim::props {

// The prop's box in model units: its built-in model's, else its "Size".
std::optional<std::pair<Vec3, Vec3>> bounds(const nlohmann::ordered_json& prop);

// The eight corners in the world: scaled (0 < "Scale" <= 16), turned by
// "Yaw" degrees about +z and moved to "Pos".
std::optional<std::array<Vec3, 8>> box_of(const nlohmann::ordered_json& prop);

class Propped {
 public:
  // Attaches the document's enabled props to both trees, when there are any.
  static Propped on(Bvh& first, Bvh& second, const nlohmann::ordered_json& document);

  Propped(const Propped&) = delete;
  Propped& operator=(const Propped&) = delete;
  Propped(Propped&& other) noexcept;
  Propped& operator=(Propped&&) = delete;
  // Detaches the props from both trees.
  ~Propped();

 private:
  Propped(Bvh& first, Bvh& second) : first_(&first), second_(&second) {}
  Bvh* first_;
  Bvh* second_;
};

}  // namespace cs2_render::sim::props
