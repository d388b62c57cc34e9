// SHA-256 of bytes, whole or fed in pieces (common/hex.hpp writes a digest
// as text). Backed by libcrypto's EVP digest, which uses the processor's
// SHA instructions where it has them.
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

  // For a program that makes no TLS connection (demo-info): libcrypto then
  // loads neither OpenSSL's configuration file nor its error texts, which
  // the first digest would otherwise load. It holds for the whole process,
  // so a program whose TLS that file may govern (the launcher, through
  // libcurl) never calls it. Called before the first hash.
  static void skip_openssl_configuration();

 private:
  evp_md_ctx_st* context_;
};

}  // namespace common
