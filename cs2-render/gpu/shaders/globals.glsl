// The frame record shared by every module (480 bytes, 16-byte members).
struct GlobalsData {
  mat4 view_proj;
  mat4 inv_view_proj;
  mat4 sun_view_proj;
  vec4 cam_pos;
  vec4 sun_dir;
  vec4 sun_color;
  vec4 fog;
  vec4 viewport;
  vec4 lightmap;
  vec4 lm_average;
  vec4 sky;
  vec4 sky_tint;
  vec4 fog_cube;
  vec4 fog_cube_h;
  vec4 fog_grad;
  vec4 fog_grad_h;
  vec4 fog_grad_color;
  vec4 time;
  vec4 post;
  vec4 curve;
  vec4 curve2;
};

// The Hermite step with either edge order (e0 > e1 falls).
float wsmooth(float e0, float e1, float x) {
  float t = clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

float luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
