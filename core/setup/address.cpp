#include "core/setup/address.hpp"

#include <charconv>

#include "common/ascii.hpp"

namespace tovrin::core::setup::address {
namespace {

bool is_host(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  std::size_t start = 0;
  while (true) {
    auto dot = host.find('.', start);
    auto label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty()) return false;
    for (char c : label) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
      if (!ok) return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

std::optional<Address> parse_address(std::string_view host_text, std::string_view port_text) {
  auto host = common::ascii_trim(host_text);
  auto port = common::ascii_trim(port_text);
  if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (ec != std::errc{} || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
  // An IPv4 address is a host name of digit labels too.
  if (!is_host(host)) return std::nullopt;
  return Address{std::string(host), static_cast<std::uint16_t>(value)};
}

}  // namespace tovrin::core::setup::address
