// Random bytes from the kernel, for tokens, passwords and nonces. A failure
// is an error value, never a retry loop.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <system_error>

namespace common {

// Fills `out` from getrandom(2), or from /dev/urandom on a kernel without
// it; interrupted and short reads are continued.
std::expected<void, std::error_code> random_bytes(std::span<std::uint8_t> out);

}  // namespace common
