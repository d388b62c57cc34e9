// Uploads of the map, models, sprites and overlays; the frame passes; the
// read-back of the picture.
#include "cs2-render/gpu/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "cs2-render/gpu/lights.hpp"
#include "cs2-render/gpu/renderer_impl.hpp"
#include "cs2-render/gpu/texture.hpp"
#include "cs2-render/load/characters.hpp"

namespace cs2_render::gpu {
namespace {

constexpr VkImageLayout kColor = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
constexpr VkImageLayout kDepth = VK_IMAGE_LAYOUT_DEPTH_ATTACHMENT_OPTIMAL;
constexpr VkImageLayout kDepthRead = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
constexpr VkImageLayout kRead = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
constexpr VkBufferUsageFlags kVertex = VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
constexpr VkBufferUsageFlags kIndex = VK_BUFFER_USAGE_INDEX_BUFFER_BIT;

template <typename T>
std::span<const std::uint8_t> bytes(const std::vector<T>& v) {
  return {reinterpret_cast<const std::uint8_t*>(v.data()), v.size() * sizeof(T)};
}
template <typename T>
std::span<const std::uint8_t> bytes_of(const T& v) {
  return {reinterpret_cast<const std::uint8_t*>(&v), sizeof(T)};
}

using V3 = std::array<float, 3>;
V3 sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float len(V3 a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// The sun's orthographic view over the map's bounds.
Mat4 sun_matrix(const V3& lo, const V3& hi, const V3& s) {
  const float d = len(sub(hi, lo));
  const float r = d / 2;
  const Vec3 c{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  const Vec3 sv{s[0], s[1], s[2]};
  const Vec3 e = c + sv * (r * 1.5f);
  const Vec3 up = std::fabs(s[2]) > 0.99f ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
  const Vec3 f = normalize_or_zero(c - e);
  const Vec3 side = normalize_or_zero(cross(f, up));
  const Vec3 u = cross(side, f);
  const Mat4 view{side.x, u.x, -f.x, 0, side.y, u.y, -f.y, 0, side.z, u.z, -f.z, 0,
                  -dot(side, e), -dot(u, e), dot(f, e), 1};
  float mn[3] = {INFINITY, INFINITY, INFINITY}, mx[3] = {-INFINITY, -INFINITY, -INFINITY};
  for (int k = 0; k < 8; ++k) {
    const auto p = transform(view, {k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2], 1});
    for (int a = 0; a < 3; ++a) {
      mn[a] = std::min(mn[a], p[a]);
      mx[a] = std::max(mx[a], p[a]);
    }
  }
  const float near = std::max(-mx[2] - 1, 0.1f);
  const float far = -mn[2] + 1;
  const float l = mn[0], rt = mx[0], b = mn[1], t = mx[1];
  const Mat4 proj{2 / (rt - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (near - far), 0,
                  -(rt + l) / (rt - l), -(t + b) / (t - b), near / (near - far), 1};
  return multiply(proj, view);
}

std::uint32_t mask_channels(const cs2_assets::Format& f) {
  switch (f.kind) {
    case cs2_assets::Format::Dxt1: return 3;
    case cs2_assets::Format::Bc4: return 1;
    case cs2_assets::Format::Bc5: return 2;
    default: return 4;
  }
}

// A map or model texture with its default view.
Texture upload(const DevicePtr& dev, const load::TexData& t) {
  Texture tex;
  tex.image = upload_texture(dev, t, texture_format(t));
  tex.view = make_view(tex.image, VK_IMAGE_VIEW_TYPE_2D);
  return tex;
}

struct GlobalsRecord {
  Mat4 view_proj, inv_view_proj, sun_view_proj;
  std::array<float, 4> cam_pos, sun_dir, sun_color, fog, viewport, lightmap, lm_average, sky, sky_tint, fog_cube,
      fog_cube_h, fog_grad, fog_grad_h, fog_grad_color, time, post, curve, curve2;
};
static_assert(sizeof(GlobalsRecord) == 480);

void fog_vectors(const std::optional<cs2_assets::Fog>& fog, std::array<float, 4>& f, std::array<float, 4>& h) {
  f = {0, 1, 1, 0};
  h = {0, 1, 1, 0};
  if (!fog) return;
  f = {fog->start, std::max(fog->end, fog->start + 1), std::max(fog->falloff, 0.01f), std::clamp(fog->opacity, 0.0f, 1.0f)};
  if (fog->height) {
    const auto& hf = *fog->height;
    h = {hf.start, hf.end > hf.start ? hf.end : hf.start + 1, std::max(hf.exponent, 0.01f), 1};
  }
}

}  // namespace

std::string ReadError::text() const {
  switch (kind) {
    case Kind::NothingDrawn: return "nothing was drawn yet";
    case Kind::DeviceWait: return "waiting for the device failed: " + detail;
    case Kind::Mapping: return "the picture could not be mapped: " + detail;
  }
  return {};
}

Renderer::Renderer(const Gpu& gpu) : impl_(std::make_unique<Impl>(gpu.device)) {}
Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

std::uint32_t Renderer::draw_count() const { return impl_->draws; }
std::uint32_t Renderer::figure_capacity() const { return impl_->figures ? impl_->figures->capacity : 0; }

void Renderer::set_map(const load::LoadedMap& m) {
  Impl& r = *impl_;
  const DevicePtr& dev = r.dev;
  GpuMap g;
  for (const load::Chunk& c : m.chunks) {
    if (c.indices.empty()) continue;
    GpuChunk gc;
    gc.vertices = buffer_with(dev, bytes(c.vertices), kVertex, "map vertices");
    gc.indices = buffer_with(dev, bytes(c.indices), kIndex, "map indices");
    for (const load::Draw& d : c.draws) gc.draws.push_back({d.material, d.first, d.count, d.pass});
    g.chunks.push_back(std::move(gc));
  }
  for (const load::TexData& t : m.textures) g.textures.push_back(upload(dev, t));
  const Texture white = r.solid({255, 255, 255, 255}, VK_FORMAT_R8G8B8A8_SRGB);
  const Texture flat = r.solid({128, 128, 255, 255}, VK_FORMAT_R8G8B8A8_UNORM);
  for (const load::MatInfo& mat : m.materials) g.materials.push_back(r.material_group(mat, g.textures, white, flat));
  g.textures.push_back(white);
  g.textures.push_back(flat);

  if (!m.collision_lines.empty()) {
    std::vector<OverlayVertex> lines;
    for (const load::CollisionLine& l : m.collision_lines) {
      const std::array<float, 4> c = l.player_clip ? std::array<float, 4>{1.0f, 0.3f, 0.82f, 0.6f}
                                                   : std::array<float, 4>{0.29f, 0.64f, 1.0f, 0.25f};
      lines.push_back({l.a, c});
      lines.push_back({l.b, c});
    }
    g.collision = buffer_with(dev, bytes(lines), kVertex, "collision");
    g.collision_count = static_cast<std::uint32_t>(lines.size());
  }

  ViewPtr irradiance = r.no_lightmap.view, shadows = r.no_lightmap.view, sky = r.no_sky.view;
  std::uint32_t channels = 0;
  if (m.lightmap) {
    Texture irr;
    irr.image = upload_texture(dev, m.lightmap->irradiance, data_format(m.lightmap->irradiance.format));
    irr.view = make_view(irr.image, VK_IMAGE_VIEW_TYPE_2D);
    irradiance = irr.view;
    g.lightmap_textures.push_back(irr);
    g.has_lightmap = true;
    g.lightmap_average = {m.lightmap->average[0], m.lightmap->average[1], m.lightmap->average[2]};
    if (m.lightmap->shadows) {
      Texture sh;
      sh.image = upload_texture(dev, *m.lightmap->shadows, data_format(m.lightmap->shadows->format));
      sh.view = make_view(sh.image, VK_IMAGE_VIEW_TYPE_2D);
      shadows = sh.view;
      g.lightmap_textures.push_back(sh);
      channels = mask_channels(m.lightmap->shadows->format);
    }
  }
  if (m.sky) {
    load::TexData cube = m.sky->cube;
    cube.layers = 6;
    Texture t;
    t.image = upload_texture(dev, cube, data_format(cube.format));
    t.view = make_view(t.image, VK_IMAGE_VIEW_TYPE_CUBE);
    sky = t.view;
    g.sky = t;
    g.has_sky = true;
    g.sky_yaw = m.sky->yaw * std::numbers::pi_v<float> / 180.0f;
    g.sky_tint = m.sky->tint;
  }
  r.main_group = r.globals_group(r.globals, irradiance, shadows, sky);
  r.vm_group = r.globals_group(r.vm_globals, irradiance, shadows, sky);

  std::vector<lights::RuntimeLight> runtime;
  for (const auto& l : m.lights) runtime.push_back(lights::RuntimeLight::from(l));
  const lights::Table table = lights::gpu_lights(runtime, channels);
  write_buffer(r.lights, 0, bytes_of(table.records));
  g.light_count = table.count;

  if (m.post && m.post->first.lut && m.post->first.lut_size > 0) {
    const std::uint32_t n = m.post->first.lut_size;
    if (m.post->first.lut->size() >= std::size_t{4} * n * n * n) {
      ImageDesc d;
      d.type = VK_IMAGE_TYPE_3D;
      d.width = d.height = d.depth = n;
      d.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
      d.label = "grading";
      Texture t;
      t.image = make_image(dev, d);
      upload_levels(t.image, {LevelWrite{0, std::span(m.post->first.lut->data(), std::size_t{4} * n * n * n), 0, 0, n, n, n}});
      t.view = make_view(t.image, VK_IMAGE_VIEW_TYPE_3D);
      g.grading = t;
    }
  }
  g.post = m.post;
  g.cubemap_fog = m.cubemap_fog;
  g.gradient_fog = m.gradient_fog;
  const float diag = len(sub(m.bounds.second, m.bounds.first));
  g.haze_start = 0.6f * diag;
  g.haze_end = 4.0f * diag;
  g.sun_view_proj = sun_matrix(m.bounds.first, m.bounds.second, m.sun_direction);
  g.sun_direction = m.sun_direction;
  g.sun_color = m.sun_color;
  g.sun_strength = m.sun_strength;
  g.skybox_scale = m.skybox_scale;
  g.has_water = std::any_of(m.materials.begin(), m.materials.end(), [](const load::MatInfo& i) { return i.pass == 6; });
  g.shadow_pending = true;
  r.map = std::move(g);
  if (r.targets)
    r.targets->composite = r.composite_group(r.targets->hdr.view, r.targets->depth.view, r.targets->vm_depth.view,
                                             r.targets->samples);
}

void Renderer::set_skinned_model(const std::string& name, const load::LoadedCharacter& model) {
  Impl& r = *impl_;
  GpuCharacter c;
  for (const load::TexData& t : model.textures) c.textures.push_back(upload(r.dev, t));
  const Texture white = r.solid({255, 255, 255, 255}, VK_FORMAT_R8G8B8A8_SRGB);
  const Texture flat = r.solid({128, 128, 255, 255}, VK_FORMAT_R8G8B8A8_UNORM);
  for (const load::MatInfo& m : model.materials) c.materials.push_back(r.material_group(m, c.textures, white, flat));
  c.textures.push_back(white);
  c.textures.push_back(flat);
  c.vertices = buffer_with(r.dev, bytes(model.vertices), kVertex, "skinned vertices");
  c.skin = buffer_with(r.dev, bytes(model.skin), kVertex, "skinned skin");
  c.indices = buffer_with(r.dev, bytes(model.indices), kIndex, "skinned indices");
  for (const load::Draw& d : model.draws) c.draws.push_back({d.material, d.first, d.count, d.pass});
  c.bones = std::max<std::uint32_t>(static_cast<std::uint32_t>(model.rig.inverse_binds.size()), 1);
  r.characters.insert_or_assign(name, std::move(c));
}

bool Renderer::remove_skinned_model(const std::string& name) { return impl_->characters.erase(name) > 0; }

void Renderer::Impl::fill_instances(std::optional<Instances>& set, const Matrices& bones, const Batches& batches) {
  const std::size_t n = bones.size(), b = batches.size();
  if (n == 0 || b == 0) {
    if (set) set->batches.clear();
    return;
  }
  std::uint32_t capacity = 256;
  while (capacity < n) capacity *= 2;
  if (!set || set->capacity < n) {
    Instances fresh;
    fresh.capacity = capacity;
    fresh.bones = make_buffer(dev, std::uint64_t{capacity} * 64,
                              VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, true, "bones");
    set = std::move(fresh);
  }
  while (set->skin_groups.size() < b) {
    BufferPtr info = make_buffer(dev, 16, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, true,
                                 "skin info");
    GroupPtr group = make_group(dev, bones_layout,
                                {Binding{0, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, set->bones},
                                 Binding{1, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, info}});
    set->skin_groups.emplace_back(info, group);
  }
  write_buffer(set->bones, 0, bytes(bones));
  set->batches.clear();
  std::uint32_t start = 0;
  for (std::size_t j = 0; j < b; ++j) {
    auto it = characters.find(batches[j].model);
    const std::uint32_t per = it == characters.end() ? 0 : it->second.bones;
    const std::array<std::uint32_t, 4> info{per, start, 0, 0};
    write_buffer(set->skin_groups[j].first, 0, bytes_of(info));
    set->batches.emplace_back(batches[j].model, per ? batches[j].count : 0);
    start += per * batches[j].count;
  }
}

void Renderer::fill_figures(const Matrices& bones, const Batches& batches) {
  impl_->fill_instances(impl_->figures, bones, batches);
}

void Renderer::set_view_model(const Matrices& bones, const Batches& batches, float fov) {
  impl_->fill_instances(impl_->view_model, bones, batches);
  impl_->view_model_shown = !bones.empty() && !batches.empty();
  impl_->view_model_fov = fov;
}

void Renderer::set_view_model_sprites(const std::string& texture, const std::vector<SpriteVertex>& vertices) {
  Impl& r = *impl_;
  r.sprites.reset();
  r.sprite_count = 0;
  if (vertices.empty()) return;
  r.sprites = buffer_with(r.dev, bytes(vertices), kVertex, "view model sprites");
  r.sprite_count = static_cast<std::uint32_t>(vertices.size());
  r.sprite_texture = texture;
}

void Renderer::set_sprite_texture(const std::string& name, const load::TexData& texture) {
  Impl& r = *impl_;
  const Texture t = upload(r.dev, texture);
  r.sprite_textures.insert_or_assign(
      name, make_group(r.dev, r.sprite_layout,
                       {Binding{0, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, nullptr, t.view},
                        Binding{1, VK_DESCRIPTOR_TYPE_SAMPLER, nullptr, nullptr, VK_IMAGE_LAYOUT_UNDEFINED,
                                r.scene_sampler}}));
}

void Renderer::set_overlay(const std::vector<OverlayVertex>& vertices) {
  Impl& r = *impl_;
  r.overlay.reset();
  r.overlay_count = 0;
  if (vertices.empty()) return;
  r.overlay = buffer_with(r.dev, bytes(vertices), kVertex, "overlay");
  r.overlay_count = static_cast<std::uint32_t>(vertices.size());
}

namespace {

struct Recorder {
  const Device& dev;
  VkCommandBuffer cmd;
  std::uint32_t width, height;

  void viewport() const {
    // A negative height keeps clip-space +y up, as the shaders are written.
    VkViewport v{0, static_cast<float>(height), static_cast<float>(width), -static_cast<float>(height), 0, 1};
    VkRect2D s{{0, 0}, {width, height}};
    dev.vk.vkCmdSetViewport(cmd, 0, 1, &v);
    dev.vk.vkCmdSetScissor(cmd, 0, 1, &s);
  }
  void bind(VkPipeline p) const { dev.vk.vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, p); }
  void group(VkPipelineLayout layout, std::uint32_t index, const GroupPtr& g) const {
    dev.vk.vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, index, 1, &g->set, 0, nullptr);
  }
  void vertices(std::uint32_t slot, const BufferPtr& b) const {
    const VkDeviceSize offset = 0;
    dev.vk.vkCmdBindVertexBuffers(cmd, slot, 1, &b->buffer, &offset);
  }
};

}  // namespace

// The indexed draws of one draw group; binds each chunk once.
static std::uint32_t draw_pass(const Recorder& rec, VkPipelineLayout layout, const GpuMap& map, load::Pass pass) {
  std::uint32_t draws = 0;
  for (const GpuChunk& c : map.chunks) {
    if (std::none_of(c.draws.begin(), c.draws.end(), [&](const GpuDraw& d) { return d.pass == pass; })) continue;
    rec.vertices(0, c.vertices);
    rec.dev.vk.vkCmdBindIndexBuffer(rec.cmd, c.indices->buffer, 0, VK_INDEX_TYPE_UINT32);
    for (const GpuDraw& d : c.draws) {
      if (d.pass != pass || d.material >= map.materials.size()) continue;
      rec.group(layout, 1, map.materials[d.material]);
      rec.dev.vk.vkCmdDrawIndexed(rec.cmd, d.count, 1, d.first, 0, 0);
      ++draws;
    }
  }
  return draws;
}

static std::uint32_t draw_instances(const Recorder& rec, VkPipeline pipe, VkPipelineLayout layout,
                                    const std::unordered_map<std::string, GpuCharacter>& models,
                                    const Instances& set) {
  rec.bind(pipe);
  std::uint32_t draws = 0;
  for (std::size_t i = 0; i < set.batches.size(); ++i) {
    auto it = models.find(set.batches[i].first);
    if (it == models.end() || set.batches[i].second == 0) continue;
    const GpuCharacter& m = it->second;
    rec.group(layout, 2, set.skin_groups[i].second);
    rec.vertices(0, m.vertices);
    rec.vertices(1, m.skin);
    rec.dev.vk.vkCmdBindIndexBuffer(rec.cmd, m.indices->buffer, 0, VK_INDEX_TYPE_UINT32);
    for (const GpuDraw& d : m.draws) {
      if (d.material >= m.materials.size()) continue;
      rec.group(layout, 1, m.materials[d.material]);
      rec.dev.vk.vkCmdDrawIndexed(rec.cmd, d.count, set.batches[i].second, d.first, 0, 0);
      ++draws;
    }
  }
  return draws;
}

static bool has_instances(const std::optional<Instances>& set) {
  return set && std::any_of(set->batches.begin(), set->batches.end(), [](const auto& b) { return b.second > 0; });
}

void Renderer::render(const Camera& camera, std::uint32_t width, std::uint32_t height, float seconds,
                      std::uint32_t samples, FrameOptions o) {
  Impl& r = *impl_;
  Device& dev = *r.dev;
  width = std::clamp(width, 1u, 8192u);
  height = std::clamp(height, 1u, 8192u);
  samples = std::max(samples, 1u);
  dev.wait();
  if (!r.pipelines || r.pipelines->samples != samples) r.build_pipelines(samples);
  if (!r.targets || r.targets->width != width || r.targets->height != height || r.targets->samples != samples)
    r.build_targets(width, height, samples);
  const Pipelines& p = *r.pipelines;
  const Targets& t = *r.targets;
  const GpuMap* map = r.map ? &*r.map : nullptr;

  GlobalsRecord gl{};
  gl.view_proj = camera.view_proj();
  gl.inv_view_proj = inverse(gl.view_proj);
  gl.sun_view_proj = map ? map->sun_view_proj : Mat4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  gl.cam_pos = {camera.eye.x, camera.eye.y, camera.eye.z, 1};
  const float on = o.lighting ? 1.0f : 0.0f;
  const auto sd = map ? map->sun_direction : std::array<float, 3>{0.399501f, -0.449439f, 0.799002f};
  const auto sc = map ? map->sun_color : std::array<float, 3>{1.0f, 0.89f, 0.75f};
  gl.sun_dir = {sd[0], sd[1], sd[2], on};
  gl.sun_color = {sc[0], sc[1], sc[2], on};
  gl.fog = {map ? map->haze_start : 1e9f, map ? map->haze_end : 2e9f, o.occlusion && o.lighting && map ? 1.0f : 0.0f,
            map ? 1.0f : 0.0f};
  gl.viewport = {float(width), float(height), 1.0f / float(width), 1.0f / float(height)};
  const bool baked = o.lighting && o.baked && map && map->has_lightmap;
  if (map) {
    const auto& a = map->lightmap_average;
    gl.lightmap = {baked ? 1.0f : 0.0f, 1, std::max(0.2126f * a[0] + 0.7152f * a[1] + 0.0722f * a[2], 0.02f), 0};
    gl.lm_average = {a[0], a[1], a[2], map->sun_strength * 0.3183099f};
    gl.sky = {map->has_sky ? 1.0f : 0.0f, map->has_sky ? map->sky_yaw : 0.0f, map->skybox_scale, 0};
    gl.sky_tint = map->has_sky ? std::array<float, 4>{map->sky_tint[0], map->sky_tint[1], map->sky_tint[2], 1}
                               : std::array<float, 4>{1, 1, 1, 1};
    fog_vectors(map->cubemap_fog, gl.fog_cube, gl.fog_cube_h);
    fog_vectors(map->gradient_fog, gl.fog_grad, gl.fog_grad_h);
    if (map->gradient_fog) {
      const auto& c = map->gradient_fog->color;
      gl.fog_grad_color = {std::pow(c[0], 2.2f), std::pow(c[1], 2.2f), std::pow(c[2], 2.2f), 1};
    }
  } else {
    gl.lightmap = {0, 1, 0, 0};
    gl.sky = {0, 0, 1, 0};
    gl.sky_tint = {1, 1, 1, 1};
    fog_vectors(std::nullopt, gl.fog_cube, gl.fog_cube_h);
    fog_vectors(std::nullopt, gl.fog_grad, gl.fog_grad_h);
  }
  gl.time = {std::fmod(seconds, 3600.0f), 0, 0, 0};
  if (baked) {
    const cs2_assets::PostProcess pp = map->post ? map->post->first : cs2_assets::PostProcess{};
    const float exposure = map->post ? map->post->second : 1.0f;
    const auto& c = pp.curve;
    const float a = c[0], b = c[1], cc = c[2], d = c[3], e = c[4], f = c[5], w = c[6];
    const float hw = (w * (a * w + cc * b) + d * e) / (w * (a * w + b) + d * f) - e / f;
    gl.post = {1, cs2_assets::lighting::sane_exposure(exposure), map->grading ? float(pp.lut_size) : 0.0f,
               float(map->light_count)};
    gl.curve = {a, b, cc, d};
    gl.curve2 = {e, f, w, 1.0f / hw};
  }
  write_buffer(r.globals, 0, bytes_of(gl));
  if (r.view_model_shown) {
    GlobalsRecord vm = gl;
    const Mat4 proj = Camera::perspective(r.view_model_fov, std::max(float(width) / float(height), 0.01f), 1.0f);
    vm.view_proj = multiply(proj, camera.view());
    vm.inv_view_proj = inverse(vm.view_proj);
    write_buffer(r.vm_globals, 0, bytes_of(vm));
  }

  VkCommandBuffer cmd = dev.begin();
  const Recorder rec{dev, cmd, width, height};
  auto& vk = dev.vk;

  if (map && r.map->shadow_pending) {
    r.map->shadow_pending = false;
    transition(dev, cmd, *r.shadow.image, kRead, kDepth);
    VkRenderingAttachmentInfo depth{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    depth.imageView = r.shadow.view->view;
    depth.imageLayout = kDepth;
    depth.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    depth.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    depth.clearValue.depthStencil = {1.0f, 0};
    VkRenderingInfo ri{VK_STRUCTURE_TYPE_RENDERING_INFO};
    ri.renderArea = {{0, 0}, {4096, 4096}};
    ri.layerCount = 1;
    ri.pDepthAttachment = &depth;
    vk.vkCmdBeginRendering(cmd, &ri);
    const Recorder shadow{dev, cmd, 4096, 4096};
    shadow.viewport();
    for (int alpha = 0; alpha < 2; ++alpha) {
      shadow.bind(alpha ? r.shadow_alpha : r.shadow_opaque);
      shadow.group(r.shadow_layout, 0, r.shadow_group);
      for (const GpuChunk& c : map->chunks) {
        shadow.vertices(0, c.vertices);
        vk.vkCmdBindIndexBuffer(cmd, c.indices->buffer, 0, VK_INDEX_TYPE_UINT32);
        for (const GpuDraw& d : c.draws) {
          const bool wanted = alpha ? d.pass == 1 : (d.pass == 0 || d.pass == 2 || d.pass == 5);
          if (!wanted || d.material >= map->materials.size()) continue;
          shadow.group(r.shadow_layout, 1, map->materials[d.material]);
          vk.vkCmdDrawIndexed(cmd, d.count, 1, d.first, 0, 0);
        }
      }
    }
    vk.vkCmdEndRendering(cmd);
    transition(dev, cmd, *r.shadow.image, kDepth, kRead);
  }

  // Scene.
  const Texture& colour = t.msaa ? *t.msaa : t.hdr;
  transition(dev, cmd, *colour.image, VK_IMAGE_LAYOUT_UNDEFINED, kColor);
  if (t.msaa) transition(dev, cmd, *t.hdr.image, VK_IMAGE_LAYOUT_UNDEFINED, kColor);
  transition(dev, cmd, *t.depth.image, VK_IMAGE_LAYOUT_UNDEFINED, kDepth);
  auto colour_attachment = [&](bool clear) {
    VkRenderingAttachmentInfo a{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    a.imageView = colour.view->view;
    a.imageLayout = kColor;
    a.loadOp = clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
    a.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    a.clearValue.color = {{0, 0, 0, 1}};
    if (t.msaa) {
      a.resolveMode = VK_RESOLVE_MODE_AVERAGE_BIT;
      a.resolveImageView = t.hdr.view->view;
      a.resolveImageLayout = kColor;
    }
    return a;
  };
  auto begin = [&](const VkRenderingAttachmentInfo* c, const VkRenderingAttachmentInfo* d) {
    VkRenderingInfo ri{VK_STRUCTURE_TYPE_RENDERING_INFO};
    ri.renderArea = {{0, 0}, {width, height}};
    ri.layerCount = 1;
    ri.colorAttachmentCount = c ? 1 : 0;
    ri.pColorAttachments = c;
    ri.pDepthAttachment = d;
    vk.vkCmdBeginRendering(cmd, &ri);
    rec.viewport();
  };
  std::uint32_t draws = 0;
  {
    VkRenderingAttachmentInfo c = colour_attachment(true);
    VkRenderingAttachmentInfo d{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    d.imageView = t.depth.view->view;
    d.imageLayout = kDepth;
    d.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    d.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    d.clearValue.depthStencil = {0.0f, 0};
    begin(&c, &d);
    rec.bind(p.sky);
    rec.group(p.globals_only, 0, r.main_group);
    vk.vkCmdDraw(cmd, 3, 1, 0, 0);
    ++draws;
    if (map) {
      rec.bind(p.opaque);
      rec.group(p.map, 0, r.main_group);
      draws += draw_pass(rec, p.map, *map, 0);
      rec.bind(p.cutout);
      draws += draw_pass(rec, p.map, *map, 1);
      rec.bind(p.opaque);
      draws += draw_pass(rec, p.map, *map, 2);
    }
    if (has_instances(r.figures)) {
      rec.bind(p.skinned_pipe);
      rec.group(p.skinned, 0, r.main_group);
      draws += draw_instances(rec, p.skinned_pipe, p.skinned, r.characters, *r.figures);
    }
    if (map) {
      rec.bind(p.multiply);
      rec.group(p.map, 0, r.main_group);
      draws += draw_pass(rec, p.map, *map, 4);
      rec.bind(p.translucent);
      draws += draw_pass(rec, p.map, *map, 3);
    }
    vk.vkCmdEndRendering(cmd);
  }
  transition(dev, cmd, *t.depth.image, kDepth, kDepthRead);
  if (map && map->has_water) {
    transition(dev, cmd, *t.hdr.image, kColor, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    transition(dev, cmd, *t.scene_copy.image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    VkImageCopy region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstSubresource = region.srcSubresource;
    region.extent = {width, height, 1};
    vk.vkCmdCopyImage(cmd, t.hdr.image->image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, t.scene_copy.image->image,
                      VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    transition(dev, cmd, *t.scene_copy.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, kRead);
    transition(dev, cmd, *t.hdr.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, kColor);
  }
  {
    VkRenderingAttachmentInfo c = colour_attachment(false);
    VkRenderingAttachmentInfo d{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    d.imageView = t.depth.view->view;
    d.imageLayout = kDepthRead;
    d.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    d.storeOp = VK_ATTACHMENT_STORE_OP_NONE;
    begin(&c, &d);
    if (map && map->has_water) {
      rec.bind(p.water_pipe);
      rec.group(p.water, 0, r.main_group);
      rec.group(p.water, 2, t.water);
      draws += draw_pass(rec, p.water, *map, 6);
    }
    if (o.collision && map && map->collision) {
      rec.bind(p.lines);
      rec.group(p.globals_only, 0, r.main_group);
      rec.vertices(0, map->collision);
      vk.vkCmdDraw(cmd, map->collision_count, 1, 0, 0);
      ++draws;
    }
    if (r.overlay) {
      rec.bind(p.overlay);
      rec.group(p.globals_only, 0, r.main_group);
      rec.vertices(0, r.overlay);
      vk.vkCmdDraw(cmd, r.overlay_count, 1, 0, 0);
      ++draws;
    }
    vk.vkCmdEndRendering(cmd);
  }
  // View model: its own depth, always cleared so the composite can tell.
  transition(dev, cmd, *t.vm_depth.image, VK_IMAGE_LAYOUT_UNDEFINED, kDepth);
  {
    const bool shown = r.view_model_shown && has_instances(r.view_model);
    VkRenderingAttachmentInfo c = colour_attachment(false);
    VkRenderingAttachmentInfo d{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    d.imageView = t.vm_depth.view->view;
    d.imageLayout = kDepth;
    d.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    d.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    d.clearValue.depthStencil = {0.0f, 0};
    begin(shown ? &c : nullptr, &d);
    if (shown) {
      rec.bind(p.view_model);
      rec.group(p.skinned, 0, r.vm_group);
      draws += draw_instances(rec, p.view_model, p.skinned, r.characters, *r.view_model);
      auto sprite = r.sprite_textures.find(r.sprite_texture);
      if (r.sprites && sprite != r.sprite_textures.end()) {
        rec.bind(p.sprite_pipe);
        rec.group(p.sprite, 0, r.vm_group);
        rec.group(p.sprite, 1, sprite->second);
        rec.vertices(0, r.sprites);
        vk.vkCmdDraw(cmd, r.sprite_count, 1, 0, 0);
        ++draws;
      }
    }
    vk.vkCmdEndRendering(cmd);
  }
  transition(dev, cmd, *t.vm_depth.image, kDepth, kDepthRead);
  transition(dev, cmd, *t.hdr.image, kColor, kRead);
  transition(dev, cmd, *t.picture.image, VK_IMAGE_LAYOUT_UNDEFINED, kColor);
  {
    VkRenderingAttachmentInfo c{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    c.imageView = t.picture.view->view;
    c.imageLayout = kColor;
    c.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    c.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    c.clearValue.color = {{0, 0, 0, 1}};
    begin(&c, nullptr);
    rec.bind(p.composite_pipe);
    rec.group(p.composite, 0, t.composite);
    vk.vkCmdDraw(cmd, 3, 1, 0, 0);
    vk.vkCmdEndRendering(cmd);
  }
  transition(dev, cmd, *t.picture.image, kColor, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
  dev.submit(cmd);
  r.draws = draws;
}

std::expected<Frame, ReadError> Renderer::read() {
  Impl& r = *impl_;
  if (!r.targets) return std::unexpected(ReadError{ReadError::Kind::NothingDrawn, {}});
  std::lock_guard lock(r.read_lock);
  Device& dev = *r.dev;
  const std::uint32_t w = r.targets->width, h = r.targets->height;
  const std::uint32_t padded = (w * 4 + 255) / 256 * 256;
  if (!r.read_buffer || r.read_width != w || r.read_height != h) {
    r.read_buffer = make_buffer(r.dev, std::uint64_t{padded} * h, VK_BUFFER_USAGE_TRANSFER_DST_BIT, true, "read");
    r.read_width = w;
    r.read_height = h;
  }
  VkCommandBuffer cmd = dev.begin();
  VkBufferImageCopy region{};
  region.bufferRowLength = padded / 4;
  region.bufferImageHeight = h;
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageExtent = {w, h, 1};
  dev.vk.vkCmdCopyImageToBuffer(cmd, r.targets->picture.image->image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                                r.read_buffer->buffer, 1, &region);
  if (VkResult res = dev.submit(cmd); res != VK_SUCCESS) {
    r.read_buffer.reset();
    return std::unexpected(ReadError{ReadError::Kind::DeviceWait, "submission failed (" + std::to_string(res) + ")"});
  }
  // The copy of one picture takes far less; a stuck device fails the read.
  if (!dev.wait(10'000'000'000ull)) {
    r.read_buffer.reset();
    return std::unexpected(ReadError{ReadError::Kind::DeviceWait, "the copy did not finish within 10 seconds"});
  }
  if (!r.read_buffer->mapped) {
    r.read_buffer.reset();
    return std::unexpected(ReadError{ReadError::Kind::Mapping, "the read buffer is not host-visible"});
  }
  Frame frame;
  frame.width = w;
  frame.height = h;
  frame.pixels.resize(std::size_t{w} * 4 * h);
  const auto* src = static_cast<const std::uint8_t*>(r.read_buffer->mapped);
  for (std::uint32_t row = 0; row < h; ++row)
    std::memcpy(frame.pixels.data() + std::size_t{row} * w * 4, src + std::size_t{row} * padded, std::size_t{w} * 4);
  return frame;
}

}  // namespace cs2_render::gpu
