// A character or weapon model ready for the GPU and the poser: one vertex
// list with its skinning data, draw ranges per material, the materials with
// their textures, the rig and the animation skeleton.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/anim/character.hpp"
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

// The skeleton a model names none of.
inline constexpr std::string_view kWorldSkeleton = "animation/skeletons/characters/worldmodel.vnmskel";

// Reads the model and its skeleton and builds it; the error is the reader's
// text with its causes.
std::expected<LoadedCharacter, std::string> load_character(const cs2_assets::GameFiles& files, std::string_view path,
                                                           std::uint32_t max_texture, bool block_compression);

// The records of a read model made ready: textures decoded from the files,
// meshes of drawn materials in (pass, material) order, draws merged.
LoadedCharacter build_character(std::string_view path, const cs2_assets::Character& model,
                                cs2_assets::Skeleton skeleton, const cs2_assets::GameFiles& files,
                                std::uint32_t max_texture, bool block_compression);

// The draw group of a model material.
Pass character_pass(const cs2_assets::Material& m);

}  // namespace cs2_render::load
