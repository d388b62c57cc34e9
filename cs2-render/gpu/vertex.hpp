// The vertex records the renderer's buffers hold, byte for byte as the
// shaders read them.
#pragma once

#include <array>
#include <cstdint>

namespace cs2_render::gpu {

struct Vertex {
  std::array<float, 3> pos{};
  std::array<float, 3> normal{};
  std::array<float, 2> uv{};
  std::array<std::uint8_t, 4> color{};    // rgba, normalised
  std::array<std::uint8_t, 4> blend{};    // vertex paint; byte 1 the surface class
  std::array<std::uint16_t, 2> lm{};      // lightmap coordinates, normalised
  std::array<std::int8_t, 4> tangent{};   // xyz and handedness, normalised
};
static_assert(sizeof(Vertex) == 48);

struct SkinVertex {
  std::array<std::uint16_t, 4> joints{};
  std::array<std::uint8_t, 4> weights{};  // 255ths
};
static_assert(sizeof(SkinVertex) == 12);

struct OverlayVertex {
  std::array<float, 3> pos{};
  std::array<float, 4> color{};  // gamma-encoded rgba
};
static_assert(sizeof(OverlayVertex) == 28);

struct SpriteVertex {
  std::array<float, 3> pos{};
  std::array<float, 2> uv{};
  std::array<float, 4> color{};  // linear rgba, may exceed 1
};
static_assert(sizeof(SpriteVertex) == 36);

}  // namespace cs2_render::gpu
