// The helper's serve on a thread of the test: lines go in through the same
// channel reader the helper's pump fills, and its output lines are taken as
// they are written.
#pragma once

#include <chrono>
#include <condition_variable>
#include <istream>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "cs2-render/helper/process.hpp"

namespace cs2_render::helper::testing {

class Collected final : public std::streambuf {
 public:
  // The next whole line, or "<none>" after the wait.
  std::string next(std::chrono::milliseconds wait = std::chrono::seconds(120)) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return text_.find('\n', at_) != std::string::npos; });
    const auto end = text_.find('\n', at_);
    if (end == std::string::npos) return "<none>";
    std::string line = text_.substr(at_, end - at_);
    at_ = end + 1;
    return line;
  }
  // Every line not taken yet.
  std::vector<std::string> rest() {
    std::vector<std::string> out;
    for (;;) {
      auto line = next(std::chrono::milliseconds(0));
      if (line == "<none>") return out;
      out.push_back(std::move(line));
    }
  }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::lock_guard lock(mutex_);
    text_.append(s, static_cast<std::size_t>(n));
    changed_.notify_all();
    return n;
  }
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_;
  std::size_t at_ = 0;
};

struct Served {
  std::shared_ptr<ChannelReader::Queue> queue = ChannelReader::make_queue();
  ChannelReader channel{queue};
  std::istream input{&channel};
  Collected collected;
  std::ostream output{&collected};
  int code = -1;
  std::thread thread;

  explicit Served(OpenDevice open) {
    thread = std::thread([this, open = std::move(open)] { code = serve(input, output, open); });
  }
  ~Served() {
    if (thread.joinable()) finish();
  }
  void send(const std::string& line) { ChannelReader::put(*queue, line); }
  std::string next(std::chrono::milliseconds wait = std::chrono::seconds(120)) { return collected.next(wait); }
  // Ends the input; the job loop's exit code once every line is answered.
  int finish() {
    ChannelReader::close(*queue);
    thread.join();
    return code;
  }
};

}  // namespace cs2_render::helper::testing
