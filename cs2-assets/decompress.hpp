// Decompression helpers over liblz4 and libzstd with one fixed output cap,
// so no header field can make a reader reserve more than that.
#pragma once

#include <cstdint>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"

namespace cs2_assets::codec {

// The largest buffer any decompression here produces (256 MiB).
inline constexpr std::uint64_t kMaxOutput = 256ull << 20;

// One LZ4 block (no frame) decoded into exactly `expected` bytes, or fewer
// when the input runs out first (the caller compares the size). Decoding
// stops once the output is full.
Result<Bytes> lz4_block(ByteView src, std::uint64_t expected);

// One zstd frame, at most `capacity` bytes of output.
Result<Bytes> zstd(ByteView src, std::uint64_t capacity);

}  // namespace cs2_assets::codec
