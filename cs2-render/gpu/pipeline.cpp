/*
 * Creates pipeline layouts and graphics pipelines for dynamic rendering, where attachment formats
 * are given directly instead of through a render pass. make_pipeline fills one local struct per
 * pipeline stage from the PipelineDesc and links them by pointer, so all of them must stay alive
 * until the create call at the end. Viewport and scissor are left open and have to be set in the
 * command buffer before drawing. Both functions throw std::runtime_error on failure and return raw
 * handles that the caller must destroy.
 */
#include "cs2-render/gpu/pipeline.hpp"

#include <stdexcept>

namespace cs2_render::gpu {

// A layout's position in `sets` becomes its set number in the shaders, so the order matters. An
// empty list gives a layout without sets.
VkPipelineLayout make_pipeline_layout(const Device& dev, const std::vector<VkDescriptorSetLayout>& sets) {
  VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  info.setLayoutCount = static_cast<std::uint32_t>(sets.size());
  info.pSetLayouts = sets.data();
  VkPipelineLayout layout = VK_NULL_HANDLE;
  if (dev.vk.vkCreatePipelineLayout(dev.device, &info, nullptr, &layout) != VK_SUCCESS)
    throw std::runtime_error("pipeline layout creation failed");
  return layout;
}

VkPipeline make_pipeline(const Device& dev, const PipelineDesc& d) {
  std::vector<VkPipelineShaderStageCreateInfo> stages;
  VkPipelineShaderStageCreateInfo vs{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
  vs.stage = VK_SHADER_STAGE_VERTEX_BIT;
  vs.module = d.vs;
  vs.pName = "main";
  stages.push_back(vs);
  // Without a fragment module the pipeline has a vertex stage only, as a depth-only pass needs.
  // Copying `vs` carries over the struct type and the "main" entry point.
  if (d.fs) {
    VkPipelineShaderStageCreateInfo fs = vs;
    fs.stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    fs.module = d.fs;
    stages.push_back(fs);
  }

  std::vector<VkVertexInputBindingDescription> bindings;
  std::vector<VkVertexInputAttributeDescription> attrs;
  // Attribute entries read location, binding, format, offset. Strides and offsets must match the
  // vertex buffers byte for byte, and locations must match the shader inputs.
  switch (d.vertices) {
    case VertexKind::None: break;
    case VertexKind::Map:
    case VertexKind::Skinned:
      // The fields fill the stride exactly: 12 + 12 + 8 + 4 + 4 + 4 + 4 = 48.
      bindings.push_back({0, 48, VK_VERTEX_INPUT_RATE_VERTEX});
      attrs = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},  {1, 0, VK_FORMAT_R32G32B32_SFLOAT, 12},
               {2, 0, VK_FORMAT_R32G32_SFLOAT, 24},    {3, 0, VK_FORMAT_R8G8B8A8_UNORM, 32},
               {4, 0, VK_FORMAT_R8G8B8A8_UNORM, 36},   {5, 0, VK_FORMAT_R16G16_UNORM, 40},
               {6, 0, VK_FORMAT_R8G8B8A8_SNORM, 44}};
      // Skinned meshes keep the same 48-byte layout and add a second buffer at binding 1: four
      // 16-bit integers, then four normalised bytes at offset 8, 12 bytes in all.
      if (d.vertices == VertexKind::Skinned) {
        bindings.push_back({1, 12, VK_VERTEX_INPUT_RATE_VERTEX});
        attrs.push_back({7, 1, VK_FORMAT_R16G16B16A16_UINT, 0});
        attrs.push_back({8, 1, VK_FORMAT_R8G8B8A8_UNORM, 8});
      }
      break;
    case VertexKind::Overlay:
      bindings.push_back({0, 28, VK_VERTEX_INPUT_RATE_VERTEX});
      attrs = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0}, {1, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 12}};
      break;
    case VertexKind::Sprite:
      // 12 + 8 + 16 = 36, which puts the last attribute at offset 20.
      bindings.push_back({0, 36, VK_VERTEX_INPUT_RATE_VERTEX});
      attrs = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
               {1, 0, VK_FORMAT_R32G32_SFLOAT, 12},
               {2, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 20}};
      break;
  }
  VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
  input.vertexBindingDescriptionCount = static_cast<std::uint32_t>(bindings.size());
  input.pVertexBindingDescriptions = bindings.data();
  input.vertexAttributeDescriptionCount = static_cast<std::uint32_t>(attrs.size());
  input.pVertexAttributeDescriptions = attrs.data();

  VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
  assembly.topology = d.topology;
  VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
  // The counts are still required although the actual rectangles are dynamic.
  viewport.viewportCount = 1;
  viewport.scissorCount = 1;
  VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
  raster.polygonMode = VK_POLYGON_MODE_FILL;
  // Both sides of every triangle are drawn, so the winding set below only affects what a shader
  // sees as front-facing.
  raster.cullMode = VK_CULL_MODE_NONE;
  raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
  raster.depthBiasEnable = d.bias;
  raster.depthBiasConstantFactor = d.bias_constant;
  raster.depthBiasSlopeFactor = d.bias_slope;
  raster.lineWidth = 1;
  VkPipelineMultisampleStateCreateInfo ms{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
  // Vulkan's sample flags equal their counts, so 4 becomes VK_SAMPLE_COUNT_4_BIT. The value must
  // match the attachments drawn to.
  ms.rasterizationSamples = static_cast<VkSampleCountFlagBits>(d.samples);
  VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
  // Vulkan also turns depth writes off when the test is off, so depth_write has no effect unless
  // `depth` is set.
  depth.depthTestEnable = d.depth;
  depth.depthWriteEnable = d.depth_write;
  depth.depthCompareOp = d.compare;
  depth.front.compareOp = depth.back.compareOp = VK_COMPARE_OP_ALWAYS;

  VkPipelineColorBlendAttachmentState att{};
  // Needed even without blending: a zero mask would write no colour at all.
  att.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT |
                       VK_COLOR_COMPONENT_A_BIT;
  switch (d.blend) {
    case Blend::None: break;
    // With source alpha 0.25, colour is 0.25 of the source plus 0.75 of the target. Alpha uses a
    // source factor of ONE so that coverage builds up: over a target alpha of 0.5 it becomes 0.25
    // + 0.375 = 0.625.
    case Blend::Translucent:
      att.blendEnable = VK_TRUE;
      att.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
      att.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
      att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
      att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
      break;
    // Colour becomes source times target, so white leaves the target unchanged; the target's alpha
    // is kept.
    case Blend::Multiply:
      att.blendEnable = VK_TRUE;
      att.srcColorBlendFactor = VK_BLEND_FACTOR_DST_COLOR;
      att.dstColorBlendFactor = VK_BLEND_FACTOR_ZERO;
      att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ZERO;
      att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
      break;
    // The source is added at full strength whatever its alpha, so any fading must already be in
    // the shader's colour.
    case Blend::Additive:
      att.blendEnable = VK_TRUE;
      att.srcColorBlendFactor = att.dstColorBlendFactor = VK_BLEND_FACTOR_ONE;
      att.srcAlphaBlendFactor = att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
      break;
  }
  // An undefined colour format means no colour attachment. The blend state and the rendering info
  // must agree on the count, so both use this flag.
  const bool has_color = d.color != VK_FORMAT_UNDEFINED;
  VkPipelineColorBlendStateCreateInfo blend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
  blend.attachmentCount = has_color ? 1 : 0;
  blend.pAttachments = &att;
  const VkDynamicState dyn_states[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
  VkPipelineDynamicStateCreateInfo dyn{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
  dyn.dynamicStateCount = 2;
  dyn.pDynamicStates = dyn_states;
  VkPipelineRenderingCreateInfo rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
  rendering.colorAttachmentCount = has_color ? 1 : 0;
  rendering.pColorAttachmentFormats = &d.color;
  // The depth format is fixed, so a pass using a pipeline with `depth` set must attach a
  // D32_SFLOAT image.
  rendering.depthAttachmentFormat = d.depth ? VK_FORMAT_D32_SFLOAT : VK_FORMAT_UNDEFINED;

  VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
  // Stands in for the render pass, which stays null.
  info.pNext = &rendering;
  info.stageCount = static_cast<std::uint32_t>(stages.size());
  info.pStages = stages.data();
  info.pVertexInputState = &input;
  info.pInputAssemblyState = &assembly;
  info.pViewportState = &viewport;
  info.pRasterizationState = &raster;
  info.pMultisampleState = &ms;
  info.pDepthStencilState = &depth;
  info.pColorBlendState = &blend;
  info.pDynamicState = &dyn;
  info.layout = d.layout;
  VkPipeline pipe = VK_NULL_HANDLE;
  if (dev.vk.vkCreateGraphicsPipelines(dev.device, VK_NULL_HANDLE, 1, &info, nullptr, &pipe) != VK_SUCCESS)
    throw std::runtime_error("pipeline creation failed");
  return pipe;
}

}  // namespace cs2_render::gpu
