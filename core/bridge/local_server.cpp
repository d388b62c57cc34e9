#include "core/bridge/local_server.hpp"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <functional>
#include <limits>
#include <mutex>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "core/bridge/guard.hpp"
#include "core/bridge/head_scan.hpp"
#include "core/bridge/waiting_room.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using asio::ip::tcp;

namespace tovrin::core::bridge {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::bridge";
// A head (or the wait for the next one on a kept connection) must arrive in this time.
constexpr auto kHeadTime = std::chrono::seconds(30);
// A connection with no request admitted yet, once accepted, sends its first
// byte in this time, or ends: the window sends its request as soon as it
// connects.
constexpr auto kFirstByteTime = std::chrono::seconds(3);
// A body must arrive within the request's time limit.
constexpr auto kBodyTime = std::chrono::seconds(30);
constexpr auto kWriteTime = std::chrono::seconds(30);
// After an answer to a request whose body is left unread: how long the rest is
// read and dropped, so the peer reads the answer before the connection ends.
constexpr auto kLingerTime = std::chrono::seconds(2);
// One window opens a handful of connections; an answer on an admitted
// connection past this many closes it.
constexpr int kMaxAdmitted = 256;
// When accept fails for want of descriptors or memory, wait this and try
// again; while the waiting room holds connections that may give way now or
// soon, only the short wait.
constexpr auto kAcceptBackOff = std::chrono::milliseconds(100);
constexpr auto kAcceptAfterDrop = std::chrono::milliseconds(1);
// Connections taken from the queue before the loop lets others run.
constexpr int kAcceptBatch = 64;
// What one read of a connection asks for.
constexpr std::size_t kReadSize = 16 * 1024;

using Parser = bhttp::request_parser<bhttp::string_body>;
using Reply = bhttp::response<bhttp::string_body>;

struct Served {
  Runtime* runtime;
  std::shared_ptr<const http::Router> router;
  std::shared_ptr<GuardState> guard;
  std::shared_ptr<WaitingRoom> waiting;
  std::atomic<int> admitted{0};
  // One line for a flood of connections that send nothing, not one each.
  common::log::Limited flood_log;
};

// A route's answer, run on this worker up to its first wait: most answers
// end there, and the connection goes on without a trip through the queue.
// Otherwise the connection waits until the task ends on some worker.
class Answering {
 public:
  void start(Runtime& runtime, Task<http::Response> task) {
    response_.reset();
    phase_.store(kStarting);
    start_here(runtime, std::move(task), [this](detail::Outcome<http::Response> outcome) {
      http::Response response;
      try {
        response = outcome.take();
      } catch (...) {
        response = http::Response::text(500, "Internal Server Error");
      }
      finished_ = std::move(response);
      // Ended before start_here returned: start takes the answer, no lock.
      if (phase_.exchange(kEnded) == kStarting) return;
      std::function<void(http::Response)> resume;
      {
        std::lock_guard lock(mutex_);
        if (resume_) resume = std::exchange(resume_, nullptr);
        else response_ = std::move(finished_);
      }
      // This object belongs to the connection, which may go on from here.
      if (resume) resume(std::move(*finished_));
    });
    int starting = kStarting;
    if (!phase_.compare_exchange_strong(starting, kWaiting)) at_once_ = std::move(finished_);
  }

  // The response, once the task has ended.
  std::optional<http::Response> ready() {
    if (at_once_) return std::exchange(at_once_, std::nullopt);
    std::lock_guard lock(mutex_);
    return std::exchange(response_, std::nullopt);
  }

  template <class CompletionToken>
  auto wait(CompletionToken&& token) {
    return asio::async_initiate<CompletionToken, void(http::Response)>(
        [this](auto handler) {
          auto work = asio::make_work_guard(handler);
          auto shared = std::make_shared<decltype(handler)>(std::move(handler));
          auto resume = [shared, work](http::Response response) mutable {
            auto executor = work.get_executor();
            asio::dispatch(executor, [shared, response = std::move(response)]() mutable {
              (*shared)(std::move(response));
            });
          };
          std::unique_lock lock(mutex_);
          if (!response_) {
            resume_ = std::move(resume);
            return;
          }
          // Ended meanwhile: resumed from the queue, never from here.
          http::Response response = std::move(*std::exchange(response_, std::nullopt));
          lock.unlock();
          asio::post(work.get_executor(),
                     [shared, response = std::move(response)]() mutable { (*shared)(std::move(response)); });
        },
        token);
  }

