// The gate of demo downloads: a demo address is taken only in one exact,
// canonical form on the game maker's replay hosts over plain HTTP, and the
// replay host's name is resolved to one public address that the download
// then connects to, so the name cannot lead elsewhere between check and use.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tovrin::core::matches::download {

namespace address {

// The replay hosts' domain: "replay" + 1 to 4 digits + this.
inline constexpr std::string_view kReplayDomain = ".valve.net";

using Ipv4 = std::array<std::uint8_t, 4>;
using Ipv6 = std::array<std::uint8_t, 16>;
using IpAddress = std::variant<Ipv4, Ipv6>;

struct ReplayAddress {
  std::string url;   // written out: "http://" host path
  std::string host;  // lower case
  std::string name;  // between "/730/" and ".dem.bz2"
  std::string path() const { return "/730/" + name + ".dem.bz2"; }
};

std::optional<ReplayAddress> valve_replay_address(std::string_view text);
bool replay_host(std::string_view host);
bool replay_path(std::string_view path);

bool is_public(const IpAddress& ip);
bool is_public_v4(const Ipv4& ip);

}  // namespace address

struct SocketAddress {
  address::IpAddress ip;
  std::uint16_t port = 80;
  // "a.b.c.d:port" or "[v6]:port".
  std::string text() const;
};

struct ResolveError {
  // The host leads to no public address (the permission-denied kind).
  bool no_public = false;
  std::string text;
};

// Host-name lookup of demo downloads. Blocking: callers run it off the
// runtime's workers and bound the wait themselves.
class ResolveHost {
 public:
  virtual ~ResolveHost() = default;
  virtual std::expected<SocketAddress, ResolveError> resolve(const std::string& host) const = 0;
};

// The system's lookup, port 80, first public answer.
class SystemResolver final : public ResolveHost {
 public:
  std::expected<SocketAddress, ResolveError> resolve(const std::string& host) const override;
};

// Every replay host's name leads to one port of 127.0.0.1, where the
// development service's stand-in replay host listens. Only development
// builds whose service is on this machine use it (app::replay_resolver).
class LoopbackReplayHosts final : public ResolveHost {
 public:
  explicit LoopbackReplayHosts(std::uint16_t port) : port_(port) {}
  std::expected<SocketAddress, ResolveError> resolve(const std::string& host) const override;

 private:
  std::uint16_t port_;
};

}  // namespace tovrin::core::matches::download
