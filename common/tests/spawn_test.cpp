// Children started through common::spawn leave the signals of this process's
// other threads alone: a child's end is never held back by the forking
// thread, where the kernel would keep it for the process and wake another
// thread with it (whose read with a time limit then fails with EINTR).
#include "common/spawn.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The write end the forked child reports its signal mask on, right after
// the fork (before spawn's child resets anything); -1 outside the test.
std::atomic<int> g_report{-1};

void report_mask_in_child() {
  const int fd = g_report.load();
  if (fd < 0) return;
  sigset_t held;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &held);
  const char seen[2] = {sigismember(&held, SIGCHLD) ? 'b' : 'u', sigismember(&held, SIGTERM) ? 'b' : 'u'};
  (void)!::write(fd, seen, sizeof seen);
}

TEST(Spawn, the_forking_thread_blocks_every_signal_but_a_childs_end) {
  static const bool registered = ::pthread_atfork(nullptr, nullptr, report_mask_in_child) == 0;
  ASSERT_TRUE(registered);
  int report[2];
  ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
  g_report = report[1];
  auto child = common::spawn(common::Command("true"));
  g_report = -1;
  ::close(report[1]);
  ASSERT_TRUE(child) << child.error().message();
  int status = 0;
  while (::waitpid(*child, &status, 0) < 0 && errno == EINTR) {
  }
  char seen[3] = {};
  ASSERT_EQ(::read(report[0], seen, 2), 2);
  ::close(report[0]);
  // SIGCHLD open, SIGTERM (as every other signal) held until the child has
  // reset this process's handlers.
  EXPECT_STREQ(seen, "ub") << "b: blocked in the forking thread, u: not";
}

// Another thread waits in a read with a time limit while children that end
// at once are started one after the other: each one's end falls inside a
// later start now and then. The read ends with the byte sent at the end,
// never with EINTR.
TEST(Spawn, children_that_end_at_once_interrupt_no_read_of_another_thread) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  timeval limit{120, 0};
  ASSERT_EQ(::setsockopt(pair[0], SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit), 0);
  std::atomic<bool> waiting{false};
  ssize_t got = 0;
  int error = 0;
  std::thread reader([&] {
    char byte;
    waiting = true;
    got = ::recv(pair[0], &byte, 1, 0);
    error = got < 0 ? errno : 0;
  });
  while (!waiting) std::this_thread::yield();
  std::vector<pid_t> children;
  for (int i = 0; i < 300; ++i) {
    auto child = common::spawn(common::Command("true"));
    ASSERT_TRUE(child) << child.error().message();
    children.push_back(*child);
  }
  for (pid_t pid : children) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(::send(pair[1], "x", 1, MSG_NOSIGNAL), 1);
  reader.join();
  ::close(pair[0]);
  ::close(pair[1]);
  EXPECT_EQ(got, 1) << "the read ended early: " << std::strerror(error);
}

}  // namespace
