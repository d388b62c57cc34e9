// Deep links arrive from any program that opens a URL of the program's
// schemes: whatever the text, parsing gives a link or nothing.
#include <cstdint>
#include <string_view>

#include "core/deeplink/parse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)tovrin::core::deeplink::parse(text);
  (void)tovrin::core::deeplink::is_invite_code(text);
  return 0;
}