 private:
  static constexpr int kStarting = 0, kWaiting = 1, kEnded = 2;
  std::atomic<int> phase_{kEnded};
  std::optional<http::Response> finished_;  // the task's answer, from its end on
  std::optional<http::Response> at_once_;   // an answer that came before start returned
  std::mutex mutex_;
  std::optional<http::Response> response_;
  std::function<void(http::Response)> resume_;
};

// The status a head that the parser refused is answered with; none when the
// peer went away or was too slow.
std::optional<int> parse_fault(const beast::error_code& ec) {
  if (ec == bhttp::error::header_limit) return 431;
  if (ec == bhttp::error::end_of_stream || ec == bhttp::error::partial_message ||
      ec == bhttp::error::need_more)
    return std::nullopt;
  if (ec.category() == bhttp::make_error_code(bhttp::error::bad_method).category()) return 400;
  return std::nullopt;
}

// Framing that HTTP/1.1 says to refuse and the parser lets through: more than
// one Host, Transfer-Encoding beside Content-Length, a coding other than chunked.
bool bad_framing(const http::Headers& headers) {
  int hosts = 0;
  int codings = 0;
  bool length = false;
  bool chunked_only = true;
  for (const auto& [name, value] : headers.all()) {
    if (http::iequals(name, "host")) {
      ++hosts;
    } else if (http::iequals(name, "content-length")) {
      length = true;
    } else if (http::iequals(name, "transfer-encoding")) {
      ++codings;
      chunked_only = chunked_only && http::iequals(common::ascii_trim(value, common::kAsciiBlank), "chunked");
    }
  }
  if (hosts > 1) return true;
  if (codings == 0) return false;
  if (length) return true;
  return codings != 1 || !chunked_only;
}

bool expects_continue(const http::Headers& headers) {
  auto expect = headers.get("expect");
  return expect && http::iequals(common::ascii_trim(*expect, common::kAsciiBlank), "100-continue");
}

http::Request head_request(const Parser::value_type& head) {
  http::Request request;
  request.method = std::string(head.method_string());
  request.target = std::string(head.target());
  auto q = request.target.find('?');
  request.path = request.target.substr(0, q);
  if (q != std::string::npos) request.query = request.target.substr(q + 1);
  if (request.path.empty()) request.path = "/";
  for (const auto& field : head) request.headers.add(std::string(field.name_string()), std::string(field.value()));
  return request;
}

// Counts an admitted connection while it lives.
class Admitted {
 public:
  explicit Admitted(Served& served) : served_(served), over_(served.admitted.fetch_add(1) >= kMaxAdmitted) {}
  ~Admitted() { served_.admitted.fetch_sub(1); }
  Admitted(const Admitted&) = delete;
  Admitted& operator=(const Admitted&) = delete;
  // Past the cap: answers end the connection.
  bool over() const { return over_; }

 private:
  Served& served_;
  const bool over_;
};

// The time limit of a connection's current step (a head, a body, a write,
// the linger): one timer per connection, re-armed when it fires before the
// step's end, instead of a timer started and cancelled for every read and
// write. A step that overruns has its socket shut down, which ends the
// step's read or write with an error.
class Watchdog : public std::enable_shared_from_this<Watchdog> {
 public:
  using Clock = std::chrono::steady_clock;

  Watchdog(const asio::any_io_executor& executor, int fd) : timer_(executor), fd_(fd) {}

