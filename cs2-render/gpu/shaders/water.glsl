// Water over a copy of the scene: refraction, murk, reflections, glints.
#ifdef MSAA
layout(set = 2, binding = 1) uniform texture2DMS scene_depth;
#define SCENE_Z(px) texelFetch(scene_depth, px, 0).r
#else
layout(set = 2, binding = 1) uniform texture2D scene_depth;
#define SCENE_Z(px) texelFetch(scene_depth, px, 0).r
#endif
layout(set = 2, binding = 0) uniform texture2D scene_color;
layout(set = 2, binding = 2) uniform sampler scene_sampler;

layout(location = 0) out vec4 out_color;

float scene_z(vec2 px) {
  ivec2 p = ivec2(clamp(px, vec2(0.0), g.viewport.xy - 1.0));
  return SCENE_Z(p);
}

vec3 world_at(vec2 uv, float z) {
  vec4 p = g.inv_view_proj * vec4(2.0 * uv.x - 1.0, 1.0 - 2.0 * uv.y, z, 1.0);
  return p.xyz / p.w;
}

vec4 to_screen(vec3 p) {
  vec4 c = g.view_proj * vec4(p, 1.0);
  vec3 n = c.xyz / c.w;
  return vec4(0.5 * n.x + 0.5, 0.5 - 0.5 * n.y, n.z, c.w);
}

vec3 trace_reflection(vec3 start, vec3 dir, float dist) {
  float step = clamp(0.015 * dist, 2.0, 24.0);
  vec3 prev = start;
  vec3 p = start;
  for (int i = 0; i < 40; ++i) {
    p += dir * step;
    vec4 s = to_screen(p);
    if (s.w <= 0.0 || s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z <= 0.0) return vec3(0.0);
    if (scene_z(s.xy * g.viewport.xy) > s.z) {
      vec3 a = prev;
      vec3 b = p;
      for (int k = 0; k < 6; ++k) {
        vec3 m = 0.5 * (a + b);
        vec4 sm = to_screen(m);
        if (scene_z(sm.xy * g.viewport.xy) > sm.z) b = m; else a = m;
      }
      vec4 sb = to_screen(b);
      vec3 hit = world_at(sb.xy, scene_z(sb.xy * g.viewport.xy));
      if (length(b - g.cam_pos.xyz) - length(hit - g.cam_pos.xyz) > 2.0 * step + 16.0) return vec3(0.0);
      float edge = min(min(sb.x, 1.0 - sb.x), min(sb.y, 1.0 - sb.y));
      float conf = wsmooth(0.0, 0.08, edge) * (1.0 - wsmooth(30.0, 40.0, float(i)));
      return vec3(sb.xy, conf);
    }
    prev = p;
    step *= 1.12;
  }
  return vec3(0.0);
}

