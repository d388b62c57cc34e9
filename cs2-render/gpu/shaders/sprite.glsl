// Additive sprites drawn with the view model (muzzle flashes).
#version 450

layout(set = 0, binding = 0) uniform SpriteGlobals { mat4 view_proj; };

#ifdef VS_SPRITE
layout(location = 0) in vec3 in_pos;
layout(location = 1) in vec2 in_uv;
layout(location = 2) in vec4 in_color;
layout(location = 0) out vec2 v_uv;
layout(location = 1) out vec4 v_color;
void main() {
  gl_Position = view_proj * vec4(in_pos, 1.0);
  v_uv = in_uv;
  v_color = in_color;
}
#endif

#ifdef FS_SPRITE
layout(set = 1, binding = 0) uniform texture2D sprite;
layout(set = 1, binding = 1) uniform sampler sprite_sampler;
layout(location = 0) in vec2 v_uv;
layout(location = 1) in vec4 v_color;
layout(location = 0) out vec4 out_color;
void main() {
  vec4 t = texture(sampler2D(sprite, sprite_sampler), v_uv);
  out_color = vec4(t.rgb * v_color.rgb * t.a * v_color.a, 0.0);
}
#endif
