// Little-endian reads over byte spans with bounds tests, shared by the
// binary readers.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/ascii.hpp"
#include "common/utf8.hpp"

namespace cs2_assets {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// True when [offset, offset + size) lies inside a buffer of `length` bytes,
// with no wrap-around.
inline bool in_bounds(std::uint64_t length, std::uint64_t offset, std::uint64_t size) {
  return offset <= length && size <= length - offset;
}

template <typename T>
inline std::optional<T> load_le(ByteView b, std::uint64_t offset) {
  if (!in_bounds(b.size(), offset, sizeof(T))) return std::nullopt;
  T v;
  std::memcpy(&v, b.data() + offset, sizeof(T));
  return v;  // the target is little-endian (x86-64)
}

inline std::uint16_t le16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline std::uint32_t le32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline std::uint64_t le64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline float lef32(const std::uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

inline bool valid_utf8(std::string_view s) { return common::is_valid_utf8(s); }

// UTF-8 with every invalid sequence replaced by U+FFFD.
using common::utf8_lossy;

using common::ascii_lower;
using common::ascii_upper;
using common::iequals;

}  // namespace cs2_assets
