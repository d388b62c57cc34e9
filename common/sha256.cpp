#include "common/sha256.hpp"

#include <sodium.h>

#include <new>

namespace common {
namespace {

static_assert(sizeof(crypto_hash_sha256_state) <= 128 && alignof(crypto_hash_sha256_state) <= 8);

crypto_hash_sha256_state* state_of(unsigned char* storage) {
  return std::launder(reinterpret_cast<crypto_hash_sha256_state*>(storage));
}

}  // namespace

// libsodium's SHA-256 keeps its state in place and cannot fail.
Sha256::Sha256() { crypto_hash_sha256_init(new (state_) crypto_hash_sha256_state); }

void Sha256::update(std::span<const std::uint8_t> bytes) {
  crypto_hash_sha256_update(state_of(state_), bytes.data(), bytes.size());
}

void Sha256::update(std::string_view bytes) {
  update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Sha256Digest Sha256::finish() {
  Sha256Digest digest{};
  crypto_hash_sha256_final(state_of(state_), digest.data());
  return digest;
}

Sha256Digest Sha256::of(std::string_view bytes) {
  Sha256 hash;
  hash.update(bytes);
  return hash.finish();
}

}  // namespace common
