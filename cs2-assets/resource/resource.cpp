/*
 * Splits a compiled resource into its named blocks and parses chosen blocks as KV3. Parsing checks
 * each table entry against the buffer and stores absolute offsets, so later look-ups slice the
 * bytes without checking again. KV3 failures come back with the block's name or index added.
 */
#include "cs2-assets/resource/resource.hpp"

#include <cstring>

#include "cs2-assets/resource/kv3.hpp"

namespace cs2_assets {

std::string resource::Block::name_text() const {
  char raw[4];
  std::memcpy(raw, &name, 4);
  std::string s(raw, 4);
  return valid_utf8(s) ? s : std::string("?");
}

Result<Resource> Resource::parse(Bytes bytes) {
  if (bytes.size() < 16) return fail("resource too short");
  const auto* p = bytes.data();
  std::uint16_t header_version = le16(p + 4);
  if (header_version != 12)
    return fail("not a compiled resource (header version " + std::to_string(header_version) + ")");
  Resource r;
  r.version = le16(p + 6);
  const std::uint64_t table = le32(p + 8);
  const std::uint64_t count = le32(p + 12);
  const std::uint64_t len = bytes.size();
  // The count comes from the file; capping it by the entries that could fit keeps a huge count
  // from reserving huge memory.
  r.blocks.reserve(std::min<std::uint64_t>(count, len / 12));
  for (std::uint64_t i = 0; i < count; ++i) {
    // Offsets are relative to the field holding them. With table = 8, g is 8: the name is at byte
    // 16, the offset field at 20 and the size at 28 - 4 = 24, and the data starts at 20 + off.
    const std::uint64_t g = table + 12 * i;
    if (g + 12 > len) return fail("block table");
    resource::Block b;
    std::memcpy(&b.name, p + 8 + g, 4);
    if (g + 16 > len || g + 20 > len) return fail("resource header");
    const std::uint64_t off = le32(p + 12 + g);
    const std::uint64_t size = le32(p + 16 + g);
    if (g + 12 + off + size > len) return fail("block " + b.name_text() + " outside the resource");
    b.offset = g + 12 + off;
    b.size = size;
    r.blocks.push_back(b);
  }
  r.bytes = std::move(bytes);
  return r;
}

const resource::Block* Resource::block(std::uint32_t name) const {
  for (const auto& b : blocks)
    if (b.name == name) return &b;
  return nullptr;
}

Result<kv3::Value> Resource::kv3(std::string_view name) const {
  const resource::Block* found = nullptr;
  if (name.size() == 4) {
    // The tag is copied in the same native byte order as the table names, so the two compare
    // equal.
    std::uint32_t tag;
    std::memcpy(&tag, name.data(), 4);
    found = block(tag);
  }
  if (!found) return fail("no " + std::string(name) + " block");
  auto v = kv3::parse_limited(block_bytes(*found), kv3::kUnlimited);
  if (!v) return std::unexpected(std::move(v).error().context(std::string(name) + " block"));
  return v;
}

Result<kv3::Value> Resource::kv3_at(std::size_t index) const {
  if (index >= blocks.size()) return fail("block index out of range");
  const auto& b = blocks[index];
  auto v = kv3::parse_limited(block_bytes(b), kv3::kUnlimited);
  if (!v) {
    std::string n = b.name_text();
    if (n == "?") n = "????";
    return std::unexpected(std::move(v).error().context("block " + std::to_string(index) + " (" + n + ")"));
  }
  return v;
}

}  // namespace cs2_assets
