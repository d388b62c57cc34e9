// The run-time lights table of the shaders: at most 64 lights, brightest
// first, as fixed 96-byte records; written once per map.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cs2-render/vec.hpp"

namespace cs2_assets {
struct RuntimeLight;
}

namespace cs2_render::gpu::lights {

enum class LightKind : std::uint8_t { Barn = 0, Rect = 1, Omni = 2 };

struct RuntimeLight {
  std::optional<std::uint32_t> shadow_channel;
  Vec3 pos;
  Vec3 dir;
  Vec3 up;
  Vec3 color{1, 1, 1};  // sRGB-encoded
  float intensity = 0;
  float range = 0;
  float skirt = 0;
  float half_width = 0;
  float half_height = 0;
  float frustum_scale = 0;  // 1 / distance from the opening to the apex; <= 0 for none
  std::array<float, 2> soft_edge{};
  std::uint8_t kind = 0;

  // A light as the map reader gives it: a barn light's size parameters are
  // its half width, half height and frustum scale.
  static RuntimeLight from(const cs2_assets::RuntimeLight& light);
};

struct GpuLight {
  std::array<float, 4> pos_range{};
  std::array<float, 4> fwd_skirt{};
  std::array<float, 4> right_tan{};
  std::array<float, 4> up_tan{};
  std::array<float, 4> color_channel{};
  std::array<float, 4> params{};
  friend bool operator==(const GpuLight&, const GpuLight&) = default;
};
static_assert(sizeof(GpuLight) == 96);

inline constexpr std::size_t kMaxLights = 64;

struct Table {
  std::array<GpuLight, kMaxLights> records{};
  std::uint32_t count = 0;
};

// `channels`: the colour channels of the map's baked shadow mask, 0 without.
Table gpu_lights(const std::vector<RuntimeLight>& lights, std::uint32_t channels);
GpuLight gpu_light(const RuntimeLight& light, std::uint32_t channels);

// What the shaders light a surface point p with normal n with (linear
// colour): one record, and the sum over a table's real records, each light
// with a shadow channel scaled by 1 - mask[channel] where a mask is given.
Vec3 light_at(const GpuLight& light, Vec3 p, Vec3 n);
Vec3 runtime_lights(const Table& table, Vec3 p, Vec3 n, const std::array<float, 4>* mask = nullptr);

}  // namespace cs2_render::gpu::lights