  // The step now beginning must end within `time`, which is no shorter
  // than the limit of any step before it.
  void limit(Clock::duration time) {
    const auto due = Clock::now() + time;
    due_.store(due.time_since_epoch().count());
    // An armed timer that fires before `due` looks at it again: no lock.
    // (fired() clears armed_ before it reads due_, so one of the two sees
    // the other.)
    if (armed_.load()) return;
    std::lock_guard lock(mutex_);
    if (!armed_.load()) arm(due);
  }
  // The same for a step that may be shorter than the armed one.
  void limit_soon(Clock::duration time) {
    const auto due = Clock::now() + time;
    due_.store(due.time_since_epoch().count(), std::memory_order_relaxed);
    std::lock_guard lock(mutex_);
    arm(due);
  }
  // The current step has no limit (the route's own time limit runs).
  void pause() { due_.store(kNever, std::memory_order_relaxed); }
  // Before the socket closes: the descriptor is not touched after this.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    timer_.cancel();
  }

 private:
  static constexpr Clock::rep kNever = std::numeric_limits<Clock::rep>::max();

  void arm(Clock::time_point due) {  // under mutex_
    armed_.store(true);
    timer_.expires_at(due);
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
      if (!ec) self->fired();
    });
  }

  void fired() {
    std::lock_guard lock(mutex_);
    armed_.store(false);
    if (stopped_) return;
    const auto now = Clock::now();
    const auto due = due_.load();
    if (due == kNever) {
      arm(now + kHeadTime);  // looked at again later
    } else if (Clock::time_point(Clock::duration(due)) > now) {
      arm(Clock::time_point(Clock::duration(due)));
    } else {
      stopped_ = true;
      ::shutdown(fd_, SHUT_RDWR);
    }
  }

  asio::steady_timer timer_;
  const int fd_;
  std::atomic<Clock::rep> due_{kNever};
  std::mutex mutex_;
  std::atomic<bool> armed_{false};
  bool stopped_ = false;
};

// Framing the server writes itself; an answer that sets any of these is
// written by Beast, which knows what they mean for the body.
bool sets_framing(const http::Headers& headers) {
  for (const auto& [name, value] : headers.all())
    if (http::iequals(name, "content-length") || http::iequals(name, "connection") ||
        http::iequals(name, "transfer-encoding"))
      return true;
  return false;
}

// The answer as a Beast message, for what write_head leaves to Beast.
Reply to_message(http::Response response, unsigned version, bool head, bool keep_alive) {
  Reply message;
  message.version(version);
  message.result(static_cast<unsigned>(response.status));
  for (const auto& [name, value] : response.headers.all()) message.insert(name, value);
  const auto length = response.body.size();
  if (!head) message.body() = std::move(response.body);
  message.set(bhttp::field::content_length, std::to_string(length));
  message.keep_alive(keep_alive);
  return message;
}

// Marks a connection not yet admitted as waiting on its peer while it
// lives: such a connection may give way, whether it waits to read or to write.
class OnPeer {
 public:
  explicit OnPeer(WaitingRoom::Place* waiting) : waiting_(waiting) {
    if (waiting_) waiting_->idle(true);
  }
  ~OnPeer() {
    if (waiting_) waiting_->idle(false);
  }
  OnPeer(const OnPeer&) = delete;
  OnPeer& operator=(const OnPeer&) = delete;

 private:
  WaitingRoom::Place* waiting_;
};

// Writes one answer: its head and body in one gathered write. The body of
// an answer to HEAD is left out. `waiting`: the connection's place while it
// has none admitted, so that a peer that stops reading gives way.
asio::awaitable<void> write(tcp::socket& socket, Watchdog& watchdog, std::string& head_buffer,
                            http::Response& response, unsigned version, bool head, bool keep_alive,
                            WaitingRoom::Place* waiting) {
  watchdog.limit(kWriteTime);
  if (write_answer_head(head_buffer, response, version, keep_alive)) {
    std::array<asio::const_buffer, 2> buffers{asio::buffer(head_buffer),
                                              asio::buffer(head ? std::string_view() : response.body)};
    // Most answers fit in the socket's buffer: sent at once, with no wait
    // (the socket does not block), and only what is left waits.
    beast::error_code ec;
    const std::size_t sent = socket.write_some(buffers, ec);
    if (ec && ec != asio::error::would_block) throw boost::system::system_error(ec);
    beast::buffers_suffix<std::array<asio::const_buffer, 2>> rest(buffers);
    rest.consume(ec ? 0 : sent);
    if (beast::buffer_bytes(rest) > 0) {
      OnPeer on_peer(waiting);
      co_await asio::async_write(socket, rest, asio::use_awaitable);
    }
  } else {
    auto reply = to_message(std::move(response), version, head, keep_alive);
    OnPeer on_peer(waiting);
    co_await bhttp::async_write(socket, reply, asio::use_awaitable);
  }
}

