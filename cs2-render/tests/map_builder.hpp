// Maps built in the tests: quads of one tint added to a loaded map.
#pragma once

#include <array>
#include <cstdint>

#include "cs2-render/load/map.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render::testing {

// A quad of four corners (counter-clockwise) with one tint; `blend` is the
// vertex paint, its second byte the surface class (255 baked, 128 the 3D
// skybox).
inline void add_quad(load::LoadedMap& m, std::array<Vec3, 4> c, std::array<std::uint8_t, 4> tint,
                     std::uint32_t material = 0, std::array<std::uint8_t, 4> blend = {}) {
  if (m.chunks.empty()) m.chunks.emplace_back();
  load::Chunk& ch = m.chunks.back();
  const auto base = static_cast<std::uint32_t>(ch.vertices.size());
  const Vec3 n = normalize_or_zero(cross(c[1] - c[0], c[2] - c[0]));
  for (const Vec3& p : c) {
    gpu::Vertex v;
    v.pos = {p.x, p.y, p.z};
    v.normal = {n.x, n.y, n.z};
    v.color = tint;
    v.blend = blend;
    v.tangent = {127, 0, 0, 127};
    ch.vertices.push_back(v);
  }
  const auto first = static_cast<std::uint32_t>(ch.indices.size());
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) ch.indices.push_back(base + i);
  // The draw group is the material's, as the map reader gives it.
  ch.draws.push_back({material, first, 6, material < m.materials.size() ? m.materials[material].pass : load::Pass{0}});
}

}  // namespace cs2_render::testing
