/*
 * Opens a Vulkan device with no window or surface and returns it inside a Gpu, or a NoDevice
 * naming the requirement that failed. Gpu::headless goes in a fixed order: loader, instance,
 * adapter choice, adapter checks, queue family, device, then command pool and fence. Each handle
 * is stored in one shared Device as soon as it exists, so an early return drops the last reference
 * and runs ~Device. That Device later holds the validation messages and the loss handler, each
 * behind its own mutex. Apart from this, two functions work out and raise the process's soft
 * open-file limit.
 */
#include "cs2-render/gpu/headless.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cstring>

#include "common/log.hpp"
#include "common/quoted.hpp"
#include "common/try.hpp"
#include "cs2-render/gpu/device.hpp"

namespace cs2_render::gpu {
namespace {

constexpr std::uint64_t kMinBuffer = 268435456;  // 256 MiB
constexpr std::uint64_t kFileLimit = 10240;

// Runs inside whichever Vulkan call raised the message, possibly on several threads at once, hence
// the lock. `user` is the raw Device pointer set as pUserData, so the Device has to outlive the
// messenger.
VKAPI_ATTR VkBool32 VKAPI_CALL on_message(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                          VkDebugUtilsMessageTypeFlagsEXT,
                                          const VkDebugUtilsMessengerCallbackDataEXT* data, void* user) {
  if (severity & (VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT)) {
    auto* dev = static_cast<Device*>(user);
    std::lock_guard lock(dev->messages_lock);
    // A null pMessage becomes an empty entry, since building a std::string from null is undefined.
    dev->validation_errors.emplace_back(data->pMessage ? data->pMessage : "");
  }
  // VK_FALSE lets the triggering Vulkan call carry on; VK_TRUE would make it abort.
  return VK_FALSE;
}

// Lower is better. Unknown types get 3, ahead of a CPU rasteriser at 4, so software is picked only
// when nothing else is present.
int rank(VkPhysicalDeviceType type) {
  switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 0;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 1;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: return 4;
    default: return 3;
  }
}

// Codes without a case keep their number, so VK_ERROR_TOO_MANY_OBJECTS reads "error -10".
std::string result_text(VkResult r) {
  switch (r) {
    case VK_ERROR_OUT_OF_HOST_MEMORY: return "out of host memory";
    case VK_ERROR_OUT_OF_DEVICE_MEMORY: return "out of device memory";
    case VK_ERROR_INITIALIZATION_FAILED: return "initialization failed";
    case VK_ERROR_EXTENSION_NOT_PRESENT: return "extension not present";
    case VK_ERROR_FEATURE_NOT_PRESENT: return "feature not present";
    case VK_ERROR_INCOMPATIBLE_DRIVER: return "incompatible driver";
    case VK_ERROR_DEVICE_LOST: return "device lost";
    case VK_ERROR_LAYER_NOT_PRESENT: return "layer not present";
    default: return "error " + std::to_string(static_cast<int>(r));
  }
}

}  // namespace

std::string NoDevice::debug() const {
  const char* name = kind == Kind::NoAdapter ? "NoAdapter"
                     : kind == Kind::Software ? "Software"
                     : kind == Kind::NoBlockCompression ? "NoBlockCompression"
                                                        : "Device";
  return std::string(name) + "(" + common::quoted(text) + ")";
}

// Looks only at its arguments and stops at the first failed check, so a disallowed software
// adapter without block compression is reported as Software. The limits are inclusive: a
// max_buffer of exactly 268435456 passes.
std::expected<void, NoDevice> check_adapter(const AdapterInfo& a, bool allow_software) {
  using K = NoDevice::Kind;
  if (a.software && !allow_software) return std::unexpected(NoDevice{K::Software, a.name});
  if (!a.block_compression) return std::unexpected(NoDevice{K::NoBlockCompression, a.name});
  // The limits the renderer relies on; an adapter below them cannot give
  // the device.
  if (a.max_buffer < kMinBuffer)
    return std::unexpected(NoDevice{K::Device, "the adapter's largest buffer (" + std::to_string(a.max_buffer) +
                                                   " bytes) is below the required " + std::to_string(kMinBuffer)});
  if (a.max_texture_2d < 8192)
    return std::unexpected(NoDevice{K::Device, "the adapter's largest 2D texture (" +
                                                   std::to_string(a.max_texture_2d) + ") is below 8192"});
  // Needs 64 KiB uniform ranges, 128 MiB storage ranges and 4 bound sets; the shared message
  // doesn't tell which one fell short.
  if (a.max_uniform_range < 65536 || a.max_storage_range < 134217728 || a.max_bound_sets < 4)
    return std::unexpected(NoDevice{K::Device, "the adapter's binding limits are below the renderer's needs"});
  return {};
}

