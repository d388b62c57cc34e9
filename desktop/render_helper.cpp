#include "desktop/render_helper.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "common/log.hpp"
#include "common/spawn.hpp"
#include "common/utf8.hpp"
#include "core/showcase/protocol.hpp"
#include "cs2-render/helper/process.hpp"

// The showcase speaks to the helper this program runs: one protocol number.
static_assert(tovrin::core::showcase::protocol::kProtocol == cs2_render::helper::protocol::kProtocol);

namespace tovrin::desktop {

void run_render_helper() { cs2_render::helper::run(); }

}  // namespace tovrin::desktop


namespace tovrin::desktop {
namespace render_helper {

long LineReader::read_until_line_feed(std::string& out, std::size_t limit) {
  std::size_t taken = 0;
  while (taken < limit) {
    if (at_ == filled_) {
      ssize_t got = 0;
      do got = ::read(fd_, buffer_, sizeof buffer_);
      while (got < 0 && errno == EINTR);
      if (got < 0) return -1;
      if (got == 0) break;
      at_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    const std::size_t room = std::min(filled_ - at_, limit - taken);
    const char* begin = buffer_ + at_;
    const void* feed = std::memchr(begin, '\n', room);
    const std::size_t n = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) + 1 : room;
    out.append(begin, n);
    at_ += n;
    taken += n;
    if (feed) break;
  }
  return static_cast<long>(taken);
}

std::variant<Line, ReadEnd> LineReader::read_line(std::size_t cap, bool skip) {
  std::string bytes;
  const long got = read_until_line_feed(bytes, cap + 1);
  if (got < 0) return ReadEnd::Failed;
  if (got == 0) return ReadEnd::Ended;
  Line line;
  if (bytes.back() != '\n' && bytes.size() > cap) {
    bytes.resize(cap);
    line.too_long = true;
    if (skip)
      for (;;) {
        std::string piece;
        const long rest = read_until_line_feed(piece, 65'536);
        if (rest < 0) return ReadEnd::Failed;
        if (rest == 0 || piece.back() == '\n') break;
      }
  }
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  line.text = common::utf8_lossy(bytes);
  return line;
}

}  // namespace render_helper

namespace {

using core::ports::HelperProcess;
constexpr std::string_view kHelperTarget = "tovrin_launcher::render_helper";
constexpr auto kEndWait = std::chrono::seconds(1);
constexpr auto kPoll = std::chrono::milliseconds(10);

// The lines of the output reader, and whether it has stopped.
struct Channel {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> lines;
  bool closed = false;
  bool receiver_gone = false;
};

bool start_thread(const char* name, std::function<void()> body) {
  try {
    std::thread([name, body = std::move(body)] {
      ::pthread_setname_np(::pthread_self(), name);
      body();
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void read_output(int fd, pid_t pid, std::shared_ptr<Channel> channel) {
  render_helper::LineReader reader(fd);
  for (;;) {
    auto read = reader.read_line(render_helper::kOutputCap, false);
    auto* line = std::get_if<render_helper::Line>(&read);
    if (!line) break;
    if (line->too_long) {
      common::log::warn(kHelperTarget, "the render helper wrote a line over 1 MiB; ended", {{"pid", std::to_string(pid)}});
      break;
    }
    std::lock_guard lock(channel->mutex);
    if (channel->receiver_gone) break;
    channel->lines.push_back(std::move(line->text));
    channel->changed.notify_all();
  }
  ::close(fd);
  std::lock_guard lock(channel->mutex);
  channel->closed = true;
  channel->changed.notify_all();
}

void read_errors(int fd, pid_t pid) {
  render_helper::LineReader reader(fd);
  unsigned failures = 0;
  for (;;) {
    auto read = reader.read_line(render_helper::kErrorCap, true);
    if (auto* line = std::get_if<render_helper::Line>(&read)) {
      common::log::info("render_helper", line->text, {{"pid", std::to_string(pid)}});
      failures = 0;
      continue;
    }
    if (std::get<render_helper::ReadEnd>(read) == render_helper::ReadEnd::Ended) break;
    if (failures < 1000) ++failures;
    if (failures > 100) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::close(fd);
}

class Process final : public HelperProcess {
 public:
  Process(std::shared_ptr<Channel> channel, pid_t pid, int input)
      : channel_(std::move(channel)), pid_(pid), input_(input) {}
  ~Process() override {
    end();
    std::lock_guard lock(channel_->mutex);
    channel_->receiver_gone = true;
  }

  std::expected<void, std::string> send(const std::string& line) override {
    if (input_ < 0) return std::unexpected(std::string(std::strerror(EPIPE)));
    if (auto written = write_all(line); !written) return written;
    return write_all("\n");
  }

  Received receive(std::chrono::milliseconds limit) override {
    {
      std::unique_lock lock(channel_->mutex);
      channel_->changed.wait_for(lock, limit, [&] { return !channel_->lines.empty() || channel_->closed; });
      if (!channel_->lines.empty()) {
        std::string line = std::move(channel_->lines.front());
        channel_->lines.pop_front();
        return line;
      }
      if (!channel_->closed) return TimedOut{};
    }
    if (ended_) return *ended_;
    ended_ = Ended{wait_child()};
    return *ended_;
  }

  void end() override {
    if (input_ >= 0) {
      ::close(input_);
      input_ = -1;
    }
    wait_child();
  }

 private:
  std::expected<void, std::string> write_all(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(input_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return std::unexpected(std::string(std::strerror(errno)));
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  // Waits up to 1 s for the child, then kills it; the exit code of a normal
  // exit. A child already waited for is never signalled again.
  std::optional<std::int32_t> wait_child() {
    if (reaped_) return *reaped_;
    const auto until = std::chrono::steady_clock::now() + kEndWait;
    int status = 0;
    for (;;) {
      const pid_t got = ::waitpid(pid_, &status, WNOHANG);
      if (got == pid_) {
        reaped_ = WIFEXITED(status) ? std::optional<std::int32_t>(WEXITSTATUS(status)) : std::nullopt;
        return *reaped_;
      }
      if (got < 0 && errno != EINTR) break;
      if (std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(kPoll);
    }
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = std::optional<std::int32_t>();
    return std::nullopt;
  }

  std::shared_ptr<Channel> channel_;
  pid_t pid_;
  int input_;
  // Set once the child has been waited for: its exit code, if any.
  std::optional<std::optional<std::int32_t>> reaped_;
  std::optional<Ended> ended_;
};

void close_all(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) ::close(fd);
}

}  // namespace

std::shared_ptr<HelperProcess> ProgramHelper::start() {
  // A helper that has gone gives a write error (EPIPE), as the program
  // ignores SIGPIPE from its start (common/program.hpp).
  std::filesystem::path program = program_;
  if (program.empty()) {
    std::error_code ec;
    program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
      common::log::warn(kHelperTarget, "the render helper could not be started", {{"error", ec.message()}});
      return nullptr;
    }
  }
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) {
    common::log::warn(kHelperTarget, "the render helper could not be started", {{"error", std::strerror(errno)}});
    return nullptr;
  }
  if (::pipe2(out, O_CLOEXEC) != 0) {
    const int e = errno;
    close_all({in[0], in[1]});
    common::log::warn(kHelperTarget, "the render helper could not be started", {{"error", std::strerror(e)}});
    return nullptr;
  }
  if (::pipe2(err, O_CLOEXEC) != 0) {
    const int e = errno;
    close_all({in[0], in[1], out[0], out[1]});
    common::log::warn(kHelperTarget, "the render helper could not be started", {{"error", std::strerror(e)}});
    return nullptr;
  }
  common::Command command(program.native(), {"--render-helper"});
  command.input = in[0];
  command.output = out[1];
  command.error = err[1];
  const auto spawned = common::spawn(command);
  close_all({in[0], out[1], err[1]});
  if (!spawned) {
    close_all({in[1], out[0], err[0]});
    common::log::warn(kHelperTarget, "the render helper could not be started", {{"error", spawned.error().message()}});
    return nullptr;
  }
  const pid_t pid = *spawned;
  const int error_end = err[0], output_end = out[0];
  if (!start_thread("render-helper-stderr", [error_end, pid] { read_errors(error_end, pid); })) {
    close_all({in[1], out[0], err[0]});
    int status = 0;
    ::waitpid(pid, &status, 0);
    return nullptr;
  }
  auto channel = std::make_shared<Channel>();
  if (!start_thread("render-helper-stdout", [output_end, pid, channel] { read_output(output_end, pid, channel); })) {
    close_all({in[1], out[0]});
    int status = 0;
    ::waitpid(pid, &status, 0);
    return nullptr;
  }
  common::log::debug(kHelperTarget, "a render helper started", {{"pid", std::to_string(pid)}});
  return std::make_shared<Process>(std::move(channel), pid, in[1]);
}

}  // namespace tovrin::desktop
