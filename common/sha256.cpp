#include "common/sha256.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace common {
namespace {

// Fetched once: fetching at every start would cost more than hashing a
// short text.
const EVP_MD* sha256() {
  static const EVP_MD* const md = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA2-256", nullptr);
    return fetched ? fetched : EVP_sha256();
  }();
  return md;
}

// libcrypto fails here only when memory or its providers are gone.
[[noreturn]] void broken(const char* what) { throw std::runtime_error(what); }

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (!context_) throw std::bad_alloc();
  if (EVP_DigestInit_ex2(context_, sha256(), nullptr) != 1) {
    EVP_MD_CTX_free(context_);
    broken("SHA-256 could not be started");
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

Sha256::Sha256(Sha256&& other) noexcept : context_(std::exchange(other.context_, nullptr)) {}

Sha256& Sha256::operator=(Sha256&& other) noexcept {
  if (this != &other) {
    EVP_MD_CTX_free(context_);
    context_ = std::exchange(other.context_, nullptr);
  }
  return *this;
}

void Sha256::update(std::span<const std::uint8_t> bytes) {
  if (!context_) throw std::logic_error("SHA-256 fed after it was finished or moved from");
  if (EVP_DigestUpdate(context_, bytes.data(), bytes.size()) != 1) broken("SHA-256 could not take more bytes");
}

void Sha256::update(std::string_view bytes) {
  update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Sha256Digest Sha256::finish() {
  if (!context_) throw std::logic_error("SHA-256 finished after it was finished or moved from");
  Sha256Digest digest{};
  unsigned int length = 0;
  const bool done = EVP_DigestFinal_ex(context_, digest.data(), &length) == 1 && length == digest.size();
  EVP_MD_CTX_free(std::exchange(context_, nullptr));
  if (!done) broken("SHA-256 could not be finished");
  return digest;
}

void Sha256::skip_openssl_configuration() {
  OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
}

Sha256Digest Sha256::of(std::string_view bytes) {
  Sha256 hash;
  hash.update(bytes);
  return hash.finish();
}

}  // namespace common
