#include "cs2-assets/decompress.hpp"

#include <lz4.h>
// ZSTD_findDecompressedSize sums the sizes that every frame states.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

#include <algorithm>
#include <climits>
#include <string>

namespace cs2_assets::codec {

Result<Bytes> lz4_block(ByteView src, std::uint64_t expected) {
  if (expected > kMaxOutput)
    return fail("output of " + std::to_string(expected) + " bytes is over the limit of " +
                std::to_string(kMaxOutput));
  // An LZ4 block expands at most 255 times (plus a little for the last run).
  if (expected > std::uint64_t{src.size()} * 255 + 64) return fail("LZ4 input too short for its output");
  if (src.size() > INT_MAX) return fail("LZ4 input too large");
  Bytes out(expected);
  if (expected == 0) return out;
  int r = LZ4_decompress_safe_partial(reinterpret_cast<const char*>(src.data()),
                                      reinterpret_cast<char*>(out.data()),
                                      static_cast<int>(src.size()), static_cast<int>(expected),
                                      static_cast<int>(expected));
  if (r < 0) return fail("malformed LZ4 block at input byte " + std::to_string(-r - 1));
  out.resize(static_cast<std::size_t>(r));
  return out;
}

Result<Bytes> zstd(ByteView src, std::uint64_t capacity) {
  std::uint64_t cap = std::min(capacity, kMaxOutput);
  // A frame that states its size needs no more room than that.
  unsigned long long stated = ZSTD_findDecompressedSize(src.data(), src.size());
  if (stated == ZSTD_CONTENTSIZE_ERROR) return fail("zstd: Unknown frame descriptor");
  if (stated != ZSTD_CONTENTSIZE_UNKNOWN) {
    if (stated > capacity) return fail("zstd: Destination buffer is too small");
    cap = std::min<std::uint64_t>(cap, stated);
  } else if (capacity > kMaxOutput) {
    cap = kMaxOutput;
  }
  Bytes out(cap);
  std::size_t r = ZSTD_decompress(out.data(), out.size(), src.data(), src.size());
  if (ZSTD_isError(r)) return fail(std::string("zstd: ") + ZSTD_getErrorName(r));
  out.resize(r);
  return out;
}

}  // namespace cs2_assets::codec
