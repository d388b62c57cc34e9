// The renderer's device-independent objects: shader modules, layouts,
// samplers, uniform buffers, default textures, shadow map and its pipelines;
// and the bind groups built over them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "cs2-render/gpu/pipeline.hpp"
#include "cs2-render/gpu/renderer_impl.hpp"
#include "cs2-render/gpu/texture.hpp"

namespace cs2_render::gpu {
namespace {

// Builds the fixed objects in order of dependency: modules, layouts, samplers and buffers first,
// then the default textures, the groups that bind them, and the shadow pipelines. build_pipelines
// and build_targets later use those layouts and modules for a given sample count and size, and
// both assemble a complete new set before replacing the old one. The group builders fill every
// binding of their layout, falling back to a default texture where a map or material has none. A
// group keeps the views it was made with, so a change of texture needs a new group.
constexpr auto UB = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
constexpr auto SB = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
constexpr auto TEX = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
constexpr auto SMP = VK_DESCRIPTOR_TYPE_SAMPLER;
constexpr VkShaderStageFlags V = VK_SHADER_STAGE_VERTEX_BIT;
constexpr VkShaderStageFlags F = VK_SHADER_STAGE_FRAGMENT_BIT;
// A depth image has to be in this layout when a shader samples it through these groups, since the
// descriptor names the layout.
constexpr VkImageLayout kDepthRead = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;

// Passing 1 as anisotropy leaves the filter off. With compare set, the sampler returns the result
// of a depth test instead of the stored depth.
SamplerPtr make_sampler(const DevicePtr& dev, VkSamplerAddressMode address, VkFilter filter,
                        VkSamplerMipmapMode mip, bool compare, float anisotropy) {
  auto s = std::make_shared<Sampler>();
  s->dev = dev;
  VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
  info.magFilter = info.minFilter = filter;
  info.mipmapMode = mip;
  info.addressModeU = info.addressModeV = info.addressModeW = address;
  info.minLod = 0;
  // Higher than the level count of an image can be, so the sampler does not cut a mip chain short.
  info.maxLod = 32;
  info.compareEnable = compare;
  info.compareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
  // Vulkan rejects a value above the device limit, so a request of 8 on a device that allows 4
  // becomes 4.
  if (anisotropy > 1 && dev->anisotropy) {
    info.anisotropyEnable = VK_TRUE;
    info.maxAnisotropy = std::min(anisotropy, dev->max_anisotropy);
  }
  if (dev->vk.vkCreateSampler(dev->device, &info, nullptr, &s->sampler) != VK_SUCCESS)
    throw std::runtime_error("sampler creation failed");
  return s;
}

// The span only borrows the memory, so p must stay valid until the write that uses it is done.
std::span<const std::uint8_t> bytes_of(const void* p, std::size_t n) {
  return {static_cast<const std::uint8_t*>(p), n};
}

}  // namespace

// stages runs parallel to bindings and must be at least as long, because stages[i] is read for
// each binding. Binding numbers are given explicitly and may leave gaps. The returned handle is
// raw and is destroyed in the destructor.
VkDescriptorSetLayout Renderer::Impl::make_layout(
    const std::vector<std::pair<std::uint32_t, VkDescriptorType>>& bindings,
    const std::vector<VkShaderStageFlags>& stages) {
  std::vector<VkDescriptorSetLayoutBinding> b;
  for (std::size_t i = 0; i < bindings.size(); ++i)
    b.push_back({bindings[i].first, bindings[i].second, 1, stages[i], nullptr});
  VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  info.bindingCount = static_cast<std::uint32_t>(b.size());
  info.pBindings = b.data();
  VkDescriptorSetLayout layout = VK_NULL_HANDLE;
  if (dev->vk.vkCreateDescriptorSetLayout(dev->device, &info, nullptr, &layout) != VK_SUCCESS)
    throw std::runtime_error("bind group layout creation failed");
  return layout;
}

// Writes a single texel of four bytes, so format must be one that takes four bytes per texel.
Texture Renderer::Impl::solid(const std::array<std::uint8_t, 4>& rgba, VkFormat format) {
  ImageDesc d;
  d.format = format;
  d.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
  Texture t;
  t.image = make_image(dev, d);
  upload_levels(t.image, {LevelWrite{0, rgba, 0, 0, 1, 1, 1}});
  t.view = make_view(t.image, VK_IMAGE_VIEW_TYPE_2D);
  return t;
}

// The order below matters: globals_group reads the shadow view, the samplers and the lights
// buffer, so the groups come after them, and the pipelines need the modules and layouts.
Renderer::Impl::Impl(DevicePtr device) : dev(std::move(device)) {
  // The array index is the Stage value, which is how module() finds an entry again; Stage::Count
  // only gives the size.
  for (std::size_t i = 0; i < modules.size(); ++i) {
    auto code = spirv(static_cast<Stage>(i));
    VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    // Vulkan wants the size in bytes although the code is passed as 32-bit words.
    info.codeSize = code.size_bytes();
    info.pCode = code.data();
    if (dev->vk.vkCreateShaderModule(dev->device, &info, nullptr, &modules[i]) != VK_SUCCESS)
      throw std::runtime_error("shader module creation failed");
  }

  sprite_layout = make_layout({{0, TEX}, {1, SMP}}, {F, F});
  // Binding 0 is visible to the vertex stage as well; the rest is read by fragment shaders. The
  // main and view-model groups share this layout, so one can be bound in place of the other.
  globals_layout = make_layout({{0, UB}, {1, TEX}, {2, SMP}, {3, TEX}, {4, TEX}, {5, TEX}, {6, SMP}, {7, UB}},
                               {V | F, F, F, F, F, F, F, F});
  {
    std::vector<std::pair<std::uint32_t, VkDescriptorType>> m{{0, TEX}, {1, SMP}, {2, UB}};
    // Ten textures, bindings 3 to 12, which makes thirteen bindings with the three above.
    for (std::uint32_t i = 3; i <= 12; ++i) m.push_back({i, TEX});
    material_layout = make_layout(m, std::vector<VkShaderStageFlags>(m.size(), F));
  }
  // Both entries get the same bindings, because a Vulkan set layout does not record whether a
  // texture is multisampled.
  for (int i = 0; i < 2; ++i) {
    composite_layout[i] = make_layout({{0, TEX}, {1, TEX}, {2, UB}, {3, TEX}, {4, SMP}, {5, TEX}}, {F, F, F, F, F, F});
    water_layout[i] = make_layout({{0, TEX}, {1, TEX}, {2, SMP}}, {F, F, F});
  }
  // Keeps the numbers that the sampler, the uniform buffer and the normal texture have in
  // material_layout, so material_group can use the same bindings for both kinds.
  water_material_layout = make_layout({{1, SMP}, {2, UB}, {3, TEX}}, {F, F, F});
  bones_layout = make_layout({{0, SB}, {1, UB}}, {V, V});
  shadow_globals_layout = make_layout({{0, UB}}, {V | F});

  scene_sampler = make_sampler(dev, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, VK_FILTER_LINEAR,
                               VK_SAMPLER_MIPMAP_MODE_NEAREST, false, 1);
  // Repeat addressing lets texture coordinates outside 0 to 1 tile, which the material scales and
  // scrolling rely on.
  albedo_sampler = make_sampler(dev, VK_SAMPLER_ADDRESS_MODE_REPEAT, VK_FILTER_LINEAR, VK_SAMPLER_MIPMAP_MODE_LINEAR,
                                false, 8);
  // Compares with less-or-equal, so a point passes when it is no farther than the stored depth.
  shadow_sampler = make_sampler(dev, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, VK_FILTER_LINEAR,
                                VK_SAMPLER_MIPMAP_MODE_NEAREST, true, 1);

  constexpr VkBufferUsageFlags uniform = VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
  globals = make_buffer(dev, 480, uniform, true, "globals");
  lights = make_buffer(dev, 6144, uniform, true, "lights");
  vm_globals = make_buffer(dev, 480, uniform, true, "view model globals");
  // Vulkan gives new memory no defined contents, so the uniforms start at zero. One array of the
  // largest size serves the three writes.
  std::vector<std::uint8_t> zeros(6144, 0);
  write_buffer(globals, 0, std::span(zeros.data(), 480));
  write_buffer(lights, 0, zeros);
  write_buffer(vm_globals, 0, std::span(zeros.data(), 480));

  // The static shadow map starts cleared to the far value.
  {
    ImageDesc d;
    d.width = d.height = 4096;
    d.format = VK_FORMAT_D32_SFLOAT;
    d.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
    d.label = "shadow";
    shadow.image = make_image(dev, d);
    shadow.view = make_view(shadow.image, VK_IMAGE_VIEW_TYPE_2D);
    VkCommandBuffer cmd = dev->begin();
    // Coming from UNDEFINED discards the old contents, which is fine as the image has none yet.
    transition(*dev, cmd, *shadow.image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_DEPTH_ATTACHMENT_OPTIMAL);
    VkRenderingAttachmentInfo depth{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    depth.imageView = shadow.view->view;
    depth.imageLayout = VK_IMAGE_LAYOUT_DEPTH_ATTACHMENT_OPTIMAL;
    depth.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    depth.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    // With 1 as the far value, depths from 0 to 1 pass the less-or-equal comparison, so nothing is
    // in shadow until casters are drawn.
    depth.clearValue.depthStencil = {1.0f, 0};
    VkRenderingInfo ri{VK_STRUCTURE_TYPE_RENDERING_INFO};
    ri.renderArea = {{0, 0}, {4096, 4096}};
    ri.layerCount = 1;
    ri.pDepthAttachment = &depth;
    // No draw is needed: the clear happens as the load operation, and the store operation keeps
    // it.
    dev->vk.vkCmdBeginRendering(cmd, &ri);
    dev->vk.vkCmdEndRendering(cmd);
    // The groups made below already bind this image, so it must be ready for sampling even if no
    // shadow pass has run.
    transition(*dev, cmd, *shadow.image, VK_IMAGE_LAYOUT_DEPTH_ATTACHMENT_OPTIMAL,
               VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    dev->run(cmd);
  }
  no_lightmap = solid({255, 255, 255, 255}, VK_FORMAT_R8G8B8A8_UNORM);
  {
    ImageDesc d;
    d.layers = 6;
    d.cube = true;
    d.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    no_sky.image = make_image(dev, d);
    // Six faces of one texel with four bytes each make 24 bytes. The cube view is needed because
    // the sky binding is filled with a cube.
    const std::uint8_t black[24] = {};
    upload_levels(no_sky.image, {LevelWrite{0, black, 0, 0, 1, 1, 1}});
    no_sky.view = make_view(no_sky.image, VK_IMAGE_VIEW_TYPE_CUBE);
  }
  {
    ImageDesc d;
    // A one-texel 3D image, so that it can take the place of a map's grading volume, which is also
    // bound as 3D.
    d.type = VK_IMAGE_TYPE_3D;
    d.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    grading.image = make_image(dev, d);
    const std::uint8_t black[4] = {0, 0, 0, 255};
    upload_levels(grading.image, {LevelWrite{0, black, 0, 0, 1, 1, 1}});
    grading.view = make_view(grading.image, VK_IMAGE_VIEW_TYPE_3D);
  }

  // The two groups differ only in their uniform buffer. The white texture fills both the
  // irradiance and the shadows binding while no map supplies its own.
  main_group = globals_group(globals, no_lightmap.view, no_lightmap.view, no_sky.view);
  vm_group = globals_group(vm_globals, no_lightmap.view, no_lightmap.view, no_sky.view);
  shadow_group = make_group(dev, shadow_globals_layout, {Binding{0, UB, globals}});

  // The position in the list is the set number: globals in set 0, material in set 1, so the
  // material groups of the map pass also fit here.
  shadow_layout = make_pipeline_layout(*dev, {shadow_globals_layout, material_layout});
  PipelineDesc d;
  d.vs = module(Stage::VsShadow);
  d.vertices = VertexKind::Map;
  d.layout = shadow_layout;
  d.depth_write = true;
  d.compare = VK_COMPARE_OP_LESS;
  // The bias moves the stored depth slightly away from the light, which keeps lit surfaces from
  // shadowing themselves.
  d.bias = true;
  d.bias_constant = 2;
  d.bias_slope = 2;
  // No colour attachment: these pipelines write depth alone.
  d.color = VK_FORMAT_UNDEFINED;
  shadow_opaque = make_pipeline(*dev, d);
  // The same state with a fragment stage added, for casters whose texture decides which pixels
  // count.
  d.fs = module(Stage::FsShadowAlpha);
  shadow_alpha = make_pipeline(*dev, d);
}

Renderer::Impl::~Impl() {
  if (!dev) return;
  // Vulkan forbids destroying objects that submitted work still uses, so the device has to be idle
  // first.
  dev->wait();
  dev->vk.vkDeviceWaitIdle(dev->device);
  if (pipelines) destroy_pipelines(*pipelines);
  auto& vk = dev->vk;
  vk.vkDestroyPipeline(dev->device, shadow_opaque, nullptr);
  vk.vkDestroyPipeline(dev->device, shadow_alpha, nullptr);
  vk.vkDestroyPipelineLayout(dev->device, shadow_layout, nullptr);
  // Just the raw handles need this; the buffers, images, samplers and groups go when the members
  // are destroyed after this body.
  for (VkDescriptorSetLayout l : {sprite_layout, globals_layout, material_layout, composite_layout[0],
                                  composite_layout[1], water_layout[0], water_layout[1], water_material_layout,
                                  bones_layout, shadow_globals_layout})
    vk.vkDestroyDescriptorSetLayout(dev->device, l, nullptr);
  for (VkShaderModule m : modules) vk.vkDestroyShaderModule(dev->device, m, nullptr);
}

// The shadow map, samplers and lights are the same in each group; callers choose the uniform
// buffer and the map's textures. Binding 1 is the depth image drawn by the renderer, while binding
// 4 takes the shadows view passed in. sky has to be a cube view.
GroupPtr Renderer::Impl::globals_group(const BufferPtr& buffer, const ViewPtr& irradiance, const ViewPtr& shadows,
                                       const ViewPtr& sky) {
  return make_group(dev, globals_layout,
                    {Binding{0, UB, buffer}, Binding{1, TEX, nullptr, shadow.view},
                     Binding{2, SMP, nullptr, nullptr, VK_IMAGE_LAYOUT_UNDEFINED, shadow_sampler},
                     Binding{3, TEX, nullptr, irradiance}, Binding{4, TEX, nullptr, shadows},
                     Binding{5, TEX, nullptr, sky},
                     Binding{6, SMP, nullptr, nullptr, VK_IMAGE_LAYOUT_UNDEFINED, albedo_sampler},
                     Binding{7, UB, lights}});
}

// Looks at map when called: its grading volume is used if it has one, otherwise the one-texel
// default. A group built before the map changes still shows the earlier grading.
GroupPtr Renderer::Impl::composite_group(const ViewPtr& hdr, const ViewPtr& depth, const ViewPtr& vm_depth,
                                         std::uint32_t samples) {
  const ViewPtr grading_view =
      map && map->grading ? make_view(map->grading->image, VK_IMAGE_VIEW_TYPE_3D) : grading.view;
  return make_group(dev, composite_layout[samples < 2 ? 0 : 1],
                    {Binding{0, TEX, nullptr, hdr}, Binding{1, TEX, nullptr, depth, kDepthRead},
                     Binding{2, UB, globals}, Binding{3, TEX, nullptr, grading_view},
                     Binding{4, SMP, nullptr, nullptr, VK_IMAGE_LAYOUT_UNDEFINED, scene_sampler},
                     Binding{5, TEX, nullptr, vm_depth, kDepthRead}});
}

// Packs the material into 15 four-float vectors and binds them with its textures. The shader reads
// by position, so each vector is written even when the feature is missing, and its order must
// match the shader's.
GroupPtr Renderer::Impl::material_group(const load::MatInfo& m, const std::vector<Texture>& views,
                                        const Texture& white, const Texture& flat) {
  // Turns a gamma-encoded value into a linear one: 0.5 becomes about 0.218. Negative input is
  // raised to 0 first, since a fractional power of it would be NaN.
  auto gamma = [](float x) { return std::pow(std::max(x, 0.0f), 2.2f); };
  // The record has room for the base and two blend layers; entries of m.layers past the second are
  // ignored.
  const load::LayerInfo* l2 = !m.layers.empty() ? &m.layers[0] : nullptr;
  const load::LayerInfo* l3 = m.layers.size() > 1 ? &m.layers[1] : nullptr;
  float rec[60] = {};
  auto put = [&](int vec, float x, float y, float z, float w) {
    rec[vec * 4] = x;
    rec[vec * 4 + 1] = y;
    rec[vec * 4 + 2] = z;
    rec[vec * 4 + 3] = w;
  };
  // The clamp keeps the alpha threshold off both ends: 0 becomes 0.05 and 1 becomes 0.95.
  put(0, m.tint[0], m.tint[1], m.tint[2], std::clamp(m.alpha_ref, 0.05f, 0.95f));
  // Booleans arrive as 1 or 0. Pass 2 and the unlit flag share one slot.
  put(1, m.pass == 1, m.pass == 2 || m.unlit, m.pass == 3, m.colour.has_value());
  put(2, m.uv_scale[0], m.uv_scale[1], l2 ? l2->uv_scale[0] : 1, l2 ? l2->uv_scale[1] : 1);
  put(3, l2 ? l2->tint[0] : 1, l2 ? l2->tint[1] : 1, l2 ? l2->tint[2] : 1, l2 ? l2->blend_softness : 0.1f);
  // A height scale counts only if its texture exists; otherwise it is 0, so the white fallback is
  // not taken for real height.
  put(4, l2 != nullptr, l3 != nullptr, m.height ? m.height_scale : 0, l2 && l2->height ? l2->height_scale : 0);
  put(5, l3 ? l3->uv_scale[0] : 1, l3 ? l3->uv_scale[1] : 1, l3 ? l3->blend_softness : 0.1f,
      l3 && l3->height ? l3->height_scale : 0);
  put(6, l3 ? l3->tint[0] : 1, l3 ? l3->tint[1] : 1, l3 ? l3->tint[2] : 1, 0);
  if (m.wetness) {
    put(7, 1, m.wetness->height, m.wetness->softness, m.wetness->opacity);
    put(8, m.wetness->color[0], m.wetness->color[1], m.wetness->color[2], 0);
  } else {
    put(7, 0, 0, 0.1f, 0);
    put(8, 0.6f, 0.6f, 0.6f, 0);
  }
  // The middle flag is inverted: 1 means the material is not two-sided.
  put(9, m.additive, !m.two_sided, m.tint_mask.has_value(), 0);
  if (m.animation)
    put(10, m.animation->grid[0], m.animation->grid[1], m.animation->cells, m.animation->frame_time);
  else
    put(10, 1, 1, 0, 1);
  put(11, m.scroll[0], m.scroll[1], m.multiply, m.water.has_value());
  // Fog and decay colours are made linear here, whereas the water's own colour is passed on
  // unchanged.
  if (m.water) {
    const auto& w = *m.water;
    put(12, w.color[0], w.color[1], w.color[2], w.wave_scale);
    put(13, gamma(w.fog_color[0]), gamma(w.fog_color[1]), gamma(w.fog_color[2]), w.fog_strength);
    put(14, gamma(w.decay_color[0]), gamma(w.decay_color[1]), gamma(w.decay_color[2]), w.decay_strength);
  } else {
    put(12, 0, 0, 0, 1);
    put(13, 0, 0, 0, 1);
    put(14, 1, 1, 1, 0);
  }
  // 60 floats of 4 bytes are 240 bytes, exactly the size of rec, so a new vector means changing
  // both numbers.
  BufferPtr buffer = make_buffer(dev, 240, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, true);
  write_buffer(buffer, 0, bytes_of(rec, sizeof rec));

  // An absent index and one past the end both give the fallback: with 5 views, index 5 is already
  // out.
  auto view = [&](const std::optional<std::uint32_t>& i, const Texture& fallback) {
    return i && *i < views.size() ? views[*i].view : fallback.view;
  };
  const Binding sampler{1, SMP, nullptr, nullptr, VK_IMAGE_LAYOUT_UNDEFINED, albedo_sampler};
  // Water has its own, shorter layout, so this group fits only pipelines made with
  // water_material_layout.
  if (m.pass == 6)
    return make_group(dev, water_material_layout, {sampler, Binding{2, UB, buffer}, Binding{3, TEX, nullptr, view(m.normal, flat)}});
  // Slot 0 is colour, 1 normal and 2 height. A missing layer gets the flat normal and white for
  // the rest, because each binding of the set needs a view.
  auto layer_view = [&](const load::LayerInfo* l, int slot) {
    if (!l) return slot == 1 ? flat.view : white.view;
    if (slot == 0) return view(l->colour, white);
    return slot == 1 ? view(l->normal, flat) : view(l->height, white);
  };
  return make_group(dev, material_layout,
                    {Binding{0, TEX, nullptr, view(m.colour, white)}, sampler, Binding{2, UB, buffer},
                     Binding{3, TEX, nullptr, view(m.normal, flat)}, Binding{4, TEX, nullptr, view(m.height, white)},
                     Binding{5, TEX, nullptr, layer_view(l2, 0)}, Binding{6, TEX, nullptr, layer_view(l2, 1)},
                     Binding{7, TEX, nullptr, layer_view(l2, 2)}, Binding{8, TEX, nullptr, layer_view(l3, 0)},
                     Binding{9, TEX, nullptr, layer_view(l3, 1)}, Binding{10, TEX, nullptr, layer_view(l3, 2)},
                     Binding{11, TEX, nullptr, view(m.tint_mask, white)},
                     Binding{12, TEX, nullptr, view(m.occlusion, white)}});
}

// Vulkan ignores null handles, so a partly filled set is fine. p keeps its stale values afterwards
// and must be overwritten or dropped.
void Renderer::Impl::destroy_pipelines(Pipelines& p) {
  auto& vk = dev->vk;
  for (VkPipeline pipe : {p.sky, p.opaque, p.cutout, p.translucent, p.water_pipe, p.multiply, p.overlay, p.lines,
                          p.composite_pipe, p.skinned_pipe, p.view_model, p.sprite_pipe})
    vk.vkDestroyPipeline(dev->device, pipe, nullptr);
  for (VkPipelineLayout l : {p.map, p.globals_only, p.skinned, p.water, p.sprite, p.composite})
    vk.vkDestroyPipelineLayout(dev->device, l, nullptr);
}

// Works on a local set and swaps it in at the end, so an exception on the way leaves the current
// pipelines in place. A count of 1 selects variant 0, a count of 4 variant 1.
void Renderer::Impl::build_pipelines(std::uint32_t samples) {
  const int s = samples < 2 ? 0 : 1;
  Pipelines p;
  p.samples = samples;
  p.map = make_pipeline_layout(*dev, {globals_layout, material_layout});
  p.globals_only = make_pipeline_layout(*dev, {globals_layout});
  p.skinned = make_pipeline_layout(*dev, {globals_layout, material_layout, bones_layout});
  // Set 2 carries the scene copy and the depth image that the water shader reads.
  p.water = make_pipeline_layout(*dev, {globals_layout, water_material_layout, water_layout[s]});
  p.sprite = make_pipeline_layout(*dev, {globals_layout, sprite_layout});
  p.composite = make_pipeline_layout(*dev, {composite_layout[s]});

  PipelineDesc base;
  base.samples = samples;
  PipelineDesc d = base;
  d.vs = module(Stage::VsSky);
  d.fs = module(Stage::FsSky);
  d.layout = p.globals_only;
  // The sky ignores stored depth and would cover what is already there, so geometry has to be
  // drawn after it.
  d.compare = VK_COMPARE_OP_ALWAYS;
  p.sky = make_pipeline(*dev, d);

  d = base;
  d.vs = module(Stage::VsMap);
  d.fs = module(Stage::FsMap);
  d.vertices = VertexKind::Map;
  d.layout = p.map;
  d.depth_write = true;
  p.opaque = make_pipeline(*dev, d);
  p.cutout = make_pipeline(*dev, d);
  // Blended surfaces do not write depth, so they cannot hide one another. The bias separates them
  // from surfaces lying in the same plane, which would otherwise flicker.
  d.depth_write = false;
  d.bias = true;
  d.bias_constant = 8;
  d.bias_slope = 1;
  d.blend = Blend::Translucent;
  p.translucent = make_pipeline(*dev, d);
  d.blend = Blend::Multiply;
  p.multiply = make_pipeline(*dev, d);

  d = base;
  d.vs = module(Stage::VsMap);
  // The shader must declare a multisampled texture to read multisampled depth, hence a variant of
  // its own.
  d.fs = module(s ? Stage::FsWaterMsaa : Stage::FsWater);
  d.vertices = VertexKind::Map;
  d.layout = p.water;
  p.water_pipe = make_pipeline(*dev, d);

  d = base;
  d.vs = module(Stage::VsOverlay);
  d.fs = module(Stage::FsOverlay);
  d.vertices = VertexKind::Overlay;
  d.layout = p.globals_only;
  d.blend = Blend::Translucent;
  p.overlay = make_pipeline(*dev, d);
  d.topology = VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
  p.lines = make_pipeline(*dev, d);

  // Starts from fresh settings instead of base, because the composite draws into the single-sample
  // picture whatever the scene's count; its colour format must match that image.
  d = PipelineDesc{};
  d.vs = module(Stage::VsFull);
  d.fs = module(s ? Stage::FsCompositeMsaa : Stage::FsComposite);
  d.layout = p.composite;
  d.depth = false;
  d.color = VK_FORMAT_R8G8B8A8_UNORM;
  p.composite_pipe = make_pipeline(*dev, d);

  d = base;
  d.vs = module(Stage::VsSkinned);
  // Shares the map's fragment shader, so sets 0 and 1 stay as in the map layout and the bones take
  // set 2.
  d.fs = module(Stage::FsMap);
  d.vertices = VertexKind::Skinned;
  d.layout = p.skinned;
  d.depth_write = true;
  p.skinned_pipe = make_pipeline(*dev, d);
  p.view_model = make_pipeline(*dev, d);

  d = base;
  d.vs = module(Stage::VsSprite);
  d.fs = module(Stage::FsSprite);
  d.vertices = VertexKind::Sprite;
  d.layout = p.sprite;
  // Additive blending gives the same sum in any order, so sprites need no sorting among
  // themselves.
  d.blend = Blend::Additive;
  p.sprite_pipe = make_pipeline(*dev, d);

  if (pipelines) destroy_pipelines(*pipelines);
  pipelines = p;
}

// w and h must not be zero, as Vulkan allows no empty image. The current targets stay in place
// until the new ones and their groups are complete.
void Renderer::Impl::build_targets(std::uint32_t w, std::uint32_t h, std::uint32_t samples) {
  auto target = [&](VkFormat format, VkImageUsageFlags usage, std::uint32_t n) {
    ImageDesc d;
    d.width = w;
    d.height = h;
    d.format = format;
    d.usage = usage;
    // Vulkan's sample flags have the value of their count, so 4 casts to the 4-sample flag; only
    // powers of two are valid.
    d.samples = static_cast<VkSampleCountFlagBits>(n);
    Texture t;
    t.image = make_image(dev, d);
    t.view = make_view(t.image, VK_IMAGE_VIEW_TYPE_2D);
    return t;
  };
  constexpr VkFormat hdr = VK_FORMAT_R16G16B16A16_SFLOAT;
  Targets t;
  t.width = w;
  t.height = h;
  t.samples = samples;
  t.hdr = target(hdr, VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, 1);
  // Water reads this copy because it cannot sample the colour image it is being drawn into.
  t.scene_copy = target(hdr, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, 1);
  // Can only be an attachment, so its contents reach hdr by a resolve.
  if (samples > 1) t.msaa = target(hdr, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, samples);
  t.depth = target(VK_FORMAT_D32_SFLOAT, VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, samples);
  t.vm_depth = target(VK_FORMAT_D32_SFLOAT, VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, samples);
  // Transfer source usage allows the finished picture to be copied out for reading back.
  t.picture = target(VK_FORMAT_R8G8B8A8_UNORM,
                     VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, 1);
  t.composite = composite_group(t.hdr.view, t.depth.view, t.vm_depth.view, samples);
  t.water = make_group(dev, water_layout[samples < 2 ? 0 : 1],
                       {Binding{0, TEX, nullptr, t.scene_copy.view}, Binding{1, TEX, nullptr, t.depth.view, kDepthRead},
                        Binding{2, SMP, nullptr, nullptr, VK_IMAGE_LAYOUT_UNDEFINED, scene_sampler}});
  targets = std::move(t);
  ++generation;
}

}  // namespace cs2_render::gpu
