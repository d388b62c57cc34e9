// A game server's address as the player types it: host and port, trimmed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::core::setup::address {

struct Address {
  std::string host;
  std::uint16_t port = 0;
};

// A decimal port from 1 to 65535, and a host name of 1 to 253 characters in
// dot-separated labels of ASCII letters, digits and "-", or an IPv4 address.
std::optional<Address> parse_address(std::string_view host, std::string_view port);

}  // namespace tovrin::core::setup::address