void main() {
  float tile = 6.0 * max(mat.water.w, 0.01);
  float t = g.time.x;
  vec2 xy = v_world.xy;
  vec3 wa = decode_normal(texture(sampler2D(normal1, albedo_sampler), xy / tile + vec2(0.020, 0.012) * t));
  vec3 wb = decode_normal(texture(sampler2D(normal1, albedo_sampler), xy / (0.43 * tile) + vec2(-0.016, 0.027) * t));
  vec3 wc = decode_normal(texture(sampler2D(normal1, albedo_sampler), xy / (2.7 * tile) + vec2(0.006, -0.009) * t));
  vec3 irr = texture(sampler2D(lm_irradiance, albedo_sampler), v_lm).rgb;
  vec3 sky_avg = textureLod(samplerCube(sky_cube, sky_sampler), vec3(0.0, 0.0, 1.0), 6.0).rgb * g.sky_tint.rgb;
  vec3 fog_sky = fog_sky_at(v_world);
  bool front = gl_FrontFacing;

  vec3 to_cam = g.cam_pos.xyz - v_world;
  float dist = length(to_cam);
  vec3 v = to_cam / dist;
  bool below = to_cam.z < 0.0;
  float calm = clamp(1.0 - dist / 6000.0, 0.25, 1.0);
  vec2 slope = (0.55 * wa.xy + 0.35 * wb.xy + 0.45 * wc.xy) * 0.45 * calm;
  vec3 n = normalize(vec3(slope, 1.0));
  if (below) n.z = -n.z;
  float cos_v = clamp(dot(n, v), 0.0, 1.0);

  vec3 l = normalize(g.sun_dir.xyz);
  bool baked = g.lightmap.x > 0.5 && v_blend.g > 0.75;
  bool lighting = g.sun_dir.w >= 0.5;
  vec3 sun_lin = pow(max(g.sun_color.rgb, vec3(0.0)), vec3(2.2));
  vec3 light = vec3(1.3);
  float vis = 0.0;
  if (lighting) {
    vis = shadow_at(v_world, vec3(0.0, 0.0, 1.0));
    float up = max(l.z, 0.0);
    if (baked) {
      light = irr * g.lightmap.y + sun_lin * g.lm_average.w * up * vis;
    } else if (g.lightmap.x > 0.5) {
      light = g.lm_average.rgb * g.lightmap.y * 1.2 + sun_lin * g.lm_average.w * up * vis;
    } else {
      light = 0.85 * mix(HORIZON, ZENITH, 0.35) + 2.6 * g.sun_color.rgb * up * vis;
    }
  }

  vec2 px = gl_FragCoord.xy;
  vec2 uv0 = px * g.viewport.zw;
  float z0 = scene_z(px);
  float deep0 = z0 <= 0.0 ? 4000.0 : length(world_at(uv0, z0) - v_world);
  vec2 bend = slope * 0.06 * clamp(deep0 / 48.0, 0.0, 1.0) * clamp(300.0 / dist, 0.15, 1.0);
  vec2 uv = uv0 + vec2(bend.x, -bend.y);
  float zr = scene_z(uv * g.viewport.xy);
  if (zr > gl_FragCoord.z) {
    uv = uv0;
    zr = z0;
  }
  float path = zr <= 0.0 ? 4000.0 : length(world_at(uv, zr) - v_world);
  vec3 behind = textureLod(sampler2D(scene_color, scene_sampler), uv, 0.0).rgb;

  vec3 decay = exp(-path * (1.0 - mat.water3.rgb) * mat.water3.w * 0.0035);
  float murk = 1.0 - exp(-path * mat.water2.w * 0.022);
  vec3 murk_color = mat.water2.rgb * light;
  vec3 under = mix(behind * decay, murk_color, murk);

  vec3 r = reflect(-v, n);
  vec3 env = vec3(0.62, 0.66, 0.70) * light * 0.35;
  vec3 sky_r = textureLod(samplerCube(sky_cube, sky_sampler), sky_dir(vec3(r.xy, abs(r.z))), 1.0).rgb * g.sky_tint.rgb;
  if (g.sky.x > 0.5) {
    float open = baked ? clamp(luma(irr * g.lightmap.y) / max(luma(sky_avg), 0.001), 0.12, 1.0) : 1.0;
    env = mix(0.6 * murk_color, sky_r, open);
  } else if (lighting) {
    env = sky_color(vec3(r.xy, abs(r.z)), false) * (baked ? clamp(luma(light), 0.12, 1.0) : 1.0);
  }
  vec3 refl = env;
  if (!below) {
    vec3 hit = trace_reflection(v_world + vec3(0.0, 0.0, 0.5), r, dist);
    if (hit.z > 0.0) refl = mix(env, textureLod(sampler2D(scene_color, scene_sampler), hit.xy, 0.0).rgb, hit.z);
  }
  float f = below ? 0.0 : 0.02 + 0.98 * pow(1.0 - cos_v, 5.0);
  vec3 c = mix(under, refl, f);
  if (lighting && !below) {
    vec3 h = normalize(l + v);
    float glint = pow(max(dot(n, h), 0.0), 600.0) * 6.0 * vis;
    c += sun_lin * glint * (baked ? g.lm_average.w + 0.5 : 1.0);
  }
  if (!front && !below) c = under;
  out_color = vec4(apply_fog(c, v_world, false, fog_sky), 1.0);
}
