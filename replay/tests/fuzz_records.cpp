// Fuzz entry: any line given to the record readers reads or fails, and a
// header that reads writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "replay/file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto h = replay::file::read_header(text)) {
    auto again = replay::file::read_header(replay::file::to_json(*h));
    if (!again || !(*again == *h)) std::abort();
  }
  (void)replay::file::read_round(text);
  return 0;
}
