/*
 * Two checks stand before a demo download. The first reads the address text strictly and rebuilds
 * the URL from its checked pieces; the second resolves the host and hands back an address only if
 * it passes the public-range tests. The loopback resolver skips the lookup and the range tests,
 * but still insists on a replay host name.
 */
#include "core/matches/download/address.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>

#include "common/ascii.hpp"

namespace tovrin::core::matches::download {

namespace address {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Only text is lowered, so prefix must already be lower case.
bool starts_with_ci(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (common::ascii_lower(text[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

// Expects a lower-case host. "replay123.valve.net" has 19 characters; less 6 for the start and 10
// for the domain, 3 digits remain.
bool replay_host(std::string_view host) {
  constexpr std::string_view kStart = "replay";
  if (!host.starts_with(kStart) || !host.ends_with(kReplayDomain)) return false;
  // Keeps the unsigned subtraction below from wrapping.
  if (host.size() < kStart.size() + kReplayDomain.size()) return false;
  std::string_view digits = host.substr(kStart.size(), host.size() - kStart.size() - kReplayDomain.size());
  if (digits.empty() || digits.size() > 4) return false;
  for (char c : digits)
    if (!is_digit(c)) return false;
  return true;
}

// The name may hold only letters, digits and "_", so a further slash, a dot, a percent escape or a
// query is refused. "/730/abc_1.dem.bz2" leaves "abc_1".
bool replay_path(std::string_view path) {
  constexpr std::string_view kStart = "/730/", kEnd = ".dem.bz2";
  if (!path.starts_with(kStart) || !path.ends_with(kEnd)) return false;
  if (path.size() < kStart.size() + kEnd.size()) return false;
  std::string_view name = path.substr(kStart.size(), path.size() - kStart.size() - kEnd.size());
  if (name.empty() || name.size() > 80) return false;
  for (char c : name)
    if (!is_word(c)) return false;
  return true;
}

// The accepted addresses are exactly those whose URL-standard serialisation
// equals the text up to ASCII case (or up to a default ":80"): for them that
// serialisation is "http://" + the lower-case host + the path as given, so
// the check reads that one form directly and refuses everything else.
std::optional<ReplayAddress> valve_replay_address(std::string_view text) {
  if (text.size() > 200) return std::nullopt;
  constexpr std::string_view kScheme = "http://";
  if (!starts_with_ci(text, kScheme)) return std::nullopt;
  std::string_view rest = text.substr(kScheme.size());
  auto host_end = rest.find_first_of(":/");
  // A host with neither a port nor a path after it is refused.
  if (host_end == std::string_view::npos) return std::nullopt;
  std::string host;
  for (char c : rest.substr(0, host_end)) host.push_back(common::ascii_lower(c));
  if (!replay_host(host)) return std::nullopt;
  rest.remove_prefix(host_end);
  if (rest.starts_with(":")) {
    if (!rest.starts_with(":80/")) return std::nullopt;
    // Drops ":80" and keeps the slash, so the rest begins with the path. Another port, such as
    // ":8080/", has already been refused.
    rest.remove_prefix(3);
  }
  if (!replay_path(rest)) return std::nullopt;
  ReplayAddress out;
  out.host = host;
  out.url = std::string(kScheme) + host + std::string(rest);
  // 5 and 8 are the lengths of "/730/" and ".dem.bz2"; replay_path has already proved that both
  // are there.
  out.name = std::string(rest.substr(5, rest.size() - 5 - 8));
  return out;
}

bool is_public_v4(const Ipv4& ip) {
  auto [a, b, c, d] = ip;
  (void)d;
  if (a == 0 || a == 10 || a == 127) return false;
  if (a == 100 && b >= 64 && b <= 127) return false;
  if (a == 169 && b == 254) return false;
  if (a == 172 && b >= 16 && b <= 31) return false;
  if (a == 192 && b == 0 && c == 2) return false;
  if (a == 192 && b == 168) return false;
  if (a == 198 && (b == 18 || b == 19)) return false;
  if (a == 198 && b == 51 && c == 100) return false;
  if (a == 203 && b == 0 && c == 113) return false;
  if (a >= 224) return false;  // multicast 224/4 and reserved 240/4
  return true;
}

bool is_public(const IpAddress& any) {
  if (const auto* v4 = std::get_if<Ipv4>(&any)) return is_public_v4(*v4);
  const Ipv6& ip = std::get<Ipv6>(any);
  auto zeros = [&](std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (ip[i] != 0) return false;
    return true;
  };
  if (zeros(10) && ip[10] == 0xff && ip[11] == 0xff) return is_public_v4({ip[12], ip[13], ip[14], ip[15]});
  // The unspecified address :: and the loopback ::1.
  if (zeros(15) && (ip[15] == 0 || ip[15] == 1)) return false;
  // The mask keeps the top two bits of the second byte, so fe80 to febf match: 0xa5 & 0xc0 is
  // 0x80.
  if (ip[0] == 0xfe && (ip[1] & 0xc0) == 0x80) return false;  // fe80::/10 link-local
  if (ip[0] == 0xfe && (ip[1] & 0xc0) == 0xc0) return false;  // fec0::/10 site-local
  if (ip[0] == 0xff) return false;                            // multicast
  if ((ip[0] & 0xfe) == 0xfc) return false;                   // fc00::/7 unique local
  if (ip[0] == 0x20 && ip[1] == 0x01 && ip[2] == 0x0d && ip[3] == 0xb8) return false;  // documentation
  // 64:ff9b::/96 carries IPv4 addresses through NAT64 gateways, which reach
  // whatever the embedded address reaches.
  if (ip[0] == 0x00 && ip[1] == 0x64 && ip[2] == 0xff && ip[3] == 0x9b) {
    // Four prefix bytes are matched above; the other eight of the 96-bit prefix must be zero.
    bool well_known = true;
    for (std::size_t i = 4; i < 12; ++i) well_known = well_known && ip[i] == 0;
    if (well_known) return false;
  }
  return true;
}

}  // namespace address

// The buffer size for IPv6 text also covers the shorter IPv4 form. Brackets keep the address's
// colons apart from the port's.
std::string SocketAddress::text() const {
  char buf[INET6_ADDRSTRLEN] = {0};
  if (const auto* v4 = std::get_if<address::Ipv4>(&ip)) {
    inet_ntop(AF_INET, v4->data(), buf, sizeof buf);
    return std::string(buf) + ":" + std::to_string(port);
  }
  inet_ntop(AF_INET6, std::get<address::Ipv6>(ip).data(), buf, sizeof buf);
  return "[" + std::string(buf) + "]:" + std::to_string(port);
}

std::expected<SocketAddress, ResolveError> SystemResolver::resolve(const std::string& host) const {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // One socket type, so that an address is not listed again for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), "80", &hints, &found);
  if (rc != 0) return std::unexpected(ResolveError{false, gai_strerror(rc)});
  // Owns the list from here on, so each return below frees it.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, &freeaddrinfo);
  for (addrinfo* a = found; a; a = a->ai_next) {
    SocketAddress out;
    if (a->ai_family == AF_INET) {
      address::Ipv4 ip;
      // The bytes are copied in network order, so ip[0] is the first number of the dotted form, as
      // is_public_v4 expects.
      std::memcpy(ip.data(), &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, 4);
      out.ip = ip;
    } else if (a->ai_family == AF_INET6) {
      address::Ipv6 ip;
      std::memcpy(ip.data(), &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, 16);
      out.ip = ip;
    } else {
      continue;
    }
    // A non-public answer is skipped, not fatal; the lookup fails only when no answer passes.
    if (address::is_public(out.ip)) return out;
  }
  return std::unexpected(ResolveError{true, "the replay host resolves to no public address"});
}

std::expected<SocketAddress, ResolveError> LoopbackReplayHosts::resolve(const std::string& host) const {
  if (!address::replay_host(host)) return std::unexpected(ResolveError{false, "not a replay host"});
  return SocketAddress{address::Ipv4{127, 0, 0, 1}, port_};
}

}  // namespace tovrin::core::matches::download
