// A digest of everything a read gathered, so that a change to the reader
// can be shown to leave its results as they were.
#pragma once

#include <string>

#include "cs2-demo/demo.hpp"

namespace cs2_demo::testing {

// 32 hexadecimal digits over every field of the demo, floats by their bits.
std::string digest(const cs2_demo::Demo& demo);

}  // namespace cs2_demo::testing
