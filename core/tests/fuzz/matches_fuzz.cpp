// The library's files and the replay host's answers are outside input:
// whatever the bytes, the readers give a value or a refusal, and an index
// or meta file that reads writes back to a text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/matches/download/address.hpp"
#include "core/matches/download/files.hpp"
#include "core/matches/download/stopped.hpp"
#include "core/matches/index.hpp"
#include "core/matches/notes.hpp"

using namespace tovrin::core::matches;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)download::parse_content_range(text);
  if (auto a = download::address::valve_replay_address(text)) {
    auto again = download::address::valve_replay_address(a->url);
    if (!again || again->url != a->url || again->name != a->name) std::abort();
  }
  if (auto meta = download::files::decode_meta(text)) {
    auto again = download::files::decode_meta(download::files::encode_meta(*meta));
    if (!again || !(*again == *meta)) std::abort();
  }
  if (auto index = index::parse(text)) {
    if (auto bytes = index::encode(*index)) {
      auto again = index::parse(*bytes);
      if (!again || !(*again == *index)) std::abort();
    }
  }
  (void)notes::read_new_note(text);
  (void)notes::clean_text(text);
  return 0;
}
