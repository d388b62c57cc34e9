// Test-side writers of the game's binary formats: VPK directories and
// archives, compiled resources, KV3 blocks of every version and method,
// texture DATA blocks and binary mesh buffer tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/resource/kv3_value.hpp"

namespace cs2_assets::test {

struct Out {
  Bytes b;
  Out& u8(std::uint8_t v) { b.push_back(v); return *this; }
  Out& u16(std::uint16_t v) { return raw(&v, 2); }
  Out& u32(std::uint32_t v) { return raw(&v, 4); }
  Out& i32(std::int32_t v) { return raw(&v, 4); }
  Out& u64(std::uint64_t v) { return raw(&v, 8); }
  Out& f32(float v) { return raw(&v, 4); }
  Out& f64(double v) { return raw(&v, 8); }
  Out& str(std::string_view s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
  Out& cstr(std::string_view s) { str(s); return u8(0); }
  Out& bytes(const Bytes& o) { b.insert(b.end(), o.begin(), o.end()); return *this; }
  Out& raw(const void* p, std::size_t n) {
    auto c = static_cast<const std::uint8_t*>(p);
    b.insert(b.end(), c, c + n);
    return *this;
  }
  Out& pad_to(std::size_t align) {
    while (b.size() % align) b.push_back(0);
    return *this;
  }
  void put32(std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
  std::size_t size() const { return b.size(); }
};

// Writes b to p, making p's folders first.
void write_file(const std::filesystem::path& p, const Bytes& b);

// n bytes counting from start by step (mod 256).
Bytes seq(std::size_t n, unsigned step = 1, unsigned start = 0);

// --- VPK ---
struct VpkFile {
  std::string ext, dir, name;
  Bytes preload;
  Bytes data;              // stored after the tree or in an archive
  std::uint16_t archive = 0x7FFF;
  std::uint16_t terminator = 0xFFFF;
};
// Writes `<stem>_dir.vpk` (or `dir_name` as given) and the archives it needs.
void write_vpk(const std::filesystem::path& dir_file, std::vector<VpkFile> files, std::uint32_t version = 2);
Bytes vpk_bytes(std::vector<VpkFile> files, std::uint32_t version,
                std::vector<std::pair<std::uint16_t, Bytes>>* archives);

// --- compiled resources ---
struct Block {
  std::string name;
  Bytes data;
};
// Blocks laid out in order after the table; `tail` follows the last block.
Bytes resource_bytes(const std::vector<Block>& blocks, std::uint16_t type_version = 1, const Bytes& tail = {});

// --- KV3 ---
// method 0 none, 1 LZ4, 2 zstd; version 1-5.
Bytes kv3_bytes(const kv3::Value& root, int version, int method);
Bytes kv3_legacy_bytes(const kv3::Value& root, bool lzss);

// Value builders.
kv3::Value obj(std::vector<std::pair<std::string, kv3::Value>> members);
kv3::Value arr(std::vector<kv3::Value> items);
kv3::Value s(std::string text);
kv3::Value blob(Bytes bytes);
inline kv3::Value i(std::int64_t v) { return kv3::Value(v); }
inline kv3::Value d(double v) { return kv3::Value(v); }
inline kv3::Value b(bool v) { return kv3::Value(v); }

// A plain-text rendering of a tree for comparisons.
std::string dump(const kv3::Value& v);

}  // namespace cs2_assets::test
