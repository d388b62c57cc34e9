// Two types and a function beside them, which argument lookup finds.
#pragma once

namespace shapes {

struct Point {
  int x = 0;
};

struct Size {
  int width = 0;
};

inline int measure(Point p) { return p.x; }

}  // namespace shapes
