/*
 * Serves the Source RCON protocol on loopback and plays the console plugin that answers over it.
 * One thread accepts connections and gives each its own worker, which reads a packet, records it,
 * checks the login and passes commands to the handler; the handler's reply decides whether the
 * worker answers, closes, stays silent or floods. FakePlugin::answer can serve as that handler.
 * The threads and the test's accessors share one state behind a mutex, and stopping ends the
 * acceptor before the workers and closes sockets last.
 */
#include "tests/fakes/fake_rcon_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tovrin::fakes {
namespace {

void put_le(std::string& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Each byte goes through unsigned char first: a plain char of 0xFF may be negative and would set
// all the higher bits.
std::int32_t get_le(const char* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The size field counts id, type, body and two closing zero bytes but not itself: a body of 3
// bytes gives size 13 and 17 bytes on the wire. MSG_NOSIGNAL turns a departed client into a false
// return instead of a SIGPIPE that would end the process.
bool send_packet(int fd, std::int32_t id, std::int32_t type, const std::string& body) {
  std::string p;
  put_le(p, static_cast<std::int32_t>(body.size() + 10));
  put_le(p, id);
  put_le(p, type);
  p += body;
  p.append(2, '\0');
  std::size_t done = 0;
  while (done < p.size()) {
    ssize_t n = ::send(fd, p.data() + done, p.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Polls in steps of 100 ms so that a worker waiting on a quiet client still notices `stopping`.
// False means stopping, a closed connection or a failed read; bytes already read are then of no
// use.
bool read_exact(int fd, char* out, std::size_t n, const std::atomic<bool>& stopping) {
  std::size_t done = 0;
  while (done < n) {
    pollfd p{fd, POLLIN, 0};
    int rc = ::poll(&p, 1, 100);
    if (stopping) return false;
    if (rc <= 0) continue;
    ssize_t got = ::recv(fd, out + done, n - done, 0);
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

struct FakeRconServer::Impl {
  Options options;
  Handler handler;
  int listener = -1;
  std::uint16_t port = 0;
  std::atomic<bool> stopping{false};
  std::thread acceptor;
  mutable std::mutex mutex;
  std::vector<std::thread> workers;
  std::vector<int> clients;
  std::vector<RconReceived> received;
  std::vector<std::string> commands;
  int connections = 0;
  bool quit = false;

  void record(const RconReceived& r) {
    std::lock_guard lock(mutex);
    received.push_back(r);
  }

  // Waits while the client stays; flooding sends a packet every 20 ms.
  void hold(int fd, bool flood, std::int32_t type) {
    while (!stopping) {
      if (flood && !send_packet(fd, 77, type, "")) return;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        char c;
        if (::recv(fd, &c, 1, MSG_PEEK) <= 0) return;
        // The peeked byte stays in the socket, so the next poll returns at once; without this
        // pause the loop would spin.
        if (!flood) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }

  void serve(int fd) {
    bool logged_in = false;
    for (;;) {
      char head[4];
      if (!read_exact(fd, head, 4, stopping)) break;
      std::int32_t size = get_le(head);
      // 10 is the size of a packet with an empty body. Negative sizes also end here, before the
      // cast to size_t could make them huge.
      if (size < 10 || size > 1 << 20) break;
      std::string rest(static_cast<std::size_t>(size), '\0');
      if (!read_exact(fd, rest.data(), rest.size(), stopping)) break;
      RconReceived r{get_le(rest.data()), get_le(rest.data() + 4), rest.substr(8, rest.size() - 10)};
      record(r);
      if (r.type == 3) {
        if (options.login == Login::Silent) {
          hold(fd, false, 0);
          break;
        }
        if (options.login == Login::Flood) {
          hold(fd, true, 0);
          break;
        }
        if (options.login == Login::EmptyFirst && !send_packet(fd, r.id, 0, "")) break;
        logged_in = r.body == options.password;
        // An id of -1 tells the client that the password was refused. The connection stays open,
        // so it may try again.
        if (!send_packet(fd, logged_in ? r.id : -1, 2, "")) break;
        continue;
      }
      if (!logged_in || r.type != 2) break;
      {
        // The lock ends before the handler runs, so a handler may call the server's accessors,
        // which take the same mutex. A "quit" is recorded but reaches no handler and gets no
        // reply.
        std::lock_guard lock(mutex);
        commands.push_back(r.body);
        if (r.body == "quit") quit = true;
      }
      if (r.body == "quit") break;
      RconReply reply = handler ? handler(r.body) : RconReply::of("");
      if (reply.kind == RconReply::Kind::Close) break;
      if (reply.kind == RconReply::Kind::Silent) {
        hold(fd, false, 0);
        break;
      }
      if (reply.kind == RconReply::Kind::Flood) {
        hold(fd, true, 2);
        break;
      }
      if (!send_packet(fd, r.id, 0, reply.text)) break;
    }
    ::shutdown(fd, SHUT_RDWR);
  }
};

FakeRconServer::FakeRconServer(Options options, Handler handler) : impl_(std::make_shared<Impl>()) {
  impl_->options = std::move(options);
  impl_->handler = std::move(handler);
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(impl_->options.port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error("the fake RCON server could not listen");
  }
  // With port 0 the system picks one, so the real number is read back here.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  impl_->listener = fd;
  impl_->port = ntohs(addr.sin_port);
  impl_->acceptor = std::thread([impl = impl_] {
    while (!impl->stopping) {
      pollfd p{impl->listener, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int client = ::accept4(impl->listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::lock_guard lock(impl->mutex);
      ++impl->connections;
      impl->clients.push_back(client);
      impl->workers.emplace_back([impl, client] { impl->serve(client); });
    }
  });
}

FakeRconServer::~FakeRconServer() { stop(); }

void FakeRconServer::stop() {
  if (impl_->stopping.exchange(true)) return;
  // Once the acceptor has ended, no worker can be added behind the swap below.
  if (impl_->acceptor.joinable()) impl_->acceptor.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(impl_->mutex);
    workers.swap(impl_->workers);
  }
  // Joined without the mutex, which a worker may still need to record a packet. The client sockets
  // are closed only afterwards, so no worker can touch a descriptor number that has been reused.
  for (auto& w : workers) w.join();
  for (int c : impl_->clients) ::close(c);
  ::close(impl_->listener);
}

std::uint16_t FakeRconServer::port() const { return impl_->port; }

std::vector<RconReceived> FakeRconServer::received() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

std::vector<std::string> FakeRconServer::commands() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->commands;
}

int FakeRconServer::connections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->connections;
}

bool FakeRconServer::quit_asked() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->quit;
}

// Collects 6 bits per character and emits a byte whenever 8 are there: "TWE" is 19, 22, 4, giving
// 77 and 97, "Ma", with 2 bits left over and dropped. Padding "=" is outside the alphabet and
// gives nullopt.
std::optional<std::string> decode_base64url(const std::string& text) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    auto at = kAlphabet.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(at);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

RconReply FakePlugin::answer(const std::string& command) {
  auto unknown = [&] { return RconReply::of("Unknown command \"" + command.substr(0, command.find(' ')) + "\"\n"); };
  if (command == "rb_f2 hello") return probe ? RconReply::of("rbf2 ok hello 1\n") : unknown();
  if (!command.starts_with("qorva_") || !loaded) return unknown();
  if (command.starts_with("qorva_info")) {
    std::lock_guard lock(mutex_);
    std::string payload = info;
    // Queued answers go out first, one per call; when they run out, `info` is repeated.
    if (!info_sequence.empty()) {
      payload = info_sequence.front();
      info_sequence.erase(info_sequence.begin());
    }
    return RconReply::of("qorva info " + payload + "\n");
  }
  if (command.starts_with("qorva_play ")) return RconReply::of(play + "\n");
  if (command == "qorva_token clear") return RconReply::of(clear + "\n");
  if (command.starts_with("qorva_token set ")) {
    // The prefix is 16 characters long. A token that cannot be decoded is not kept, yet the reply
    // is the same.
    auto decoded = decode_base64url(command.substr(16));
    std::lock_guard lock(mutex_);
    if (decoded) tokens_.push_back(*decoded);
    return RconReply::of(token + "\n");
  }
  return unknown();
}

std::vector<std::string> FakePlugin::tokens() const {
  std::lock_guard lock(mutex_);
  return tokens_;
}

}  // namespace tovrin::fakes
