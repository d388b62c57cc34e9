// The compiled shader stages of the renderer, embedded in the library.
#pragma once

#include <cstdint>
#include <span>

namespace cs2_render::gpu {

enum class Stage : std::size_t {
  VsSky, FsSky, VsMap, FsMap, VsShadow, FsShadowAlpha, VsOverlay, FsOverlay, VsSkinned, FsWater, FsWaterMsaa,
  VsFull, FsComposite, FsCompositeMsaa, VsSprite, FsSprite, Count
};

std::span<const std::uint32_t> spirv(Stage stage);

}  // namespace cs2_render::gpu
