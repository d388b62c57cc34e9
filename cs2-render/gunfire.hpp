// Gunfire of first-person clips: the weapon's muzzle-flash texture and
// shell model found through its fire events, the view kick per shot, and
// the effects drawn per frame (flash sprites, decals, tracers, dust and
// flying casings), each random-looking number a hash of the shot's number.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cs2-assets/resource/kv3_value.hpp"
#include "cs2-render/camera.hpp"
#include "cs2-render/gpu/vertex.hpp"

namespace cs2_render::gunfire {

struct ShotAssets {
  std::optional<std::string> flash;  // ".vtex" of the primary muzzle flash
  std::optional<std::string> shell;  // ".vmdl" of the ejected casing
  friend bool operator==(const ShotAssets&, const ShotAssets&) = default;
};

// One shot as seen from the current frame.
struct Fired {
  std::string weapon;
  float age = 0;           // seconds since the shot, negative before it
  std::uint32_t seed = 0;  // the shot's running number in the clip
  Vec3 from;               // the eye when it was fired
  Vec3 dir;                // unit view direction
};

struct Hit {
  Vec3 point;
  Vec3 normal;
};

// A game path to the DATA block of that compiled resource, or none.
using Loader = std::function<std::optional<cs2_assets::kv3::Value>(std::string_view path)>;

ShotAssets find_assets(const cs2_assets::kv3::Value& data, const Loader& load);
float kick_degrees(std::string_view weapon);

namespace strings {
// Every text of the value, arrays and objects walked in order.
void walk(const cs2_assets::kv3::Value& value, std::vector<std::string>& out);
}  // namespace strings

// Texture rectangles (left, top, right, bottom) per sheet sequence.
using Sheets = std::vector<std::vector<std::array<float, 4>>>;

void flash_sprites(std::vector<gpu::SpriteVertex>& out, const std::vector<Fired>& shots, const Vec3& muzzle,
                   const Camera& camera, const Sheets& sheets);
void world_effects(std::vector<gpu::OverlayVertex>& out, const std::vector<std::pair<Fired, std::optional<Hit>>>& shots,
                   const std::optional<Vec3>& tracer_origin, const Vec3& eye);
std::vector<Mat4> casings(const std::vector<Fired>& shots, const Vec3& eject, const Camera& camera);

// The hash behind every random-looking choice, in [0, 1).
float rnd(std::uint32_t stream, std::uint32_t key);
inline std::uint32_t stream(std::uint32_t seed) { return seed * 0x9e3779b9u; }

}  // namespace cs2_render::gunfire
