/*
 * Answers HTTP/1.1 on loopback from set routes, then from a handler, and otherwise with a 404
 * problem. One thread accepts sockets into a queue, and a pool of workers takes them, each staying
 * with its connection until that is to end. Routes, records, handler, queue and worker list share
 * one mutex; one condition variable announces connections to the workers, the other wakes held
 * answers at the stop. An answer is copied out under the lock and sent without it, so routes can
 * be changed while requests run.
 */
#include "tests/fakes/fake_web_service.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <tuple>

#include "common/ascii.hpp"

namespace tovrin::fakes {

namespace {

std::string_view reason(std::uint16_t status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 412: return "Precondition Failed";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// A 200 answer that offers byte ranges ("Accept-Ranges: bytes") cut to the
// request's single range "bytes=first-[last]" as 206; any other answer, or
// a range it cannot serve, as it stands.
void serve_range(const RecordedRequest& request, FakeResponse& response) {
  if (response.status != 200) return;
  bool offered = false;
  for (const auto& [k, v] : response.headers) offered = offered || (common::iequals(k, "accept-ranges") && v == "bytes");
  const auto range = request.header("range");
  if (!offered || !range || !range->starts_with("bytes=")) return;
  const std::string spec = range->substr(6);
  const auto dash = spec.find('-');
  // A suffix range such as "bytes=-5" has its dash at 0 and is not served, nor is a list of
  // ranges.
  if (dash == std::string::npos || dash == 0 || spec.find(',') != std::string::npos) return;
  const std::size_t size = response.body.size();
  // Without a last byte given, `last` stays at the body's end, and one past the end is cut back to
  // it: for 10 bytes, "4-" and "4-99" both mean 4 to 9.
  std::size_t first = 0, last = size ? size - 1 : 0;
  // stoull throws both on text that does not start with a number and on overflow; either way the
  // answer stays whole.
  try {
    first = std::stoull(spec.substr(0, dash));
    if (dash + 1 < spec.size()) last = std::min<std::size_t>(last, std::stoull(spec.substr(dash + 1)));
  } catch (const std::exception&) {
    return;
  }
  // An empty body always ends here, since no start is below a size of 0.
  if (first >= size || last < first) return;
  response.status = 206;
  response.headers.emplace_back("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                                     std::to_string(size));
  // Both ends are inclusive, so 4 to 9 is 9 - 4 + 1 = 6 bytes.
  response.body = response.body.substr(first, last - first + 1);
}

// send may take only part of the data, so the rest is offered again. MSG_NOSIGNAL turns a vanished
// client into a false return instead of a SIGPIPE.
bool send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// Names are compared without regard to case, as HTTP requires, and the first match wins;
// headers_named gives the repeats too.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (common::ascii_lower(k) == common::ascii_lower(name)) return v;
  return std::nullopt;
}

std::vector<std::string> RecordedRequest::headers_named(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : headers)
    if (common::ascii_lower(k) == common::ascii_lower(name)) out.push_back(v);
  return out;
}

FakeResponse FakeResponse::json(std::uint16_t status, std::string body) {
  FakeResponse r;
  r.status = status;
  r.body = std::move(body);
  r.headers.emplace_back("Content-Type", "application/json");
  return r;
}

FakeResponse FakeResponse::empty(std::uint16_t status) {
  FakeResponse r;
  r.status = status;
  return r;
}

// Title and code go into the JSON unescaped, so they must hold no quotes, backslashes or control
// characters.
FakeResponse FakeResponse::problem(std::uint16_t status, std::string_view code, std::string_view title) {
  FakeResponse r = json(status, "{\"type\":\"about:blank\",\"title\":\"" + std::string(title) +
                                    "\",\"status\":" + std::to_string(status) + ",\"code\":\"" + std::string(code) +
                                    "\"}");
  // json() adds Content-Type as the first header, so index 0 is the one to replace.
  r.headers[0].second = "application/problem+json";
  return r;
}

// Appends without looking for the same name, so a name given twice is sent twice.
FakeResponse& FakeResponse::with_header(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

struct FakeWebService::Impl {
  // Connections are served by a pool of workers made as they are needed and
  // kept for the next connection; past this many, connections wait their turn.
  static constexpr std::size_t kMaxWorkers = 256;
  // How long a kept-open connection may sit without a next request.
  static constexpr std::chrono::milliseconds kIdle{2000};

  // -1 also marks the service as stopped, which lets stop() be called again.
  int listen_fd = -1;
  std::uint16_t port = 0;
  std::thread acceptor;
  std::vector<std::thread> workers;
  std::deque<int> waiting;  // accepted connections no worker has taken yet
  std::size_t idle = 0;     // workers waiting for a connection
  std::condition_variable work;
  std::atomic<bool> stopping{false};

  mutable std::mutex mutex;
  std::condition_variable stopped;
  std::map<std::pair<std::string, std::string>, FakeResponse> routes;
  std::map<std::tuple<std::string, std::string, std::string>, FakeResponse> query_routes;
  std::vector<RecordedRequest> recorded;
  bool recording = true;
  // Shared, so that a worker can finish a call to the handler it took while set_handler puts
  // another in its place.
  std::shared_ptr<const Handler> handler;

  void accept_loop() {
    while (!stopping) {
      pollfd p{listen_fd, POLLIN, 0};
      // The 50 ms limit lets the loop see the stop flag when no client connects.
      if (::poll(&p, 1, 50) <= 0) continue;
      int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex);
      waiting.push_back(fd);
      // The whole queue is compared with the idle count, because a worker that was notified but
      // has not woken still counts as idle. With 1 idle and 2 waiting, another worker is made.
      if (waiting.size() > idle && workers.size() < kMaxWorkers) {
        try {
          workers.emplace_back([this] { work_loop(); });
        } catch (const std::system_error&) {
          // The workers there are take it in turn.
        }
      }
      // No thread could be made and none exists, so nobody would take the connection. The lock has
      // been held since the push, so it is still the last in the queue.
      if (workers.empty()) {
        ::close(fd);
        waiting.pop_back();
        continue;
      }
      work.notify_one();
    }
  }

  void work_loop() {
    std::unique_lock lock(mutex);
    while (true) {
      ++idle;
      work.wait(lock, [this] { return stopping || !waiting.empty(); });
      --idle;
      // Tested before the queue is touched, so connections still waiting at the stop are not
      // served; stop() closes them.
      if (stopping) return;
      int fd = waiting.front();
      waiting.pop_front();
      // answer() takes the same mutex, and serving may last long, so the lock must be released
      // here.
      lock.unlock();
      serve(fd);
      ::close(fd);
      lock.lock();
    }
  }

  // Reads one request from the connection, `buffer` holding what came
  // after the one before; false when the peer closed, sent garbage, or sent
  // nothing more within `wait`. `keep_open` tells whether the client asked
  // for the connection to stay open.
  bool read_request(int fd, std::string& buffer, std::chrono::milliseconds wait, RecordedRequest& out,
                    bool& keep_open) {
    char buf[8192];
    std::size_t head_end;
    auto deadline = std::chrono::steady_clock::now() + wait;
    // The buffer is searched before reading, so a request that came along with the one before
    // needs no more input.
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (stopping) return false;
      if (::poll(&p, 1, 50) <= 0) {
        // The time limit counts only while nothing of the request has come. After its first byte
        // the loop waits for the rest, for the peer to close or for the stop.
        if (buffer.empty() && std::chrono::steady_clock::now() > deadline) return false;
        continue;
      }
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      buffer.append(buf, static_cast<std::size_t>(n));
    }
    std::istringstream head(buffer.substr(0, head_end));
    std::string line;
    std::getline(head, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream request_line(line);
    std::string target;
    std::string version;
    request_line >> out.method >> target >> version;
    // HTTP/1.1 connections stay open unless a Connection header says close; any other version ends
    // after one answer.
    keep_open = version == "HTTP/1.1";
    auto q = target.find('?');
    out.path = target.substr(0, q);
    out.query = q == std::string::npos ? "" : target.substr(q + 1);
    std::size_t content_length = 0;
    while (std::getline(head, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = line.substr(0, colon);
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      const std::string lower = common::ascii_lower(name);
      if (lower == "content-length") {
        // The whole value must be a number. "12x" ends the connection, because the end of the body
        // could not be known.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), content_length);
        if (ec != std::errc{} || end != value.data() + value.size()) return false;
      } else if (lower == "connection" && common::ascii_lower(value).find("close") != std::string::npos) {
        keep_open = false;
      }
      out.headers.emplace_back(std::move(name), std::move(value));
    }
    // Drops the head and its 4-byte terminator; body bytes that came in the same read stay.
    buffer.erase(0, head_end + 4);
    while (buffer.size() < content_length) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      buffer.append(buf, static_cast<std::size_t>(n));
    }
    // Bytes beyond the announced length belong to the next request and stay in `buffer`.
    out.body = buffer.substr(0, content_length);
    buffer.erase(0, content_length);
    return true;
  }

  void wait_for_stop() {
    std::unique_lock lock(mutex);
    stopped.wait(lock, [this] { return stopping.load(); });
  }

  // A stalled answer: waits for the end, noting when the client gives up.
  void stall(int fd, std::size_t index) {
    while (!stopping) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char byte;
      // Peeking shows an end of stream or an error, which count as the client giving up, without
      // consuming what it sends.
      if (::recv(fd, &byte, 1, MSG_PEEK) > 0) continue;
      std::lock_guard lock(mutex);
      // The index may lie past the end, as when recording was off or the records have been cleared
      // since.
      if (index < recorded.size()) recorded[index].peer_closed = std::chrono::steady_clock::now();
      return;
    }
  }

