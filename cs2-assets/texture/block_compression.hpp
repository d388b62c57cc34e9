// Decoders for block-compressed pixel data (BC1, BC3, BC4, BC5, BC6H
// unsigned, BC7) into tightly packed RGBA8 rows.
#pragma once

#include <cstdint>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"

namespace cs2_assets::bcn {

enum class Kind { Bc1, Bc3, Bc4, Bc5, Bc6h, Bc7 };

std::size_t block_bytes(Kind kind);

// Decodes the top-left `width` x `height` pixels of rows of 4x4 blocks. The
// data must hold ceil(w/4) * ceil(h/4) whole blocks; extra bytes are ignored.
Result<Bytes> decode(Kind kind, ByteView data, std::uint32_t width, std::uint32_t height);

// One block's 16 pixels as RGBA8, row by row.
void decode_block(Kind kind, const std::uint8_t* block, std::uint8_t out[64]);

}  // namespace cs2_assets::bcn
