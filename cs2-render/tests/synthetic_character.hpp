// A small character built in the tests through the model reader's records:
// a pelvis and a spine bone, a box skinned to each, one material.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/anim/character.hpp"

namespace cs2_render::testing {

inline cs2_assets::Mat4 translate(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

// Twelve triangles of an axis-aligned box, all on one bone.
inline cs2_assets::CharacterPrimitive box(std::array<float, 3> lo, std::array<float, 3> hi, std::uint16_t bone,
                                          std::uint32_t material = 0) {
  cs2_assets::CharacterPrimitive c;
  c.material = material;
  auto& p = c.primitive;
  for (int k = 0; k < 8; ++k) {
    const std::array<float, 3> v{k & 1 ? hi[0] : lo[0], k & 2 ? hi[1] : lo[1], k & 4 ? hi[2] : lo[2]};
    p.positions.push_back(v);
    const float sx = k & 1 ? 1.0f : -1.0f, sy = k & 2 ? 1.0f : -1.0f, sz = k & 4 ? 1.0f : -1.0f;
    p.normals.push_back({sx * 0.57735f, sy * 0.57735f, sz * 0.57735f});
    p.uvs.push_back({float(k & 1), float((k >> 1) & 1)});
    p.joints.push_back({bone, 0, 0, 0});
    p.weights.push_back({255, 0, 0, 0});
  }
  p.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return c;
}

// The spine bone sits 36 units above the pelvis; the boxes meet there.
inline cs2_assets::Character character() {
  cs2_assets::Character c;
  c.name = "agents/models/test/box.vmdl";
  c.skeleton.bones = {"pelvis", "spine_1", "wpn"};
  c.skeleton.parents = {-1, 0, 1};
  c.skeleton.local.resize(3);
  c.skeleton.local[1].translation = {0, 0, 36};
  c.skeleton.local[2].translation = {8, 0, 10};
  c.skeleton.inverse_bind = {cs2_assets::anim::kIdentity, translate(0, 0, -36), translate(-8, 0, -46)};
  c.primitives.push_back(box({-8, -8, 0}, {8, 8, 36}, 0));
  c.primitives.push_back(box({-8, -8, 36}, {8, 8, 72}, 1));
  cs2_assets::Material m = cs2_assets::Material::missing("materials/box.vmat");
  m.kind = cs2_assets::SurfaceKind::Opaque;
  m.tint = {0.9f, 0.2f, 0.2f};
  c.materials.push_back(m);
  return c;
}

// The animation skeleton the box follows: the same bones in their rest pose.
inline cs2_assets::Skeleton skeleton() {
  cs2_assets::Skeleton s;
  s.bones = {"pelvis", "spine_1", "wpn"};
  s.parents = {-1, 0, 1};
  s.pose.resize(3);
  s.pose[1].translation = {0, 0, 36};
  s.pose[2].translation = {8, 0, 10};
  return s;
}

}  // namespace cs2_render::testing
