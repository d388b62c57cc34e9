#include "cs2-render/visibility.hpp"

#include <algorithm>
#include <cmath>

namespace cs2_render::visibility {

bool line_of_sight(const Bvh& tree, const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  const float s = dot(d, d);
  if (s < 1e-6f) return true;
  const float length = std::sqrt(s);
  const float max_t = 1.0f - std::min(0.5f / length, 0.01f);
  // Not normalised: t is a fraction of the segment.
  return !tree.cast(from, d, max_t);
}

}  // namespace cs2_render::visibility
