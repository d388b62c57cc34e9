// A 64-bit tag of a session token, to notice a change of session without
// keeping the token: SipHash-1-3 with both keys zero over the token's bytes
// followed by one byte 0xFF.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovrin::core::server {

std::uint64_t session_tag(std::string_view token);

}  // namespace tovrin::core::server
