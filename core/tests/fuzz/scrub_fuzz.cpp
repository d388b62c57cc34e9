// Log text comes from the program, the game server, Wine and whatever they
// print: whatever the bytes, the support scrubber ends, and a known secret
// never leaves it as it is.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/utf8.hpp"
#include "core/support/scrub.hpp"

namespace {

constexpr std::string_view kSecret = "Gr/\u00fcn+Pass 42";

const tovrin::core::support::Scrubber& scrubber() {
  static const tovrin::core::support::Scrubber made(
      {std::string(kSecret), "it's my pa\u00df"}, {"/home/Zo\u00eb Kowalska", "/srv/players/alice"},
      {{"/media/{id}"}, {"1.40.5.2"}});
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = common::utf8_lossy(std::string_view(reinterpret_cast<const char*>(data), size));
  if (scrubber().scrub(text).find(kSecret) != std::string::npos) std::abort();
  return 0;
}
