// The map view: sky, lit surfaces, shadows, overlays and skinned figures.
#extension GL_GOOGLE_include_directive : require
#include "globals.glsl"

struct Light {
  vec4 pos_range;
  vec4 fwd_skirt;
  vec4 right_tan;
  vec4 up_tan;
  vec4 color_channel;
  vec4 params;
};

struct MaterialData {
  vec4 tint;
  vec4 flags;
  vec4 layer;
  vec4 tint2;
  vec4 blend;
  vec4 layer3;
  vec4 tint3;
  vec4 wet;
  vec4 sediment;
  vec4 spare;
  vec4 anim;
  vec4 anim2;
  vec4 water;
  vec4 water2;
  vec4 water3;
};

layout(set = 0, binding = 0) uniform GlobalsBlock { GlobalsData g; };

#ifdef FRAGMENT
layout(set = 0, binding = 1) uniform texture2D shadow_map;
layout(set = 0, binding = 2) uniform samplerShadow shadow_sampler;
layout(set = 0, binding = 3) uniform texture2D lm_irradiance;
layout(set = 0, binding = 4) uniform texture2D lm_shadows;
layout(set = 0, binding = 5) uniform textureCube sky_cube;
layout(set = 0, binding = 6) uniform sampler sky_sampler;
layout(set = 0, binding = 7) uniform LightsBlock { Light lights[64]; };
#endif

#ifdef MATERIAL
#ifndef WATER
layout(set = 1, binding = 0) uniform texture2D albedo;
#endif
layout(set = 1, binding = 1) uniform sampler albedo_sampler;
layout(set = 1, binding = 2) uniform MaterialBlock { MaterialData mat; };
layout(set = 1, binding = 3) uniform texture2D normal1;
#ifndef WATER
layout(set = 1, binding = 4) uniform texture2D height1;
layout(set = 1, binding = 5) uniform texture2D albedo2;
layout(set = 1, binding = 6) uniform texture2D normal2;
layout(set = 1, binding = 7) uniform texture2D height2;
layout(set = 1, binding = 8) uniform texture2D albedo3;
layout(set = 1, binding = 9) uniform texture2D normal3;
layout(set = 1, binding = 10) uniform texture2D height3;
layout(set = 1, binding = 11) uniform texture2D tint_mask;
layout(set = 1, binding = 12) uniform texture2D ao_map;
#endif
#endif

const vec3 HORIZON = vec3(0.78, 0.80, 0.80);
const vec3 ZENITH = vec3(0.20, 0.38, 0.72);
const vec3 GROUND = vec3(0.36, 0.29, 0.21);
const vec3 HAZE = vec3(0.74, 0.77, 0.78);

vec3 sky_color(vec3 d, bool dome) {
  float h = d.z;
  vec3 c;
  if (dome) {
    c = mix(HORIZON, ZENITH, pow(max(h, 0.0), 0.55)) * (1.0 - 0.15 * wsmooth(0.0, 0.6, -h));
  } else if (h > 0.0) {
    c = mix(HORIZON, ZENITH, pow(h, 0.55));
  } else {
    c = mix(0.75 * HORIZON, GROUND, wsmooth(0.0, 0.25, -h));
  }
  float s = max(dot(d, normalize(g.sun_dir.xyz)), 0.0);
  c += vec3(1.0, 0.86, 0.66) * (0.35 * pow(s, 6.0) + 1.5 * pow(s, 64.0));
  return c;
}

vec3 sky_dir(vec3 d) {
  float c = cos(-g.sky.y);
  float s = sin(-g.sky.y);
  return vec3(c * d.x - s * d.y, s * d.x + c * d.y, d.z);
}

float fog_amount(float dist, float z, vec4 f, vec4 h) {
  float a = pow(clamp((dist - f.x) / (f.y - f.x), 0.0, 1.0), f.z) * f.w;
  if (h.w > 0.5) a *= 1.0 - pow(clamp((z - h.x) / (h.y - h.x), 0.0, 1.0), h.z);
  return a;
}

