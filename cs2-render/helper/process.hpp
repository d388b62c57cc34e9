// The render helper process (the program started with "--render-helper"):
// start-up, the log on standard error, the standard-input pump, the graphics
// device and the hello, and the end with its exit code: 0 end of input, 2 a
// fault of this computer during a job, 3 the device lost, 101 a panic.
#pragma once

#include <expected>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "common/log.hpp"
#include "cs2-render/gpu/headless.hpp"

namespace cs2_render::helper {

// Reads standard input and serves it; never returns.
[[noreturn]] void run();

using OpenDevice = std::function<std::expected<gpu::Gpu, gpu::NoDevice>()>;

// Opens the device with `open`, says hello, serves the jobs read from
// `input` and gives the job loop's exit code once the input has ended.
int serve(std::istream& input, std::ostream& output, const OpenDevice& open);

// Flushes standard error and ends the process at once, without clean-up.
[[noreturn]] void exit_now(int code);

// The log level of QORVA_RENDER_LOG: "error", "info" or "debug" exactly, else warn.
common::log::Level log_level(const char* value);

// Whole lines from the standard-input pump as a byte stream, each with its
// "\n"; the end when the pump's queue closes.
class ChannelReader final : public std::streambuf {
 public:
  struct Queue;
  explicit ChannelReader(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
  // Hands over one line; false once the reader has gone.
  static bool put(Queue& queue, std::string line);
  static void close(Queue& queue);
  static std::shared_ptr<Queue> make_queue();

 protected:
  int_type underflow() override;

 private:
  std::shared_ptr<Queue> queue_;
  std::string line_;
};

}  // namespace cs2_render::helper
