// The render helper's job loop: the line reader that turns input lines into
// job events and cancels, the loop that takes the jobs one at a time, checks
// each one, opens or reuses the map's scene and has the job drawn, and the
// heartbeat that keeps the launcher informed while a long stage runs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "cs2-render/gpu/headless.hpp"
#include "cs2-render/helper/lines.hpp"
#include "cs2-render/helper/protocol.hpp"
#include "cs2-render/helper/render.hpp"
#include "cs2-render/scene/scene.hpp"

namespace cs2_render::helper {

// The log target of the helper.
inline constexpr const char* kLog = "cs2_render::helper";

struct Unreadable {
  std::uint64_t job = 0;
  std::string detail;
};
using Event = std::variant<protocol::Job, Unreadable>;

// First in, first out, unbounded; one sender, one receiver.
class Events {
 public:
  // False once the receiver has gone.
  bool push(Event event);
  // Nothing once the sender has gone and the queue is empty.
  std::optional<Event> pop();
  void close_sender();
  void close_receiver();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Event> queue_;
  bool sender_gone_ = false;
  bool receiver_gone_ = false;
};

struct Worker {
  std::optional<gpu::Gpu> gpu;
  std::optional<scene::Scene> scene;
  std::optional<KeptClip> kept;
  std::shared_ptr<Lines> lines;
  std::shared_ptr<CancelSlot> cancel;
};

// Runs until the event queue closes (0) or a job meets a fault of this
// computer (2, after a line on standard error).
int serve_jobs(Events& events, Worker& worker);

// The answer to an input line that reads as neither a cancel nor a job: an
// unreadable job when it names one, else nothing and a warning.
std::optional<Event> unreadable(std::string_view line, const std::string& message);

// Reads lines until the input ends or the receiver goes.
void read_lines(std::istream& input, Events& events, CancelSlot& cancel);

}  // namespace cs2_render::helper
