// The test programs' main (tests/test_main.cpp), run again as its own
// child: SIGPIPE is ignored from the start, and an end that GoogleTest
// does not write (a signal, a fault, an exit in the middle of a case) is
// named with its case, the program still ending as it would have.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sanitizers.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

extern char** environ;

namespace {

constexpr const char* kAsked = "TOVRIN_TEST_MAIN_END";
constexpr std::string_view kCase = "TestMainEnds.the_end_asked_for";

// A fault the compiler keeps and the undefined-behaviour checks let through.
__attribute__((no_sanitize("undefined"), noinline)) void write_through(volatile int* nowhere) { *nowhere = 1; }

// In this program run again by the cases below, the end they ask for; else
// nothing.
TEST(TestMainEnds, the_end_asked_for) {
  const char* asked = std::getenv(kAsked);
  if (!asked) return;
  const std::string_view end = asked;
  if (end == "signal") {
    std::puts("in the case");
    std::fflush(stdout);
    for (;;) ::pause();
  }
  // No core file of an end on purpose.
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  if (end == "abort") std::abort();
  if (end == "fault") write_through(nullptr);
  if (end == "exit") std::exit(0);
  if (end == "broken pipe") {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    const ssize_t n = ::write(ends[1], "x", 1);
    const int error = errno;
    ::close(ends[1]);
    ASSERT_EQ(n, -1);
    ASSERT_EQ(error, EPIPE);
    std::puts("EPIPE");
  }
}

struct Ended {
  int status = 0;
  std::string output;  // standard output and error
};

// This program run again for the case above with `asked`, its output in a
// file; `during` is called once it has said it is in the case.
std::optional<Ended> run_asking(const char* asked, void (*during)(pid_t child)) {
  const tovrin::fakes::files::TempDir dir;
  const std::string output = (dir / "output").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string self = "/proc/self/exe", filter = "--gtest_filter=" + std::string(kCase),
              variable = std::string(kAsked) + "=" + asked;
  std::vector<char*> argv{self.data(), filter.data(), nullptr};
  std::vector<char*> envp{variable.data()};
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);
  pid_t child = -1;
  const int failed = posix_spawn(&child, self.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return std::nullopt;
  if (during) {
    const bool inside = tovrin::fakes::eventually(
        [&] { return tovrin::fakes::files::read_text(output).find("in the case") != std::string::npos; });
    if (inside) during(child);
  }
  Ended ended;
  const bool gone = tovrin::fakes::eventually([&] { return ::waitpid(child, &ended.status, WNOHANG) == child; });
  if (!gone) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return std::nullopt;
  }
  ended.output = tovrin::fakes::files::read_text(output);
  return ended;
}

std::string how(int status) {
  if (WIFSIGNALED(status)) return "killed by SIG" + std::string(::sigabbrev_np(WTERMSIG(status)));
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

TEST(TestMain, names_the_case_an_end_came_in_and_ends_as_the_end_would) {
  struct Case {
    const char* asked;
    void (*during)(pid_t child);
    std::string ending;               // as `how` tells it
    std::vector<std::string> said;    // in its output
  };
  const std::string died = "[  DIED    ] " + std::string(kCase) + ": ";
  const Case cases[] = {
      {"signal", [](pid_t child) { ::kill(child, SIGTERM); }, "killed by SIGTERM",
       {died + "SIGTERM (Terminated) on thread ", ", sent by process " + std::to_string(::getpid()) + ": "}},
      {"abort", nullptr, "killed by SIGABRT", {died + "SIGABRT (Aborted) on thread "}},
      // Under AddressSanitizer its own report follows, with its status.
      {"fault", nullptr, COMMON_ADDRESS_SANITIZER ? "exited with 1" : "killed by SIGSEGV",
       {died + "SIGSEGV (Segmentation fault) on thread "}},
      {"exit", nullptr, "exited with 1",
       {"[  EXITED  ] " + std::string(kCase) + ": the program exited before its cases ended"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.asked);
    const auto ended = run_asking(row.asked, row.during);
    ASSERT_TRUE(ended) << "the program run again did not start or end within a minute";
    EXPECT_EQ(how(ended->status), row.ending) << ended->output;
    for (const auto& part : row.said) EXPECT_NE(ended->output.find(part), std::string::npos) << part << "\n" << ended->output;
  }
}

TEST(TestMain, ignores_sigpipe_from_the_start) {
  const auto ended = run_asking("broken pipe", nullptr);
  ASSERT_TRUE(ended) << "the program run again did not start or end within a minute";
  EXPECT_EQ(how(ended->status), "exited with 0") << ended->output;
  EXPECT_NE(ended->output.find("EPIPE"), std::string::npos) << ended->output;
}

}  // namespace
