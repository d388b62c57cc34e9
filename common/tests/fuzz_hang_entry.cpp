// A fuzz entry that never returns on inputs that begin with "hang", to check
// that the driver times the input out and keeps it.
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 4 && std::memcmp(data, "hang", 4) == 0) {
    volatile bool forever = true;
    while (forever) {
    }
  }
  return 0;
}
