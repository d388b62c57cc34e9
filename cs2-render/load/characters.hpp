// A character or weapon model ready for the GPU and the poser: one vertex
// list with its skinning data, draw ranges per material, the materials with
// their textures, the rig and the animation skeleton.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cs2-assets/anim.hpp"
#include "cs2-assets/character.hpp"
#include "cs2-render/gpu/vertex.hpp"
#include "cs2-render/load/map.hpp"
#include "cs2-render/load/textures.hpp"

namespace cs2_render::load {

struct LoadedCharacter {
  std::string path;
  std::vector<gpu::Vertex> vertices;
  std::vector<gpu::SkinVertex> skin;  // one per vertex
  std::vector<std::uint32_t> indices;
  std::vector<Draw> draws;
  std::vector<MatInfo> materials;
  std::vector<TexData> textures;
  cs2_assets::Rig rig;
  cs2_assets::Skeleton skeleton;
  std::vector<std::string> warnings;  // one per texture that failed
  std::uint32_t triangle_count = 0;
};

}  // namespace cs2_render::load