// A refusal ends the connection.
asio::awaitable<void> refuse(tcp::socket& socket, Watchdog& watchdog, std::string& head_buffer, int status,
                             unsigned version, WaitingRoom::Place* waiting) {
  auto response = http::Response::empty(status);
  co_await write(socket, watchdog, head_buffer, response, version, false, false, waiting);
}

// Ends the sending side, then drops what the peer still sends for a short
// while: closing with unread bytes would reset the connection, and the peer
// could lose the answer it has not read yet. A connection with nothing
// admitted may give way meanwhile: it has had its answer.
asio::awaitable<void> linger(tcp::socket& socket, Watchdog& watchdog, WaitingRoom::Place* waiting) {
  beast::error_code ec;
  socket.shutdown(tcp::socket::shutdown_send, ec);
  if (ec) co_return;
  watchdog.limit_soon(kLingerTime);
  OnPeer on_peer(waiting);
  char sink[4096];
  while (!ec) co_await socket.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
}

std::string_view bytes_of(const beast::flat_buffer& buffer) {
  const auto data = buffer.data();
  return {static_cast<const char*>(data.data()), data.size()};
}

// Hands a whole head, as HeadScan found it, to the parser; false when the
// parser refuses it.
bool parse_head(Parser& parser, std::string_view head) {
  parser.header_limit(static_cast<std::uint32_t>(kHeadBytes));
  // The route's limit is checked against Content-Length later, after the guard.
  parser.body_limit(boost::none);
  parser.eager(false);
  beast::error_code ec;
  const auto used = parser.put(asio::buffer(head.data(), head.size()), ec);
  return !ec && used == head.size() && parser.is_header_done();
}

// Outcomes of reading a head or a body besides a status to refuse with.
constexpr int kRead = 0;
constexpr int kGone = -1;  // the peer went away or was too slow
constexpr int kTooLarge = 413;

// Reads until the buffer begins with a whole head and sets `length` to its
// size; or gives the status a faulty head is refused with. A connection not
// yet admitted (with a place in the waiting room) has a short time for the
// first byte of its head, reads at once what has come, and may give way
// only while it waits with nothing in hand.
asio::awaitable<int> read_head_bytes(tcp::socket& socket, beast::flat_buffer& buffer, Watchdog& watchdog,
                                     WaitingRoom::Place* waiting, std::size_t& length) {
  HeadScan scan;
  std::size_t scanned = 0;
  bool first_byte_timed = false;
  bool timed = false;
  while (true) {
    const std::string_view bytes = bytes_of(buffer);
    switch (scan.feed(bytes.substr(scanned))) {
      case HeadScan::Step::Done: length = scan.length(); co_return kRead;
      case HeadScan::Step::Bad: co_return 400;
      case HeadScan::Step::TooLong: co_return 431;
      case HeadScan::Step::More: break;
    }
    scanned = bytes.size();
    if (scanned == 0 && waiting) {
      if (!first_byte_timed) watchdog.limit_soon(kFirstByteTime);
      first_byte_timed = true;
    } else if (!timed) {
      watchdog.limit(kHeadTime);
      timed = true;
    }
    beast::error_code ec;
    std::size_t n = 0;
    if (waiting) {
      n = socket.read_some(buffer.prepare(kReadSize), ec);  // the socket does not block
      if (ec == asio::error::would_block) {
        waiting->idle(true);
        co_await socket.async_wait(tcp::socket::wait_read, asio::redirect_error(asio::use_awaitable, ec));
        waiting->idle(false);
        if (ec) co_return kGone;
        continue;
      }
    } else {
      n = co_await socket.async_read_some(buffer.prepare(kReadSize), asio::redirect_error(asio::use_awaitable, ec));
    }
    if (ec) co_return kGone;
    buffer.commit(n);
  }
}

