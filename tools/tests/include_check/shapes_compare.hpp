// Operators on shapes.hpp's types, declared apart from them.
#pragma once

#include "shapes.hpp"

namespace shapes {

inline bool operator==(Point a, Point b) { return a.x == b.x; }
inline bool operator==(Size a, Size b) { return a.width == b.width; }

}  // namespace shapes
