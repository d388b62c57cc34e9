// Shot planning: the points of view of an arena's and a lineup's stills,
// decided from the document and the map's collision tree alone (without the
// arena's props), so the same document and map always give the same shots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cs2-render/bvh.hpp"
#include "cs2-render/camera.hpp"
#include "cs2-render/scene/scene.hpp"

namespace arena_format::arena {
struct Arena;
}

namespace cs2_render::helper::shots {

inline constexpr float kWidth = 1280;
inline constexpr float kHeight = 720;
inline constexpr float kFov = 1.287f;

enum Kind : std::uint8_t { Start = 0, Overview = 1, View = 2, Stand = 3, Aim = 4, Landing = 5 };
// The kind's name in a job's plan.
std::string_view kind_name(std::uint8_t kind);

struct Shot {
  std::string id;
  std::uint8_t kind = Start;
  scene::Still view;  // its figures, faces, camera and aim ring
};

// Yaw in degrees wrapped to [-180, 180).
float wrap_yaw(float yaw);
// Yaw in degrees reduced to [0, 360).
float reduce_yaw(float yaw);
// From a toward b: yaw in degrees, pitch in radians within +-1.55.
std::pair<float, float> look(const Vec3& from, const Vec3& at);
// A 1280 x 720 camera at `from` looking at `at`.
Camera looking(const Vec3& from, const Vec3& at);

std::vector<Shot> arena_shots(const arena_format::arena::Arena& arena, const Bvh& world);
// Nothing when the arena has no such lineup or it has no StandPos.
std::optional<std::vector<Shot>> lineup_shots(const arena_format::arena::Arena& arena, std::string_view lineup,
                                              const Bvh& world);

std::optional<Camera> landing_camera(const Bvh& world, const Vec3& target, float thrower_x, float thrower_y,
                                     float throw_yaw);
// A camera place `distance` from the anchor along the unit direction that
// sees the anchor, else the farthest clear place at least `shortest` away.
std::optional<Vec3> placed(const Bvh& world, const Vec3& anchor, const Vec3& direction, float distance, float shortest);

std::vector<Vec3> arena_points(const arena_format::arena::Arena& arena);
std::pair<Vec3, float> arena_extent(const arena_format::arena::Arena& arena);
std::pair<Vec3, float> overview_focus(const arena_format::arena::Arena& arena);
std::vector<Vec3> overview_tries(const Vec3& focus, float radius, float yaw);

}  // namespace cs2_render::helper::shots
