// Mesh vertex and index buffers: the binary buffer table of VBIB/MBUF
// blocks or the KV3 description, unpacked into plain element bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/resource/kv3_value.hpp"
#include "cs2-assets/resource/resource.hpp"

namespace cs2_assets {

struct Field {
  std::string semantic;
  std::uint64_t offset = 0;
  std::int32_t semantic_index = 0;
  std::int32_t format = 0;
};

struct Buffer {
  std::vector<Field> fields;
  Bytes data;
  std::uint64_t count = 0;
  std::uint64_t stride = 0;
};

struct Buffers {
  std::vector<Buffer> vertex_buffers;
  std::vector<Buffer> index_buffers;
};

inline constexpr std::uint64_t kMaxBufferBytes = 256ull << 20;

Result<Buffers> buffers_from_block(ByteView block);
Result<Buffers> buffers_from_kv(const Resource& res, const kv3::Value& desc);
std::vector<Field> fields_from_kv(const kv3::Value& fields);
Result<Bytes> unpack(std::uint64_t count, std::uint64_t size, ByteView stored, bool is_vertex, bool meshopt,
                     bool zstd);

}  // namespace cs2_assets
