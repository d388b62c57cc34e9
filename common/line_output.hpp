// Lines for the reader of a headless program's standard output (its
// addresses, replies and what it was asked to open, which tests read). A
// reader that stops reading fills the pipe; the lines are written on a
// thread of their own, so that no caller waits on it and the program still
// takes its signals and ends. A reader that goes away ends the writing,
// with one warning (every program ignores SIGPIPE, common/program.hpp).
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace common {

class LineOutput {
 public:
  // Writes to the descriptor `fd`. Its thread takes the signal mask of the
  // thread that makes it.
  explicit LineOutput(int fd = 1);
  // Gives the lines still queued a bounded time to go out; a write that
  // still waits on the pipe then is left to its thread, which the end of
  // the process ends.
  ~LineOutput();
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  // Queues `line` and a line break, to be written after the lines before
  // it; never waits on the reader.
  void print(std::string line);

 private:
  struct Queue;
  std::shared_ptr<Queue> queue_;
  std::thread writer_;
};

}  // namespace common
