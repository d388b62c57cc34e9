// Fuzz entry: any line given to the record readers reads or fails, a header
// that reads writes back to text that reads the same, and a round line reads
// to what the reader through the JSON tree gives, value or fault.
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
  auto round = replay::file::read_round(text);
  auto tree = replay::json::parse(text);
  auto by_tree = tree ? replay::file::read_round_value(*tree) : std::unexpected(tree.error());
  if (round.has_value() != by_tree.has_value()) std::abort();
  if (round ? !(*round == *by_tree) : round.error().message != by_tree.error().message) std::abort();
  return 0;
}
