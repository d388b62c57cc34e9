// Server answers and the shared server files are outside input: whatever
// the bytes, the readers give a value or a failure, a state that reads
// writes back to a text that reads the same, and minisign texts parse or not.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/minisign.hpp"
#include "cs2-server-link/link.hpp"
#include "cs2-server-link/plugin.hpp"
#include "cs2-server-link/state_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace cs2_server_link;
  for (std::string_view family : {"info", "play", "token"}) {
    auto line = plugin::reply_line(text, family);
    if (line && *line && family == "info") (void)plugin::parse_info(**line);
  }
  (void)plugin::parse_info(text);
  (void)plugin::parse_target(text);
  (void)link::parse_reply(text, "hello");
  auto state = state_file::parse(text);
  if (state.kind == FileState::Kind::Present) {
    auto written = state_file::text(state.record);
    if (!written) std::abort();
    auto again = state_file::parse(*written);
    if (!(again == state)) std::abort();
  }
  (void)common::minisign::Signature::parse(text);
  (void)common::minisign::PublicKey::parse(text);
  return 0;
}
