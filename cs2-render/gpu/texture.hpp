// Texture upload: the GPU format of a prepared texture and its mip levels
// written as stored. Private to cs2-render/gpu and its tests.
#pragma once

#include <cstdint>

#include "cs2-render/gpu/device.hpp"
#include "cs2-render/load/textures.hpp"

namespace cs2_render::gpu {

// Bytes per 4x4 block (per texel for RGBA8 and BGRA8); 0 for other formats.
std::uint32_t block_bytes(const cs2_assets::Format& format);
// The map texture format: sRGB or unorm by `linear`.
VkFormat texture_format(const load::TexData& tex);
// Lightmaps and sky cubes: by the stored format alone.
VkFormat data_format(const cs2_assets::Format& format);
// How many leading levels hold enough bytes to be written.
std::uint32_t writable_levels(const load::TexData& tex);
// A sampled 2D texture (or cube when tex.layers is 6) with every level that
// has enough data written.
ImagePtr upload_texture(const DevicePtr& dev, const load::TexData& tex, VkFormat format);

}  // namespace cs2_render::gpu
