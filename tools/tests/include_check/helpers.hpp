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

namespace cases {

// A template that another template's instantiation asks for, which the
// compiler puts off to the end of the file: argument lookup finds what it
// calls where the outer one was asked for.
template <class T>
int described_twice(T t) {
  return describe_one(t) * 2;
}
template <class T>
inline constexpr int (*describer)(T) = &described_twice<T>;

}  // namespace cases