#ifdef FRAGMENT
vec3 apply_fog(vec3 c, vec3 world, bool skybox, vec3 fog_sky) {
  if (g.sun_dir.w < 0.5) return c;
  float scale = max(g.sky.z, 1.0);
  float dist = length(world - g.cam_pos.xyz);
  float z = world.z;
  if (skybox) {
    dist /= scale;
    z = g.cam_pos.z + (world.z - g.cam_pos.z) / scale;
  }
  if (g.fog_cube.w > 0.0 || g.fog_grad.w > 0.0) {
    if (g.fog_grad.w > 0.0) c = mix(c, g.fog_grad_color.rgb, fog_amount(dist, z, g.fog_grad, g.fog_grad_h));
    if (g.fog_cube.w > 0.0) {
      vec3 fc = g.sky.x > 0.5 ? fog_sky : HAZE;
      c = mix(c, fc, fog_amount(dist, z, g.fog_cube, g.fog_cube_h));
    }
    return c;
  }
  float f = clamp((dist - g.fog.x) / (g.fog.y - g.fog.x), 0.0, 1.0);
  return mix(c, HAZE, 0.85 * f);
}

// The blurred sky in the direction of a point, taken before any branch.
vec3 fog_sky_at(vec3 world) {
  return textureLod(samplerCube(sky_cube, sky_sampler), sky_dir(normalize(world - g.cam_pos.xyz)), 4.0).rgb *
         g.sky_tint.rgb;
}

float shadow_at(vec3 world, vec3 n) {
  if (g.sun_color.w < 0.5) return 1.0;
  vec4 p = g.sun_view_proj * vec4(world + 1.5 * n, 1.0);
  vec2 uv = vec2(0.5 * p.x + 0.5, 0.5 - 0.5 * p.y);
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0 || p.z > 1.0) return 1.0;
  float sum = 0.0;
  const float texel = 1.0 / 4096.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += textureLod(sampler2DShadow(shadow_map, shadow_sampler), vec3(uv + vec2(x, y) * texel, p.z - 0.0004), 0.0);
  return sum / 9.0;
}

vec3 light_at(uint i, vec3 p, vec3 n) {
  Light l = lights[i];
  vec3 d = p - l.pos_range.xyz;
  float dist2 = max(dot(d, d), 0.0001);
  float dist = sqrt(dist2);
  float z = dot(d, l.fwd_skirt.xyz);
  float edge = 1.0;
  float reach = dist;
  if (l.params.w < 1.5) {
    if (z <= 0.0) return vec3(0.0);
    reach = z;
  }
  if (l.params.w < 0.5) {
    float x = abs(dot(d, l.right_tan.xyz)) / (z * max(l.right_tan.w, 0.0001));
    float y = abs(dot(d, l.up_tan.xyz)) / (z * max(l.up_tan.w, 0.0001));
    if (x >= 1.0 || y >= 1.0) return vec3(0.0);
    edge = wsmooth(1.0, 1.0 - max(l.params.y, 0.001), x) * wsmooth(1.0, 1.0 - max(l.params.z, 0.001), y);
  }
  float range = l.pos_range.w;
  float skirt = l.fwd_skirt.w;
  float fade = reach < range ? 1.0 : 0.0;
  if (skirt > 0.0) fade = wsmooth(0.0, 1.0, (range - reach) / (skirt * range));
  return l.color_channel.rgb * max(dot(n, -d / dist), 0.0) * edge * fade / max(dist2, l.params.x);
}

vec3 capped(vec3 c, float limit) {
  return c * min(1.0, limit / max(max(max(c.r, c.g), c.b), 0.000001));
}

vec3 runtime_lights(vec3 p, vec3 n, vec4 mask, bool masked) {
  vec3 sum = vec3(0.0);
  uint count = uint(g.post.w);
  for (uint i = 0u; i < count && i < 64u; ++i) {
    float ch = lights[i].color_channel.w;
    float vis = 1.0;
    if (masked && ch >= 0.0) vis = clamp(1.0 - mask[int(ch)], 0.0, 1.0);
    if (vis <= 0.0) continue;
    sum += light_at(i, p, n) * vis;
  }
  return sum;
}
#endif

float layer_share(float w, float below, float above, float soft, bool heights) {
  float b = w;
  if (heights) {
    float s = max(soft, 0.02);
    b = wsmooth(-s, s, (2.0 * w - 1.0) + (above - below) * 0.5);
  }
  if (w < 0.004) b = 0.0;
  if (w > 0.996) b = 1.0;
  return b;
}

