/*
 * Writes protocol messages as flushed lines under one mutex and keeps the times by which stage
 * lines are held back or repeated. stage(), frames() and still() mark progress, while each written
 * line resets the quiet time. beat(), meant to be called at short intervals from another thread,
 * repeats the stored stage until finish() clears it. CancelSlot is separate and has its own mutex.
 */
#include "cs2-render/helper/lines.hpp"

namespace cs2_render::helper {
namespace {

constexpr auto kStageEvery = std::chrono::milliseconds(500);
constexpr auto kQuiet = std::chrono::seconds(4);
constexpr auto kSilent = std::chrono::seconds(60);

}  // namespace

Lines::Lines(std::ostream& out, std::function<Clock::time_point()> now) : out_(out), now_(std::move(now)) {
  last_line_ = last_stage_ = last_progress_ = now_();
}

// The caller must already hold mutex_, which is not recursive.
void Lines::write(const protocol::Output& message) {
  std::string text = protocol::line(message);
  text += '\n';
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out_) out_.flush();
  // The launcher that went away is noticed through the end of the input.
  out_.clear();
  last_line_ = now_();
}

void Lines::send(const protocol::Output& message) {
  std::lock_guard lock(mutex_);
  write(message);
}

void Lines::stage(std::uint64_t job, const std::string& name, float frac) {
  std::lock_guard lock(mutex_);
  const bool fresh = !current_ || current_->job != job || current_->name != name;
  // Stored even when the line is held back, so that a later beat() repeats the newest fraction.
  current_ = Current{name, job, frac};
  const auto now = now_();
  last_progress_ = now;
  if (fresh || now - last_stage_ >= kStageEvery) {
    last_stage_ = now;
    write(protocol::Stage{job, name, frac});
  }
}

void Lines::frames(std::uint64_t job, std::uint32_t count) {
  std::lock_guard lock(mutex_);
  last_progress_ = now_();
  write(protocol::Frames{job, count});
}

void Lines::still(std::uint64_t job, const std::string& id) {
  std::lock_guard lock(mutex_);
  last_progress_ = now_();
  write(protocol::StillLine{job, id});
}

void Lines::finish(const protocol::Output& message) {
  std::lock_guard lock(mutex_);
  current_.reset();
  write(message);
}

void Lines::beat() {
  std::lock_guard lock(mutex_);
  if (!current_) return;
  const auto now = now_();
  // Whole seconds, as the launcher's silence limit counts them.
  const auto quiet = std::chrono::floor<std::chrono::seconds>(now - last_line_);
  const auto idle = std::chrono::floor<std::chrono::seconds>(now - last_progress_);
  // Rounding down means 3.9 s of quiet counts as 3 and writes nothing. Once progress is 60 s old
  // the beats stop, so a hung job falls silent.
  if (quiet >= kQuiet && idle < kSilent) write(protocol::Stage{current_->job, current_->name, current_->frac});
}

void CancelSlot::set(std::uint64_t job) {
  std::lock_guard lock(mutex_);
  job_ = job;
}

bool CancelSlot::holds(std::uint64_t job) {
  std::lock_guard lock(mutex_);
  return job_ == job;
}

// A cancel for another job is dropped too: with 7 in the slot, take(8) gives false and holds(7) is
// false afterwards.
bool CancelSlot::take(std::uint64_t job) {
  std::lock_guard lock(mutex_);
  const bool held = job_ == job;
  job_.reset();
  return held;
}

}  // namespace cs2_render::helper
