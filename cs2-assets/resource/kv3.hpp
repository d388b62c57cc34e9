// Reading one binary KV3 block (versions 1 to 5 and the older "VKV" form)
// into a `kv3::Value` tree.
#pragma once

#include <cstdint>
#include <limits>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/resource/kv3_value.hpp"

namespace cs2_assets::kv3 {

inline constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();
inline constexpr int kMaxDepth = 128;

struct Header {
  std::uint32_t method = 0;
  std::uint16_t dictionary_id = 0;
  std::uint16_t blob_frame_size = 0;
  std::int32_t bytes_count = 0;
  std::int32_t ints_count = 0;
  std::int32_t doubles_count = 0;
  std::int32_t strings_and_types = 0;
  std::int32_t uncompressed_size = 0;
  std::int32_t compressed_size = 0;
  std::int32_t blob_count = 0;
  std::int32_t blob_total = 0;
  std::int32_t shorts_count = 0;
  std::int32_t b1_uncompressed = 0;
  std::int32_t b1_compressed = 0;
  std::int32_t b2_uncompressed = 0;
  std::int32_t b2_compressed = 0;
  std::int32_t b2_bytes = 0;
  std::int32_t b2_shorts = 0;
  std::int32_t b2_ints = 0;
  std::int32_t b2_doubles = 0;
  std::int32_t object_count = 0;
};

// The KV3 version of a block (1-5), 0 for the older form, none otherwise.
std::optional<int> sniff(ByteView bytes);

Result<Value> parse_limited(ByteView bytes, std::uint64_t value_limit);
inline Result<Value> parse(ByteView bytes) { return parse_limited(bytes, kUnlimited); }

Result<Bytes> decompress(std::uint32_t method, ByteView src, std::uint64_t expected);

}  // namespace cs2_assets::kv3
