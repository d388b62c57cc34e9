// SHA-256 of bytes, whole or fed in pieces (common/hex.hpp writes a digest
// as text). Backed by libcrypto, which uses the processor's SHA
// instructions where it has them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// libcrypto's digest context, kept opaque so its headers stay in the .cpp.
struct evp_md_ctx_st;

namespace common {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&& other) noexcept;
  Sha256& operator=(Sha256&& other) noexcept;
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // A hash that was finished or moved from is spent: update and finish
  // throw std::logic_error on it, until a live hash is assigned to it.
  void update(std::span<const std::uint8_t> bytes);
  void update(std::string_view bytes);
  // The digest of everything fed so far; the hash is spent after it.
  Sha256Digest finish();

  static Sha256Digest of(std::string_view bytes);

 private:
  evp_md_ctx_st* context_;
};

}  // namespace common
