/*
 * Checks a typed host and port with small hand-written scanners. Parsing trims both texts, reads
 * the port, tests the host's labels loosely, then requires either a strict IPv4 address or labels
 * that pass the stricter name rules. The private-network test shares the IPv4 reader but does not
 * validate: it classifies whatever text it is given.
 */
#include "core/setup/address.hpp"

#include <array>
#include <optional>

#include "common/ascii.hpp"
#include "common/white_space.hpp"

namespace tovrin::core::setup::address {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Four decimal parts of 0 to 255, none with a leading zero.
std::optional<std::array<unsigned, 4>> ipv4(std::string_view text) {
  std::array<unsigned, 4> parts{};
  std::size_t part = 0;
  std::size_t i = 0;
  while (true) {
    const std::size_t start = i;
    // At most three digits are read per part, so the value stays below 1000. In "1234.1.1.1" the
    // scan stops after 123 and then finds 4 where a dot must be.
    unsigned value = 0;
    while (i < text.size() && is_digit(text[i]) && i - start < 3) value = value * 10 + unsigned(text[i++] - '0');
    const std::size_t length = i - start;
    // A lone "0" passes but "010" does not: some parsers read a leading zero as octal, which would
    // make it 8.
    if (length == 0 || value > 255 || (length > 1 && text[start] == '0')) return std::nullopt;
    parts[part++] = value;
    // The text must end with the fourth part, so "1.2.3.4.5" and "1.2.3.4." are both refused.
    if (part == 4) return i == text.size() ? std::optional(parts) : std::nullopt;
    if (i >= text.size() || text[i] != '.') return std::nullopt;
    ++i;
  }
}

std::optional<std::uint16_t> port_of(std::string_view text) {
  // Only one sign is dropped: "+80" gives 80, while "++80" fails at the second sign and "+" alone
  // is left empty.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  unsigned long value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + unsigned(c - '0');
    // Tested after each digit, so the value never goes above 655359 and a long run of digits
    // cannot overflow. Leading zeros are fine: "0080" is 80.
    if (value > 65535) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Labels of 1 to 63 letters, digits and "-"; with `name`, none all digits
// and none starting with "0x".
bool labels_ok(std::string_view host, bool name) {
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = host.find('.', start);
    const std::string_view label = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // Also catches dots at either end or side by side, as each leaves an empty label:
    // "example.com." is refused.
    if (label.empty() || label.size() > 63) return false;
    bool all_digits = true;
    for (char c : label) {
      if (!is_letter(c) && !is_digit(c) && c != '-') return false;
      all_digits = all_digits && is_digit(c);
    }
    if (name && (all_digits || (label.size() >= 2 && label[0] == '0' && (label[1] == 'x' || label[1] == 'X'))))
      return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::expected<Address, server::ServerError> parse_address(std::string_view host_text, std::string_view port_text) {
  const auto refused = std::unexpected(server::ServerError::BadAddress);
  const std::string_view host = common::trim_white_space(host_text);
  const auto port = port_of(common::trim_white_space(port_text));
  if (!port || host.empty() || host.size() > 253 || !labels_ok(host, false)) return refused;
  if (!ipv4(host) && !labels_ok(host, true)) return refused;
  return Address{std::string(host), *port};
}

bool is_private_address(std::string_view text) {
  std::string_view trimmed = common::trim_white_space(text);
  while (!trimmed.empty() && trimmed.back() == '.') trimmed.remove_suffix(1);
  const std::string host = common::ascii_lower(trimmed);
  if (host.empty()) return true;
  if (const auto ip = ipv4(host)) {
    const unsigned a = (*ip)[0], b = (*ip)[1];
    return a == 10 || a == 127 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168) ||
           (a == 169 && b == 254) || (a == 100 && b >= 64 && b <= 127);
  }
  // The suffixes start with their dot, so "nas.lan" matches and "my.plan" does not.
  return host == "localhost" || host.find('.') == std::string::npos || ends_with(host, ".local") ||
         ends_with(host, ".lan") || ends_with(host, ".home.arpa");
}

}  // namespace tovrin::core::setup::address
