// A unity batch as CMake writes one.
#include "first.cpp"
#include "second.cpp"
