#include "cs2-assets/decompress.hpp"

#include <lz4.h>
// ZSTD_findDecompressedSize sums the sizes that every frame states.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>
#include <zstd_errors.h>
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

namespace {

// Encoders may declare a window wider than the frame's output. Such input is
// decoded in one pass into room for the cap, which serves as the window;
// pages past the output are never touched.
Result<Bytes> in_one_pass(ZSTD_DCtx* context, ByteView src, std::uint64_t cap) {
  ZSTD_DCtx_reset(context, ZSTD_reset_session_and_parameters);
  auto room = std::make_unique_for_overwrite<std::uint8_t[]>(cap);
  const std::size_t n = ZSTD_decompressDCtx(context, room.get(), cap, src.data(), src.size());
  if (ZSTD_isError(n)) return fail(std::string("zstd: ") + ZSTD_getErrorName(n));
  return Bytes(room.get(), room.get() + n);
}

}  // namespace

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
  // The streaming decoder reserves a whole window: no wider than the cap
  // rounded up, so a frame's header cannot make it reserve gigabytes.
  int window_log = ZSTD_WINDOWLOG_MIN;
  while (window_log < ZSTD_WINDOWLOG_MAX && (std::uint64_t{1} << window_log) < cap) ++window_log;
  ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, window_log);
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
    if (ZSTD_isError(hint) && ZSTD_getErrorCode(hint) == ZSTD_error_frameParameter_windowTooLarge)
      return in_one_pass(context.get(), src, cap);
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
