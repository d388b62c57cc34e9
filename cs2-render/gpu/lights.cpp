/*
 * Packs a map's lights into the fixed records the shaders read, and evaluates those same records
 * on the CPU. gpu_lights drops lights that give nothing, orders the rest by intensity and packs
 * them through gpu_light; runtime_lights sums light_at over the result. The meaning of each record
 * component is shared between gpu_light and light_at, so a change to one needs the same change in
 * the other.
 */
#include "cs2-render/gpu/lights.hpp"

#include <algorithm>
#include <compare>
#include <cmath>
#include <numbers>

#include "cs2-assets/map/entities.hpp"

namespace cs2_render::gpu::lights {
namespace {

// A zero vector becomes nullopt, which lets each caller supply its own fallback axis through
// value_or.
std::optional<Vec3> unit(const Vec3& v) {
  const Vec3 n = normalize_or_zero(v);
  if (n == Vec3{}) return std::nullopt;
  return n;
}

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

Vec3 xyz(const std::array<float, 4>& v) { return {v[0], v[1], v[2]}; }

// The shaders' smoothstep, which also runs downhill when e1 < e0.
float smooth(float e0, float e1, float x) {
  // Downhill example: e0 = 1, e1 = 0.9, x = 0.95 gives t = 0.5 and a result of 0.5. The edges must
  // differ, which is why light_at keeps soft edges at 0.001 or more.
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

RuntimeLight RuntimeLight::from(const cs2_assets::RuntimeLight& l) {
  RuntimeLight out;
  if (l.has_baked_shadow && l.baked_shadow_index >= 0)
    out.shadow_channel = static_cast<std::uint32_t>(l.baked_shadow_index);
  out.pos = {l.position[0], l.position[1], l.position[2]};
  out.dir = {l.forward[0], l.forward[1], l.forward[2]};
  out.up = {l.up[0], l.up[1], l.up[2]};
  out.color = {l.color[0], l.color[1], l.color[2]};
  out.intensity = l.intensity;
  out.range = l.range;
  out.skirt = l.skirt;
  out.kind = static_cast<std::uint8_t>(l.kind);
  // Other kinds leave these three at 0, so gpu_light gives them zero tangents and g = 1.
  if (l.kind == cs2_assets::LightKind::Barn) {
    out.half_width = l.size[0];
    out.half_height = l.size[1];
    out.frustum_scale = l.size[2];
  }
  out.soft_edge = {l.soft_x, l.soft_y};
  return out;
}

GpuLight gpu_light(const RuntimeLight& l, std::uint32_t channels) {
  const Vec3 forward = unit(l.dir).value_or(Vec3{1, 0, 0});
  // Distance from the opening back to the apex, held within 0.5 to 200: a frustum_scale of 0.01
  // gives 100. Only kind 0 has its position moved back by it.
  const float g = l.frustum_scale > 0 ? std::min(std::max(0.5f, 1.0f / l.frustum_scale), 200.0f) : 1.0f;
  const Vec3 apex = l.kind == 0 ? l.pos - forward * g : l.pos;
  const Vec3 up = unit(l.up).value_or(Vec3{0, 0, 1});
  const Vec3 right = unit(cross(up, forward)).value_or(Vec3{0, 1, 0});
  const float range = std::max(l.range, 1.0f);
  const float skirt = std::clamp(l.skirt, 0.0f, 1.0f);
  // Half width over apex distance is the tangent of the half angle: 50 * 0.01 = 0.5.
  const float tan_w = std::max(l.half_width * l.frustum_scale, 0.0f);
  const float tan_h = std::max(l.half_height * l.frustum_scale, 0.0f);
  // Cancels the inverse-square falloff 100 units in front of a barn light's opening. With g = 100
  // the factor 200 * 200 meets an equal squared distance, leaving intensity / pi.
  const float scale = (100 + g) * (100 + g) * std::max(l.intensity, 0.0f) / std::numbers::pi_v<float>;
  // -1 means no shadow. An index outside the mask's channels also becomes -1, so runtime_lights
  // never looks it up.
  const float channel =
      l.shadow_channel && *l.shadow_channel < channels ? static_cast<float>(*l.shadow_channel) : -1.0f;
  const float kind = l.kind == 0 ? 0.0f : l.kind == 1 ? 1.0f : 2.0f;
  GpuLight out;
  out.pos_range = {apex.x, apex.y, apex.z, range};
  out.fwd_skirt = {forward.x, forward.y, forward.z, skirt};
  out.right_tan = {right.x, right.y, right.z, tan_w};
  out.up_tan = {up.x, up.y, up.z, tan_h};
  out.color_channel = {linear(l.color.x) * scale, linear(l.color.y) * scale, linear(l.color.z) * scale, channel};
  out.params = {g * g, std::clamp(l.soft_edge[0], 0.0f, 1.0f), std::clamp(l.soft_edge[1], 0.0f, 1.0f), kind};
  return out;
}

Vec3 light_at(const GpuLight& l, Vec3 p, Vec3 n) {
  const Vec3 d = p - xyz(l.pos_range);
  const float dist2 = std::max(dot(d, d), 0.0001f);
  const float dist = std::sqrt(dist2);
  const float z = dot(d, xyz(l.fwd_skirt));
  const float kind = l.params[3];
  float edge = 1;
  float reach = dist;
  // Kinds 0 and 1 light only what lies in front of them and measure range by depth along the axis;
  // kind 2 uses the plain distance.
  if (kind < 1.5f) {
    if (z <= 0) return {};
    reach = z;
  }
  if (kind < 0.5f) {
    // Offset as a fraction of the opening's half width at this depth, so 1 is the edge of the
    // beam.
    const float x = std::abs(dot(d, xyz(l.right_tan))) / (z * std::max(l.right_tan[3], 0.0001f));
    const float y = std::abs(dot(d, xyz(l.up_tan))) / (z * std::max(l.up_tan[3], 0.0001f));
    if (x >= 1 || y >= 1) return {};
    edge = smooth(1, 1 - std::max(l.params[1], 0.001f), x) * smooth(1, 1 - std::max(l.params[2], 0.001f), y);
  }
  const float range = l.pos_range[3];
  const float skirt = l.fwd_skirt[3];
  float fade = reach < range ? 1.0f : 0.0f;
  // The skirt is the fading share of the range: with range 400 and skirt 0.25, light is full up to
  // 300 and gone at 400. A skirt of 0 cuts off sharply.
  if (skirt > 0) fade = smooth(0, 1, (range - reach) / (skirt * range));
  const float facing = std::max(dot(n, d * (-1 / dist)), 0.0f);
  // The g * g floor stops the light from growing without bound close to the apex.
  return xyz(l.color_channel) * (facing * edge * fade / std::max(dist2, l.params[0]));
}

Vec3 runtime_lights(const Table& table, Vec3 p, Vec3 n, const std::array<float, 4>* mask) {
  Vec3 sum;
  for (std::uint32_t i = 0; i < table.count && i < kMaxLights; ++i) {
    const GpuLight& l = table.records[i];
    const float channel = l.color_channel[3];
    float seen = 1;
    if (mask && channel >= 0) seen = std::clamp(1 - (*mask)[static_cast<std::size_t>(channel)], 0.0f, 1.0f);
    if (seen <= 0) continue;
    sum = sum + light_at(l, p, n) * seen;
  }
  return sum;
}

Table gpu_lights(const std::vector<RuntimeLight>& lights, std::uint32_t channels) {
  std::vector<const RuntimeLight*> kept;
  for (const RuntimeLight& l : lights)
    if (l.intensity > 0 && (l.color.x > 0 || l.color.y > 0 || l.color.z > 0)) kept.push_back(&l);
  std::stable_sort(kept.begin(), kept.end(), [](const RuntimeLight* a, const RuntimeLight* b) {
    // Equal intensities keep their map order, so the same map gives the same table. Past
    // kMaxLights the dimmest are dropped.
    return std::strong_order(a->intensity, b->intensity) == std::strong_ordering::greater;
  });
  Table table;
  for (const RuntimeLight* l : kept) {
    if (table.count == kMaxLights) break;
    table.records[table.count++] = gpu_light(*l, channels);
  }
  return table;
}

}  // namespace cs2_render::gpu::lights
