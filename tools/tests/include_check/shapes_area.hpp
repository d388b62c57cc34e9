// A function on shapes.hpp's Point, declared apart from it.
#pragma once

#include "shapes.hpp"

namespace shapes {

inline int area(Point p) { return p.x * p.x; }

}  // namespace shapes
