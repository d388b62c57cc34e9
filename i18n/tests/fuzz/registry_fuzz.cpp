// The language registry is the service's answer: whatever the body, it
// reads as a list of languages or fails as a whole, and what it reads
// makes a language set.
#include <cstdint>
#include <string_view>

#include "i18n/locale.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin::i18n;
  auto entries = read_registry(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!entries) return 0;
  Locales locales(std::move(*entries));
  (void)locales.get("pl");
  return 0;
}
