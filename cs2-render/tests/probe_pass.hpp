// One full-screen pass of a test's own fragment code on the software
// device: drawn into a target of the given format with the given descriptor
// sets bound from set 0 on, and read back texel by texel.
#pragma once

#include <span>
#include <vector>

#include "cs2-render/gpu/pipeline.hpp"
#include "cs2-render/gpu/shaders.hpp"
#include "cs2-render/gpu/texture.hpp"

namespace cs2_render::gpu::testing {

// Builds a throwaway pipeline, records draw and copy into one command buffer, runs it and returns
// the bytes row by row without padding. Texel (x, y) starts at (y * w + x) * texel_bytes, so with
// w = 4 and 4-byte texels, (1, 2) starts at 36. texel_bytes must be the size of one texel of
// format, because it sizes the readback buffer. sets[i] is bound as set i and must fit layouts[i];
// sets may not be empty, as Vulkan wants a count above zero.
inline std::vector<std::uint8_t> probe_pass(const DevicePtr& dev, std::span<const std::uint32_t> fragment,
                                            const std::vector<VkDescriptorSetLayout>& layouts,
                                            const std::vector<VkDescriptorSet>& sets, std::uint32_t w, std::uint32_t h,
                                            VkFormat format, std::uint32_t texel_bytes) {
  auto& vk = dev->vk;
  VkShaderModule modules[2];
  const std::span<const std::uint32_t> code[2] = {spirv(Stage::VsFull), fragment};
  for (int i = 0; i < 2; ++i) {
    VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    info.codeSize = code[i].size_bytes();
    info.pCode = code[i].data();
    vk.vkCreateShaderModule(dev->device, &info, nullptr, &modules[i]);
  }
  VkPipelineLayout layout = make_pipeline_layout(*dev, layouts);
  PipelineDesc d;
  d.vs = modules[0];
  d.fs = modules[1];
  d.layout = layout;
  d.depth = false;
  d.color = format;
  VkPipeline pipe = make_pipeline(*dev, d);

  ImageDesc id;
  id.width = w;
  id.height = h;
  id.format = format;
  // The target is drawn to and then copied from, and Vulkan requires both uses to be declared at
  // creation.
  id.usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
  ImagePtr target = make_image(dev, id);
  ViewPtr tv = make_view(target, VK_IMAGE_VIEW_TYPE_2D);
  BufferPtr out = make_buffer(dev, std::uint64_t{w} * h * texel_bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, true);

  VkCommandBuffer cmd = dev->begin();
  transition(*dev, cmd, *target, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
  VkRenderingAttachmentInfo c{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
  c.imageView = tv->view;
  c.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
  // Old contents are not kept, so a texel has a defined value only where the draw covers it and
  // the fragment code writes it.
  c.loadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
  c.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
  VkRenderingInfo ri{VK_STRUCTURE_TYPE_RENDERING_INFO};
  ri.renderArea = {{0, 0}, {w, h}};
  ri.layerCount = 1;
  ri.colorAttachmentCount = 1;
  ri.pColorAttachments = &c;
  vk.vkCmdBeginRendering(cmd, &ri);
  // The negative height, starting from the bottom edge, turns Y upwards: clip-space y = +1 lands
  // on row 0 and y = -1 on row h.
  VkViewport vp{0, float(h), float(w), -float(h), 0, 1};
  VkRect2D sc{{0, 0}, {w, h}};
  vk.vkCmdSetViewport(cmd, 0, 1, &vp);
  vk.vkCmdSetScissor(cmd, 0, 1, &sc);
  vk.vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipe);
  vk.vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, static_cast<std::uint32_t>(sets.size()),
                             sets.data(), 0, nullptr);
  // No vertex buffer is bound; the vertex stage has to make its three corners without one.
  vk.vkCmdDraw(cmd, 3, 1, 0, 0);
  vk.vkCmdEndRendering(cmd);
  transition(*dev, cmd, *target, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
  VkBufferImageCopy region{};
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageExtent = {w, h, 1};
  vk.vkCmdCopyImageToBuffer(cmd, target->image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, out->buffer, 1, &region);
  dev->run(cmd);
  const auto* bytes = static_cast<const std::uint8_t*>(out->mapped);
  // The bytes are copied out because out, and its mapping, go away on return. Reading them here,
  // and destroying the pipeline next, relies on run having waited for the commands to finish.
  std::vector<std::uint8_t> texels(bytes, bytes + std::size_t{w} * h * texel_bytes);
  vk.vkDestroyPipeline(dev->device, pipe, nullptr);
  vk.vkDestroyPipelineLayout(dev->device, layout, nullptr);
  for (VkShaderModule m : modules) vk.vkDestroyShaderModule(dev->device, m, nullptr);
  return texels;
}

}  // namespace cs2_render::gpu::testing
