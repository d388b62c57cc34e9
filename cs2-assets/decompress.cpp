#include "cs2-assets/decompress.hpp"

#include <lz4.h>
// ZSTD_findDecompressedSize sums the sizes that every frame states.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>
#undef ZSTD_STATIC_LINKING_ONLY

#include <algorithm>
#include <climits>
#include <memory>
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
  }
  // The output grows as it is produced: a stated size is only a ceiling, so
  // a few header bytes cannot make the reader reserve the whole cap.
  std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), &ZSTD_freeDCtx);
  if (!context) return fail("zstd: Allocation error : not enough memory");
  // Frames whose window is as large as the cap are read, as a one-shot decode would.
  ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, ZSTD_WINDOWLOG_MAX);
  Bytes out(std::min<std::uint64_t>(cap, std::max<std::uint64_t>(64 * 1024, 16 * std::uint64_t{src.size()})));
  ZSTD_inBuffer in{src.data(), src.size(), 0};
  std::size_t produced = 0;
  std::size_t hint = 1;
  while (hint != 0 || in.pos < in.size) {
    if (produced == out.size()) {
      if (out.size() < cap) {
        out.resize(std::min<std::uint64_t>(cap, 2 * std::uint64_t{out.size()}));
      } else {
        // Full: any further byte is over the cap.
        std::uint8_t extra;
        ZSTD_outBuffer probe{&extra, 1, 0};
        const std::size_t before = in.pos;
        hint = ZSTD_decompressStream(context.get(), &probe, &in);
        if (ZSTD_isError(hint)) return fail(std::string("zstd: ") + ZSTD_getErrorName(hint));
        if (probe.pos > 0) return fail("zstd: Destination buffer is too small");
        if (in.pos == before && hint != 0) return fail("zstd: Src size is incorrect");
        continue;
      }
    }
    ZSTD_outBuffer o{out.data(), out.size(), produced};
    const std::size_t before = in.pos;
    hint = ZSTD_decompressStream(context.get(), &o, &in);
    if (ZSTD_isError(hint)) return fail(std::string("zstd: ") + ZSTD_getErrorName(hint));
    const bool moved = o.pos > produced || in.pos > before;
    produced = o.pos;
    // The input ended inside a frame.
    if (!moved && hint != 0) return fail("zstd: Src size is incorrect");
  }
  out.resize(produced);
  return out;
}

}  // namespace cs2_assets::codec
