// Fuzz entry: any bytes given to the demo reader end in a Demo or an Error.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cs2-demo/demo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = cs2_demo::read(std::vector<uint8_t>(data, data + size));
  (void)r;
  return 0;
}
