// The write check over arbitrary text: every rule and both passes must end
// in a verdict, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arena-format/check/validate.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)arena_format::validate::check(text);
  return 0;
}
