// The page server process under a local flood: a process without the cookie
// holds a thousand connections open and reopens each one the moment it is
// dropped (half of them send nothing, half one byte of a head that never
// ends), while the window goes on asking for pages, each on a connection
// of its own. Every request of the window must be answered, with the
// server's own descriptor limit as it comes and at 128.
//
// And connections that read no answers, at the server's descriptor limit as
// it comes and at 64.
//
// TOVRIN_FLOOD_SECONDS sets how long the window asks (default 3 s, and 10 s
// under unread answers); the bench script bench/page_server_flood.sh asks
// for longer runs in the release build.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/fakes/waits.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A connection to the server on its way (non-blocking); -1 when none.
int connect_without_waiting(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A thousand connections that send nothing, or the first byte of a head and
// nothing more; each one the server ends is opened again at once.
class Attacker {
 public:
  Attacker(int port, int connections) : port_(port), connections_(connections) {
    thread_ = std::thread([this] { run(); });
  }
  ~Attacker() {
    stop_ = true;
    thread_.join();
  }
  long reopened() const { return reopened_.load(); }
  int open() const { return open_.load(); }

 private:
  int connect_one(int epoll) {
    const bool speaks = (++made_ % 2) == 0;
    const int fd = connect_without_waiting(port_);
    if (fd < 0) return -1;
    epoll_event event{};
    // One that speaks sends its byte once the connection stands.
    event.events = EPOLLIN | EPOLLRDHUP | (speaks ? static_cast<uint32_t>(EPOLLOUT) : 0u);
    event.data.fd = fd;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
    return fd;
  }

  void run() {
    int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    std::unordered_set<int> fds;
    for (int i = 0; i < connections_; ++i)
      if (int fd = connect_one(epoll); fd >= 0) fds.insert(fd);
    open_ = static_cast<int>(fds.size());
    epoll_event events[256];
    while (!stop_) {
      const int n = ::epoll_wait(epoll, events, 256, 20);
      for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        if (events[i].events == EPOLLOUT) {
          (void)::send(fd, "G", 1, MSG_NOSIGNAL);
          epoll_event event{};
          event.events = EPOLLIN | EPOLLRDHUP;
          event.data.fd = fd;
          ::epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &event);
          continue;
        }
        // Ended by the server (or refused): closed and opened again.
        fds.erase(events[i].data.fd);
        ::close(events[i].data.fd);
        if (int fd = connect_one(epoll); fd >= 0) {
          fds.insert(fd);
          ++reopened_;
        }
      }
    }
    for (int fd : fds) ::close(fd);
    ::close(epoll);
  }

  const int port_;
  const int connections_;
  long made_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<long> reopened_{0};
  std::atomic<int> open_{0};
  std::thread thread_;
};

// How long the window asks: TOVRIN_FLOOD_SECONDS, else `given`.
Clock::duration flood_span(std::chrono::seconds given) {
  const char* asked = std::getenv("TOVRIN_FLOOD_SECONDS");
  if (!asked) return given;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::atof(asked)));
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// How long each of the window's requests took, asked one after the other
// (each on a connection of its own) for the span, and how many went unanswered.
struct WindowTimes {
  std::vector<double> ms;
  int unanswered = 0;
};

WindowTimes ask_for(const raw_http::Window& window, Clock::duration span, Clock::duration pause) {
  const std::vector<std::pair<std::string, std::string>> headers{{"Host", window.host}, {"Cookie", window.cookie}};
  WindowTimes times;
  const auto end = Clock::now() + span;
  while (Clock::now() < end) {
    const auto began = Clock::now();
    const auto reply = raw_http::send(window.port, "GET", "/no/such/page", headers);
    times.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    if (reply.status != 404) ++times.unanswered;
    std::this_thread::sleep_for(pause);
  }
  return times;
}

void print(rlim_t limit, const WindowTimes& times, long reopened) {
  std::printf("descriptor limit %s: %zu requests of the window, %d unanswered; p50 %.2f ms, p99 %.2f ms, max %.2f ms; "
              "%ld attacking connections reopened\n",
              limit ? std::to_string(limit).c_str() : "as given", times.ms.size(), times.unanswered,
              percentile(times.ms, 0.5), percentile(times.ms, 0.99), percentile(times.ms, 1.0), reopened);
}

class PageServerFlood : public ::testing::TestWithParam<rlim_t> {};

TEST_P(PageServerFlood, the_window_is_answered_throughout) {
  rlimit mine{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &mine), 0);
  if (mine.rlim_max < 2048) GTEST_SKIP() << "too few descriptors for the attacker";
  // The server starts with the limit asked for; the attacker needs more.
  rlimit server_limit = mine;
  if (GetParam() != 0) server_limit.rlim_cur = GetParam();
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &server_limit), 0);
  ChildProcess server(PAGE_SERVER_PATH);
  rlimit attacker_limit = mine;
  attacker_limit.rlim_cur = std::max<rlim_t>(mine.rlim_cur, 4096);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &attacker_limit), 0);
  ASSERT_TRUE(server.started());
  const std::string base = server.read_line().value_or("");
  const std::string boot = server.read_line().value_or("");
  auto window = raw_http::boot(base, boot);
  ASSERT_EQ(window.boot_status, 303);

  Attacker attacker(window.port, 1000);
  // Until the flood stands: its connections made and being dropped.
  tovrin::fakes::eventually([&] { return attacker.reopened() >= 1000; });
  ASSERT_GE(attacker.reopened(), 1000) << "the flood never reached the server";

  const auto times = ask_for(window, flood_span(3s), 5ms);
  ASSERT_FALSE(times.ms.empty());
  print(GetParam(), times, attacker.reopened());
  // A server that died answers nothing: its window's requests are refused at once.
  EXPECT_EQ(server.ended(), std::nullopt) << "the page server ended under the flood";
  EXPECT_EQ(times.unanswered, 0);
  // Far above what a flood-proof server takes even on a busy machine, far
  // under the seconds a locked-out window waits.
  EXPECT_LT(percentile(times.ms, 0.99), 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Limits, PageServerFlood, ::testing::Values(rlim_t{0}, rlim_t{128}),
                         [](const auto& info) { return info.param ? "ulimit_" + std::to_string(info.param) : std::string("as_given"); });

