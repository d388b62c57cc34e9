// PKCE (RFC 7636, method S256) for the browser sign-in: a fresh verifier and
// its challenge, both base64url without padding, 43 characters each.
#pragma once

#include <string>
#include <string_view>

namespace tovrin::core::pkce {

// 32 bytes of the kernel's random source; throws when it fails.
std::string new_verifier();
// SHA-256 of the verifier's text.
std::string challenge(std::string_view verifier);

}  // namespace tovrin::core::pkce
