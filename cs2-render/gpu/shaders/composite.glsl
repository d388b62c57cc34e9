// The final picture: ambient occlusion, tone mapping, grading, sRGB.
#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require
#include "globals.glsl"

#ifdef VS_FULL
layout(location = 0) out vec2 v_coord;
void main() {
  int i = gl_VertexIndex;
  vec2 uv = vec2(float((i << 1) & 2), float(i & 2));
  gl_Position = vec4(2.0 * uv - 1.0, 0.0, 1.0);
  v_coord = vec2(uv.x, 1.0 - uv.y);
}
#endif

#ifdef FS_COMPOSITE
layout(set = 0, binding = 0) uniform texture2D hdr;
layout(set = 0, binding = 2) uniform GlobalsBlock { GlobalsData cg; };
layout(set = 0, binding = 3) uniform texture3D grading;
layout(set = 0, binding = 4) uniform sampler grading_sampler;
#ifdef MSAA
layout(set = 0, binding = 1) uniform texture2DMS depth_tex;
layout(set = 0, binding = 5) uniform texture2DMS vm_depth_tex;
#define DEPTH(t, px) texelFetch(t, px, 0).r
#else
layout(set = 0, binding = 1) uniform texture2D depth_tex;
layout(set = 0, binding = 5) uniform texture2D vm_depth_tex;
#define DEPTH(t, px) texelFetch(t, px, 0).r
#endif

layout(location = 0) in vec2 v_coord;
layout(location = 0) out vec4 out_color;

float view_depth(ivec2 px) { return 2.0 / max(DEPTH(depth_tex, px), 0.0000001); }

vec3 game_tone(vec3 c) {
  float a = cg.curve.x, b = cg.curve.y, cc = cg.curve.z, d = cg.curve.w;
  float e = cg.curve2.x, f = cg.curve2.y;
  vec3 x = min(2.8 * c, vec3(cg.curve2.z));
  vec3 h = (x * (a * x + cc * b) + d * e) / (x * (a * x + b) + d * f) - e / f;
  return clamp(h * cg.curve2.w, 0.0, 1.0);
}

vec3 aces(vec3 c) {
  const mat3 m_in = transpose(mat3(0.59719, 0.35458, 0.04823, 0.07600, 0.90834, 0.01566, 0.02840, 0.13383, 0.83777));
  const mat3 m_out =
      transpose(mat3(1.60475, -0.53108, -0.07367, -0.10208, 1.10813, -0.00605, -0.00327, -0.07276, 1.07602));
  vec3 x = c * 0.95 / 0.6;
  x = m_in * x;
  x = (x * (x + 0.0245786) - 0.000090537) / (x * (0.983729 * x + 0.4329510) + 0.238081);
  x = m_out * x;
  return clamp(x, 0.0, 1.0);
}

vec3 srgb(vec3 c) {
  vec3 lo = 12.92 * c;
  vec3 hi = 1.055 * pow(max(c, vec3(0.0)), vec3(1.0 / 2.4)) - 0.055;
  return mix(hi, lo, lessThanEqual(c, vec3(0.0031308)));
}

void main() {
  ivec2 size = textureSize(sampler2D(hdr, grading_sampler), 0);
  ivec2 px = clamp(ivec2(v_coord * vec2(size)), ivec2(0), size - 1);
  vec3 c = texelFetch(sampler2D(hdr, grading_sampler), px, 0).rgb;
  bool on_view_model = DEPTH(vm_depth_tex, px) > 0.0;
  float d0 = DEPTH(depth_tex, px);
  if (cg.fog.z > 0.0 && !on_view_model && d0 > 0.0) {
    float z0 = 2.0 / max(d0, 0.0000001);
    float radius = clamp(1800.0 / z0, 3.0, 40.0) * (float(size.y) / 1000.0);
    float occlusion = 0.0;
    for (int k = 0; k < 12; ++k) {
      float a = 2.39996 * float(k) + mod(float(7 * px.x + 13 * px.y), 8.0) * 0.785;
      float r = radius * (0.25 + 0.75 * fract(0.618 * float(k)));
      ivec2 q = clamp(px + ivec2(vec2(cos(a), sin(a)) * r), ivec2(0), size - 1);
      float dz = z0 - view_depth(q);
      occlusion += wsmooth(2.0, 12.0, dz) * (1.0 - wsmooth(40.0, 90.0, dz));
    }
    c *= 1.0 - cg.fog.z * 0.55 * occlusion / 12.0;
  }
  vec3 o;
  if (cg.post.x > 0.5) {
    o = srgb(game_tone(c * cg.post.y));
    if (cg.post.z > 0.5) {
      float n = max(cg.post.z, 1.0);
      o = textureLod(sampler3D(grading, grading_sampler), o * (n - 1.0) / n + 0.5 / n, 0.0).rgb;
    }
  } else {
    o = srgb(aces(c));
  }
  out_color = vec4(o, 1.0);
}
#endif
