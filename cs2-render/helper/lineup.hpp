// A grenade lineup's clip: the thrower's own view while stepping, jumping
// and throwing from the stand, a chase camera behind the grenade in flight
// (or the release eye's view while it sees the grenade), then a fixed camera
// on the landing spot while it goes off. Planned once per job; every frame
// is then interpolation only.
#pragma once

#include <cstdint>
#include <expected>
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

namespace cs2_render::helper::gameplay::lineup {

enum class Phase : std::uint8_t { Throw, Follow, Landing };

struct Frame {
  Phase phase = Phase::Throw;
  double flight = 0;  // the flight time shown
  std::optional<Vec3> grenade;
  Camera camera;
  pose::viewmodel::Motion motion = pose::viewmodel::Motion::Idle;
  double elapsed = 0;
  bool in_hand = false;
  bool pin = false;  // not yet pulled
  bool detonated = false;
};

class LineupClip {
 public:
  static std::expected<LineupClip, std::string> create(const arena_format::arena::Arena& arena, std::string_view lineup,
                                                       const Bvh& world, const std::optional<scene::MapBox>& box,
                                                       const scene::ThrowTiming& timing);

  Frame frame(std::uint32_t f, float width, float height) const;
  scene::Moment moment(std::uint32_t f, float width, float height, const arena_format::arena::Arena& arena) const;

  // The flight time shown `s` seconds into the follow: the first and last
  // 0.75 s at real speed, a long middle pressed into 2.5 s.
  double follow_time(double s) const;
  // The grenade's position at a flight time.
  Vec3 at(double flight) const;
  std::optional<Vec3> follow_place(const Bvh& world, int side, double flight) const;

  double follow = 0;
  double shown_end = 0.3;
  double landing_from = 0.3;
  std::optional<std::vector<Vec3>> chase;
  int side = 1;

  std::vector<std::pair<double, Vec3>> samples;
  double det = 0;
  std::string grenade;
  scene::ThrowTiming timing;
  float yaw = 0;    // degrees, [0, 360)
  float pitch = 0;  // degrees, [-89, 89]
  Vec3 stand_eye, release_eye;
  Vec3 run_up;  // horizontal
  double run_up_time = 0;
  bool keeps_moving = false;
  bool jump = false;
  double jump_time = 0;
  double height_scale = 1;
  double height_left = 0;
  Vec3 landing;
  float radius = 40;
  Camera landing_camera;

 private:
  void choose_view(const Bvh& world);
};

}  // namespace cs2_render::helper::gameplay::lineup
