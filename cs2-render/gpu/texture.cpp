/*
 * Picks Vulkan formats for prepared textures and uploads their mip levels. One helper works out
 * the size and byte need of a level; writable_levels uses it to count the leading levels with
 * enough stored data. upload_texture then creates an image for the full chain and fills just the
 * counted levels.
 */
#include "cs2-render/gpu/texture.hpp"

#include <algorithm>

namespace cs2_render::gpu {

using cs2_assets::Format;

std::uint32_t block_bytes(const Format& f) {
  switch (f.kind) {
    case Format::Dxt1: case Format::Bc4: return 8;
    case Format::Dxt5: case Format::Bc7: case Format::Bc5: case Format::Bc6h: return 16;
    case Format::Rgba8: case Format::Bgra8: return 4;
    default: return 0;
  }
}

VkFormat texture_format(const load::TexData& t) {
  if (!t.compressed) return t.linear ? VK_FORMAT_R8G8B8A8_UNORM : VK_FORMAT_R8G8B8A8_SRGB;
  switch (t.format.kind) {
    case Format::Dxt1: return t.linear ? VK_FORMAT_BC1_RGBA_UNORM_BLOCK : VK_FORMAT_BC1_RGBA_SRGB_BLOCK;
    case Format::Dxt5: return t.linear ? VK_FORMAT_BC3_UNORM_BLOCK : VK_FORMAT_BC3_SRGB_BLOCK;
    case Format::Bc7: return t.linear ? VK_FORMAT_BC7_UNORM_BLOCK : VK_FORMAT_BC7_SRGB_BLOCK;
    // BC4, BC5 and BC6H have no sRGB variant in Vulkan, so `linear` plays no part from here on.
    case Format::Bc4: return VK_FORMAT_BC4_UNORM_BLOCK;
    case Format::Bc5: return VK_FORMAT_BC5_UNORM_BLOCK;
    case Format::Bc6h: return VK_FORMAT_BC6H_UFLOAT_BLOCK;
    default: return VK_FORMAT_R8G8B8A8_SRGB;
  }
}

VkFormat data_format(const Format& f) {
  switch (f.kind) {
    case Format::Dxt1: return VK_FORMAT_BC1_RGBA_UNORM_BLOCK;
    case Format::Dxt5: return VK_FORMAT_BC3_UNORM_BLOCK;
    case Format::Bc7: return VK_FORMAT_BC7_UNORM_BLOCK;
    case Format::Bc4: return VK_FORMAT_BC4_UNORM_BLOCK;
    case Format::Bc5: return VK_FORMAT_BC5_UNORM_BLOCK;
    case Format::Bc6h: return VK_FORMAT_BC6H_UFLOAT_BLOCK;
    default: return VK_FORMAT_R8G8B8A8_SRGB;
  }
}

namespace {

struct LevelShape {
  std::uint32_t w, h, across, down;
  std::uint64_t needed;
};

// Sizes round up to whole blocks: a 10x6 Dxt1 level is 3 across and 2 down, so 8 * 3 * 2 = 48
// bytes per layer. The products start from a 64-bit factor so that large levels don't wrap.
LevelShape shape(const load::TexData& t, std::uint32_t n) {
  const std::uint32_t w = std::max(t.width >> n, 1u), h = std::max(t.height >> n, 1u);
  if (t.compressed) {
    const std::uint32_t across = (w + 3) / 4, down = (h + 3) / 4;
    return {w, h, across, down, std::uint64_t{block_bytes(t.format)} * across * down * t.layers};
  }
  return {w, h, w, h, std::uint64_t{4} * w * h * t.layers};
}

}  // namespace

// Counting stops at the first short level, even if later ones are full. The test for a need above
// 0 rejects formats without a block size, where an empty mip would otherwise pass as 0 >= 0.
std::uint32_t writable_levels(const load::TexData& t) {
  std::uint32_t n = 0;
  while (n < t.mips.size() && t.mips[n].size() >= shape(t, n).needed && shape(t, n).needed > 0) ++n;
  return n;
}

ImagePtr upload_texture(const DevicePtr& dev, const load::TexData& t, VkFormat format) {
  ImageDesc d;
  d.width = std::max(t.width, 1u);
  d.height = std::max(t.height, 1u);
  // Vulkan needs at least one level, so a texture without mips still gets one, left unwritten.
  d.levels = std::max<std::uint32_t>(static_cast<std::uint32_t>(t.mips.size()), 1);
  d.layers = t.layers;
  d.cube = t.layers == 6;
  d.format = format;
  d.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
  ImagePtr image = make_image(dev, d);
  std::vector<LevelWrite> writes;
  const std::uint32_t levels = writable_levels(t);
  for (std::uint32_t n = 0; n < levels; ++n) {
    const LevelShape s = shape(t, n);
    LevelWrite w;
    w.level = n;
    // A view into t.mips, cut to the needed bytes; t must outlive the upload call.
    w.bytes = std::span(t.mips[n].data(), s.needed);
    // The copy covers the level's texels; rows are whole blocks.
    w.width = s.w;
    w.height = s.h;
    if (t.compressed) {
      // The row length is in texels of whole blocks: a level 10 wide copies 10 texels out of rows
      // of 12.
      w.row_texels = 4 * s.across;
      w.height_texels = 4 * s.down;
    }
    writes.push_back(w);
  }
  upload_levels(image, writes);
  return image;
}

}  // namespace cs2_render::gpu
