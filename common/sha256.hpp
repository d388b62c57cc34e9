// SHA-256 of bytes, whole or fed in pieces (common/hex.hpp writes a digest
// as text).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace common {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void update(std::span<const std::uint8_t> bytes);
  void update(std::string_view bytes);
  // The digest of everything fed so far; the hash is spent after it.
  Sha256Digest finish();

  static Sha256Digest of(std::string_view bytes);

 private:
  alignas(8) unsigned char state_[128];
};

}  // namespace common
