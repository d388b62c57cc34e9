#version 450
// The map shader's run-time lights at given points: pixel i of the one row
// is the lit colour of point i with normal i, its shadow mask i.
#extension GL_GOOGLE_include_directive : require
#define FRAGMENT
#include "map_common.glsl"
layout(set = 1, binding = 0) uniform ProbeBlock {
  vec4 points[32];
  vec4 normals[32];
  vec4 masks[32];
};
layout(location = 0) in vec2 v_coord;
layout(location = 0) out vec4 out_color;
void main() {
  int i = int(gl_FragCoord.x);
  out_color = vec4(runtime_lights(points[i].xyz, normals[i].xyz, masks[i], true), 1.0);
}
