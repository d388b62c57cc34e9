// RCON frames come from whatever listens at the server's address: whatever
// the bytes, the link reads packets or fails with an error, and a batch of
// commands gets its answers or an error, never a crash or a hang.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cs2-server-link/rcon.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 0;
  // The peer's bytes wait in the socket; its end is closed, so the reads
  // end at once where the bytes do.
  int buffer = static_cast<int>(size + 4096);
  ::setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  for (size_t sent = 0; sent < size;) {
    const ssize_t n = ::send(pair[1], data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(pair[1], SHUT_WR);
  auto link = cs2_server_link::Rcon::adopt(pair[0]);
  const std::vector<std::string> commands{"status", "qorva_info", "mp_restartgame 1"};
  if (link.exec_all(commands)) {
    while (link.recv()) {
    }
  }
  ::close(pair[1]);
  return 0;
}