vec3 decode_normal(vec4 t) {
  float x = 2.0 * t.r - 1.0;
  float y = 1.0 - 2.0 * t.g;
  return vec3(x, y, sqrt(max(1.0 - x * x - y * y, 0.0)));
}

#ifdef SHADE
struct Surface {
  vec4 color;
  vec3 normal;
};

struct Samples {
  vec4 c1, flip, n1, h1, c2, n2, h2, c3, n3, h3;
};

Samples take_samples(vec2 uv) {
  Samples s;
  vec2 uv1 = uv * mat.layer.xy + mat.anim2.xy * g.time.x;
  vec2 uv2 = uv * mat.layer.zw;
  vec2 uv3 = uv * mat.layer3.xy;
  float frame = mod(floor(g.time.x / mat.anim.w), max(mat.anim.z, 1.0));
  vec2 cell = vec2(mod(frame, mat.anim.x), floor(frame / mat.anim.x));
  vec2 grid = mat.anim.xy;
  s.flip = textureGrad(sampler2D(albedo, albedo_sampler), (fract(uv1) + cell) / grid, dFdx(uv1) / grid,
                       dFdy(uv1) / grid);
  s.c1 = texture(sampler2D(albedo, albedo_sampler), uv1);
  s.n1 = texture(sampler2D(normal1, albedo_sampler), uv1);
  s.h1 = texture(sampler2D(height1, albedo_sampler), uv1);
  s.c2 = texture(sampler2D(albedo2, albedo_sampler), uv2);
  s.n2 = texture(sampler2D(normal2, albedo_sampler), uv2);
  s.h2 = texture(sampler2D(height2, albedo_sampler), uv2);
  s.c3 = texture(sampler2D(albedo3, albedo_sampler), uv3);
  s.n3 = texture(sampler2D(normal3, albedo_sampler), uv3);
  s.h3 = texture(sampler2D(height3, albedo_sampler), uv3);
  return s;
}

Surface surface(Samples s, vec4 paint) {
  vec4 colour = mat.anim.z > 0.5 ? s.flip : s.c1;
  vec3 nt = decode_normal(s.n1);
  float h = s.h1.r * mat.blend.z;
  vec3 nt2 = decode_normal(s.n2);
  float h2 = s.h2.r * mat.blend.w;
  vec3 nt3 = decode_normal(s.n3);
  float h3 = s.h3.r * mat.layer3.w;
  if (mat.blend.x > 0.5) {
    float b = layer_share(paint.r, h, h2, mat.tint2.w, mat.blend.z != 0.0 || mat.blend.w != 0.0);
    if (mat.blend.z < 0.0) {
      float m = -h;
      b = paint.r < 0.004 ? 0.0 : wsmooth(m - mat.tint2.w, m + mat.tint2.w, paint.r);
    }
    colour.rgb = mix(colour.rgb, s.c2.rgb * mat.tint2.rgb, b);
    nt = mix(nt, nt2, b);
    h = mix(h, h2, b);
  }
  if (mat.blend.y > 0.5) {
    float b = layer_share(paint.b, h, h3, mat.layer3.z, h != 0.0 || mat.layer3.w != 0.0);
    colour.rgb = mix(colour.rgb, s.c3.rgb * mat.tint3.rgb, b);
    nt = mix(nt, nt3, b);
    h = mix(h, h3, b);
  }
  if (mat.wet.x > 0.5) {
    float p = paint.a;
    float puddle = p < 0.004 ? 0.0 : wsmooth(-mat.wet.z, mat.wet.z, (2.0 * p - 1.0) - (h - mat.wet.y) * 0.5);
    float damp = wsmooth(0.0, 0.5, p);
    vec3 rgb = colour.rgb * (1.0 - 0.3 * damp);
    rgb = mix(rgb, mix(0.55 * rgb, 0.45 * mat.sediment.rgb, mat.wet.w), puddle);
    colour.rgb = rgb;
    nt = mix(nt, vec3(0.0, 0.0, 1.0), puddle);
  }
  Surface out_s;
  out_s.color = colour;
  out_s.normal = normalize(nt);
  return out_s;
}

