/*
 * Speaks the RCON protocol over a non-blocking TCP socket, with poll supplying the waits and their
 * deadlines. Connecting tries the host's addresses in turn, logs in and hands out a connection
 * that owns its socket. Commands are framed as length, id, type and body, and answers are read
 * back with the same framing. Replies are taken in order of arrival from the one stream, so an
 * exchange must be read to its end before another starts.
 */
#include "cs2-server-link/rcon.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>

#include "common/try.hpp"
#include "cs2-assets/bytes.hpp"

namespace cs2_server_link {
namespace {

using Clock = std::chrono::steady_clock;

std::string os_text(int code) { return std::strerror(code); }

int millis_left(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // poll takes a negative timeout as "wait for ever", so a deadline in the past must give 0.
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(left, INT_MAX));
}

// Waits until the socket is ready for the event or the deadline passes.
std::expected<void, LinkError> wait_for(int fd, short event, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, event, 0};
    int rc = ::poll(&p, 1, millis_left(deadline));
    if (rc < 0) {
      // An interrupted wait starts again with the time then left, so signals do not extend the
      // deadline.
      if (errno == EINTR) continue;
      return std::unexpected(LinkError::transport(os_text(errno)));
    }
    if (rc == 0) return std::unexpected(LinkError::transport(os_text(ETIMEDOUT)));
    // poll also returns for a hang-up or a socket error; the recv or send that follows reports it.
    return {};
  }
}

std::expected<void, LinkError> read_exact(int fd, char* out, std::size_t n, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < n) {
    // One deadline covers the whole read, so a peer that sends a byte at a time cannot stretch it.
    if (auto ready = wait_for(fd, POLLIN, deadline); !ready) return ready;
    ssize_t got = ::recv(fd, out + done, n - done, 0);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return std::unexpected(LinkError::transport(os_text(errno)));
    }
    // recv gives 0 when the peer has closed its side, here before the n bytes were complete.
    if (got == 0) return std::unexpected(LinkError::transport("the connection was closed"));
    done += static_cast<std::size_t>(got);
  }
  return {};
}

std::expected<void, LinkError> write_all(int fd, const std::string& bytes, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (auto ready = wait_for(fd, POLLOUT, deadline); !ready) return ready;
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
    // would by default end the process.
    ssize_t put = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (put < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return std::unexpected(LinkError::transport(os_text(errno)));
    }
    done += static_cast<std::size_t>(put);
  }
  return {};
}

void put_le(std::string& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  // Lowest byte first, whatever the host's own order: 10 becomes 0A 00 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::int32_t get_le(const char* p) {
  std::uint32_t u = 0;
  // The step through unsigned char stops a byte such as FF from being sign-extended over the
  // higher bits. Four FF bytes give -1.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// Connects one address within the time left; the socket stays non-blocking.
std::expected<int, std::string> connect_one(const addrinfo& ai, int millis) {
  int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai.ai_protocol);
  if (fd < 0) return std::unexpected(os_text(errno));
  if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) return fd;
  // A non-blocking connect normally reports EINPROGRESS and goes on in the background; other codes
  // are real failures.
  if (errno != EINPROGRESS) {
    auto text = os_text(errno);
    ::close(fd);
    return std::unexpected(text);
  }
  pollfd p{fd, POLLOUT, 0};
  int rc;
  do {
    rc = ::poll(&p, 1, millis);
  } while (rc < 0 && errno == EINTR);
  if (rc <= 0) {
    ::close(fd);
    return std::unexpected(os_text(rc == 0 ? ETIMEDOUT : errno));
  }
  // Writable only means that the attempt has ended. SO_ERROR tells whether it succeeded.
  int err = 0;
  socklen_t len = sizeof err;
  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
  if (err != 0) {
    ::close(fd);
    return std::unexpected(os_text(err));
  }
  return fd;
}

}  // namespace

std::expected<Rcon, LinkError> Rcon::connect(std::string_view host, std::uint16_t port, std::string_view password,
                                             std::chrono::milliseconds deadline_in) {
  addrinfo hints{};
  // Both IPv4 and IPv6 addresses are asked for.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const std::string host_text(host);
  const std::string port_text = std::to_string(port);
  int rc = ::getaddrinfo(host_text.c_str(), port_text.c_str(), &hints, &list);
  if (rc != 0) {
    if (rc == EAI_NONAME || rc == EAI_NODATA) return std::unexpected(LinkError::transport("no address"));
    return std::unexpected(LinkError::transport(rc == EAI_SYSTEM ? os_text(errno) : gai_strerror(rc)));
  }
  // The clock starts after the name lookup and is shared by the addresses, so a slow first address
  // leaves less time for the next.
  const auto deadline = Clock::now() + deadline_in;
  std::string last = "no address";
  int fd = -1;
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    int left = millis_left(deadline);
    if (left == 0) break;
    auto one = connect_one(*ai, left);
    if (one) {
      fd = *one;
      break;
    }
    // If none connects, the caller gets the error of the last address tried.
    last = one.error();
  }
  ::freeaddrinfo(list);
  if (fd < 0) return std::unexpected(LinkError::transport(last));

  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // From here the object owns the socket, so the early returns below close it.
  Rcon link(fd);
  // Command ids start at 10, apart from the login's id 1.
  link.next_id_ = 10;
  TRY(link.send(1, 3, password));
  // Servers send an empty command answer before the login answer; the
  // whole login shares one deadline, however much else arrives.
  const auto login_deadline = Clock::now() + kTimeout;
  for (;;) {
    auto packet = TRY(link.recv_until(login_deadline));
    // Type 2 is the login answer, and id -1 in it means that the password was refused.
    if (packet.type != 2) continue;
    if (packet.id == -1) return std::unexpected(LinkError::refused());
    return link;
  }
}

