// Strict reader, record reading and every writer over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arena-format/write/compact.hpp"
#include "arena-format/read/node_readers.hpp"
#include "arena-format/write/document.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/records/record_table.hpp"
#include "arena-format/write/revision.hpp"
#include "arena-format/tests/test_records.hpp"

// Results are dropped because only a crash or sanitizer report matters here; 0 is returned for
// unreadable input too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace arena_format;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A text refused under one setting may be accepted under the other, so a failed parse moves on
  // to the next setting instead of returning.
  for (bool unique : {true, false}) {
    auto root = raw::parse(text, unique);
    if (!root) continue;
    const JsonValue value = raw::read_value(*root);
    // A failed conversion skips only the document writes; the compact writer below still gets the
    // value. Each tree is written with the parsed root and again without one.
    if (auto tree = doc::write_value(value)) {
      (void)doc::write(*tree, &*root);
      (void)doc::write(*tree, nullptr);
    }
    CompactWriter compact;
    compact.write_value(value);
    (void)revision::compute(compact);
    // A record table over whatever the text holds, written back both ways.
    if (auto holder = read<testing::Holder>(*root)) {
      if (auto tree = to_doc(*holder)) (void)doc::write(*tree, &*root);
      (void)revision::compute(*holder);
    }
    (void)raw::read_f64x3(*root);
    (void)raw::read_i32(*root);
    (void)raw::read_u64(*root);
    (void)raw::read_raw_text(*root);
  }
  return 0;
}
