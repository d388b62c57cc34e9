// A self-hosted game server's address as the player types it (host and port
// apart), and whether a host lies on the player's own network. Pure: no
// name resolution.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "core/ports/server_records.hpp"

namespace tovrin::core::setup::address {

struct Address {
  std::string host;  // as typed, trimmed
  std::uint16_t port = 0;
};

// Both texts trimmed of Unicode white space. The port: decimal digits with
// an optional leading "+", 1 to 65535. The host: 1 to 253 bytes of labels
// of 1 to 63 ASCII letters, digits and "-"; a strict dotted IPv4 address
// is taken, any other host is refused when a label is all digits or starts
// with "0x". Every refusal is ServerError::BadAddress.
std::expected<Address, server::ServerError> parse_address(std::string_view host, std::string_view port);

// Loopback, private, link-local and shared IPv4 blocks; names that are
// "localhost", have no dot, or end in ".local", ".lan" or ".home.arpa"; and
// the empty text.
bool is_private_address(std::string_view host);

}  // namespace tovrin::core::setup::address
