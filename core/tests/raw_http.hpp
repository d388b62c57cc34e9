// A tiny blocking HTTP/1.1 client over a plain socket, for tests that must
// send exactly the headers they mean (no Host added, no cookie jar).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace raw_http {

struct Reply {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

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

// Connects to 127.0.0.1:port; -1 on failure. Reads give up after ten seconds.
inline int connect_to(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline bool send_all(int fd, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Everything the peer sends until it closes (or the read time-out).
inline std::string read_all(int fd) {
  std::string in;
  char buf[8192];
  while (true) {
    auto n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    in.append(buf, static_cast<std::size_t>(n));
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

// Sends the bytes as they stand and reads the reply until the server closes.
inline Reply send_raw(int port, std::string_view bytes) {
  int fd = connect_to(port);
  if (fd < 0) return {};
  send_all(fd, bytes);
  auto in = read_all(fd);
  ::close(fd);
  return parse(in);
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
