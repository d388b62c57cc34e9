// The render helper's one writer of standard output, shared by the job loop,
// the map loader's progress and the heartbeat: each line is made, written
// and flushed under one lock, stage lines are throttled, and the current
// stage is repeated while a long stage runs. Beside it, the cancel slot the
// line reader fills and the job's drawing looks at.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "cs2-render/helper/protocol.hpp"

namespace cs2_render::helper {

using Clock = std::chrono::steady_clock;

class Lines {
 public:
  // The clock is for tests.
  explicit Lines(std::ostream& out, std::function<Clock::time_point()> now = Clock::now);
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  void send(const protocol::Output& message);
  // Written when the job or the name is new, else at most every 0.5 s.
  void stage(std::uint64_t job, const std::string& name, float frac);
  void frames(std::uint64_t job, std::uint32_t count);
  void still(std::uint64_t job, const std::string& id);
  // A job's final line; it ends the current stage.
  void finish(const protocol::Output& message);
  // Repeats the current stage after 4 s without any line, for as long as
  // the job reported progress in the last 60 s.
  void beat();

 private:
  struct Current {
    std::string name;
    std::uint64_t job = 0;
    float frac = 0;
  };
  void write(const protocol::Output& message);

  std::mutex mutex_;
  std::ostream& out_;
  std::function<Clock::time_point()> now_;
  std::optional<Current> current_;
  Clock::time_point last_line_, last_stage_, last_progress_;
};

// The job that the launcher asked last to cancel.
class CancelSlot {
 public:
  void set(std::uint64_t job);
  bool holds(std::uint64_t job);
  // Empties the slot; whether it held the job.
  bool take(std::uint64_t job);

 private:
  std::mutex mutex_;
  std::optional<std::uint64_t> job_;
};

}  // namespace cs2_render::helper
