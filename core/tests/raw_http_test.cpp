// The test client's reads: a signal in the middle of an answer is taken up
// and the answer read to its end; a peer that closes without answering is
// told apart from one that says nothing until the limit.
#include "core/tests/raw_http.hpp"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/fakes/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;

std::atomic<int> g_signals{0};
void count_signal(int) { ++g_signals; }

// The state letter of a thread of this process ('S' while it sleeps in a
// wait, '?' once it has ended).
char state_of(pid_t tid) {
  const std::string text = tovrin::fakes::files::read_text("/proc/self/task/" + std::to_string(tid) + "/stat");
  const auto after = text.rfind(')');
  return after != std::string::npos && after + 2 < text.size() ? text[after + 2] : '?';
}

TEST(RawHttp, a_read_goes_on_after_a_signal_in_the_middle_of_an_answer) {
  // A handler without SA_RESTART: every wait it cuts short fails with EINTR.
  struct sigaction handler{}, before{};
  handler.sa_handler = count_signal;
  ASSERT_EQ(::sigaction(SIGUSR1, &handler, &before), 0);
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n";
  std::atomic<pid_t> tid{0};
  raw_http::Received received;
  std::thread client([&] {
    tid = static_cast<pid_t>(::syscall(SYS_gettid));
    received = raw_http::read_all(pair[0], 60s);
  });
  ASSERT_TRUE(raw_http::send_all(pair[1], head + "01234"));
  // Each signal once the client sleeps in its wait for the rest (a client
  // that took the signal for the end is no longer there to wait).
  for (int sent = 0; sent < 5; ++sent) {
    const auto until = std::chrono::steady_clock::now() + 60s;
    int queued = 1;
    while (std::chrono::steady_clock::now() < until &&
           (tid == 0 || state_of(tid) != 'S' || (::ioctl(pair[0], FIONREAD, &queued) == 0 && queued > 0)))
      std::this_thread::sleep_for(1ms);
    if (state_of(tid) != 'S') {
      ADD_FAILURE() << "the client stopped waiting after " << sent << " signals";
      break;
    }
    const int before_signal = g_signals;
    ASSERT_EQ(::pthread_kill(client.native_handle(), SIGUSR1), 0);
    while (g_signals == before_signal) std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(raw_http::send_all(pair[1], "56789"));
  ::shutdown(pair[1], SHUT_WR);
  client.join();
  ::close(pair[0]);
  ::close(pair[1]);
  ::sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(received.bytes, head + "0123456789") << received.how();
  EXPECT_EQ(received.end, raw_http::Received::End::Closed) << received.how();
  EXPECT_GE(received.interrupted, 1) << "no signal cut the wait short: the case shows nothing";
  const auto reply = raw_http::parse(received);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "0123456789");
}

TEST(RawHttp, a_reading_tells_a_close_with_no_answer_from_a_time_out) {
  struct Row {
    const char* what;
    std::string sent;
    bool close;
    raw_http::Received::End end;
    std::string how;
  };
  const Row rows[] = {
      {"closed at once", "", true, raw_http::Received::End::Closed, "closed with no answer"},
      {"an answer, then closed", "HTTP/1.1 204 No Content\r\n\r\n", true, raw_http::Received::End::Closed,
       "closed after 27 bytes"},
      {"silent and open", "", false, raw_http::Received::End::TimedOut, "timed out with 0 bytes"},
      {"half a head, then silent", "HTTP/1.1 2", false, raw_http::Received::End::TimedOut, "timed out with 10 bytes"},
  };
  for (const auto& row : rows) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    ASSERT_TRUE(raw_http::send_all(pair[1], row.sent));
    if (row.close) ::shutdown(pair[1], SHUT_WR);
    const auto in = raw_http::read_all(pair[0], 100ms);
    EXPECT_EQ(in.end, row.end) << row.what;
    EXPECT_EQ(in.how(), row.how) << row.what;
    EXPECT_EQ(raw_http::parse(in).ended, row.how) << row.what;
    ::close(pair[0]);
    ::close(pair[1]);
  }
}

}  // namespace
