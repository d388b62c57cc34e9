// The compiled resource container: a 16-byte header and a table of named
// blocks, handed out as byte ranges or parsed KV3 trees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/resource/kv3_value.hpp"

namespace cs2_assets {

namespace resource {
struct Block {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint32_t name = 0;
  std::string name_text() const;
};
constexpr std::uint32_t fourcc(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
         std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}
}  // namespace resource

class Resource {
 public:
  static Result<Resource> parse(Bytes bytes);

  Result<kv3::Value> kv3(std::string_view name) const;
  Result<kv3::Value> data() const { return kv3("DATA"); }
  Result<kv3::Value> kv3_at(std::size_t index) const;

  // The first block of that name.
  const resource::Block* block(std::uint32_t name) const;
  ByteView block_bytes(const resource::Block& b) const { return ByteView(bytes).subspan(b.offset, b.size); }

  Bytes bytes;
  std::vector<resource::Block> blocks;
  std::uint16_t version = 0;
};

}  // namespace cs2_assets
