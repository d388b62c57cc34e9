#include <gtest/gtest.h>

#include <zstd.h>

#include "cs2-assets/decompress.hpp"

namespace cs2_assets {
namespace {

// A zstd frame of `plain`, with or without its size in the header.
Bytes zstd_frame(const Bytes& plain, bool states_size) {
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_contentSizeFlag, states_size ? 1 : 0);
  Bytes out(ZSTD_compressBound(plain.size()));
  out.resize(ZSTD_compress2(cctx, out.data(), out.size(), plain.data(), plain.size()));
  ZSTD_freeCCtx(cctx);
  return out;
}

TEST(codec_zstd, output_grows_to_what_the_frame_holds_up_to_the_cap) {
  Bytes plain(3 << 20);
  for (std::size_t k = 0; k < plain.size(); k += 4096) plain[k] = static_cast<std::uint8_t>(k >> 12);
  for (bool states_size : {true, false}) {
    SCOPED_TRACE(states_size);
    const Bytes frame = zstd_frame(plain, states_size);
    auto whole = codec::zstd(frame, plain.size());
    ASSERT_TRUE(whole) << whole.error().text();
    EXPECT_EQ(*whole, plain);
    auto roomy = codec::zstd(frame, 2 * plain.size());
    ASSERT_TRUE(roomy) << roomy.error().text();
    EXPECT_EQ(*roomy, plain);
    EXPECT_EQ(codec::zstd(frame, plain.size() - 1).error().text(), "zstd: Destination buffer is too small");
    Bytes cut(frame.begin(), frame.end() - 5);
    EXPECT_FALSE(codec::zstd(cut, plain.size()));
  }
  // Two frames read as one output.
  Bytes two = zstd_frame(Bytes{1, 2, 3}, false);
  const Bytes second = zstd_frame(Bytes{4, 5}, true);
  two.insert(two.end(), second.begin(), second.end());
  auto both = codec::zstd(two, 100);
  ASSERT_TRUE(both) << both.error().text();
  EXPECT_EQ(*both, (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(codec::zstd(Bytes{1, 2, 3}, 100).error().text(), "zstd: Unknown frame descriptor");
}

TEST(codec_zstd, a_stated_size_beyond_what_the_frame_holds_is_refused) {
  // Magic, a single-segment header with an 8-byte size of 200 MiB, then one
  // last raw block of 3 bytes.
  Bytes lying = {0x28, 0xB5, 0x2F, 0xFD, 0xE0};
  for (int k = 0; k < 8; ++k) lying.push_back(static_cast<std::uint8_t>((std::uint64_t{200} << 20) >> (8 * k)));
  lying.insert(lying.end(), {0x19, 0x00, 0x00, 7, 7, 7});
  EXPECT_FALSE(codec::zstd(lying, codec::kMaxOutput));
  auto fine = codec::zstd(zstd_frame(Bytes{7, 7, 7}, true), codec::kMaxOutput);
  ASSERT_TRUE(fine) << fine.error().text();
  EXPECT_EQ(*fine, (Bytes{7, 7, 7}));
}

TEST(codec_zstd, a_window_wider_than_the_output_is_read_without_reserving_it) {
  // Magic, a header without a size whose window is 2 GiB, one last raw block
  // of 3 bytes.
  const Bytes wide = {0x28, 0xB5, 0x2F, 0xFD, 0x00, 0xA8, 0x19, 0x00, 0x00, 7, 7, 7};
  for (std::uint64_t cap : {std::uint64_t{3}, std::uint64_t{100}, codec::kMaxOutput}) {
    SCOPED_TRACE(cap);
    auto read = codec::zstd(wide, cap);
    ASSERT_TRUE(read) << read.error().text();
    EXPECT_EQ(*read, (Bytes{7, 7, 7}));
  }
  EXPECT_EQ(codec::zstd(wide, 2).error().text(), "zstd: Destination buffer is too small");
  const Bytes cut(wide.begin(), wide.end() - 1);
  EXPECT_FALSE(codec::zstd(cut, 100));
}

}  // namespace
}  // namespace cs2_assets