std::expected<Gpu, NoDevice> Gpu::headless(const Options& options) {
  using K = NoDevice::Kind;
  // Lives on the heap from the start, so its address stays the same when the pointer is moved into
  // the Gpu. The messenger's pUserData and the `vk` reference both rely on that.
  auto dev = std::make_shared<Device>();
  vk::Functions& vk = dev->vk;
  if (!vk::load_global(vk)) return std::unexpected(NoDevice{K::NoAdapter, "no Vulkan loader (libvulkan.so.1)"});

  VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
  app.pApplicationName = "qorva renderer";
  // Names the highest version this program uses, not what the adapter offers; the adapter's own
  // version is tested further down.
  app.apiVersion = VK_API_VERSION_1_3;
  std::vector<const char*> layers, extensions;
  if (options.validation) {
    // If the layer isn't installed, vkCreateInstance fails and the caller gets NoAdapter with
    // "layer not present".
    layers.push_back("VK_LAYER_KHRONOS_validation");
    extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
  }
  VkInstanceCreateInfo info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
  info.pApplicationInfo = &app;
  info.enabledLayerCount = static_cast<std::uint32_t>(layers.size());
  info.ppEnabledLayerNames = layers.data();
  info.enabledExtensionCount = static_cast<std::uint32_t>(extensions.size());
  info.ppEnabledExtensionNames = extensions.data();
  if (VkResult r = vk.vkCreateInstance(&info, nullptr, &dev->instance); r != VK_SUCCESS)
    return std::unexpected(NoDevice{K::NoAdapter, "creating the Vulkan instance failed: " + result_text(r)});
  // Instance-level functions can be looked up only once the instance exists, so this has to come
  // before the messenger and the adapter queries.
  vk::load_instance(vk, dev->instance);
  if (options.validation) {
    VkDebugUtilsMessengerCreateInfoEXT m{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
    m.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT;
    m.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT;
    m.pfnUserCallback = on_message;
    m.pUserData = dev.get();
    vk.vkCreateDebugUtilsMessengerEXT(dev->instance, &m, nullptr, &dev->messenger);
  }

  std::uint32_t count = 0;
  // The first call only counts the adapters; the second fills the array sized from that count.
  vk.vkEnumeratePhysicalDevices(dev->instance, &count, nullptr);
  std::vector<VkPhysicalDevice> physicals(count);
  vk.vkEnumeratePhysicalDevices(dev->instance, &count, physicals.data());
  if (physicals.empty()) return std::unexpected(NoDevice{K::NoAdapter, "no Vulkan adapter was found"});
  // High performance first: discrete, integrated, virtual, then software.
  VkPhysicalDevice best = physicals[0];
  // The strict comparison keeps the earlier of two equals: for integrated, discrete, discrete the
  // ranks are 1, 0, 0 and the second entry wins.
  for (VkPhysicalDevice p : physicals) {
    VkPhysicalDeviceProperties a, b;
    vk.vkGetPhysicalDeviceProperties(p, &a);
    vk.vkGetPhysicalDeviceProperties(best, &b);
    if (rank(a.deviceType) < rank(b.deviceType)) best = p;
  }
  dev->physical = best;

  // The largest buffer size isn't among the core limits, so this struct is chained into the query
  // to receive it.
  VkPhysicalDeviceMaintenance4Properties m4{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_MAINTENANCE_4_PROPERTIES};
  VkPhysicalDeviceProperties2 props{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
  props.pNext = &m4;
  vk.vkGetPhysicalDeviceProperties2(best, &props);
  VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
  VkPhysicalDeviceFeatures2 feats{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
  feats.pNext = &f13;
  vk.vkGetPhysicalDeviceFeatures2(best, &feats);

  const VkPhysicalDeviceLimits& lim = props.properties.limits;
  AdapterInfo adapter;
  adapter.name = props.properties.deviceName;
  adapter.software = props.properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU;
  adapter.block_compression = feats.features.textureCompressionBC;
  adapter.max_buffer = m4.maxBufferSize;
  adapter.max_texture_2d = lim.maxImageDimension2D;
  adapter.max_texture_3d = lim.maxImageDimension3D;
  adapter.max_uniform_range = lim.maxUniformBufferRange;
  adapter.max_storage_range = lim.maxStorageBufferRange;
  adapter.max_bound_sets = lim.maxBoundDescriptorSets;
  // Runs before check_adapter so that its edits decide the outcome. They don't reach the version
  // and feature test below, which reads the driver's own structs, but a changed name does end up
  // in Gpu::adapter.
  if (options.inspect) options.inspect(adapter);
  TRY(check_adapter(adapter, options.allow_software));
  // These are the same four features requested in want13. Asking for one the adapter lacks would
  // fail vkCreateDevice, so testing first gives a clearer refusal.
  if (props.properties.apiVersion < VK_API_VERSION_1_3 || !f13.dynamicRendering || !f13.synchronization2 ||
      !f13.shaderDemoteToHelperInvocation || !f13.maintenance4)
    return std::unexpected(NoDevice{K::Device, "the adapter does not offer Vulkan 1.3 with dynamic rendering"});

  std::uint32_t families = 0;
  vk.vkGetPhysicalDeviceQueueFamilyProperties(best, &families, nullptr);
  std::vector<VkQueueFamilyProperties> fam(families);
  vk.vkGetPhysicalDeviceQueueFamilyProperties(best, &families, fam.data());
  // UINT32_MAX marks "not found", because 0 is a valid family index.
  dev->family = UINT32_MAX;
  for (std::uint32_t i = 0; i < families; ++i)
    if (fam[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
      // The first graphics family is enough: Vulkan lets graphics queues do transfers too, so one
      // queue serves both drawing and uploads.
      dev->family = i;
      break;
    }
  if (dev->family == UINT32_MAX) return std::unexpected(NoDevice{K::Device, "the adapter has no graphics queue"});

  const float priority = 1;
  VkDeviceQueueCreateInfo queue{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
  queue.queueFamilyIndex = dev->family;
  queue.queueCount = 1;
  queue.pQueuePriorities = &priority;
  VkPhysicalDeviceVulkan13Features want13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
  want13.dynamicRendering = VK_TRUE;
  want13.synchronization2 = VK_TRUE;
  want13.shaderDemoteToHelperInvocation = VK_TRUE;
  want13.maintenance4 = VK_TRUE;
  VkPhysicalDeviceFeatures2 want{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
  want.pNext = &want13;
  // Requested outright because check_adapter refuses an adapter described without it; that is also
  // why block_compression is simply set to true below.
  want.features.textureCompressionBC = VK_TRUE;
  // Buffer reads are checked, as the shaders assume.
  want.features.robustBufferAccess = feats.features.robustBufferAccess;
  // Copied from what the adapter offers, so a missing feature stays off instead of failing device
  // creation. dev->anisotropy records the outcome.
  want.features.samplerAnisotropy = feats.features.samplerAnisotropy;
  VkDeviceCreateInfo dinfo{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
  // The features travel through the pNext chain, want and then want13. pEnabledFeatures must stay
  // null when VkPhysicalDeviceFeatures2 is chained.
  dinfo.pNext = &want;
  dinfo.queueCreateInfoCount = 1;
  dinfo.pQueueCreateInfos = &queue;
  if (VkResult r = vk.vkCreateDevice(best, &dinfo, nullptr, &dev->device); r != VK_SUCCESS)
    return std::unexpected(NoDevice{K::Device, "the device request failed: " + result_text(r)});
  vk.vkGetDeviceQueue(dev->device, dev->family, 0, &dev->queue);
  vk.vkGetPhysicalDeviceMemoryProperties(best, &dev->memory);
  dev->anisotropy = feats.features.samplerAnisotropy;
  dev->max_anisotropy = lim.maxSamplerAnisotropy;
  dev->block_compression = true;

  VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
  // Lets command buffers from this pool be reset one by one; without the flag they could only be
  // reset together with the whole pool.
  pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  pool.queueFamilyIndex = dev->family;
  vk.vkCreateCommandPool(dev->device, &pool, nullptr, &dev->pool);
  // Created unsignalled, which matches Device::pending starting as false: nothing has been
  // submitted yet.
  VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
  vk.vkCreateFence(dev->device, &fence, nullptr, &dev->fence);

  Gpu gpu;
  gpu.adapter = adapter.name;
  gpu.backend = "Vulkan";
  gpu.device = std::move(dev);
  return gpu;
}

// Swaps the handler under lost_lock, replacing an earlier one; does nothing on a Gpu without a
// device.
void Gpu::on_lost(LostHandler handler) const {
  if (!device) return;
  std::lock_guard lock(device->lost_lock);
  // Device stores plain numbers, so this wrapper maps 0 to Unknown and anything else to Destroyed.
  // It tests `handler` because calling an empty std::function throws.
  device->lost_handler = [handler = std::move(handler)](std::uint8_t reason, const std::string& message) {
    if (handler) handler(reason == 0 ? LostReason::Unknown : LostReason::Destroyed, message);
  };
}

bool Gpu::block_compression() const { return device && device->block_compression; }

// Returns a copy made under the lock, so the caller can read it while on_message keeps appending.
// The Gpu must hold a device.
std::vector<std::string> Gpu::validation_errors() const {
  std::lock_guard lock(device->messages_lock);
  return device->validation_errors;
}

// 0 means "leave it alone", and the limit is never lowered. Soft 1024 with hard 4096 gives 4096;
// soft 1024 with hard 1048576 gives 10240; soft 20000 with hard 1048576 gives 0.
std::uint64_t open_file_target(std::uint64_t soft, std::uint64_t hard) {
  const std::uint64_t target = std::min(hard, kFileLimit);
  return soft >= target ? 0 : target;
}

void raise_open_file_limit() {
  rlimit lim{};
  if (::getrlimit(RLIMIT_NOFILE, &lim) != 0) return;
  const std::uint64_t target = open_file_target(lim.rlim_cur, lim.rlim_max);
  if (target == 0) return;
  // Only the soft value changes. The hard one is written back as read, and raising soft up to hard
  // needs no privileges.
  lim.rlim_cur = target;
  if (::setrlimit(RLIMIT_NOFILE, &lim) != 0)
    common::log::warn("cs2_render::gpu::headless", "couldn't raise the open file limit to " + std::to_string(target));
}

}  // namespace cs2_render::gpu