// Reads an admitted request's body into the parser: kRead, kTooLarge over the
// route's limit, kGone, or the status a faulty body is refused with. The
// lines of a chunked body are held to the same line ends as a head.
asio::awaitable<int> read_body(tcp::socket& socket, beast::flat_buffer& buffer, Parser& parser) {
  parser.eager(true);
  while (true) {
    if (buffer.size() > 0) {
      beast::error_code ec;
      buffer.consume(parser.put(buffer.data(), ec));
      if (ec == bhttp::error::body_limit) co_return kTooLarge;
      if (ec && ec != bhttp::error::need_more) co_return parse_fault(ec).value_or(400);
      if (parser.is_done()) co_return kRead;
      // The parser stopped in a chunk's line: what is left begins with it.
      if (parser.chunked() && has_bare_line_end(bytes_of(buffer))) co_return 400;
    }
    beast::error_code ec;
    const auto n = co_await socket.async_read_some(buffer.prepare(kReadSize), asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return kGone;
    buffer.commit(n);
  }
}

asio::awaitable<void> serve_connection(tcp::socket socket, std::shared_ptr<Served> served,
                                       std::unique_ptr<WaitingRoom::Place> waiting) {
  auto watchdog = std::make_shared<Watchdog>(socket.get_executor(), socket.native_handle());
  // Writes that the socket cannot take at once fail instead of blocking
  // (its descriptor was accepted non-blocking: this cannot fail).
  beast::error_code no_error;
  socket.non_blocking(true, no_error);
  // Kept for the connection's life: the bytes read, the head of each answer.
  beast::flat_buffer buffer;
  std::string head_buffer;
  Answering answering;
  std::optional<Admitted> admitted;  // once the guard has let a request through
  bool unread = false;  // bytes of a request are left on the connection
  try {
    while (true) {
      // Until a request is admitted: the connection's place, which it may give up.
      WaitingRoom::Place* const place = admitted ? nullptr : waiting.get();
      std::size_t head_length = 0;
      const int got = co_await read_head_bytes(socket, buffer, *watchdog, place, head_length);
      if (got == kGone) break;
      if (got != kRead) {
        co_await refuse(socket, *watchdog, head_buffer, got, 11, place);
        unread = true;
        break;
      }
      Parser parser;
      const bool parsed = parse_head(parser, bytes_of(buffer).substr(0, head_length));
      buffer.consume(head_length);
      if (!parsed) {
        co_await refuse(socket, *watchdog, head_buffer, 400, 11, place);
        unread = true;
        break;
      }
      const auto& head = parser.get();
      const unsigned version = head.version();
      const bool is_head = head.method() == bhttp::verb::head;
      http::Request request = head_request(head);
      if (bad_framing(request.headers)) {
        co_await refuse(socket, *watchdog, head_buffer, 400, version, place);
        unread = true;
        break;
      }

      // The guard judges the head: no body byte of a refused request is
      // read, and a refusal ends the connection, so a peer that sends
      // request after request and reads no answer holds nothing for long.
      // The boot address's redirect keeps it, for the window's next request.
      if (auto answered = judge(*served->guard, request)) {
        const bool refused = answered->status >= 400;
        const bool keep_alive = !refused && parser.is_done() && parser.keep_alive();
        co_await write(socket, *watchdog, head_buffer, *answered, version, is_head, keep_alive, place);
        if (keep_alive) continue;
        unread = refused || !parser.is_done();
        break;
      }
      if (!admitted) {
        // The window's: it no longer gives way to newcomers.
        waiting->leave();
        admitted.emplace(*served);
      }

      const http::Route route = served->router->match(request.method, request.path);
      const auto length = parser.content_length();
      bool too_large = length && *length > route.body_limit();
      if (!too_large && !parser.is_done()) {
        // The head is admitted and its body fits: a client that waits for
        // leave to send it gets it now (never an HTTP/1.0 one).
        if (version >= 11 && expects_continue(request.headers)) {
          bhttp::response<bhttp::empty_body> go_on{bhttp::status::continue_, version};
          watchdog->limit(kWriteTime);
          co_await bhttp::async_write(socket, go_on, asio::use_awaitable);
        }
        parser.body_limit(route.body_limit());
        watchdog->limit(kBodyTime);
        const int body = co_await read_body(socket, buffer, parser);
        if (body == kGone) break;
        if (body == kTooLarge) {
          too_large = true;
        } else if (body != kRead) {
          co_await refuse(socket, *watchdog, head_buffer, body, version, nullptr);
          unread = true;
          break;
        } else {
          request.body = std::move(parser.get().body());
        }
      }
      request.body_too_large = too_large;
      watchdog->pause();

      const bool keep_alive = parser.is_done() && parser.keep_alive() && !admitted->over();
      answering.start(*served->runtime, route(std::move(request)));
      std::optional<http::Response> answer = answering.ready();
      if (!answer) answer = co_await answering.wait(asio::use_awaitable);
      co_await write(socket, *watchdog, head_buffer, *answer, version, is_head, keep_alive, nullptr);
      http::recycle_body(std::move(answer->body));
      if (!keep_alive) {
        unread = !parser.is_done();
        break;
      }
    }
  } catch (const boost::system::system_error&) {
    // The peer went away or was too slow.
    unread = false;
  }
  if (unread) co_await linger(socket, *watchdog, admitted ? nullptr : waiting.get());
  // Neither the room nor the watchdog touches the descriptor after this.
  waiting->leave();
  watchdog->stop();
  beast::error_code ignored;
  socket.shutdown(tcp::socket::shutdown_send, ignored);
  socket.close(ignored);
}

// Accepts with close-on-exec set by the kernel, so no program the launcher
// starts inherits a connection. Each new connection takes a place in the
// waiting room, where the oldest idle one gives way when it is full, and
// when descriptors run out a waiting one gives way too.
asio::awaitable<void> accept_loop(tcp::acceptor acceptor, std::shared_ptr<Served> served) {
  auto executor = acceptor.get_executor();
  asio::steady_timer back_off(executor);
  bool starved = false;
  auto flooded = [&] {
    served->flood_log.warn(kTarget, "connections that send no request give way to new ones",
                           {{"waiting", std::to_string(served->waiting->budget())}});
  };
  while (true) {
    boost::system::error_code ec;
    co_await acceptor.async_wait(tcp::acceptor::wait_read, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) {
      common::log::error(kTarget, "local page server stopped accepting: " + ec.message());
      co_return;
    }
    for (int taken = 0; taken < kAcceptBatch; ++taken) {
      const int fd = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) {
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK) break;
        if (error == EINTR || error == ECONNABORTED || error == EPROTO || error == EPERM) continue;
        if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
          const bool dropped = served->waiting->drop_one();
          // Newcomers that may not give way yet soon may.
          const bool soon = dropped || served->waiting->size() > 0;
          if (dropped) {
            flooded();
          } else if (!soon && !starved) {
            common::log::warn(kTarget, "local page server cannot accept for now: " +
                                           std::error_code(error, std::generic_category()).message());
            starved = true;
          }
          back_off.expires_after(soon ? kAcceptAfterDrop : kAcceptBackOff);
          co_await back_off.async_wait(asio::redirect_error(asio::use_awaitable, ec));
          break;
        }
        common::log::error(kTarget, "local page server stopped accepting: " +
                                        std::error_code(error, std::generic_category()).message());
        co_return;
      }
      if (starved) common::log::info(kTarget, "local page server accepts again");
      starved = false;
      bool gave_way = false;
      auto place = WaitingRoom::enter(served->waiting, fd, gave_way);
      if (gave_way) flooded();
      tcp::socket socket(executor);
      socket.assign(tcp::v4(), fd, ec);
      if (ec) {
        place.reset();
        ::close(fd);
        continue;
      }
      asio::co_spawn(executor, serve_connection(std::move(socket), served, std::move(place)), asio::detached);
    }
  }
}

}  // namespace