// Connections that send request after request without the cookie and never
// read an answer: the server's answers fill their buffers, and a server that
// kept them would wait on each one's write. Each one the server ends is
// opened again at once. Sends stop at a bound per connection, so the attack
// costs the machine little more than the descriptors it holds.
class UnreadAnswers {
 public:
  UnreadAnswers(int port, int connections) : port_(port), connections_(connections) {
    const std::string one = "GET /dashboard HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    while (pipeline_.size() < 8 * 1024) pipeline_ += one;
    thread_ = std::thread([this] { run(); });
  }
  ~UnreadAnswers() {
    stop_ = true;
    thread_.join();
  }
  long reopened() const { return reopened_.load(); }

 private:
  // How much one connection sends before it only holds on.
  static constexpr std::size_t kBound = 8 * 1024 * 1024;

  void connect_one(int epoll) {
    const int fd = connect_without_waiting(port_);
    if (fd < 0) return;
    epoll_event event{};
    event.events = EPOLLOUT | EPOLLRDHUP;
    event.data.fd = fd;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
    sent_[fd] = 0;
  }

  void run() {
    int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    for (int i = 0; i < connections_; ++i) connect_one(epoll);
    epoll_event events[256];
    while (!stop_) {
      const int n = ::epoll_wait(epoll, events, 256, 20);
      for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        bool ended = (events[i].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0;
        if (!ended && (events[i].events & EPOLLOUT)) {
          std::size_t& sent = sent_[fd];
          const auto offset = sent % pipeline_.size();
          const auto n_sent = ::send(fd, pipeline_.data() + offset, pipeline_.size() - offset, MSG_NOSIGNAL);
          if (n_sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ended = true;
          if (n_sent > 0) sent += static_cast<std::size_t>(n_sent);
          if (sent >= kBound) {
            epoll_event hold{};
            hold.events = EPOLLRDHUP;
            hold.data.fd = fd;
            ::epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &hold);
          }
        }
        if (!ended) continue;
        // Ended by the server (it has shut its side, or reset): opened again.
        sent_.erase(fd);
        ::close(fd);
        connect_one(epoll);
        ++reopened_;
      }
    }
    for (const auto& [fd, sent] : sent_) ::close(fd);
    ::close(epoll);
  }

  const int port_;
  const int connections_;
  std::string pipeline_;
  std::unordered_map<int, std::size_t> sent_;
  std::atomic<bool> stop_{false};
  std::atomic<long> reopened_{0};
  std::thread thread_;
};

class PageServerUnreadAnswers : public ::testing::TestWithParam<rlim_t> {};

TEST_P(PageServerUnreadAnswers, the_window_is_answered_in_time_throughout) {
  rlimit mine{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &mine), 0);
  rlimit server_limit = mine;
  if (GetParam() != 0) server_limit.rlim_cur = GetParam();
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &server_limit), 0);
  ChildProcess server(PAGE_SERVER_PATH);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &mine), 0);
  ASSERT_TRUE(server.started());
  const std::string base = server.read_line().value_or("");
  const std::string boot = server.read_line().value_or("");
  auto window = raw_http::boot(base, boot);
  ASSERT_EQ(window.boot_status, 303);

  // 58 of the 64 descriptors of the lower limit: all but what the server
  // holds of its own, and more than its waiting room takes.
  UnreadAnswers attacker(window.port, 58);
  // Ten seconds: the attack stands within the first, and a server that waits
  // on the attacker's writes keeps the window out from then on, until its
  // 30 s write limit ends them: the window's next request waits far past
  // the limit below.
  const auto times = ask_for(window, flood_span(10s), 20ms);
  const long reopened = attacker.reopened();
  ASSERT_FALSE(times.ms.empty());
  print(GetParam(), times, reopened);
  EXPECT_EQ(server.ended(), std::nullopt) << "the page server ended under the attack";
  EXPECT_EQ(times.unanswered, 0);
  // Every one of the window's requests answered in time: under the
  // attack they take about 100 ms (at most 250 ms with the machine busy),
  // while a window that is kept out waits for seconds, up to the 30 s write
  // limit. The limit gives a loaded machine's slow moment room over the
  // second a player would notice.
  EXPECT_LT(percentile(times.ms, 1.0), 3000.0);
  EXPECT_GT(reopened, 0) << "the server ended no attacking connection";
}

INSTANTIATE_TEST_SUITE_P(Limits, PageServerUnreadAnswers, ::testing::Values(rlim_t{0}, rlim_t{64}),
                         [](const auto& info) { return info.param ? "ulimit_" + std::to_string(info.param) : std::string("as_given"); });

}  // namespace
