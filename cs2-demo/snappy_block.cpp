/*
 * Unpacks one snappy block into the caller's string, checking the length the block claims against
 * a 256 MiB limit first, so that no storage is sized from an unchecked number.
 */
#include "cs2-demo/snappy_block.hpp"

#include <snappy.h>

#include "cs2-demo/bits.hpp"

namespace cs2_demo {

namespace {
constexpr size_t kMaxUnpacked = size_t{256} << 20;
}  // namespace

void unsnappy(std::span<const uint8_t> in, std::string& out) {
  size_t n = 0;
  auto* p = reinterpret_cast<const char*>(in.data());
  if (!snappy::GetUncompressedLength(p, in.size(), &n)) bad("a snappy block does not decode");
  if (n > kMaxUnpacked) bad("a snappy block unpacks too large");
  out.resize(n);
  if (!snappy::RawUncompress(p, in.size(), out.data())) bad("a snappy block does not decode");
}

}  // namespace cs2_demo
