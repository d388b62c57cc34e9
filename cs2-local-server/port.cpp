#include "cs2-local-server/port.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cs2_local_server::port {
namespace {

bool can_bind(int type, std::uint16_t port) {
  int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (type == SOCK_STREAM) {
    // Without this, old connections in TIME_WAIT would make the port look taken.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  if (ok && type == SOCK_STREAM) ok = ::listen(fd, 1) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool SystemPorts::tcp_free(std::uint16_t port) { return can_bind(SOCK_STREAM, port); }
bool SystemPorts::udp_free(std::uint16_t port) { return can_bind(SOCK_DGRAM, port); }

}  // namespace cs2_local_server::port
