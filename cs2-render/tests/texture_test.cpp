/*
 * Checks that block-compressed textures reach the GPU whole and sample back as the CPU decoder
 * sees them. The level count is tested on hand-made mips without a device, while the fixture tests
 * upload for real. The last test takes each .vtex_c file, decodes level 0 on the CPU, uploads the
 * prepared texture still compressed, draws it through a probe pass and compares the two RGBA
 * arrays byte by byte. Files that do not fit the comparison are passed over, so a count at the end
 * keeps an almost empty run from passing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/fakes/testdata.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-render/gpu/pipeline.hpp"
#include "cs2-render/gpu/shaders.hpp"
#include "cs2-render/gpu/texture.hpp"
#include "cs2-render/tests/gpu_fixture.hpp"
#include "cs2-render/tests/probe_pass.hpp"

namespace cs2_render::gpu {
namespace {

namespace fs = std::filesystem;
using cs2_assets::Format;

constexpr std::uint32_t kProbe[] = {
#include "fs_probe.spv.inc"
};

// Level 0 of an uploaded texture, sampled texel by texel into RGBA8.
std::vector<std::uint8_t> sample_back(const DevicePtr& dev, const ViewPtr& view, std::uint32_t w, std::uint32_t h) {
  auto& vk = dev->vk;
  // The binding numbers have to agree with those handed to make_group below: 0 is the image, 1 the
  // sampler.
  VkDescriptorSetLayoutBinding b[2] = {{0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
                                       {1, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr}};
  VkDescriptorSetLayoutCreateInfo li{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  li.bindingCount = 2;
  li.pBindings = b;
  VkDescriptorSetLayout set_layout;
  vk.vkCreateDescriptorSetLayout(dev->device, &li, nullptr, &set_layout);
  auto sampler = std::make_shared<Sampler>();
  sampler->dev = dev;
  // Fields left at zero mean nearest filtering and a maxLod of 0, so texels come back unblended
  // and from the view's first level.
  VkSamplerCreateInfo si{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
  vk.vkCreateSampler(dev->device, &si, nullptr, &sampler->sampler);
  GroupPtr group = make_group(dev, set_layout,
                              {Binding{0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, nullptr, view},
                               Binding{1, VK_DESCRIPTOR_TYPE_SAMPLER, nullptr, nullptr, VK_IMAGE_LAYOUT_UNDEFINED, sampler}});
  auto pixels = testing::probe_pass(dev, kProbe, {set_layout}, {group->set}, w, h, VK_FORMAT_R8G8B8A8_UNORM, 4);
  group.reset();
  vk.vkDestroyDescriptorSetLayout(dev->device, set_layout, nullptr);
  return pixels;
}

class texture_upload : public testing::GpuTest {};

TEST(upload_levels, a_level_short_of_its_blocks_stops_the_upload) {
  load::TexData t;
  t.width = t.height = 6;
  t.format = Format{Format::Dxt1, 0};
  t.compressed = true;
  // Level 0 is one byte short. The second level is complete, yet the count is still 0, because
  // counting stops at the first short level.
  t.mips = {std::vector<std::uint8_t>(31), std::vector<std::uint8_t>(8)};
  EXPECT_EQ(writable_levels(t), 0u);  // 2 x 2 blocks of 8 bytes
  // With 32 bytes level 0 is whole; level 1 is 3 x 3 texels, which fit one block of 8 bytes, so
  // both levels count.
  t.mips[0].resize(32);
  EXPECT_EQ(writable_levels(t), 2u);
  // Uncompressed levels are measured by texel: 6 x 6 x 4 is 144 bytes, and this one holds 143.
  t.mips = {std::vector<std::uint8_t>(6 * 6 * 4 - 1)};
  t.compressed = false;
  t.format = Format{Format::Rgba8, 0};
  EXPECT_EQ(writable_levels(t), 0u);
  EXPECT_EQ(block_bytes(Format{Format::Bc6h, 0}), 16u);
  EXPECT_EQ(block_bytes(Format{Format::Other, 77}), 0u);
}

TEST_F(texture_upload, small_block_levels_upload_cleanly) {
  for (auto kind : {Format::Dxt1, Format::Dxt5, Format::Bc7, Format::Bc4, Format::Bc5, Format::Bc6h}) {
    load::TexData t;
    t.width = t.height = 4;
    t.format = Format{kind, 0};
    t.compressed = true;
    const std::uint32_t b = block_bytes(t.format);
    // Levels of 4 x 4, 2 x 2 and 1 x 1 texels each occupy one full block, hence three mips of
    // equal size.
    t.mips = {std::vector<std::uint8_t>(b), std::vector<std::uint8_t>(b), std::vector<std::uint8_t>(b)};
    ImagePtr image = upload_texture(gpu->device, t, texture_format(t));
    EXPECT_EQ(image->levels, 3u);
  }
}

TEST_F(texture_upload, real_textures_sample_back_as_the_cpu_decodes_them) {
  const fs::path dir = testing::testdata() / "resource/texture";
  if (!fs::is_directory(dir)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(dir);
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".vtex_c") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto res = cs2_assets::Resource::parse(bytes);
    if (!res) continue;
    auto image = cs2_assets::texture::read(*res, 1u << 16);
    if (!image) continue;
    const auto k = image->format.kind;
    const bool bc = k == Format::Dxt1 || k == Format::Dxt5 || k == Format::Bc7 || k == Format::Bc4 || k == Format::Bc5 ||
                    k == Format::Bc6h;
    if (!bc) continue;
    auto cpu = image->to_rgba(0);
    ASSERT_TRUE(cpu) << entry.path();
    auto tex = load::prepare_texture(*image, true);
    ASSERT_TRUE(tex);
    if (!tex->compressed) continue;
    // Set before texture_format chooses the format: an sRGB format would convert the colours on
    // sampling, and the bytes would no longer match the CPU's.
    tex->linear = true;
    ImagePtr uploaded = upload_texture(gpu->device, *tex, texture_format(*tex));
    ViewPtr view = make_view(uploaded, VK_IMAGE_VIEW_TYPE_2D);
    const auto gpu_pixels = sample_back(gpu->device, view, tex->width, tex->height);
    // The loop below indexes both arrays by the CPU size, so a mismatch has to end the test here.
    ASSERT_EQ(gpu_pixels.size(), cpu->size());
    std::size_t differ = 0;
    int worst = 0;
    for (std::size_t i = 0; i < cpu->size(); ++i) {
      const int d = std::abs(int(gpu_pixels[i]) - int((*cpu)[i]));
      worst = std::max(worst, d);
      differ += d != 0;
    }
    // The device interpolates BC3 alpha and BC5 channels in floating point
    // and rounds once; the CPU decoder divides in integers, so a step may
    // land one or two 255ths apart. BC6H is HDR, clamped on both sides.
    // BC1, BC4 and BC7 must match exactly.
    if (k == Format::Dxt5 || k == Format::Bc5 || k == Format::Bc6h) {
      EXPECT_LE(worst, 2) << entry.path().filename();
    } else {
      EXPECT_EQ(differ, 0u) << entry.path().filename() << ": " << differ << " bytes differ, worst by " << worst;
    }
    ++compared;
  }
  EXPECT_GT(compared, 4);
}

}  // namespace
}  // namespace cs2_render::gpu
