// The set-up and secrets files are written by the arena editor too, and by
// hand: whatever the bytes, each reader gives a record or nothing, and a
// record it gives writes to a text that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cs2-server-link/secrets_file.hpp"
#include "cs2-server-link/setup_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cs2_server_link;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto setup = setup_file::parse(bytes)) {
    // A rewrite may move members once (a removed member's place is taken
    // by the last one); from then on the text stays as it is.
    auto again = setup_file::parse(setup_file::text(*setup));
    if (!again || again->cs2_root != setup->cs2_root || again->server.has_value() != setup->server.has_value() ||
        again->later != setup->later || again->done != setup->done)
      std::abort();
    const std::string text = setup_file::text(*again);
    auto third = setup_file::parse(text);
    if (!third || setup_file::text(*third) != text) std::abort();
  }
  if (auto secrets = secrets_file::parse(bytes)) {
    auto again = secrets_file::parse(secrets_file::text(*secrets));
    if (!again || *again != *secrets) std::abort();
  }
  return 0;
}
