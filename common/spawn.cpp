#include "common/spawn.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "common/system_error.hpp"

extern char** environ;

namespace common {
namespace {

// The highest descriptor number the fallback below looks at.
int descriptor_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 16;
  return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

// Marks every descriptor from 3 up close-on-exec. Runs between fork and exec
// too, so it makes async-signal-safe calls only; kernels before 5.11 have no
// close_range flag for it and take the loop.
void close_on_exec_from_3(int limit) {
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (int fd = 3; fd < limit; ++fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

// A descriptor of this process moved above 2 (where a closed standard
// descriptor let it land), close-on-exec.
int above_standard(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

// In the child: the errno of the step that failed goes to the parent.
[[noreturn]] void child_failed(int report) {
  const int e = errno;
  (void)!::write(report, &e, sizeof e);
  ::_exit(127);
}

// Puts back SIG_DFL for every signal that is ignored or, unless
// `ignored_only`, handled. Exec drops handlers by itself, but a child must
// not run this process's handlers before it (nor after its mask is
// cleared). glibc refuses its own two signals here, which is fine.
void default_dispositions(bool ignored_only) {
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  for (int number = 1; number < NSIG; ++number) {
    if (number == SIGKILL || number == SIGSTOP) continue;
    struct sigaction now{};
    if (::sigaction(number, nullptr, &now) != 0 || now.sa_handler == SIG_DFL) continue;
    if (ignored_only && now.sa_handler != SIG_IGN) continue;
    ::sigaction(number, &standard, nullptr);
  }
}

void unblock_all() {
  sigset_t none;
  sigemptyset(&none);
  ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
}

// In the child, between fork and exec, which spawn enters with every signal
// but SIGCHLD blocked.
[[noreturn]] void become(const Command& command, const char* path, char** argv, std::array<int, 3> from, int report,
                         int limit) {
  default_dispositions(false);
  if (command.ignore_sigpipe) {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
  }
  if (command.own_group && ::setpgid(0, 0) != 0) child_failed(report);
  // Every source is first copied above 2, so that no dup2 below overwrites
  // a source another one still needs (a child's 1 from this process's 0).
  std::array<int, 3> copies{-1, -1, -1};
  for (int target = 0; target < 3; ++target) {
    if (from[target] == target) continue;
    copies[target] = ::fcntl(from[target], F_DUPFD_CLOEXEC, 3);
    if (copies[target] < 0) child_failed(report);
  }
  for (int target = 0; target < 3; ++target) {
    if (copies[target] >= 0) {
      if (::dup2(copies[target], target) < 0) child_failed(report);
    } else {
      // This process's own: it stays, open across the exec.
      const int flags = ::fcntl(target, F_GETFD);
      if (flags >= 0) ::fcntl(target, F_SETFD, flags & ~FD_CLOEXEC);
    }
  }
  if (command.folder && ::chdir(command.folder->c_str()) != 0) child_failed(report);
  close_on_exec_from_3(limit);
  unblock_all();
  ::execve(path, argv, environ);
  child_failed(report);
}

}  // namespace

std::optional<std::filesystem::path> find_program(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) return std::filesystem::path(name);
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const auto colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // An empty entry is the working folder, as execvp reads it.
    std::string candidate = folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
    struct stat st{};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return std::filesystem::path(candidate);
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

std::expected<pid_t, std::error_code> spawn(const Command& command) {
  const auto path = find_program(command.program);
  if (!path) return std::unexpected(std::make_error_code(std::errc::no_such_file_or_directory));
  const std::string file = path->native();
  std::vector<std::string> words{command.program};
  words.insert(words.end(), command.arguments.begin(), command.arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int null = -1;
  if (command.input == kDevNull || command.output == kDevNull || command.error == kDevNull) {
    null = above_standard(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (null < 0) return std::unexpected(last_error());
  }
  const auto source = [&](int fd) { return fd == kDevNull ? null : fd; };
  const std::array<int, 3> from{source(command.input), source(command.output), source(command.error)};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    const auto e = last_error();
    if (null >= 0) ::close(null);
    return std::unexpected(e);
  }
  report[0] = above_standard(report[0]);
  report[1] = above_standard(report[1]);
  const int limit = descriptor_limit();
  // Blocked from fork until the child has reset what this process set, all
  // but SIGCHLD: a child's end blocked here would be kept for this process
  // and wake another of its threads (a read with a time limit then fails
  // with EINTR). The new child has no children to raise it.
  sigset_t all, before;
  sigfillset(&all);
  sigdelset(&all, SIGCHLD);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = ::fork();
  if (pid == 0) become(command, file.c_str(), argv.data(), from, report[1], limit);
  const auto fork_error = last_error();
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(report[1]);
  if (null >= 0) ::close(null);
  if (pid < 0) {
    ::close(report[0]);
    return std::unexpected(fork_error);
  }
  // The report end closes at a successful exec; an errno on it is a failure.
  int child_errno = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &child_errno, sizeof child_errno);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n == sizeof child_errno) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return std::unexpected(std::error_code(child_errno, std::generic_category()));
  }
  return pid;
}

void collect_later(pid_t pid, std::function<void(int status)> ended) {
  try {
    std::thread([pid, ended = std::move(ended)] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return;
      if (ended) ended(status);
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread the child stays a zombie until this process ends.
  }
}

std::error_code replace_process(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  close_on_exec_from_3(descriptor_limit());
  // Handlers go at exec; what is ignored or blocked would stay.
  default_dispositions(true);
  unblock_all();
  ::execv(program.c_str(), argv.data());
  return last_error();
}

void reset_child_signals() {
  default_dispositions(false);
  unblock_all();
}

}  // namespace common
