// The renderer's state, shared by its set-up, upload and frame files.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "cs2-render/gpu/device.hpp"
#include "cs2-render/gpu/renderer.hpp"
#include "cs2-render/gpu/shaders.hpp"
#include "cs2-render/load/map.hpp"

namespace cs2_render::gpu {

// Splits the renderer's state by how long it lives. Renderer::Impl holds the layouts, samplers,
// buffers and default textures made once by its constructor, and keeps in optionals what is
// replaced on its own: the map, the pipelines for one sample count, the targets for one size and
// sample count, and the bone instances. Members of the Ptr types release themselves, while raw
// Vulkan handles are destroyed by hand in the destructor or in destroy_pipelines.
struct Texture {
  ImagePtr image;
  ViewPtr view;
};

struct GpuDraw {
  std::uint32_t material, first, count;
  load::Pass pass;
};

struct GpuChunk {
  BufferPtr vertices, indices;
  std::vector<GpuDraw> draws;
};

struct GpuMap {
  Mat4 sun_view_proj{};
  std::optional<Texture> sky, grading;
  std::optional<std::pair<cs2_assets::PostProcess, float>> post;
  std::optional<cs2_assets::Fog> cubemap_fog, gradient_fog;
  BufferPtr collision;
  std::uint32_t collision_count = 0;
  float haze_start = 0, haze_end = 0;
  std::vector<GpuChunk> chunks;
  std::vector<GroupPtr> materials;
  std::vector<Texture> textures, lightmap_textures;
  std::array<float, 3> sun_direction{}, sun_color{};
  float sun_strength = 0, skybox_scale = 1;
  std::array<float, 3> lightmap_average{};
  std::uint32_t light_count = 0;
  bool has_sky = false;
  float sky_yaw = 0;
  std::array<float, 3> sky_tint{1, 1, 1};
  bool shadow_pending = true, has_water = false, has_lightmap = false;
};

struct GpuCharacter {
  std::vector<GpuDraw> draws;
  std::vector<GroupPtr> materials;
  std::vector<Texture> textures;
  BufferPtr vertices, skin, indices;
  std::uint32_t bones = 1;
};

struct Instances {
  BufferPtr bones;
  std::uint32_t capacity = 0;
  std::vector<std::pair<BufferPtr, GroupPtr>> skin_groups;
  std::vector<std::pair<std::string, std::uint32_t>> batches;
};

// Plain handles without a destructor: copying the struct copies no ownership, and dropping it
// frees nothing. Whoever replaces a set must pass the old one to destroy_pipelines first.
struct Pipelines {
  std::uint32_t samples = 0;
  VkPipelineLayout map = VK_NULL_HANDLE, globals_only = VK_NULL_HANDLE, skinned = VK_NULL_HANDLE,
                   water = VK_NULL_HANDLE, sprite = VK_NULL_HANDLE, composite = VK_NULL_HANDLE;
  VkPipeline sky = VK_NULL_HANDLE, opaque = VK_NULL_HANDLE, cutout = VK_NULL_HANDLE,
             translucent = VK_NULL_HANDLE, water_pipe = VK_NULL_HANDLE, multiply = VK_NULL_HANDLE,
             overlay = VK_NULL_HANDLE, lines = VK_NULL_HANDLE, composite_pipe = VK_NULL_HANDLE,
             skinned_pipe = VK_NULL_HANDLE, view_model = VK_NULL_HANDLE, sprite_pipe = VK_NULL_HANDLE;
};

// Images of one size and the groups that point at their views, so they are replaced together. The
// depth images carry the full sample count; hdr, scene_copy and picture have one sample each.
struct Targets {
  std::uint32_t width = 0, height = 0, samples = 0;
  Texture hdr, scene_copy, depth, vm_depth, picture;
  // Empty unless samples is above 1.
  std::optional<Texture> msaa;
  GroupPtr composite, water;
};


// dev is declared first and so destroyed last, after the members that were created from it.
struct Renderer::Impl {
  DevicePtr dev;
  std::array<VkShaderModule, static_cast<std::size_t>(Stage::Count)> modules{};
  // In the two-element arrays, index 0 goes with single-sample targets and index 1 with
  // multisampled ones.
  VkDescriptorSetLayout sprite_layout{}, globals_layout{}, material_layout{}, composite_layout[2]{},
      water_layout[2]{}, water_material_layout{}, bones_layout{}, shadow_globals_layout{};
  SamplerPtr scene_sampler, albedo_sampler, shadow_sampler;
  BufferPtr globals, lights, vm_globals;
  Texture shadow, no_lightmap, no_sky, grading;
  GroupPtr main_group, vm_group, shadow_group;
  VkPipelineLayout shadow_layout{};
  VkPipeline shadow_opaque{}, shadow_alpha{};

  std::optional<GpuMap> map;
  std::optional<Pipelines> pipelines;
  std::optional<Targets> targets;
  std::unordered_map<std::string, GpuCharacter> characters;
  std::unordered_map<std::string, GroupPtr> sprite_textures;
  std::optional<Instances> figures, view_model;
  BufferPtr overlay;
  std::uint32_t overlay_count = 0;
  BufferPtr sprites;
  std::uint32_t sprite_count = 0;
  std::string sprite_texture;
  bool view_model_shown = false;
  float view_model_fov = 0.8172757f;
  // generation goes up by one each time build_targets installs new targets, so a number saved
  // earlier shows whether they have been replaced since.
  std::uint32_t generation = 0, draws = 0;

  // A mutex can be neither moved nor copied; Renderer can still be moved because it holds Impl
  // through a pointer.
  std::mutex read_lock;
  BufferPtr read_buffer;
  std::uint32_t read_width = 0, read_height = 0;

  explicit Impl(DevicePtr device);
  ~Impl();

  VkShaderModule module(Stage s) const { return modules[static_cast<std::size_t>(s)]; }
  VkDescriptorSetLayout make_layout(const std::vector<std::pair<std::uint32_t, VkDescriptorType>>& bindings,
                                    const std::vector<VkShaderStageFlags>& stages);
  Texture solid(const std::array<std::uint8_t, 4>& rgba, VkFormat format);
  GroupPtr globals_group(const BufferPtr& buffer, const ViewPtr& irradiance, const ViewPtr& shadows,
                         const ViewPtr& sky);
  GroupPtr composite_group(const ViewPtr& hdr, const ViewPtr& depth, const ViewPtr& vm_depth, std::uint32_t samples);
  GroupPtr material_group(const load::MatInfo& mat, const std::vector<Texture>& views, const Texture& white,
                          const Texture& flat);
  void fill_instances(std::optional<Instances>& set, const Matrices& bones, const Batches& batches);
  void build_pipelines(std::uint32_t samples);
  void destroy_pipelines(Pipelines& p);
  void build_targets(std::uint32_t width, std::uint32_t height, std::uint32_t samples);
};

}  // namespace cs2_render::gpu
