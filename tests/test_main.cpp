// The main of every test program (tovrin_test_settings): GoogleTest's,
// after what every program of the project does first (common/program.hpp),
// with a word on the ends GoogleTest itself does not write: a signal that
// ends the program and an exit while its cases run, each named with the
// case it came in ("[  DIED    ] Suite.case: SIGSEGV ..."), so that a test
// that ends without a failure line still says where it was.
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/program.hpp"

namespace {

// Signals whose default ends the program. One that the program ignores at
// the start (SIGPIPE) stays ignored.
constexpr int kEnding[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGSYS,  SIGABRT, SIGPIPE, SIGTERM,
                           SIGINT,  SIGHUP,  SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};

// The test program's own id: a child it forks (a fast death test, a test's
// own fork) ends as it would without this file, unreported.
pid_t g_pid = 0;
// RUN_ALL_TESTS is under way: an exit now cuts the cases short.
std::atomic<bool> g_running{false};
struct sigaction g_before[NSIG];

// Where the program is, for a signal handler to read: the listener writes
// the buffer not shown, then shows it.
constexpr std::size_t kPlaceSize = 512;
char g_places[2][kPlaceSize] = {"before its first case", ""};
std::atomic<int> g_shown{0};

void show_place(std::string_view place) {
  const int next = 1 - g_shown.load();
  const std::size_t n = std::min(place.size(), kPlaceSize - 1);
  place.copy(g_places[next], n);
  g_places[next][n] = '\0';
  g_shown.store(next);
}

class Places final : public testing::EmptyTestEventListener {
  void OnTestSuiteStart(const testing::TestSuite& suite) override {
    show_place(std::string("the set-up of ") + suite.name());
  }
  void OnTestSuiteEnd(const testing::TestSuite& suite) override { show_place(std::string("after ") + suite.name()); }
  void OnTestStart(const testing::TestInfo& test) override {
    show_place(std::string(test.test_suite_name()) + "." + test.name());
  }
  void OnTestEnd(const testing::TestInfo& test) override {
    show_place(std::string("after ") + test.test_suite_name() + "." + test.name());
  }
};

// Async-signal-safe writes to standard error.
void say(std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const ssize_t n = ::write(STDERR_FILENO, piece.data(), piece.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      piece.remove_prefix(static_cast<std::size_t>(n));
    }
  }
}

std::string_view decimal(long long value, char (&buffer)[24]) {
  char* end = buffer + sizeof buffer;
  char* at = end;
  const bool negative = value < 0;
  unsigned long long left = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    *--at = static_cast<char>('0' + left % 10);
    left /= 10;
  } while (left != 0);
  if (negative) *--at = '-';
  return {at, static_cast<std::size_t>(end - at)};
}

bool is_fault(int number) {
  return number == SIGSEGV || number == SIGBUS || number == SIGFPE || number == SIGILL || number == SIGTRAP;
}

void on_ending_signal(int number, siginfo_t* info, void*) {
  const int saved = errno;
  if (::getpid() == g_pid) {
    char thread[17] = {};
    ::prctl(PR_GET_NAME, thread, 0, 0, 0);
    char tid[24], sender[24];
    const char* name = ::sigabbrev_np(number);
    const char* text = ::sigdescr_np(number);
    const bool sent = info->si_code <= 0;  // by kill, tgkill or sigqueue; else the kernel's own
    say({"\n[  DIED    ] ", g_places[g_shown.load()], ": SIG", name ? name : "?", " (", text ? text : "", ") on thread ",
         decimal(::gettid(), tid), " \"", thread, "\"", sent ? ", sent by process " : "",
         sent ? decimal(info->si_pid, sender) : "", sent && info->si_pid == g_pid ? " (this one)" : "",
         ": the program ends\n"});
  }
  // What the signal did before: the sanitizers' report, or the default end.
  // A fault happens again when the handler returns; any other signal is
  // raised again, to be taken as soon as it returns.
  ::sigaction(number, &g_before[number], nullptr);
  if (!(is_fault(number) && info->si_code > 0)) ::raise(number);
  errno = saved;
}

void on_exit() {
  if (::getpid() != g_pid || !g_running.load()) return;
  say({"\n[  EXITED  ] ", g_places[g_shown.load()], ": the program exited before its cases ended\n"});
  std::_Exit(EXIT_FAILURE);
}

void report_ends() {
  g_pid = ::getpid();
  testing::UnitTest::GetInstance()->listeners().Append(new Places);
  // A stack that overflowed leaves no room for the handler on the main thread.
  static char alternate[1 << 16];
  stack_t now{};
  if (::sigaltstack(nullptr, &now) == 0 && (now.ss_flags & SS_DISABLE)) {
    stack_t stack{};
    stack.ss_sp = alternate;
    stack.ss_size = sizeof alternate;
    ::sigaltstack(&stack, nullptr);
  }
  for (const int number : kEnding) {
    struct sigaction before{};
    if (::sigaction(number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    g_before[number] = before;
    struct sigaction report{};
    report.sa_sigaction = on_ending_signal;
    report.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&report.sa_mask);
    ::sigaction(number, &report, nullptr);
  }
  std::atexit(on_exit);
  std::at_quick_exit(on_exit);
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  testing::InitGoogleMock(&argc, argv);
  // A death test's child, run again from the start, ends as its test expects.
  if (GTEST_FLAG_GET(internal_run_death_test).empty()) report_ends();
  g_running.store(true);
  const int status = RUN_ALL_TESTS();
  g_running.store(false);
  return status;
}
