// Entry points of the map view; one is chosen per compilation.
#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_demote_to_helper_invocation : require
#extension GL_EXT_samplerless_texture_functions : require

#if defined(FS_MAP) || defined(FS_SHADOW_ALPHA) || defined(FS_WATER)
#define MATERIAL
#endif
#if defined(FS_SKY) || defined(FS_MAP) || defined(FS_WATER)
#define FRAGMENT
#endif
#ifdef FS_MAP
#define SHADE
#endif
#ifdef FS_WATER
#define WATER
#endif

#include "map_common.glsl"

#if defined(VS_MAP) || defined(VS_SHADOW) || defined(VS_SKINNED)
layout(location = 0) in vec3 in_pos;
layout(location = 1) in vec3 in_normal;
layout(location = 2) in vec2 in_uv;
layout(location = 3) in vec4 in_color;
layout(location = 4) in vec4 in_blend;
layout(location = 5) in vec2 in_lm;
layout(location = 6) in vec4 in_tangent;
#endif

#if defined(VS_MAP) || defined(VS_SKINNED)
layout(location = 0) out vec3 v_world;
layout(location = 1) out vec3 v_normal;
layout(location = 2) out vec2 v_uv;
layout(location = 3) out vec4 v_color;
layout(location = 4) out vec4 v_blend;
layout(location = 5) out vec2 v_lm;
layout(location = 6) out vec4 v_tangent;
#endif

#if defined(FS_MAP) || defined(FS_WATER)
layout(location = 0) in vec3 v_world;
layout(location = 1) in vec3 v_normal;
layout(location = 2) in vec2 v_uv;
layout(location = 3) in vec4 v_color;
layout(location = 4) in vec4 v_blend;
layout(location = 5) in vec2 v_lm;
layout(location = 6) in vec4 v_tangent;
#endif

#ifdef VS_SKY
layout(location = 0) out vec2 v_p;
void main() {
  int i = gl_VertexIndex;
  vec2 uv = vec2(float((i << 1) & 2), float(i & 2));
  vec2 p = 2.0 * uv - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
  v_p = p;
}
#endif

#ifdef FS_SKY
layout(location = 0) in vec2 v_p;
layout(location = 0) out vec4 out_color;
void main() {
  vec4 far = g.inv_view_proj * vec4(v_p, 0.0001, 1.0);
  vec3 d = normalize(far.xyz / far.w - g.cam_pos.xyz);
  vec3 cube = textureLod(samplerCube(sky_cube, sky_sampler), sky_dir(d), 0.0).rgb * g.sky_tint.rgb;
  if (g.fog.w < 0.5) {
    out_color = vec4(vec3(0.0086), 1.0);
  } else {
    out_color = vec4(g.sky.x > 0.5 ? cube : sky_color(d, true), 1.0);
  }
}
#endif

#ifdef VS_MAP
void main() {
  vec4 clip = g.view_proj * vec4(in_pos, 1.0);
  if (in_blend.g > 0.25 && in_blend.g < 0.75) clip.z *= 0.000001;
  gl_Position = clip;
  v_world = in_pos;
  v_normal = in_normal;
  v_uv = in_uv;
  v_color = in_color;
  v_blend = in_blend;
  v_lm = in_lm;
  v_tangent = in_tangent;
}
#endif

#ifdef VS_SKINNED
layout(location = 7) in uvec4 in_joints;
layout(location = 8) in vec4 in_weights;
layout(std430, set = 2, binding = 0) readonly buffer Bones { mat4 bones[]; };
layout(set = 2, binding = 1) uniform SkinInfo { uvec4 counts; };
void main() {
  uint base = counts.y + uint(gl_InstanceIndex) * counts.x;
  vec4 w = in_weights / max(in_weights.x + in_weights.y + in_weights.z + in_weights.w, 0.0001);
  mat4 m = bones[base + in_joints.x] * w.x + bones[base + in_joints.y] * w.y + bones[base + in_joints.z] * w.z +
           bones[base + in_joints.w] * w.w;
  vec3 world = (m * vec4(in_pos, 1.0)).xyz;
  gl_Position = g.view_proj * vec4(world, 1.0);
  v_world = world;
  v_normal = normalize((m * vec4(in_normal, 0.0)).xyz);
  v_uv = in_uv;
  v_color = in_color;
  v_blend = in_blend;
  v_lm = in_lm;
  v_tangent = vec4(normalize((m * vec4(in_tangent.xyz, 0.0)).xyz), in_tangent.w);
}
#endif

#ifdef FS_MAP
layout(location = 0) out vec4 out_color;
void main() {
  bool dropped;
  vec4 c = shade(v_world, v_normal, v_uv, v_color, v_blend, v_lm, v_tangent, gl_FrontFacing, dropped);
  // Demoted rather than discarded, so neighbours keep their derivatives.
  if ((!gl_FrontFacing && mat.spare.y > 0.5) || dropped) demote;
  out_color = c;
}
#endif

#ifdef VS_SHADOW
layout(location = 0) out vec2 v_uv;
void main() {
  if (in_blend.g > 0.25 && in_blend.g < 0.75) {
    gl_Position = vec4(0.0, 0.0, -2.0, 1.0);
  } else {
    gl_Position = g.sun_view_proj * vec4(in_pos, 1.0);
  }
  v_uv = in_uv;
}
#endif

#ifdef FS_SHADOW_ALPHA
layout(location = 0) in vec2 v_uv;
void main() {
  float a = texture(sampler2D(albedo, albedo_sampler), v_uv).a;
  if (mat.flags.w > 0.5 && a < mat.tint.a) demote;
}
#endif

#ifdef VS_OVERLAY
layout(location = 0) in vec3 in_pos;
layout(location = 1) in vec4 in_color;
layout(location = 0) out vec4 v_color;
void main() {
  gl_Position = g.view_proj * vec4(in_pos, 1.0);
  v_color = in_color;
}
#endif

#ifdef FS_OVERLAY
layout(location = 0) in vec4 v_color;
layout(location = 0) out vec4 out_color;
void main() { out_color = vec4(pow(max(v_color.rgb, vec3(0.0)), vec3(2.2)), v_color.a); }
#endif

#ifdef FS_WATER
#include "water.glsl"
#endif
