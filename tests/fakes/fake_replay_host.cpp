/*
 * Serves one byte string over HTTP/1.1 on loopback, one request to a connection. An acceptor
 * thread gives each socket a worker thread, which reads the request head, records it, takes the
 * next scripted answer if one is queued, and sends a status, a range or the whole content. One
 * mutex guards the script, the records, the callback and the worker list; the stop flag and the
 * pace are atomics read without it. Waits for input are polls of 50 ms, so a set stop flag is
 * noticed without a wake-up.
 */
#include "tests/fakes/fake_replay_host.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tovrin::fakes {

namespace {

// Loops because send may take only part of the data. MSG_NOSIGNAL makes a write to a closed peer
// an error return, where SIGPIPE would by default end the process.
bool send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

struct FakeReplayHost::Impl {
  std::string content;
  std::optional<std::string> etag;
  int listener = -1;
  std::uint16_t port = 0;
  std::atomic<bool> stopping{false};
  std::thread acceptor;
  mutable std::mutex mutex;
  std::deque<ReplayAnswer> script;
  std::vector<RecordedRequest> requests;
  std::vector<std::chrono::steady_clock::time_point> arrivals;
  std::vector<std::thread> workers;
  std::atomic<std::size_t> rate{0};
  std::function<void(const RecordedRequest&)> seen;

  // The body, at the pace when one is set; false once the peer is gone or
  // the host stops.
  bool send_body(int fd, std::string_view body) {
    // Read once, so a later pace() affects the next body and not the one under way.
    const std::size_t per_second = rate.load();
    if (per_second == 0) return send_all(fd, body);
    constexpr auto kStep = std::chrono::milliseconds(50);
    // Twenty 50 ms steps make a second, so 1000 bytes a second go out in slices of 50. The minimum
    // of 1 keeps a rate under 20 from giving empty slices, which would never shorten the body.
    const std::size_t slice = std::max<std::size_t>(1, per_second / 20);
    auto next = std::chrono::steady_clock::now();
    while (!body.empty()) {
      if (stopping) return false;
      const auto piece = body.substr(0, std::min(slice, body.size()));
      if (!send_all(fd, piece)) return false;
      body.remove_prefix(piece.size());
      // Counted from the previous deadline and not from now, so the time spent sending does not
      // slow the pace.
      next += kStep;
      std::this_thread::sleep_until(next);
    }
    return true;
  }

  // True can also mean that the peer hung up, which the recv that follows then reports.
  bool wait_readable(int fd) {
    while (!stopping) {
      pollfd p{fd, POLLIN, 0};
      int r = ::poll(&p, 1, 50);
      if (r > 0) return true;
      if (r < 0) return false;
    }
    return false;
  }

  // Holds the connection open, sending nothing, until the peer goes.
  void quiet(int fd) {
    char c;
    while (wait_readable(fd))
      if (::recv(fd, &c, 1, 0) <= 0) return;
  }

