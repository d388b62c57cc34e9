// The opened Vulkan device and the small resource records the renderer
// builds on: buffers, images, views, samplers and bind groups that release
// themselves. Private to cs2-render/gpu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "cs2-render/gpu/vk.hpp"

namespace cs2_render::gpu {

struct Device {
  vk::Functions vk;
  VkInstance instance = VK_NULL_HANDLE;
  VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
  VkPhysicalDevice physical = VK_NULL_HANDLE;
  VkDevice device = VK_NULL_HANDLE;
  VkQueue queue = VK_NULL_HANDLE;
  std::uint32_t family = 0;
  VkPhysicalDeviceMemoryProperties memory{};
  float max_anisotropy = 1;
  bool anisotropy = false;
  bool block_compression = false;
  VkCommandPool pool = VK_NULL_HANDLE;
  VkFence fence = VK_NULL_HANDLE;
  bool pending = false;  // the fence guards work not yet waited for

  std::mutex messages_lock;
  std::vector<std::string> validation_errors;

  // Reports the loss once, to the handler set on the Gpu (`lost_reason` 0
  // unknown, 1 destroyed).
  std::mutex lost_lock;
  std::function<void(std::uint8_t, const std::string&)> lost_handler;
  bool lost_reported = false;
  void lost(std::uint8_t reason, const std::string& message);

  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  std::uint32_t memory_type(std::uint32_t bits, VkMemoryPropertyFlags want) const;
  // Waits for the last submission; true when it finished.
  bool wait(std::uint64_t timeout_ns = UINT64_MAX);
  VkCommandBuffer begin();
  // Ends and submits the commands, signalling the device's fence.
  VkResult submit(VkCommandBuffer cmd);
  // Submits and waits; for uploads.
  void run(VkCommandBuffer cmd);
  void free(VkCommandBuffer cmd);
  void label(std::uint64_t handle, VkObjectType type, const char* name) const;

 private:
  std::vector<VkCommandBuffer> done_;
  friend struct DeviceAccess;
};

using DevicePtr = std::shared_ptr<Device>;

struct Buffer {
  DevicePtr dev;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkDeviceSize size = 0;
  void* mapped = nullptr;  // host-visible buffers stay mapped
  ~Buffer();
};
using BufferPtr = std::shared_ptr<Buffer>;

// Host-visible buffers are written directly; others through a staging copy.
BufferPtr make_buffer(const DevicePtr& dev, VkDeviceSize size, VkBufferUsageFlags usage, bool host,
                      const char* label = nullptr);
BufferPtr buffer_with(const DevicePtr& dev, std::span<const std::uint8_t> bytes, VkBufferUsageFlags usage,
                      const char* label = nullptr);
void write_buffer(const BufferPtr& buf, VkDeviceSize offset, std::span<const std::uint8_t> bytes);

struct Image {
  DevicePtr dev;
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkFormat format = VK_FORMAT_UNDEFINED;
  VkImageAspectFlags aspect = VK_IMAGE_ASPECT_COLOR_BIT;
  std::uint32_t width = 1, height = 1, depth = 1, levels = 1, layers = 1;
  VkSampleCountFlagBits samples = VK_SAMPLE_COUNT_1_BIT;
  VkImageType type = VK_IMAGE_TYPE_2D;
  ~Image();
};
using ImagePtr = std::shared_ptr<Image>;

struct ImageDesc {
  std::uint32_t width = 1, height = 1, depth = 1, levels = 1, layers = 1;
  VkFormat format = VK_FORMAT_R8G8B8A8_UNORM;
  VkImageUsageFlags usage = 0;
  VkSampleCountFlagBits samples = VK_SAMPLE_COUNT_1_BIT;
  VkImageType type = VK_IMAGE_TYPE_2D;
  bool cube = false;
  const char* label = nullptr;
};
ImagePtr make_image(const DevicePtr& dev, const ImageDesc& desc);

struct View {
  ImagePtr image;
  VkImageView view = VK_NULL_HANDLE;
  ~View();
};
using ViewPtr = std::shared_ptr<View>;
ViewPtr make_view(const ImagePtr& image, VkImageViewType type);

struct Sampler {
  DevicePtr dev;
  VkSampler sampler = VK_NULL_HANDLE;
  ~Sampler();
};
using SamplerPtr = std::shared_ptr<Sampler>;

// One barrier over a whole image: every earlier command finishes first.
void transition(const Device& dev, VkCommandBuffer cmd, const Image& image, VkImageLayout from, VkImageLayout to);
// Fills one level of an image (all its layers) from bytes through staging,
// leaving the whole image ready for sampling when `last` is set.
struct LevelWrite {
  std::uint32_t level = 0;
  std::span<const std::uint8_t> bytes;
  std::uint32_t row_texels = 0;     // 0: tightly packed
  std::uint32_t height_texels = 0;  // 0: tightly packed
  std::uint32_t width = 1, height = 1, depth = 1;
};
void upload_levels(const ImagePtr& image, const std::vector<LevelWrite>& writes);

// A descriptor set in its own pool, holding what it points at.
struct Group {
  DevicePtr dev;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;
  std::vector<std::shared_ptr<const void>> keep;
  ~Group();
};
using GroupPtr = std::shared_ptr<Group>;

struct Binding {
  std::uint32_t binding = 0;
  VkDescriptorType type = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
  BufferPtr buffer;
  ViewPtr view;
  VkImageLayout layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
  SamplerPtr sampler;
};
GroupPtr make_group(const DevicePtr& dev, VkDescriptorSetLayout layout, const std::vector<Binding>& bindings);

}  // namespace cs2_render::gpu
