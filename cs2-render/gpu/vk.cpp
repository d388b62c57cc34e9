/*
 * Fills the Vulkan function table in two steps: load_global fetches the calls that work without an
 * instance, and load_instance the others once the caller has created one.
 */
#include "cs2-render/gpu/vk.hpp"

#include <dlfcn.h>

namespace cs2_render::gpu::vk {

bool load_global(Functions& f) {
  // Kept open for the process's life: the device lives until it ends.
  static void* library = [] {
    // The versioned name goes first because the plain one often comes only with development
    // packages.
    void* h = ::dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
    return h ? h : ::dlopen("libvulkan.so", RTLD_NOW | RTLD_LOCAL);
  }();
  if (!library) return false;
  f.vkGetInstanceProcAddr = reinterpret_cast<PFN_vkGetInstanceProcAddr>(::dlsym(library, "vkGetInstanceProcAddr"));
  if (!f.vkGetInstanceProcAddr) return false;
// A null instance is valid just for Vulkan's global commands.
#define TOVRIN_VK_LOAD(name) f.name = reinterpret_cast<PFN_##name>(f.vkGetInstanceProcAddr(nullptr, #name));
  TOVRIN_VK_GLOBAL(TOVRIN_VK_LOAD)
#undef TOVRIN_VK_LOAD
  return f.vkCreateInstance != nullptr;
}

void load_instance(Functions& f, VkInstance instance) {
#define TOVRIN_VK_LOAD(name) f.name = reinterpret_cast<PFN_##name>(f.vkGetInstanceProcAddr(instance, #name));
  TOVRIN_VK_INSTANCE(TOVRIN_VK_LOAD)
#undef TOVRIN_VK_LOAD
}

}  // namespace cs2_render::gpu::vk
