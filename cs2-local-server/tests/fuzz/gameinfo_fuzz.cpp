// CS2's gameinfo.gi is a text the game and its updates write: whatever it
// holds, the check reads it, and where the Metamod line is added the text
// then loads Metamod.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cs2-local-server/check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cs2_local_server;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)check::gameinfo_loads_metamod(text);
  if (auto added = home::add_metamod_line(text); added && !check::gameinfo_loads_metamod(*added)) std::abort();
  return 0;
}
