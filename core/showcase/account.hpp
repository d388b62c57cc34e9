// A player as the showcase tells players apart: the caller context that the
// service's calls carry for them, and the SHA-256 of their session token.
// The token itself is never kept by the showcase's bookkeeping.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "contract/client/api_client.hpp"

namespace tovrin::core::showcase {

using Digest = std::array<std::uint8_t, 32>;

struct Account {
  contract::RequestContext context;
  Digest digest{};

  Account(contract::RequestContext context, std::string_view token);
};

}  // namespace tovrin::core::showcase
