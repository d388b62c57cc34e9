// Vulkan entry points, loaded from the system loader at run time. Private
// to the renderer: nothing outside cs2-render/gpu includes Vulkan headers.
#pragma once

#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

namespace cs2_render::gpu::vk {

// The calls that can be fetched before an instance exists. A name added here gains both a field in
// Functions and its lookup in load_global.
#define TOVRIN_VK_GLOBAL(X) X(vkCreateInstance) X(vkEnumerateInstanceLayerProperties)

// The calls fetched through an instance, device-level ones included, so one table serves every
// device made from that instance. Each name is pasted after PFN_ and also turned into the lookup
// string, so it must match Vulkan's spelling exactly. The EXT names belong to an extension and
// resolve only when the instance has it enabled.
#define TOVRIN_VK_INSTANCE(X)                                                                        \
  X(vkDestroyInstance) X(vkEnumeratePhysicalDevices) X(vkGetPhysicalDeviceProperties)                \
  X(vkGetPhysicalDeviceProperties2) X(vkGetPhysicalDeviceFeatures2)                                  \
  X(vkGetPhysicalDeviceQueueFamilyProperties) X(vkGetPhysicalDeviceMemoryProperties)                 \
  X(vkGetPhysicalDeviceImageFormatProperties) X(vkCreateDevice) X(vkCreateDebugUtilsMessengerEXT)    \
  X(vkDestroyDebugUtilsMessengerEXT) X(vkDestroyDevice) X(vkGetDeviceQueue) X(vkQueueSubmit)         \
  X(vkQueueWaitIdle) X(vkDeviceWaitIdle) X(vkCreateBuffer) X(vkDestroyBuffer)                        \
  X(vkGetBufferMemoryRequirements) X(vkAllocateMemory) X(vkFreeMemory) X(vkBindBufferMemory)         \
  X(vkMapMemory) X(vkUnmapMemory) X(vkCreateImage) X(vkDestroyImage) X(vkGetImageMemoryRequirements) \
  X(vkBindImageMemory) X(vkCreateImageView) X(vkDestroyImageView) X(vkCreateSampler)                 \
  X(vkDestroySampler) X(vkCreateShaderModule) X(vkDestroyShaderModule)                               \
  X(vkCreateDescriptorSetLayout) X(vkDestroyDescriptorSetLayout) X(vkCreatePipelineLayout)           \
  X(vkDestroyPipelineLayout) X(vkCreateGraphicsPipelines) X(vkDestroyPipeline)                       \
  X(vkCreateDescriptorPool) X(vkDestroyDescriptorPool) X(vkAllocateDescriptorSets)                   \
  X(vkUpdateDescriptorSets) X(vkCreateCommandPool) X(vkDestroyCommandPool)                           \
  X(vkAllocateCommandBuffers) X(vkFreeCommandBuffers) X(vkBeginCommandBuffer) X(vkEndCommandBuffer)  \
  X(vkCreateFence) X(vkDestroyFence) X(vkWaitForFences) X(vkResetFences) X(vkCmdPipelineBarrier2)    \
  X(vkCmdCopyBuffer) X(vkCmdCopyBufferToImage) X(vkCmdCopyImageToBuffer) X(vkCmdCopyImage)          \
  X(vkCmdBeginRendering) X(vkCmdEndRendering) X(vkCmdBindPipeline) X(vkCmdBindDescriptorSets)       \
  X(vkCmdBindVertexBuffers) X(vkCmdBindIndexBuffer) X(vkCmdDraw) X(vkCmdDrawIndexed)                 \
  X(vkCmdSetViewport) X(vkCmdSetScissor) X(vkCmdSetDepthBias)

// The table both loaders fill. Pointers start null, so a call through one is valid only after its
// loader has run and found it.
struct Functions {
  PFN_vkGetInstanceProcAddr vkGetInstanceProcAddr = nullptr;
// Expands each listed name into a null-initialised pointer of its own PFN_ type, which keeps the
// fields and the lookups in step.
#define TOVRIN_VK_FIELD(name) PFN_##name name = nullptr;
  TOVRIN_VK_GLOBAL(TOVRIN_VK_FIELD)
  TOVRIN_VK_INSTANCE(TOVRIN_VK_FIELD)
#undef TOVRIN_VK_FIELD
};

// Opens the loader once per process; false when there is none.
bool load_global(Functions& f);
// Needs a successful load_global on the same table first, since it looks names up through
// f.vkGetInstanceProcAddr. A name that isn't found leaves its pointer null.
void load_instance(Functions& f, VkInstance instance);

}  // namespace cs2_render::gpu::vk
