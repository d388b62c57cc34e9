// The one HTTP/1.1 test client: blocking, over a plain socket, for tests that
// must send exactly the headers they mean (no Host added, no cookie jar).
// Every read waits until a deadline of its own and goes on after a signal
// interrupts it (a child of another thread ending, say): an answer is never
// taken as ended early, and a reply without a status tells how the reading
// ended ("closed with no answer", "timed out", a failure).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/fakes/waits.hpp"

namespace raw_http {

using Clock = std::chrono::steady_clock;

// How long a read waits for the peer's next bytes or its end: the tests'
// patience, as a server's answer may wait on a busy disk's writes.
inline constexpr std::chrono::milliseconds kReadLimit = tovrin::fakes::kPatience;

// What a read took in, and how it ended.
struct Received {
  enum class End { Closed, TimedOut, Failed };
  std::string bytes;
  End end = End::Closed;
  int error = 0;        // the errno of a failure
  int interrupted = 0;  // waits a signal cut short, each taken up again

  bool closed_with_no_answer() const { return end == End::Closed && bytes.empty(); }
  // "closed after 120 bytes", "closed with no answer", "timed out after 10 s
  // with 0 bytes", "failed: Connection reset by peer"; the interruptions
  // taken up, when any.
  std::string how() const {
    std::string text;
    switch (end) {
      case End::Closed:
        text = bytes.empty() ? "closed with no answer" : "closed after " + std::to_string(bytes.size()) + " bytes";
        break;
      case End::TimedOut: text = "timed out with " + std::to_string(bytes.size()) + " bytes"; break;
      case End::Failed: text = "failed after " + std::to_string(bytes.size()) + " bytes: " + std::strerror(error); break;
    }
    if (interrupted > 0) text += " (interrupted " + std::to_string(interrupted) + " times, read on)";
    return text;
  }
};

namespace detail {

enum class Step { Data, Closed, TimedOut, Failed };

// Waits for bytes until `until` and reads what has come, at most n; a signal
// that cuts the wait or the read short is counted and the wait goes on.
inline Step read_some(int fd, char* buffer, std::size_t n, Clock::time_point until, Received& in, std::size_t& got) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return Step::TimedOut;
    pollfd wanted{fd, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) {
        ++in.interrupted;
        continue;
      }
      in.error = errno;
      return Step::Failed;
    }
    if (ready == 0) continue;
    const ssize_t r = ::recv(fd, buffer, n, MSG_DONTWAIT);
    if (r < 0) {
      if (errno == EINTR) ++in.interrupted;
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      in.error = errno;
      return Step::Failed;
    }
    if (r == 0) return Step::Closed;
    got = static_cast<std::size_t>(r);
    return Step::Data;
  }
}

inline void finish(Received& in, Step step) {
  in.end = step == Step::TimedOut ? Received::End::TimedOut
           : step == Step::Failed ? Received::End::Failed
                                  : Received::End::Closed;
}

}  // namespace detail

struct Reply {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // How the reading ended (see Received::how); with status 0, why there is none.
  std::string ended;

  std::optional<std::string> header(std::string_view name) const {
    for (const auto& [k, v] : headers) {
      if (k.size() != name.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < k.size(); ++i) same = same && std::tolower(k[i]) == std::tolower(name[i]);
      if (same) return v;
    }
    return std::nullopt;
  }
};

