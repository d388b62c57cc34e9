#include "common/line_output.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/log.hpp"
#include "common/system_error.hpp"

namespace common {
namespace {

constexpr std::string_view kTarget = "tovrin_common::line_output";

// How long the end waits for lines still on their way to a reader.
constexpr std::chrono::seconds kEndWait{2};

// What may wait for a reader that does not read: past it lines are dropped
// rather than kept without end.
constexpr std::size_t kMostQueued = std::size_t{1} << 20;

// Writes the whole text. A descriptor opened non-blocking (a reader's pipe
// may be) that is full is waited on until it takes more. The error when it
// takes no more: its reader gone (EPIPE, as every program ignores SIGPIPE),
// or it is closed or cannot be written.
std::error_code write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      if (::poll(&room, 1, -1) < 0 && errno != EINTR) return last_error();
    } else {
      return n < 0 ? last_error() : std::make_error_code(std::errc::io_error);
    }
  }
  return {};
}

}  // namespace

struct LineOutput::Queue {
  std::mutex mutex;
  std::condition_variable changed;
  std::string text;  // the lines not yet taken by the writer, in order
  bool ending = false;
  bool ended = false;
  bool dropping = false;
};

LineOutput::LineOutput(int fd) : queue_(std::make_shared<Queue>()) {
  writer_ = std::thread([queue = queue_, fd] {
    bool open = true;
    std::unique_lock lock(queue->mutex);
    for (;;) {
      queue->changed.wait(lock, [&] { return !queue->text.empty() || queue->ending; });
      if (queue->text.empty()) break;
      const std::string text = std::exchange(queue->text, {});
      lock.unlock();
      if (open) {
        if (const auto error = write_all(fd, text)) {
          open = false;
          log::warn(kTarget, "standard output cannot be written: the lines from now on are dropped",
                    {{"error", error.message()}});
        }
      }
      lock.lock();
    }
    queue->ended = true;
    queue->changed.notify_all();
  });
}

LineOutput::~LineOutput() {
  bool ended = false;
  {
    std::unique_lock lock(queue_->mutex);
    queue_->ending = true;
    queue_->changed.notify_all();
    ended = queue_->changed.wait_for(lock, kEndWait, [this] { return queue_->ended; });
  }
  if (ended) {
    writer_.join();
  } else {
    log::warn(kTarget, "standard output is not read: the last lines are left unwritten");
    writer_.detach();
  }
}

void LineOutput::print(std::string line) {
  line.push_back('\n');
  {
    std::lock_guard lock(queue_->mutex);
    if (queue_->text.size() + line.size() <= kMostQueued) {
      queue_->dropping = false;
      queue_->text += line;
      queue_->changed.notify_all();
      return;
    }
    if (std::exchange(queue_->dropping, true)) return;
  }
  log::warn(kTarget, "standard output is not read: lines are dropped until it takes the ones before");
}

}  // namespace common
