// Lines for a reader that reads slowly, on a non-blocking pipe, or not at
// all any more: every line reaches a reader that takes them in the end, and
// a descriptor that takes nothing more ends the writing with one warning.
#include "common/line_output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/log.hpp"
#include "tests/fakes/waits.hpp"

namespace {

constexpr std::string_view kGone = "standard output cannot be written: the lines from now on are dropped";

std::size_t warnings(const common::log::Capture& log, std::string_view text) {
  std::size_t n = 0;
  for (const auto& event : log.events()) n += event.level == common::log::Level::Warn && event.message == text;
  return n;
}

// The lines that come on `fd` until `count` have or none has come for a
// minute.
std::vector<std::string> read_lines(int fd, std::size_t count) {
  std::vector<std::string> lines;
  std::string pending;
  while (lines.size() < count) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 60'000) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      lines.push_back(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  }
  return lines;
}

// A reader's pipe opened non-blocking (node's are): the writer waits for
// room each time the pipe is full, and every line comes, in order.
TEST(LineOutput, a_full_non_blocking_pipe_is_waited_on_until_it_takes_more) {
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  const int room = ::fcntl(pipe[1], F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0) << "the pipe's size could not be set";
  ASSERT_EQ(::fcntl(pipe[1], F_SETFL, ::fcntl(pipe[1], F_GETFL) | O_NONBLOCK), 0);
  constexpr std::size_t kLines = 600;
  common::log::Capture log;
  std::vector<std::string> seen;
  {
    common::LineOutput out(pipe[1]);
    for (std::size_t i = 0; i < kLines; ++i) out.print("show /reply/" + std::to_string(i) + std::string(50, '.'));
    // The writer has filled the pipe (it takes no more: its write end is not
    // writable) and waits for it, or, wrongly, gave up.
    int held = 0;
    ASSERT_TRUE(tovrin::fakes::eventually([&] {
      pollfd full{pipe[1], POLLOUT, 0};
      return ::poll(&full, 1, 0) == 0;
    })) << "the pipe never filled: " << (::ioctl(pipe[0], FIONREAD, &held) == 0 ? held : -1) << " of " << room
        << " bytes";
    seen = read_lines(pipe[0], kLines);
  }
  ::close(pipe[0]);
  ::close(pipe[1]);
  ASSERT_EQ(seen.size(), kLines) << "lines read, the last: " << (seen.empty() ? "none" : seen.back());
  for (std::size_t i = 0; i < kLines; ++i)
    ASSERT_EQ(seen[i], "show /reply/" + std::to_string(i) + std::string(50, '.')) << "line " << i;
  EXPECT_EQ(warnings(log, kGone), 0u);
}

// A descriptor that takes nothing more, its reader gone or its device full:
// one warning, the later lines dropped without another, and the end at once.
TEST(LineOutput, a_descriptor_that_takes_no_more_ends_the_writing_with_one_warning) {
  struct Case {
    const char* name;
    int (*open)();  // the descriptor written
  };
  const Case cases[] = {
      {"a pipe whose reader is gone",
       [] {
         int pipe[2];
         if (::pipe2(pipe, O_CLOEXEC) != 0) return -1;
         ::close(pipe[0]);
         return pipe[1];
       }},
      {"a full device", [] { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const int fd = row.open();
    ASSERT_GE(fd, 0);
    common::log::Capture log;
    {
      common::LineOutput out(fd);
      out.print("http://127.0.0.1:1");
      ASSERT_TRUE(tovrin::fakes::eventually([&] { return warnings(log, kGone) > 0; }))
          << "no warning after the first line";
      for (int i = 0; i < 100; ++i) out.print("show /login");
    }
    ::close(fd);
    EXPECT_EQ(warnings(log, kGone), 1u);
    EXPECT_FALSE(log.contains("is not read")) << "the end waited on lines that could not go out";
  }
}

}  // namespace