// Connects to 127.0.0.1:port; -1 on failure.
inline int connect_to(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int connected;
  do {
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  } while (connected != 0 && errno == EINTR);
  if (connected != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline bool send_all(int fd, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Everything the peer sends until it closes, waiting at most `limit` for
// each next piece.
inline Received read_all(int fd, std::chrono::milliseconds limit = kReadLimit) {
  Received in;
  char buffer[8192];
  for (;;) {
    std::size_t got = 0;
    const auto step = detail::read_some(fd, buffer, sizeof buffer, Clock::now() + limit, in, got);
    if (step != detail::Step::Data) {
      detail::finish(in, step);
      return in;
    }
    in.bytes.append(buffer, got);
  }
}

// The bytes up to the end of the first head, byte by byte, so that nothing
// after it is taken; Closed once the head is in.
inline Received read_head(int fd, std::chrono::milliseconds limit = kReadLimit) {
  Received in;
  while (in.bytes.find("\r\n\r\n") == std::string::npos) {
    char c;
    std::size_t got = 0;
    const auto step = detail::read_some(fd, &c, 1, Clock::now() + limit, in, got);
    if (step != detail::Step::Data) {
      detail::finish(in, step);
      return in;
    }
    in.bytes += c;
  }
  return in;
}

// The first response in the bytes; status 0 when there is none.
inline Reply parse(const std::string& in) {
  Reply reply;
  auto end = in.find("\r\n\r\n");
  if (end == std::string::npos || in.size() < 12) return reply;
  reply.status = std::stoi(in.substr(9, 3));
  std::size_t pos = in.find("\r\n") + 2;
  while (pos < end) {
    auto eol = in.find("\r\n", pos);
    auto line = in.substr(pos, eol - pos);
    auto colon = line.find(':');
    auto value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    reply.headers.emplace_back(line.substr(0, colon), value);
    pos = eol + 2;
  }
  reply.body = in.substr(end + 4);
  return reply;
}

// The same, with how the reading ended; a reply without a status says so on
// standard error, which a failing test shows, naming what was `asked` when
// given ("GET /x").
inline Reply parse(const Received& in, std::string_view asked = {}) {
  Reply reply = parse(in.bytes);
  reply.ended = in.how();
  if (reply.status == 0)
    std::fprintf(stderr, "raw_http: no answer%s%.*s: %s\n", asked.empty() ? "" : " to ", static_cast<int>(asked.size()),
                 asked.data(), reply.ended.c_str());
  return reply;
}

// Sends the bytes as they stand and reads the reply until the server closes;
// its first line names the request in what standard error is told.
inline Reply send_raw(int port, std::string_view bytes) {
  const std::string_view asked = bytes.substr(0, std::min(bytes.find("\r\n"), std::size_t{200}));
  int fd = connect_to(port);
  if (fd < 0) {
    Reply none;
    none.ended = "could not connect: " + std::string(std::strerror(errno));
    std::fprintf(stderr, "raw_http: %.*s: %s\n", static_cast<int>(asked.size()), asked.data(), none.ended.c_str());
    return none;
  }
  send_all(fd, bytes);
  auto in = read_all(fd);
  ::close(fd);
  return parse(in, asked);
}

// Sends one request (Connection: close) to 127.0.0.1:port and reads the reply.
inline Reply send(int port, std::string_view method, std::string_view target,
                  const std::vector<std::pair<std::string, std::string>>& headers, std::string_view body = {}) {
  std::string text = std::string(method) + " " + std::string(target) + " HTTP/1.1\r\n";
  for (const auto& [k, v] : headers) text += k + ": " + v + "\r\n";
  if (!body.empty() || method == "POST") text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  text += "Connection: close\r\n\r\n";
  text += body;
  return send_raw(port, text);
}

// A connection kept open, for requests sent piece by piece as written and
// answers read one at a time.
class Connection {
 public:
  explicit Connection(int port) : fd_(connect_to(port)) {}
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool connected() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  bool send(std::string_view bytes) { return send_all(fd_, bytes); }
  // One answer with a Content-Length body (none: an empty body), head and
  // body; empty when the connection ended or went quiet first.
  std::string answer(std::chrono::milliseconds limit = kReadLimit) {
    for (;;) {
      auto head_end = buffer_.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        auto at = buffer_.find("Content-Length: ");
        std::size_t length = at < head_end ? std::stoul(buffer_.substr(at + 16)) : 0;
        if (buffer_.size() >= head_end + 4 + length) {
          std::string out = buffer_.substr(0, head_end + 4 + length);
          buffer_.erase(0, out.size());
          return out;
        }
      }
      if (!fill(limit)) return {};
    }
  }
  // Whether the peer ended the connection (after what it had sent) within
  // the limit.
  bool closed(std::chrono::milliseconds limit = kReadLimit) {
    while (fill(limit)) {
    }
    return last_.end == Received::End::Closed;
  }
  // How the last read ended.
  const Received& last() const { return last_; }

 private:
  bool fill(std::chrono::milliseconds limit) {
    char buffer[4096];
    std::size_t got = 0;
    const auto step = detail::read_some(fd_, buffer, sizeof buffer, Clock::now() + limit, last_, got);
    if (step != detail::Step::Data) {
      detail::finish(last_, step);
      return false;
    }
    buffer_.append(buffer, got);
    last_.bytes.append(buffer, got);
    return true;
  }

  int fd_;
  std::string buffer_;
  Received last_;
};

// A started server's window: its port and Host, and the launch cookie got
// by visiting the boot address (status 303, else boot_status says what came).
struct Window {
  int port = 0;
  std::string host, cookie;
  int boot_status = 0;
};

inline Window boot(const std::string& base_url, const std::string& boot_url) {
  Window window;
  window.port = std::stoi(base_url.substr(base_url.rfind(':') + 1));
  window.host = "127.0.0.1:" + std::to_string(window.port);
  const std::string token = boot_url.substr(boot_url.rfind('/') + 1);
  window.cookie = "tovrin_launch=" + token;
  window.boot_status = send(window.port, "GET", "/__boot/" + token, {{"Host", window.host}}).status;
  return window;
}

}  // namespace raw_http