// The source gives up its descriptor; otherwise both destructors would close the same one.
Rcon::Rcon(Rcon&& other) noexcept : fd_(other.fd_), next_id_(other.next_id_) { other.fd_ = -1; }

Rcon& Rcon::operator=(Rcon&& other) noexcept {
  // Without this test, assigning an object to itself would close its own socket.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    next_id_ = other.next_id_;
    other.fd_ = -1;
  }
  return *this;
}

Rcon::~Rcon() {
  if (fd_ >= 0) ::close(fd_);
}

std::expected<void, LinkError> Rcon::send(std::int32_t id, std::int32_t type, std::string_view body) {
  // The length field counts id (4), type (4), body and two closing zero bytes, but not itself.
  // "quit" gives 4 + 10 = 14 in the field and 18 bytes on the wire.
  if (body.size() + 10 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return std::unexpected(LinkError::protocol("command too long"));
  std::string packet;
  packet.reserve(body.size() + 14);
  put_le(packet, static_cast<std::int32_t>(body.size() + 10));
  put_le(packet, id);
  put_le(packet, type);
  packet.append(body);
  packet.append(2, '\0');
  return write_all(fd_, packet, Clock::now() + kTimeout);
}

std::expected<RconPacket, LinkError> Rcon::recv() { return recv_until(Clock::now() + kTimeout); }

std::expected<RconPacket, LinkError> Rcon::recv_until(Clock::time_point deadline) {
  // A caller's later deadline is cut to kTimeout from now; an earlier one stays.
  deadline = std::min(deadline, Clock::now() + kTimeout);
  char head[4];
  TRY(read_exact(fd_, head, 4, deadline));
  const std::int32_t size = get_le(head);
  // Below 10 the fixed parts do not fit, and the subtraction for the body would wrap round. The
  // upper bound limits the buffer that a peer can make us allocate.
  if (size < 10 || size > kSizeMax) return std::unexpected(LinkError::protocol("packet size " + std::to_string(size)));
  std::string rest(static_cast<std::size_t>(size), '\0');
  TRY(read_exact(fd_, rest.data(), rest.size(), deadline));
  RconPacket p;
  p.id = get_le(rest.data());
  p.type = get_le(rest.data() + 4);
  // Skips id and type and leaves off the two closing bytes: a size of 14 gives a body of 4.
  p.body = cs2_assets::utf8_lossy(std::string_view(rest).substr(8, rest.size() - 10));
  return p;
}

std::int32_t Rcon::take_id() {
  const std::int32_t id = next_id_;
  // Adding 1 to the largest value would overflow, so it turns to the smallest, which the next step
  // lifts to 10. Ids thus run from 10 to the maximum and never reach -1, the mark of a refused
  // login.
  const std::int32_t next = id == std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::min()
                                                                            : id + 1;
  next_id_ = next < 11 ? 10 : next;
  return id;
}

std::expected<std::string, LinkError> Rcon::exec(std::string_view command) {
  const std::string one(command);
  auto answers = TRY(exec_all(std::span(&one, 1)));
  // exec_all succeeds only with one answer per command, so front() exists.
  return std::move(answers.front());
}

// Sends the whole batch before reading. Type 0 packets are matched to commands by order of
// arrival, not by id, and others are skipped. The answers share one deadline, and an error drops
// those already collected. An empty batch returns at once without using the socket.
std::expected<std::vector<std::string>, LinkError> Rcon::exec_all(std::span<const std::string> commands) {
  for (const auto& command : commands)
    TRY(send(take_id(), 2, command));
  std::vector<std::string> answers;
  const auto deadline = Clock::now() + kTimeout;
  while (answers.size() < commands.size()) {
    auto packet = TRY(recv_until(deadline));
    if (packet.type == 0) answers.push_back(std::move(packet.body));
  }
  return answers;
}

// Does not wait for an answer, and uses the next id without taking it.
std::expected<void, LinkError> Rcon::send_quit() { return send(next_id_, 2, "quit"); }

}  // namespace cs2_server_link
