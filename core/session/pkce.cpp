/*
 * Makes the sign-in's secret and its hash; challenge needs the exact text new_verifier returned,
 * since it hashes those characters and not the 32 bytes behind them.
 */
#include "core/session/pkce.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "common/random.hpp"
#include "common/sha256.hpp"
#include "core/bridge/guard.hpp"

namespace tovrin::core::pkce {

std::string new_verifier() {
  std::array<std::uint8_t, 32> bytes{};
  // The array starts as zeros, so going on after a failure would give a predictable verifier.
  if (!common::random_bytes(bytes)) throw std::runtime_error("the OS random source is available");
  return bridge::base64url(bytes.data(), bytes.size());
}

std::string challenge(std::string_view verifier) {
  const auto digest = common::Sha256::of(verifier);
  return bridge::base64url(digest.data(), digest.size());
}

}  // namespace tovrin::core::pkce
