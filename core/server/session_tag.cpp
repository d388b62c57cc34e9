/*
 * Hashes the token in one pass: its bytes and an end byte go in as little-endian 64-bit words,
 * then a closing word, and the four state words fold into one result.
 */
#include "core/server/session_tag.hpp"

#include <bit>
#include <string>

namespace tovrin::core::server {
namespace {

struct SipHash13 {
  std::uint64_t v0 = 0x736f6d6570736575ull, v1 = 0x646f72616e646f6dull;
  std::uint64_t v2 = 0x6c7967656e657261ull, v3 = 0x7465646279746573ull;

  void round() {
    v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
    v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
  }
  void block(std::uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  }
};

}  // namespace

std::uint64_t session_tag(std::string_view token) {
  std::string bytes(token);
  bytes.push_back('\xff');
  SipHash13 h;
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    std::uint64_t m = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // bytes above it.
    for (int b = 0; b < 8; ++b) m |= std::uint64_t(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
    h.block(m);
  }
  // The length modulo 256 takes the top byte; at most seven leftover bytes fill those below, so
  // they never overlap. A 10-byte token makes 11 bytes: one whole word, and three bytes here.
  std::uint64_t last = std::uint64_t(bytes.size() & 0xff) << 56;
  for (std::size_t b = 0; whole + b < bytes.size(); ++b)
    last |= std::uint64_t(static_cast<unsigned char>(bytes[whole + b])) << (8 * b);
  h.block(last);
  h.v2 ^= 0xff;
  h.round();
  h.round();
  h.round();
  return h.v0 ^ h.v1 ^ h.v2 ^ h.v3;
}

}  // namespace tovrin::core::server
