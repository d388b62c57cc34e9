// Whether one point sees another through a triangle tree and its attached
// props tree; asked by the arena simulation and the shot planning.
#pragma once

#include "cs2-render/bvh.hpp"

namespace cs2_render::visibility {

// True when no triangle lies on the segment, which stops 0.5 units (or 1 %
// of a shorter distance) before the target so the target's own floor does
// not count.
bool line_of_sight(const Bvh& tree, const Vec3& from, const Vec3& to);

}  // namespace cs2_render::visibility
