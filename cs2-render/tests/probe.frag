#version 450
// Reads one texel of level 0 per pixel, for comparing uploads with the
// CPU decoder.
layout(set = 0, binding = 0) uniform texture2D tex;
layout(set = 0, binding = 1) uniform sampler smp;
layout(location = 0) in vec2 v_coord;
layout(location = 0) out vec4 out_color;
void main() {
  vec4 c = texelFetch(sampler2D(tex, smp), ivec2(gl_FragCoord.xy), 0);
  out_color = v_coord.x < -1.0 ? vec4(0.0) : c;
}
