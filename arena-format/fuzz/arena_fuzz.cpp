// Arena root reading on both roads and every writer over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arena-format/arena/arena.hpp"
#include "arena-format/arena/bomb.hpp"
#include "arena-format/write/document.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/write/revision.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace arena_format;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto root = raw::parse(text, true);
  if (!root) return 0;
  if (auto arena = read<arena::Arena>(*root)) {
    if (auto tree = to_doc(*arena)) {
      (void)doc::write(*tree, &*root);
      (void)doc::write(*tree, nullptr);
    }
    (void)revision::compute(*arena);
    Json out;
    write_json(*arena, out);
    (void)read_json<arena::Arena>(out);
    if (arena->bomb) {
      bomb::BombRun run(*arena->bomb);
      for (double t : {0.0, 3.3, 10.0, 60.0}) run.simulate(t);
    }
  }
  // The same text as the JSON library reads it; the strict parse above has
  // already bounded its depth.
  const Json value = Json::parse(text, nullptr, false);
  if (!value.is_discarded()) (void)read_json<arena::Arena>(value);
  return 0;
}