bool write_answer_head(std::string& out, const http::Response& response, unsigned version, bool keep_alive) {
  const int status = response.status;
  if (status < 100 || status > 999 || version > 99 || sets_framing(response.headers)) return false;
  out.clear();
  const char line[] = {'H', 'T', 'T', 'P', '/', static_cast<char>('0' + version / 10), '.',
                       static_cast<char>('0' + version % 10), ' ', static_cast<char>('0' + status / 100),
                       static_cast<char>('0' + status / 10 % 10), static_cast<char>('0' + status % 10), ' '};
  out.append(line, sizeof line);
  const auto reason = bhttp::obsolete_reason(bhttp::int_to_status(static_cast<unsigned>(status)));
  out.append(reason.data(), reason.size());
  out += "\r\n";
  for (const auto& [name, value] : response.headers.all()) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
  }
  char digits[24];
  const auto length = std::to_chars(digits, digits + sizeof digits, response.body.size()).ptr;
  out += "Content-Length: ";
  out.append(digits, length);
  out += "\r\n";
  if (version >= 11 && !keep_alive) out += "Connection: close\r\n";
  if (version < 11 && keep_alive) out += "Connection: keep-alive\r\n";
  out += "\r\n";
  return true;
}

HeadReading read_head(std::string_view bytes) {
  HeadReading reading;
  HeadScan scan;
  switch (scan.feed(bytes)) {
    case HeadScan::Step::More: return reading;
    case HeadScan::Step::Bad: reading.refusal = 400; return reading;
    case HeadScan::Step::TooLong: reading.refusal = 431; return reading;
    case HeadScan::Step::Done: break;
  }
  Parser parser;
  if (!parse_head(parser, bytes.substr(0, scan.length()))) {
    reading.refusal = 400;
    return reading;
  }
  http::Request request = head_request(parser.get());
  if (bad_framing(request.headers)) {
    reading.refusal = 400;
    return reading;
  }
  reading.request = std::move(request);
  if (auto length = parser.content_length()) reading.content_length = *length;
  return reading;
}

