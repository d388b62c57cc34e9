// Starts a program with pipes on its standard input and output, for tests.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/spawn.hpp"

class ChildProcess {
 public:
  // stderr_path: a file that takes the program's standard error (its log).
  // It starts as the program starts its own children (common::spawn): with
  // no signal ignored or blocked, whatever this process ignores.
  explicit ChildProcess(const std::string& path, std::vector<std::string> args = {},
                        const std::string& stderr_path = {}) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return;
    }
    common::Command command(path, std::move(args));
    command.input = in[0];
    command.output = out[1];
    int log = -1;
    if (!stderr_path.empty()) {
      log = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (log >= 0) command.error = log;
    }
    const auto spawned = common::spawn(command);
    pid_ = spawned ? *spawned : -1;
    if (log >= 0) ::close(log);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    stdout_ = ::fdopen(out[0], "r");
  }
  ~ChildProcess() {
    if (stdin_ >= 0) ::close(stdin_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (stdout_) std::fclose(stdout_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 && stdout_ != nullptr; }
  // Its process id while it runs (until its end is seen); -1 after.
  pid_t pid() const { return pid_; }

  // SIGKILL, as a crash or a kill -9 ends the program, and waits for it.
  void kill_now() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Asks the program to end, as a service manager or a session's end does.
  void terminate() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }

  // How the program ended, waiting for its end (its pidfd turns readable)
  // up to `limit`; nothing when it still runs then.
  std::optional<std::string> end_within(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return ended();
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (auto how = ended()) {
        if (fd >= 0) ::close(fd);
        return how;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd end{fd, POLLIN, 0};
      if (fd < 0 || ::poll(&end, 1, static_cast<int>(std::min<long long>(left.count(), 100))) < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }

  // How the program ended ("killed by SIGSEGV", "exited with 1"), once it
  // has; nothing while it runs.
  std::optional<std::string> ended() {
    if (pid_ <= 0) return std::string("not running");
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    if (WIFSIGNALED(status)) return "killed by SIG" + std::string(::sigabbrev_np(WTERMSIG(status)));
    return "exited with " + std::to_string(WEXITSTATUS(status));
  }

  std::optional<std::string> read_line() {
    char buffer[4096];
    if (!std::fgets(buffer, sizeof buffer, stdout_)) return std::nullopt;
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }

  // Closes the read end of the program's standard output: its reader gone.
  void close_stdout() {
    if (stdout_) std::fclose(stdout_);
    stdout_ = nullptr;
  }

  // The read end of the program's standard output, for a test that looks at
  // the pipe itself (what it holds, how much it takes).
  int stdout_fd() const { return stdout_ ? ::fileno(stdout_) : -1; }
  // The write end of its standard input, likewise (what it has not read yet).
  int stdin_fd() const { return stdin_; }

  void write_line(const std::string& line) {
    std::string text = line + "\n";
    [[maybe_unused]] auto n = ::write(stdin_, text.data(), text.size());
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  FILE* stdout_ = nullptr;
};
