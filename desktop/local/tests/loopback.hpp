// A TCP socket bound to a port of the loopback address that the system
// picks, for the tests' own small servers.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace tovrin::desktop::local::testing {

// The socket and its port; the socket is not listening yet.
inline std::pair<int, std::uint16_t> bind_loopback() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  return {fd, ntohs(a.sin_port)};
}

}  // namespace tovrin::desktop::local::testing