  // Answers the requests of one connection, as many as the client sends on
  // it while it stays open.
  void serve(int fd) {
    // Kept across requests, because one read may bring the start of the next.
    std::string buffer;
    // The first request may take as long as it likes to come.
    std::chrono::milliseconds wait = std::chrono::hours(24);
    while (!stopping) {
      RecordedRequest request;
      bool keep_open = false;
      if (!read_request(fd, buffer, wait, request, keep_open)) return;
      wait = kIdle;
      if (!answer(fd, request, keep_open) || !keep_open) return;
    }
  }

  // Sends the answer to one request; false when the connection is to end.
  bool answer(int fd, const RecordedRequest& request, bool keep_open) {
    FakeResponse response = FakeResponse::problem(404, "fake.no_route", "Not Found");
    std::size_t index = 0;
    std::shared_ptr<const Handler> handle;
    {
      std::lock_guard lock(mutex);
      // The size before the push is the place this request's record takes, which stall() needs
      // later.
      index = recorded.size();
      if (recording) recorded.push_back(request);
      auto it = routes.find({request.method, request.path});
      auto exact = query_routes.find({request.method, request.path, request.query});
      // A route for the exact query beats one for the path alone, and either beats the handler.
      if (exact != query_routes.end())
        response = exact->second;
      else if (it != routes.end())
        response = it->second;
      else
        handle = handler;
    }
    // Runs without the lock, so the handler may call the service's own methods, and several
    // workers may be in it at once. An empty result leaves the 404 in place.
    if (handle && *handle) {
      if (auto answered = (*handle)(request)) response = std::move(*answered);
    }
    serve_range(request, response);
    if (response.delay.count() > 0) {
      // Waiting on the condition variable instead of sleeping lets stop() cut a long delay short.
      std::unique_lock lock(mutex);
      stopped.wait_for(lock, response.delay, [this] { return stopping.load(); });
    }
    if (response.cut == FakeResponse::Cut::Stall) {
      stall(fd, index);
      return false;
    }
    // Every kind of cut ends the connection, whatever the client asked for.
    keep_open = keep_open && response.cut == FakeResponse::Cut::None;
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + std::string(reason(response.status)) +
                       "\r\n";
    for (const auto& [k, v] : response.headers) head += k + ": " + v + "\r\n";
    // HTTP gives 204 and 304 no body, so no length is sent with them. A HEAD request gets the
    // length of the body it is not sent.
    if (response.status != 204 && response.status != 304)
      head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    head += keep_open ? "\r\n" : "Connection: close\r\n\r\n";
    switch (response.cut) {
      case FakeResponse::Cut::StallBody:
        // The client has the head and its announced length, and then waits for the body until the
        // service stops.
        if (send_all(fd, head)) wait_for_stop();
        return false;
      case FakeResponse::Cut::Break:
        // Sends half of what the head announced, 5 bytes of 10 for instance, so the close comes in
        // the middle of the body.
        if (send_all(fd, head)) send_all(fd, std::string_view(response.body).substr(0, response.body.size() / 2));
        return false;
      default: break;
    }
    // Head and body in one piece, so that the client has the whole answer
    // without waiting for its acknowledgement of the head.
    if (request.method != "HEAD") head += response.body;
    if (!send_all(fd, head)) return false;
    // Ends the sending side first, so the client sees the end of the stream; work_loop closes the
    // descriptor afterwards.
    if (!keep_open) ::shutdown(fd, SHUT_WR);
    return keep_open;
  }
};

FakeWebService::FakeWebService() : FakeWebService(0) {}

FakeWebService::FakeWebService(std::uint16_t port) : impl_(std::make_unique<Impl>()) {
  impl_->listen_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (impl_->listen_fd < 0) throw std::runtime_error("fake web service: no socket");
  int one = 1;
  ::setsockopt(impl_->listen_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (::bind(impl_->listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(impl_->listen_fd, SOMAXCONN) != 0)
    throw std::runtime_error("fake web service: cannot listen");
  // With port 0 the system picks one, so the real number is read back for port() and base_url().
  socklen_t len = sizeof addr;
  ::getsockname(impl_->listen_fd, reinterpret_cast<sockaddr*>(&addr), &len);
  impl_->port = ntohs(addr.sin_port);
  // Started last, because the loop polls the listening socket at once.
  impl_->acceptor = std::thread([this] { impl_->accept_loop(); });
}

FakeWebService::~FakeWebService() { stop(); }

void FakeWebService::stop() {
  if (!impl_ || impl_->listen_fd < 0) return;
  {
    // The flag is set under the mutex although it is atomic: a thread that has tested its wait
    // condition but is not yet asleep would otherwise miss the notify.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  // The acceptor goes first, so that neither a worker nor a connection is added after this.
  if (impl_->acceptor.joinable()) impl_->acceptor.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(impl_->mutex);
    // Workers need the mutex to leave their wait, so they are joined from a local list with the
    // lock released.
    workers.swap(impl_->workers);
  }
  impl_->work.notify_all();
  for (auto& w : workers) w.join();
  // Accepted but never served. All threads have been joined, so the queue needs no lock.
  for (int fd : impl_->waiting) ::close(fd);
  impl_->waiting.clear();
  ::close(impl_->listen_fd);
  impl_->listen_fd = -1;
}

std::uint16_t FakeWebService::port() const { return impl_->port; }

std::string FakeWebService::base_url() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

// Replaces an earlier route for the same method and path; an answer already being sent is a copy
// and does not change.
void FakeWebService::set(std::string method, std::string path, FakeResponse response) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes.insert_or_assign({std::move(method), std::move(path)}, std::move(response));
}

// The query must equal the text after the "?" exactly, the order of its parameters included.
void FakeWebService::set_query(std::string method, std::string path, std::string query, FakeResponse response) {
  std::lock_guard lock(impl_->mutex);
  impl_->query_routes.insert_or_assign({std::move(method), std::move(path), std::move(query)}, std::move(response));
}

void FakeWebService::set_handler(Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handler = std::make_shared<const Handler>(std::move(handler));
}

void FakeWebService::set_file(std::string method, std::string path, std::uint16_t status,
                              const std::filesystem::path& file) {
  // The file is read once, here, so later changes to it do not show until it is set again. It is
  // served as application/json whatever it holds.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("fake web service: no fixture " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  set(std::move(method), std::move(path), FakeResponse::json(status, text.str()));
}

// Gives a copy, so the caller can go through it while workers add more.
std::vector<RecordedRequest> FakeWebService::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recorded;
}

// While this is off, requests are still answered but leave no record.
void FakeWebService::record_requests(bool on) {
  std::lock_guard lock(impl_->mutex);
  impl_->recording = on;
}

void FakeWebService::clear_requests() {
  std::lock_guard lock(impl_->mutex);
  impl_->recorded.clear();
}

}  // namespace tovrin::fakes