  void serve(int fd) {
    std::string raw;
    char buf[4096];
    // The whole text is searched each time, so a blank line split between two reads is still
    // found.
    while (raw.find("\r\n\r\n") == std::string::npos) {
      if (!wait_readable(fd)) return;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      raw.append(buf, static_cast<std::size_t>(n));
    }
    RecordedRequest req;
    std::string head = raw.substr(0, raw.find("\r\n\r\n"));
    std::size_t line_end = head.find("\r\n");
    std::string first = head.substr(0, line_end);
    // The path lies between the first and the last space: in "GET /a HTTP/1.1" these are at 3 and
    // 6, which leaves 2 characters. A query stays part of the path.
    auto sp1 = first.find(' '), sp2 = first.rfind(' ');
    req.method = first.substr(0, sp1);
    req.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    // `at` stands on the line break before a header, hence the + 2. Without headers it is npos and
    // the loop is skipped.
    for (std::size_t at = line_end; at != std::string::npos && at < head.size();) {
      std::size_t next = head.find("\r\n", at + 2);
      std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
      auto colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        req.headers.emplace_back(line.substr(0, colon), value);
      }
      at = next;
    }
    ReplayAnswer answer;
    std::function<void(const RecordedRequest&)> tell;
    {
      // Recording and taking the answer under one lock keeps the script in step with the records
      // when requests come together.
      std::lock_guard lock(mutex);
      requests.push_back(req);
      arrivals.push_back(std::chrono::steady_clock::now());
      if (!script.empty()) {
        answer = script.front();
        script.pop_front();
      }
      tell = seen;
    }
    // Called on a copy and outside the lock, so the callback may use requests() or script()
    // without a deadlock.
    if (tell) tell(req);
    if (answer.status) {
      std::string out = "HTTP/1.1 " + std::to_string(*answer.status) + " Scripted\r\nContent-Length: 0\r\n";
      if (answer.content_range) out += "Content-Range: " + *answer.content_range + "\r\n";
      send_all(fd, out + "Connection: close\r\n\r\n");
      return;
    }
    std::uint16_t status = 200;
    std::size_t from = 0;
    auto range = req.header("range");
    auto if_range = req.header("if-range");
    // Only the open form "bytes=N-" counts. An If-Range that does not match the ETag gets the
    // whole content as 200, so that a client does not join pieces of two files.
    if (range && range->starts_with("bytes=") && range->ends_with("-") && (!if_range || (etag && *if_range == *etag))) {
      // "bytes=100-" has 10 characters, and 10 - 7 = 3 of them are the number.
      std::string n = range->substr(6, range->size() - 7);
      std::from_chars(n.data(), n.data() + n.size(), from);
      // A start equal to the length is already past the last byte: for 10 bytes of content,
      // "bytes=10-" gets 416.
      if (from >= content.size()) {
        send_all(fd, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\nContent-Range: bytes */" +
                         std::to_string(content.size()) + "\r\nConnection: close\r\n\r\n");
        return;
      }
      status = 206;
    }
    // Applied after the range was judged, so a start past the end has already had its 416.
    if (answer.wrong_offset) {
      status = 206;
      from = 0;
    }
    std::string body = content.substr(from);
    std::string out = "HTTP/1.1 " + std::to_string(status) + (status == 206 ? " Partial Content" : " OK") + "\r\n";
    if (!answer.no_length) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (etag) out += "ETag: " + *etag + "\r\n";
    if (status == 206)
      out += "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(content.size() - 1) + "/" +
             std::to_string(content.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!send_all(fd, out)) return;
    // The head has announced the full length, unless no_length is set, so the client can tell that
    // the body is short. A count past the end sends everything.
    if (answer.cut_after) {
      send_body(fd, std::string_view(body).substr(0, std::min(*answer.cut_after, body.size())));
      return;
    }
    if (answer.stall_after) {
      send_body(fd, std::string_view(body).substr(0, std::min(*answer.stall_after, body.size())));
      quiet(fd);
      return;
    }
    send_body(fd, body);
  }

  void run() {
    while (!stopping) {
      if (!wait_readable(listener)) break;
      int fd = ::accept(listener, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex);
      // A thread for each connection keeps a stalled one from holding up the others. Finished
      // threads stay in the list until the destructor joins them.
      workers.emplace_back([this, fd] {
        serve(fd);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
      });
    }
  }
};

FakeReplayHost::FakeReplayHost(std::string content, std::optional<std::string> etag) : impl_(std::make_unique<Impl>()) {
  impl_->content = std::move(content);
  impl_->etag = std::move(etag);
  impl_->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(impl_->listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(impl_->listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(impl_->listener, 16) != 0)
    throw std::runtime_error("the fake replay host could not listen");
  // The bind asked for port 0, so the port the system chose has to be read back.
  socklen_t len = sizeof addr;
  ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&addr), &len);
  impl_->port = ntohs(addr.sin_port);
  impl_->acceptor = std::thread([this] { impl_->run(); });
}

// The acceptor is joined first, so that no worker is added after the list is taken; the listener
// is closed once nothing polls it.
FakeReplayHost::~FakeReplayHost() {
  impl_->stopping = true;
  if (impl_->acceptor.joinable()) impl_->acceptor.join();
  std::vector<std::thread> workers;
  {
    // Workers lock this mutex to record a request, so they must not be joined while it is held.
    std::lock_guard lock(impl_->mutex);
    workers.swap(impl_->workers);
  }
  for (auto& w : workers) w.join();
  ::close(impl_->listener);
}

std::uint16_t FakeReplayHost::port() const { return impl_->port; }

// Replaces the answers still queued; it does not add to them.
void FakeReplayHost::script(std::vector<ReplayAnswer> answers) {
  std::lock_guard lock(impl_->mutex);
  impl_->script.assign(answers.begin(), answers.end());
}

void FakeReplayHost::pace(std::size_t bytes_per_second) { impl_->rate = bytes_per_second; }

void FakeReplayHost::on_request(std::function<void(const RecordedRequest&)> seen) {
  std::lock_guard lock(impl_->mutex);
  impl_->seen = std::move(seen);
}

std::vector<RecordedRequest> FakeReplayHost::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

// Entry i belongs to entry i of requests(). The time is taken when the head has been read, not at
// the connect.
std::vector<std::chrono::steady_clock::time_point> FakeReplayHost::arrivals() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->arrivals;
}

}  // namespace tovrin::fakes
