// Child processes, started in one place. A child gets as its standard input,
// output and error what it is given, and no other descriptor of this
// process: libraries (libcurl's wake-up socket pair among them) keep
// descriptors without close-on-exec, which a child would otherwise hold,
// with what they reach, for as long as it runs. It starts with no signal
// blocked and none ignored, as posix_spawn's SETSIGMASK and SETSIGDEF
// leave it: this process blocks SIGINT and SIGTERM where it waits for them
// and ignores SIGPIPE from its start (common/program.hpp).
#pragma once

#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace common {

// A child's standard descriptor that reads or writes /dev/null.
inline constexpr int kDevNull = -1;

struct Command {
  explicit Command(std::string program, std::vector<std::string> arguments = {})
      : program(std::move(program)), arguments(std::move(arguments)) {}

  // A path, or a bare name looked up on PATH; it is also the child's argv[0].
  std::string program;
  std::vector<std::string> arguments;
  // The child's working folder; this process's own when absent.
  std::optional<std::filesystem::path> folder;
  // The child's 0, 1 and 2: descriptors of this process, or kDevNull. By
  // default this process's own three.
  int input = 0;
  int output = 1;
  int error = 2;
  // A process group of its own, which a stop can end whole.
  bool own_group = false;
  // Ignores SIGPIPE, so that it outlives the reader of its output; the one
  // signal a child may start ignoring.
  bool ignore_sigpipe = false;
};

// Starts the command without waiting for it and gives the child's id. Fails
// when the program is not found or cannot be run: the child's exec error
// comes back here.
std::expected<pid_t, std::error_code> spawn(const Command& command);

// The file spawn would run for a program: the name itself when it holds a
// "/", else the first executable file of that name in PATH's folders.
std::optional<std::filesystem::path> find_program(std::string_view name);

// Collects the child's end on a thread of its own, so that nobody waits for
// it and it leaves no zombie; `ended` is then given its wait status.
void collect_later(pid_t pid, std::function<void(int status)> ended = {});

// Replaces this process with the program (its argv[0] the program), keeping
// only descriptors 0, 1 and 2, no signal blocked and none ignored; returns
// only on failure.
std::error_code replace_process(const std::string& program, const std::vector<std::string>& arguments);

// In a child that another library forks (GLib's child setup), before its
// exec: every signal to its default and none blocked, as spawn leaves them.
// Async-signal-safe.
void reset_child_signals();

}  // namespace common
