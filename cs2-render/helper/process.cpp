/*
 * Runs the helper as a chain of threads: a pump moves standard input into a queue, ChannelReader
 * gives that queue out as a stream, a reader thread turns the stream into events, and the calling
 * thread draws the jobs while a heartbeat thread repeats the current stage. run() sets up the
 * process and serve() holds the part that works on any pair of streams. Several paths end the
 * process at once through exit_now(), without unwinding.
 */
#include "cs2-render/helper/process.hpp"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "common/utf8.hpp"
#include "cs2-render/helper/jobs.hpp"

namespace cs2_render::helper {

struct ChannelReader::Queue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> lines;
  bool closed = false;
  bool reader_gone = false;
};

namespace {

constexpr auto kBeat = std::chrono::milliseconds(500);

template <class F>
std::thread spawn(F body) {
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error&) {
    // run() has no handler for this, so it ends in on_panic(), which prints this text and exits
    // with 101.
    throw std::runtime_error("failed to spawn thread");
  }
}

void write_stderr(const std::string& text) {
  // One write, so that the parent's reader gets the record whole.
  std::fwrite(text.data(), 1, text.size(), stderr);
}

[[noreturn]] void on_panic() {
  std::string description = "panicked";
  // Set when an uncaught exception led here; a direct call of std::terminate leaves the plain
  // text.
  if (auto current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      description = e.what();
    } catch (...) {
      description = "panicked with an unknown exception";
    }
  }
  write_stderr("render helper: " + description + "\n");
  exit_now(101);
}

// Reads standard input line by line into the queue; the input's end, a read
// error or a line that is not UTF-8 ends the process.
[[noreturn]] void pump(std::shared_ptr<ChannelReader::Queue> queue) {
  std::string pending;
  char buffer[8192];
  auto hand = [&](std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!common::is_valid_utf8(line)) exit_now(0);
    if (!ChannelReader::put(*queue, std::move(line))) exit_now(0);
  };
  for (;;) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The process ends here with code 0 without waiting for queued or running jobs. A last line
    // without a newline is still handed over at the end of input, but dropped after a read error.
    if (n <= 0) {
      if (n == 0 && !pending.empty()) hand(std::move(pending));
      exit_now(0);
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
      hand(pending.substr(start, end - start));
    // Keeps an unfinished line for the next read: "a\nb\nc" hands over a and b and leaves c.
    pending.erase(0, start);
  }
}

struct Stopper {
  std::mutex mutex;
  std::condition_variable changed;
  bool stopped = false;
  // True once stopped; else after the wait.
  bool wait(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex);
    // The flag is checked before waiting as well, so a stop() that comes first is not missed.
    return changed.wait_for(lock, time, [&] { return stopped; });
  }
  void stop() {
    std::lock_guard lock(mutex);
    stopped = true;
    changed.notify_all();
  }
};

void on_device_lost(gpu::LostReason reason, const std::string& message) {
  // Other reasons for the loss are ignored and the process goes on.
  if (reason != gpu::LostReason::Unknown) return;
  write_stderr("render helper: the graphics device was lost (Unknown): " + message + "\n");
  exit_now(3);
}

}  // namespace

std::shared_ptr<ChannelReader::Queue> ChannelReader::make_queue() { return std::make_shared<Queue>(); }

bool ChannelReader::put(Queue& queue, std::string line) {
  std::lock_guard lock(queue.mutex);
  if (queue.reader_gone) return false;
  queue.lines.push_back(std::move(line));
  queue.changed.notify_all();
  return true;
}

void ChannelReader::close(Queue& queue) {
  std::lock_guard lock(queue.mutex);
  queue.closed = true;
  queue.changed.notify_all();
}

ChannelReader::int_type ChannelReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::unique_lock lock(queue_->mutex);
  queue_->changed.wait(lock, [&] { return !queue_->lines.empty() || queue_->closed; });
  // Lines still queued are given out before a closed queue counts as the end.
  if (queue_->lines.empty()) return traits_type::eof();
  line_ = std::move(queue_->lines.front());
  queue_->lines.pop_front();
  lock.unlock();
  // Puts back the newline the pump cut off; it also gives an empty line one character, as the
  // stream needs at least one here.
  line_ += '\n';
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(*gptr());
}

void exit_now(int code) {
  // _exit skips the usual flushing and destructors, so standard error is flushed by hand.
  std::fflush(stderr);
  ::_exit(code);
}

common::log::Level log_level(const char* value) {
  using common::log::Level;
  if (!value) return Level::Warn;
  const std::string_view v(value);
  if (v == "error") return Level::Error;
  if (v == "info") return Level::Info;
  if (v == "debug") return Level::Debug;
  return Level::Warn;
}

int serve(std::istream& input, std::ostream& output, const OpenDevice& open) {
  auto lines = std::make_shared<Lines>(output);
  auto cancel = std::make_shared<CancelSlot>();
  auto events = std::make_shared<Events>();
  // The events and the cancel slot are shared because this thread may be detached and outlive the
  // call. The input is held by reference, so after a nonzero code it must stay alive until the
  // process ends, as it does in run().
  std::thread reader = spawn([&input, events, cancel] { read_lines(input, *events, *cancel); });
  auto heartbeat_stop = std::make_shared<Stopper>();
  std::thread heartbeat = spawn([lines, heartbeat_stop] {
    while (!heartbeat_stop->wait(kBeat)) lines->beat();
  });

  // The reader is already running, so jobs that arrive while the device opens wait in the queue.
  auto device = open();
  protocol::Hello hello;
  if (device) {
    hello.adapter = device->adapter;
    hello.backend = device->backend;
  } else {
    // Without a device the job loop still runs, with worker.gpu empty.
    hello.error = "no_device";
    hello.detail = device.error().debug();
  }
  lines->send(hello);
  Worker worker;
  if (device) {
    device->on_lost(on_device_lost);
    worker.gpu = std::move(*device);
  }
  worker.lines = lines;
  worker.cancel = cancel;
  const int code = serve_jobs(*events, worker);
  // From here push() returns false, which tells the reader to stop. The heartbeat must be stopped
  // before it is joined, or the join would never return.
  events->close_receiver();
  heartbeat_stop->stop();
  heartbeat.join();
  // After a fault the reader may still wait for a line; the process ends then.
  if (code == 0) reader.join();
  else reader.detach();
  return code;
}

void run() {
  // Set before the first thread starts, so that a failure to start one is reported too.
  std::set_terminate(on_panic);
  auto queue = ChannelReader::make_queue();
  // Detached because the pump never returns; its copy of the pointer keeps the queue alive.
  spawn([queue] { pump(queue); }).detach();
  const auto level = log_level(std::getenv("QORVA_RENDER_LOG"));
  common::log::set_level(level);
  common::log::plain_terminal();
  gpu::raise_open_file_limit();
  ChannelReader channel(queue);
  std::istream input(&channel);
  const int code = serve(input, std::cout, [] { return gpu::Gpu::headless(); });
  exit_now(code);
}

}  // namespace cs2_render::helper
