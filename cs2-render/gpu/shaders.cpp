// The SPIR-V of every shader stage, compiled from gpu/shaders at build time.
#include "cs2-render/gpu/shaders.hpp"

namespace cs2_render::gpu {
namespace {

// Embeds the compiled shaders as arrays of 32-bit words and hands out the one for a given Stage as
// a span. The word type also gives the alignment Vulkan requires of shader code. The arrays are
// static, so a span stays valid for the whole run and nothing is copied or freed. The Impl
// constructor walks the Stage values and makes a module from each.
constexpr std::uint32_t k_vs_sky[] = {
#include "vs_sky.spv.inc"
};
constexpr std::uint32_t k_fs_sky[] = {
#include "fs_sky.spv.inc"
};
constexpr std::uint32_t k_vs_map[] = {
#include "vs_map.spv.inc"
};
constexpr std::uint32_t k_fs_map[] = {
#include "fs_map.spv.inc"
};
constexpr std::uint32_t k_vs_shadow[] = {
#include "vs_shadow.spv.inc"
};
constexpr std::uint32_t k_fs_shadow_alpha[] = {
#include "fs_shadow_alpha.spv.inc"
};
constexpr std::uint32_t k_vs_overlay[] = {
#include "vs_overlay.spv.inc"
};
constexpr std::uint32_t k_fs_overlay[] = {
#include "fs_overlay.spv.inc"
};
constexpr std::uint32_t k_vs_skinned[] = {
#include "vs_skinned.spv.inc"
};
constexpr std::uint32_t k_fs_water[] = {
#include "fs_water.spv.inc"
};
constexpr std::uint32_t k_fs_water_msaa[] = {
#include "fs_water_msaa.spv.inc"
};
constexpr std::uint32_t k_vs_full[] = {
#include "vs_full.spv.inc"
};
constexpr std::uint32_t k_fs_composite[] = {
#include "fs_composite.spv.inc"
};
constexpr std::uint32_t k_fs_composite_msaa[] = {
#include "fs_composite_msaa.spv.inc"
};
constexpr std::uint32_t k_vs_sprite[] = {
#include "vs_sprite.spv.inc"
};
constexpr std::uint32_t k_fs_sprite[] = {
#include "fs_sprite.spv.inc"
};

}  // namespace

// Each span takes its length from the array type, so a recompiled shader of another size needs no
// change here.
std::span<const std::uint32_t> spirv(Stage stage) {
  switch (stage) {
    case Stage::VsSky: return k_vs_sky;
    case Stage::FsSky: return k_fs_sky;
    case Stage::VsMap: return k_vs_map;
    case Stage::FsMap: return k_fs_map;
    case Stage::VsShadow: return k_vs_shadow;
    case Stage::FsShadowAlpha: return k_fs_shadow_alpha;
    case Stage::VsOverlay: return k_vs_overlay;
    case Stage::FsOverlay: return k_fs_overlay;
    case Stage::VsSkinned: return k_vs_skinned;
    case Stage::FsWater: return k_fs_water;
    case Stage::FsWaterMsaa: return k_fs_water_msaa;
    case Stage::VsFull: return k_vs_full;
    case Stage::FsComposite: return k_fs_composite;
    case Stage::FsCompositeMsaa: return k_fs_composite_msaa;
    case Stage::VsSprite: return k_vs_sprite;
    case Stage::FsSprite: return k_fs_sprite;
    // Listed so that the switch names this value too and, with no default, a compiler can warn
    // about a new stage that was forgotten.
    case Stage::Count: break;
  }
  // Reached for Count or a value outside the enumeration; the result is empty.
  return {};
}

}  // namespace cs2_render::gpu
