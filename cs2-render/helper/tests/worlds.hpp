// Small triangle worlds for the planning tests.
#pragma once

#include <utility>
#include <vector>

#include "cs2-render/bvh.hpp"

namespace cs2_render::helper::testing {

// A closed box around c with half size h.
inline Bvh box_around(Vec3 c, float h) {
  std::vector<Triangle> t;
  const Vec3 p[8] = {{c.x - h, c.y - h, c.z - h}, {c.x + h, c.y - h, c.z - h}, {c.x + h, c.y + h, c.z - h},
                     {c.x - h, c.y + h, c.z - h}, {c.x - h, c.y - h, c.z + h}, {c.x + h, c.y - h, c.z + h},
                     {c.x + h, c.y + h, c.z + h}, {c.x - h, c.y + h, c.z + h}};
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 3, 7, 4}};
  for (const auto& f : faces) {
    t.push_back({p[f[0]], p[f[1]], p[f[2]]});
    t.push_back({p[f[0]], p[f[2]], p[f[3]]});
  }
  return Bvh::build(std::move(t));
}

}  // namespace cs2_render::helper::testing
