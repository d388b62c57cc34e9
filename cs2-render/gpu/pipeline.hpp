// Graphics pipelines for dynamic rendering from a short description.
// Private to cs2-render/gpu.
#pragma once

#include <vector>

#include "cs2-render/gpu/device.hpp"

namespace cs2_render::gpu {

enum class VertexKind { None, Map, Skinned, Overlay, Sprite };
enum class Blend { None, Translucent, Multiply, Additive };

struct PipelineDesc {
  VkShaderModule vs = VK_NULL_HANDLE;
  VkShaderModule fs = VK_NULL_HANDLE;  // none: depth only
  VertexKind vertices = VertexKind::None;
  VkPipelineLayout layout = VK_NULL_HANDLE;
  Blend blend = Blend::None;
  bool depth = true;  // a depth attachment
  bool depth_write = false;
  VkCompareOp compare = VK_COMPARE_OP_GREATER_OR_EQUAL;
  VkPrimitiveTopology topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
  bool bias = false;
  float bias_constant = 0, bias_slope = 0;
  std::uint32_t samples = 1;
  VkFormat color = VK_FORMAT_R16G16B16A16_SFLOAT;  // undefined: no colour target
};

VkPipeline make_pipeline(const Device& dev, const PipelineDesc& d);
VkPipelineLayout make_pipeline_layout(const Device& dev, const std::vector<VkDescriptorSetLayout>& sets);

}  // namespace cs2_render::gpu
