/*
 * Wraps a Vulkan device and the buffers, images, views and descriptor sets made on it. Work goes
 * through one queue and one fence: begin hands out a command buffer, submit or run sends it, and
 * wait retires it once the fence signals. Resources hold shared references to the device, directly
 * or through their image, so it outlives them, and those that submitted work may still use wait
 * before freeing their handles. Uploads block until the copy is done. Creation failures throw, and
 * the half-built object's destructor releases what already exists.
 */
#include "cs2-render/gpu/device.hpp"

#include <cstring>
#include <stdexcept>

namespace cs2_render::gpu {

// Reports the end of the device at most once; whichever reason comes first wins. Callers here pass
// 0 for a lost device and 1 for ordinary destruction.
void Device::lost(std::uint8_t reason, const std::string& message) {
  std::function<void(std::uint8_t, const std::string&)> handler;
  {
    std::lock_guard lock(lost_lock);
    if (lost_reported) return;
    lost_reported = true;
    // Copied under the lock but called after it is released, so a handler that leads back into
    // this method does not deadlock.
    handler = lost_handler;
  }
  if (handler) handler(reason, message);
}

// Children go before parents: the queue is idled first, then command buffers, fence and pool, then
// the device, with the messenger and instance last. Each handle is tested, so a partly set up
// device can be torn down too.
Device::~Device() {
  lost(1, "the device was dropped");
  if (device) {
    vk.vkDeviceWaitIdle(device);
    for (VkCommandBuffer c : done_) vk.vkFreeCommandBuffers(device, pool, 1, &c);
    if (fence) vk.vkDestroyFence(device, fence, nullptr);
    if (pool) vk.vkDestroyCommandPool(device, pool, nullptr);
    vk.vkDestroyDevice(device, nullptr);
  }
  if (messenger) vk.vkDestroyDebugUtilsMessengerEXT(instance, messenger, nullptr);
  if (instance) vk.vkDestroyInstance(instance, nullptr);
}

// Returns the lowest memory type that the mask permits and that has all the wanted properties, or
// UINT32_MAX if there is none. Bits 0b110 consider types 1 and 2 only; want = 0 accepts the first
// permitted type.
std::uint32_t Device::memory_type(std::uint32_t bits, VkMemoryPropertyFlags want) const {
  for (std::uint32_t i = 0; i < memory.memoryTypeCount; ++i)
    if ((bits & (1u << i)) && (memory.memoryTypes[i].propertyFlags & want) == want) return i;
  return UINT32_MAX;
}

// True means nothing is pending any more. On a timeout or error the pending flag and the command
// buffers are kept, since the device may still be using them, and a later call can try again.
bool Device::wait(std::uint64_t timeout_ns) {
  if (!pending) return true;
  if (const VkResult r = vk.vkWaitForFences(device, 1, &fence, VK_TRUE, timeout_ns); r != VK_SUCCESS) {
    if (r == VK_ERROR_DEVICE_LOST) lost(0, "waiting for the device: device lost");
    return false;
  }
  pending = false;
  for (VkCommandBuffer c : done_) vk.vkFreeCommandBuffers(device, pool, 1, &c);
  done_.clear();
  return true;
}

// The buffer is recorded for a single submission. Pass it to submit or run, which take over
// freeing it.
VkCommandBuffer Device::begin() {
  VkCommandBufferAllocateInfo info{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
  info.commandPool = pool;
  info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  info.commandBufferCount = 1;
  VkCommandBuffer cmd = VK_NULL_HANDLE;
  if (vk.vkAllocateCommandBuffers(device, &info, &cmd) != VK_SUCCESS) throw std::runtime_error("no command buffer");
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vk.vkBeginCommandBuffer(cmd, &begin);
  return cmd;
}

VkResult Device::submit(VkCommandBuffer cmd) {
  vk.vkEndCommandBuffer(cmd);
  // One fence serves every submission, so the previous one has to finish before the fence is reset
  // and used again.
  wait();
  vk.vkResetFences(device, 1, &fence);
  VkSubmitInfo info{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  info.commandBufferCount = 1;
  info.pCommandBuffers = &cmd;
  const VkResult r = vk.vkQueueSubmit(queue, 1, &info, fence);
  if (r == VK_ERROR_DEVICE_LOST) lost(0, "submitting to the device: device lost");
  // Must come after the wait above, which empties this list. A command buffer whose submission
  // failed is listed too and gets freed with a later one or by the destructor.
  done_.push_back(cmd);
  pending = r == VK_SUCCESS;
  return r;
}

void Device::run(VkCommandBuffer cmd) {
  submit(cmd);
  wait();
}

void Device::label(std::uint64_t, VkObjectType, const char*) const {}

// Waits first because the pending submission may still read or write this buffer.
Buffer::~Buffer() {
  if (!dev) return;
  dev->wait();
  if (mapped) dev->vk.vkUnmapMemory(dev->device, memory);
  if (buffer) dev->vk.vkDestroyBuffer(dev->device, buffer, nullptr);
  if (memory) dev->vk.vkFreeMemory(dev->device, memory, nullptr);
}

BufferPtr make_buffer(const DevicePtr& dev, VkDeviceSize size, VkBufferUsageFlags usage, bool host, const char*) {
  auto b = std::make_shared<Buffer>();
  b->dev = dev;
  b->size = size;
  VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
  // Vulkan does not allow buffers of size zero, so an empty one gets 4 bytes, while the size field
  // still says 0.
  info.size = size == 0 ? 4 : size;
  info.usage = usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  if (dev->vk.vkCreateBuffer(dev->device, &info, nullptr, &b->buffer) != VK_SUCCESS)
    throw std::runtime_error("buffer creation failed");
  VkMemoryRequirements req;
  dev->vk.vkGetBufferMemoryRequirements(dev->device, b->buffer, &req);
  const VkMemoryPropertyFlags want = host ? VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT
                                          : VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
  std::uint32_t type = dev->memory_type(req.memoryTypeBits, want);
  // Without a type that has the wanted properties, take the first one the buffer permits.
  if (type == UINT32_MAX) type = dev->memory_type(req.memoryTypeBits, 0);
  VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  alloc.allocationSize = req.size;
  alloc.memoryTypeIndex = type;
  if (dev->vk.vkAllocateMemory(dev->device, &alloc, nullptr, &b->memory) != VK_SUCCESS)
    throw std::runtime_error("buffer memory allocation failed");
  dev->vk.vkBindBufferMemory(dev->device, b->buffer, b->memory, 0);
  // Decided by the memory type obtained, not by the host flag: where device-local memory is also
  // host visible, the buffer is mapped as well and write_buffer can skip the staging copy. The
  // mapping lasts until the destructor.
  const bool visible = dev->memory.memoryTypes[type].propertyFlags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
  if (visible) dev->vk.vkMapMemory(dev->device, b->memory, 0, VK_WHOLE_SIZE, 0, &b->mapped);
  return b;
}

// Mapped buffers are written directly, others through a temporary staging buffer and a copy on the
// queue. The caller must keep offset plus length within the buffer, and a buffer that is not
// mapped needs transfer-destination usage. Empty input returns before any waiting.
void write_buffer(const BufferPtr& buf, VkDeviceSize offset, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  Device& dev = *buf->dev;
  if (buf->mapped) {
    // Earlier frames may still read it.
    dev.wait();
    std::memcpy(static_cast<std::uint8_t*>(buf->mapped) + offset, bytes.data(), bytes.size());
    return;
  }
  auto staging = make_buffer(buf->dev, bytes.size(), VK_BUFFER_USAGE_TRANSFER_SRC_BIT, true);
  std::memcpy(staging->mapped, bytes.data(), bytes.size());
  VkCommandBuffer cmd = dev.begin();
  VkBufferCopy region{0, offset, bytes.size()};
  dev.vk.vkCmdCopyBuffer(cmd, staging->buffer, buf->buffer, 1, &region);
  // Blocks until the copy has finished; the staging buffer is released on return.
  dev.run(cmd);
}

BufferPtr buffer_with(const DevicePtr& dev, std::span<const std::uint8_t> bytes, VkBufferUsageFlags usage,
                      const char* label) {
  // Transfer-destination usage is added because write_buffer may have to copy through the queue.
  auto b = make_buffer(dev, bytes.size(), usage | VK_BUFFER_USAGE_TRANSFER_DST_BIT, false, label);
  write_buffer(b, 0, bytes);
  return b;
}

Image::~Image() {
  if (!dev) return;
  dev->wait();
  if (image) dev->vk.vkDestroyImage(dev->device, image, nullptr);
  if (memory) dev->vk.vkFreeMemory(dev->device, memory, nullptr);
}

ImagePtr make_image(const DevicePtr& dev, const ImageDesc& d) {
  auto img = std::make_shared<Image>();
  img->dev = dev;
  img->format = d.format;
  img->width = d.width;
  img->height = d.height;
  img->depth = d.depth;
  img->levels = d.levels;
  img->layers = d.layers;
  img->samples = d.samples;
  img->type = d.type;
  // D32_SFLOAT is the one format treated as depth here. The aspect is reused by views, barriers
  // and copies, so another depth format would have to be added to this test.
  img->aspect = d.format == VK_FORMAT_D32_SFLOAT ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT;
  VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
  // Vulkan requires this flag at creation for an image that will be seen through a cube view.
  info.flags = d.cube ? VK_IMAGE_CREATE_CUBE_COMPATIBLE_BIT : 0;
  info.imageType = d.type;
  info.format = d.format;
  info.extent = {d.width, d.height, d.depth};
  info.mipLevels = d.levels;
  info.arrayLayers = d.layers;
  info.samples = d.samples;
  info.tiling = VK_IMAGE_TILING_OPTIMAL;
  info.usage = d.usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  if (dev->vk.vkCreateImage(dev->device, &info, nullptr, &img->image) != VK_SUCCESS)
    throw std::runtime_error("image creation failed");
  VkMemoryRequirements req;
  dev->vk.vkGetImageMemoryRequirements(dev->device, img->image, &req);
  std::uint32_t type = dev->memory_type(req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
  if (type == UINT32_MAX) type = dev->memory_type(req.memoryTypeBits, 0);
  VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  alloc.allocationSize = req.size;
  alloc.memoryTypeIndex = type;
  if (dev->vk.vkAllocateMemory(dev->device, &alloc, nullptr, &img->memory) != VK_SUCCESS)
    throw std::runtime_error("image memory allocation failed");
  dev->vk.vkBindImageMemory(dev->device, img->image, img->memory, 0);
  return img;
}

// The view goes first; the reference to its image is dropped only after this body has run.
View::~View() {
  if (image && view) image->dev->vk.vkDestroyImageView(image->dev->device, view, nullptr);
}

ViewPtr make_view(const ImagePtr& image, VkImageViewType type) {
  auto v = std::make_shared<View>();
  v->image = image;
  VkImageViewCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
  info.image = image->image;
  info.viewType = type;
  info.format = image->format;
  // Covers the full range of mip levels and array layers.
  info.subresourceRange = {image->aspect, 0, image->levels, 0, image->layers};
  if (image->dev->vk.vkCreateImageView(image->dev->device, &info, nullptr, &v->view) != VK_SUCCESS)
    throw std::runtime_error("image view creation failed");
  return v;
}

Sampler::~Sampler() {
  if (dev && sampler) dev->vk.vkDestroySampler(dev->device, sampler, nullptr);
}

// Moves the whole image, with its levels and layers, to a new layout. The barrier makes earlier
// writes visible to everything after it, which is broad but fits any pair of uses. Passing
// UNDEFINED as the old layout lets the driver discard the contents.
void transition(const Device& dev, VkCommandBuffer cmd, const Image& image, VkImageLayout from, VkImageLayout to) {
  VkImageMemoryBarrier2 b{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2};
  b.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  b.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
  b.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  b.dstAccessMask = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
  b.oldLayout = from;
  b.newLayout = to;
  b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.image = image.image;
  b.subresourceRange = {image.aspect, 0, image.levels, 0, image.layers};
  VkDependencyInfo dep{VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
  dep.imageMemoryBarrierCount = 1;
  dep.pImageMemoryBarriers = &b;
  dev.vk.vkCmdPipelineBarrier2(cmd, &dep);
}

// Packs the writes into one staging buffer, copies them in a single submission and leaves the
// image ready for sampling. The old contents are discarded, so one call has to supply every level
// that will be read. An empty list only changes the layout.
void upload_levels(const ImagePtr& image, const std::vector<LevelWrite>& writes) {
  Device& dev = *image->dev;
  VkDeviceSize total = 0;
  // Each write is padded to 16 bytes, so 20 bytes take up 32. Buffer offsets for image copies must
  // be multiples of the texel block size, which is 16 bytes for the larger compressed formats. The
  // step at the end of the loop below must round the same way.
  for (const LevelWrite& w : writes) total += (w.bytes.size() + 15) & ~VkDeviceSize{15};
  BufferPtr staging;
  if (total > 0) staging = make_buffer(image->dev, total, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, true);
  VkCommandBuffer cmd = dev.begin();
  transition(dev, cmd, *image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
  VkDeviceSize offset = 0;
  for (const LevelWrite& w : writes) {
    std::memcpy(static_cast<std::uint8_t*>(staging->mapped) + offset, w.bytes.data(), w.bytes.size());
    VkBufferImageCopy region{};
    region.bufferOffset = offset;
    region.bufferRowLength = w.row_texels;
    region.bufferImageHeight = w.height_texels;
    // One write fills the level for all array layers, so its bytes hold the layers one after
    // another.
    region.imageSubresource = {image->aspect, w.level, 0, image->layers};
    region.imageExtent = {w.width, w.height, w.depth};
    dev.vk.vkCmdCopyBufferToImage(cmd, staging->buffer, image->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                                  &region);
    offset += (w.bytes.size() + 15) & ~VkDeviceSize{15};
  }
  transition(dev, cmd, *image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  dev.run(cmd);
}

// Destroying the pool also frees its descriptor set, so the set needs no call of its own.
Group::~Group() {
  if (dev) dev->wait();
  if (dev && pool) dev->vk.vkDestroyDescriptorPool(dev->device, pool, nullptr);
}

GroupPtr make_group(const DevicePtr& dev, VkDescriptorSetLayout layout, const std::vector<Binding>& bindings) {
  auto g = std::make_shared<Group>();
  g->dev = dev;
  std::vector<VkDescriptorPoolSize> sizes;
  // One entry per binding; Vulkan adds up entries of the same type, so repeated types need no
  // merging.
  for (const Binding& b : bindings) sizes.push_back({b.type, 1});
  VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  info.maxSets = 1;
  info.poolSizeCount = static_cast<std::uint32_t>(sizes.size());
  info.pPoolSizes = sizes.data();
  if (dev->vk.vkCreateDescriptorPool(dev->device, &info, nullptr, &g->pool) != VK_SUCCESS)
    throw std::runtime_error("descriptor pool creation failed");
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorPool = g->pool;
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = &layout;
  if (dev->vk.vkAllocateDescriptorSets(dev->device, &alloc, &g->set) != VK_SUCCESS)
    throw std::runtime_error("descriptor set allocation failed");
  // Sized in advance because the descriptor writes store pointers to these elements; growing the
  // vectors in the loop would leave those pointers dangling.
  std::vector<VkDescriptorBufferInfo> buffers(bindings.size());
  std::vector<VkDescriptorImageInfo> images(bindings.size());
  std::vector<VkWriteDescriptorSet> writes;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const Binding& b = bindings[i];
    VkWriteDescriptorSet w{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    w.dstSet = g->set;
    w.dstBinding = b.binding;
    w.descriptorCount = 1;
    w.descriptorType = b.type;
    // A binding with a buffer ignores its view and sampler. What is bound is also stored in keep,
    // since a descriptor set does not hold its resources alive by itself.
    if (b.buffer) {
      buffers[i] = {b.buffer->buffer, 0, VK_WHOLE_SIZE};
      w.pBufferInfo = &buffers[i];
      g->keep.push_back(b.buffer);
    } else {
      images[i].imageView = b.view ? b.view->view : VK_NULL_HANDLE;
      images[i].imageLayout = b.layout;
      images[i].sampler = b.sampler ? b.sampler->sampler : VK_NULL_HANDLE;
      w.pImageInfo = &images[i];
      if (b.view) g->keep.push_back(b.view);
      if (b.sampler) g->keep.push_back(b.sampler);
    }
    writes.push_back(w);
  }
  dev->vk.vkUpdateDescriptorSets(dev->device, static_cast<std::uint32_t>(writes.size()), writes.data(), 0, nullptr);
  return g;
}

}  // namespace cs2_render::gpu
