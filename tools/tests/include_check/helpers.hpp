// Functions that templates elsewhere call on their parameters.
#pragma once

namespace helpers {

template <class T>
T twice(T t) {
  return t + t;
}

}  // namespace helpers

namespace cases {

inline int describe(int value) { return value; }

}  // namespace cases
