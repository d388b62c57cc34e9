// The page server process under a local flood: a process without the cookie
// holds a thousand connections open and reopens each one the moment it is
// dropped (half of them send nothing, half one byte of a head that never
// ends), while the window goes on asking for pages, each on a connection
// of its own. Every request of the window must be answered, with the
// server's own descriptor limit as it comes and at 128.
//
// TOVRIN_FLOOD_SECONDS sets how long the window asks (default 3); the bench
// script bench/page_server_flood.sh asks for longer runs in the release build.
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
#include <unordered_set>
#include <vector>

#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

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
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
      ::close(fd);
      return -1;
    }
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

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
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
  const std::vector<std::pair<std::string, std::string>> headers{{"Host", window.host}, {"Cookie", window.cookie}};

  const char* asked = std::getenv("TOVRIN_FLOOD_SECONDS");
  const auto span = std::chrono::duration<double>(asked ? std::atof(asked) : 3.0);
  Attacker attacker(window.port, 1000);
  // Until the flood stands: its connections made and being dropped.
  for (auto until = Clock::now() + 10s; Clock::now() < until && attacker.reopened() < 1000;)
    std::this_thread::sleep_for(10ms);
  ASSERT_GE(attacker.reopened(), 1000) << "the flood never reached the server";

  std::vector<double> ms;
  int unanswered = 0;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(span);
  while (Clock::now() < end) {
    const auto began = Clock::now();
    const auto reply = raw_http::send(window.port, "GET", "/no/such/page", headers);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    if (reply.status != 404) ++unanswered;
    std::this_thread::sleep_for(5ms);
  }
  const long reopened = attacker.reopened();
  ASSERT_FALSE(ms.empty());
  std::printf("descriptor limit %s: %zu requests of the window, %d unanswered; p50 %.2f ms, p99 %.2f ms, max %.2f ms; "
              "%ld attacking connections reopened\n",
              GetParam() ? std::to_string(GetParam()).c_str() : "as given", ms.size(), unanswered,
              percentile(ms, 0.5), percentile(ms, 0.99), percentile(ms, 1.0), reopened);
  EXPECT_EQ(unanswered, 0);
  // Far above what a flood-proof server takes even on a busy machine, far
  // under the seconds a locked-out window waits.
  EXPECT_LT(percentile(ms, 0.99), 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Limits, PageServerFlood, ::testing::Values(rlim_t{0}, rlim_t{128}),
                         [](const auto& info) { return info.param ? "ulimit_" + std::to_string(info.param) : std::string("as_given"); });

}  // namespace
