// A render helper held in the test's own process: it plays the fake
// helper's script (tests/fakes/render_helper_script.hpp), writing small
// picture files, and lets a manual clock run while it is silent, so time
// limits pass at once.
#pragma once

#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "core/ports/ports.hpp"
#include "tests/fakes/render_helper_script.hpp"

namespace tovrin::core::showcase::testing {

namespace helper = fakes::render_helper;

// Starts at the real time and then moves only through `advance`. Both methods lock, so one thread
// may read the time while another moves it.
class ManualClock final : public ports::Clock {
 public:
  std::chrono::steady_clock::time_point now() const override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  void advance(std::chrono::nanoseconds by) {
    std::lock_guard lock(mutex_);
    now_ += by;
  }

 private:
  mutable std::mutex mutex_;
  std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::now();
};

inline helper::Pictures small_pictures() {
  auto put = [](const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // The space after `\xD8` ends the hex escape; without it the letter `a` would be read as one
    // more hex digit.
    std::ofstream(file, std::ios::binary) << "\xFF\xD8 a picture \xFF\xD9";
  };
  return {[put](const std::filesystem::path& out, std::string_view id) {
            put(out / (std::string(id) + ".jpg"));
            put(out / (std::string(id) + ".thumb.jpg"));
          },
          [put](const std::filesystem::path& out, std::uint32_t n) {
            char name[32];
            // Pads to at least six digits, so frame 7 becomes `000007.jpg`. The largest 32-bit
            // number has ten digits, which with the ending still fits in `name`.
            std::snprintf(name, sizeof name, "%06u.jpg", n);
            put(out / "gameplay" / name);
          }};
}

class ScriptedProcess final : public ports::HelperProcess {
 public:
  // The greeting is queued at once, so the first `receive` returns it before anything is sent. The
  // clock is held by reference and must outlive the process.
  ScriptedProcess(helper::Fault fault, ManualClock& clock) : fault_(fault), clock_(clock) {
    out_.push_back(helper::hello(fault));
  }
  std::expected<void, std::string> send(const std::string& line) override {
    std::lock_guard lock(mutex_);
    if (ended_) return std::unexpected(std::string("the helper's input is closed"));
    sent.push_back(line);
    auto said = helper::answer(line, fault_, small_pictures());
    for (auto& l : said.lines) out_.push_back(std::move(l));
    // The exit code is only noted here. The lines queued just above are still handed out first, as
    // `receive` looks at the queue before the exit.
    if (said.exit_code) exit_code_ = said.exit_code;
    return {};
  }
  Received receive(std::chrono::milliseconds limit) override {
    std::lock_guard lock(mutex_);
    if (!out_.empty()) {
      auto line = std::move(out_.front());
      out_.pop_front();
      return line;
    }
    if (exit_code_ || ended_) return Ended{exit_code_};
    // Nothing sleeps: a limit of 5000 ms moves the clock on by five seconds and returns at once,
    // so a caller measuring with this clock sees the time as spent.
    clock_.advance(limit);
    return TimedOut{};
  }
  void end() override {
    std::lock_guard lock(mutex_);
    ended_ = true;
    // Drops lines not yet read, so the next `receive` reports the end instead of a leftover. Its
    // exit code stays empty unless the script had already given one.
    out_.clear();
  }
  bool ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
  }

  // Holds the accepted lines in order; a line refused after `end` is not recorded.
  std::vector<std::string> sent;

 private:
  mutable std::mutex mutex_;
  helper::Fault fault_;
  ManualClock& clock_;
  std::deque<std::string> out_;
  std::optional<std::int32_t> exit_code_;
  bool ended_ = false;
};

// Starts scripted helpers, the n-th with the n-th fault given (None after).
class ScriptedHelper final : public ports::RenderHelper {
 public:
  ScriptedHelper(ManualClock& clock, std::vector<helper::Fault> faults = {}) : clock_(clock), faults_(std::move(faults)) {}
  std::optional<std::uint32_t> render_version() const override { return 8; }
  std::shared_ptr<ports::HelperProcess> start() override {
    std::lock_guard lock(mutex_);
    // The count of helpers started so far picks the fault, so it must be read before the push
    // below. With one fault given, the first start gets it and the second gets `None`.
    const auto fault = started.size() < faults_.size() ? faults_[started.size()] : helper::Fault::None;
    started.push_back(std::make_shared<ScriptedProcess>(fault, clock_));
    return started.back();
  }
  // Shares ownership with the caller, so a test can still inspect a process after the caller has
  // let go of it.
  std::vector<std::shared_ptr<ScriptedProcess>> started;

 private:
  std::mutex mutex_;
  ManualClock& clock_;
  std::vector<helper::Fault> faults_;
};

}  // namespace tovrin::core::showcase::testing