std::expected<LocalServer, StartError> start(Runtime& runtime, http::Router router) {
  boost::system::error_code ec;
  tcp::acceptor acceptor(runtime.io());
  tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), 0);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    std::error_code error(errno, std::generic_category());
    return std::unexpected(StartError{error, error.message()});
  }
  acceptor.assign(tcp::v4(), fd, ec);
  if (ec) ::close(fd);
  // A connection reaches accept once its first bytes have come, or after
  // about 3 s (the kernel's second SYN-ACK): until then one that sends
  // nothing stays with the kernel and takes neither a descriptor nor a
  // place in the room. Then it has kFirstByteTime.
  const int defer = 2;
  if (!ec) ::setsockopt(fd, IPPROTO_TCP, TCP_DEFER_ACCEPT, &defer, sizeof defer);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return std::unexpected(StartError{ec, ec.message()});
  auto bound = acceptor.local_endpoint(ec);
  if (ec) return std::unexpected(StartError{ec, ec.message()});

  const std::string host = "127.0.0.1:" + std::to_string(bound.port());
  LocalServer server{"http://" + host, ""};
  auto token = LaunchToken::generate();
  if (!token) {
    return std::unexpected(
        StartError{token.error(), "failed to generate launch token: " + token.error().message()});
  }
  server.boot_url = server.base_url + "/__boot/" + token->text();

  auto served = std::make_shared<Served>();
  served->runtime = &runtime;
  served->router = std::make_shared<const http::Router>(std::move(router));
  served->guard = std::make_shared<GuardState>(std::move(*token), host);
  served->waiting = std::make_shared<WaitingRoom>(waiting_budget());
  asio::co_spawn(runtime.io(), accept_loop(std::move(acceptor), served), asio::detached);
  return server;
}

}  // namespace tovrin::core::bridge