// The lit colour with alpha; `discarded` when the alpha test drops it.
vec4 shade(vec3 world, vec3 vnormal, vec2 uv, vec4 vcolor, vec4 paint, vec2 lm, vec4 tangent, bool front,
           out bool discarded) {
  discarded = false;
  vec3 irr = texture(sampler2D(lm_irradiance, albedo_sampler), lm).rgb;
  vec4 mask = texture(sampler2D(lm_shadows, albedo_sampler), lm);
  Samples smp = take_samples(uv);
  float tm = texture(sampler2D(tint_mask, albedo_sampler), uv).r;
  float ao = texture(sampler2D(ao_map, albedo_sampler), uv).r;
  vec3 fog_sky = fog_sky_at(world);
  Surface s = surface(smp, paint);

  bool baked = g.lightmap.x > 0.5 && paint.g > 0.75;
  bool skybox = paint.g > 0.25 && paint.g < 0.75;
  if (mat.flags.x > 0.5 && s.color.a < mat.tint.a) {
    discarded = true;
    return vec4(0.0);
  }
  vec3 tint = mat.tint.rgb * vcolor.rgb;
  if (mat.spare.z > 0.5) tint = mix(vec3(1.0), tint, tm);
  vec3 base = s.color.rgb * tint * ao;
  if (mat.anim2.z > 0.5) {
    vec3 m = 2.0 * pow(max(s.color.rgb, vec3(0.0)), vec3(1.0 / 2.2)) * tint;
    return vec4(mix(vec3(1.0), m, clamp(vcolor.a, 0.0, 1.0)), 1.0);
  }
  float alpha = 1.0;
  if (mat.flags.z > 0.5) alpha = mat.flags.w < 0.5 ? 0.3 * vcolor.a : s.color.a * vcolor.a;
  if (mat.spare.x > 0.5) alpha = clamp(max(max(base.r, base.g), base.b), 0.0, 1.0) * vcolor.a;

  vec3 ng = normalize(vnormal);
  if (!front) ng = -ng;
  vec3 t0 = tangent.xyz - ng * dot(ng, tangent.xyz);
  vec3 n = ng;
  if (dot(t0, t0) > 0.0001) {
    vec3 t = normalize(t0);
    vec3 bt = cross(ng, t) * (tangent.w < 0.0 ? -1.0 : 1.0);
    n = normalize(t * s.normal.x + bt * s.normal.y + ng * s.normal.z);
  }
  float crease = mix(0.65, 1.0, clamp(dot(n, ng), 0.0, 1.0));

  vec3 lit;
  if (mat.flags.y > 0.5) {
    lit = base;
  } else if (g.sun_dir.w < 0.5) {
    lit = 1.3 * base;
  } else {
    vec3 l = normalize(g.sun_dir.xyz);
    float ndl = max(dot(n, l), 0.0);
    vec3 sun_lin = pow(max(g.sun_color.rgb, vec3(0.0)), vec3(2.2));
    if (baked) {
      float sh = (g.lm_average.w > 0.0 && ndl > 0.0) ? shadow_at(world, n) : 0.0;
      lit = base * (irr * g.lightmap.y * crease + sun_lin * g.lm_average.w * ndl * sh +
                    capped(runtime_lights(world, n, mask, true), 4.0 * g.lightmap.z));
    } else {
      float sh = ndl > 0.0 ? shadow_at(world, n) : 1.0;
      vec3 mid = mix(HORIZON, ZENITH, 0.35);
      vec3 hemi = mix(0.9 * GROUND, mid, 0.5 * n.z + 0.5);
      vec3 ambient = 0.85 * hemi;
      vec3 sun = 2.6 * g.sun_color.rgb;
      if (g.lightmap.x > 0.5) {
        ambient = g.lm_average.rgb * g.lightmap.y * (hemi / mid) * 1.2;
        sun = sun_lin * g.lm_average.w;
        ambient += capped(runtime_lights(world, n, mask, false), 2.0 * g.lightmap.z);
      }
      lit = base * (ambient + sun * ndl * sh);
    }
  }
  if (mat.spare.x < 0.5) lit = apply_fog(lit, world, skybox, fog_sky);
  return vec4(lit, alpha);
}
#endif
