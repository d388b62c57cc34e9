// Drawing one accepted job: its stills and clip planned, the plan sent, the
// stills, thumbnails and clip frames the job's part asks for drawn into its
// out folder (what is already there is never drawn again, so a stopped job
// resumes), progress reported, one outcome given back to the job loop.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cs2-render/helper/gameplay.hpp"
#include "cs2-render/helper/lines.hpp"
#include "cs2-render/helper/protocol.hpp"
#include "cs2-render/helper/shots.hpp"
#include "cs2-render/scene/scene.hpp"

namespace arena_format::arena {
struct Arena;
}

namespace cs2_render::helper {

inline constexpr std::uint32_t kStillWidth = 1280, kStillHeight = 720;
inline constexpr std::uint32_t kFrameWidth = 960, kFrameHeight = 540;

using Clip = gameplay::Planned;

// The clip planned for a document text, kept from job to job.
struct KeptClip {
  std::string document;
  std::variant<Clip, std::string> clip;  // or why there is none
};

struct Still {
  std::string id;
  std::uint8_t kind = shots::Start;
  std::optional<shots::Shot> shot;  // else a moment of the reference run
  double time = 0;                  // run time of a gameplay still
};

namespace outcome {
struct Done {};
struct Cancelled {};
struct Failed {
  std::string detail;
};
// A fault of this computer: the helper cannot go on.
struct Fault {
  std::string text;
};
}  // namespace outcome
using Outcome = std::variant<outcome::Done, outcome::Cancelled, outcome::Failed, outcome::Fault>;

struct JobContext {
  const protocol::Job& job;
  const arena_format::arena::Arena& arena;
  const nlohmann::ordered_json& document;
  const std::string& text;
  Lines& lines;
  CancelSlot& cancel;
};

Outcome render(scene::Draw& draw, const JobContext& context, std::optional<KeptClip>& kept);

std::vector<Still> arena_stills(const std::vector<shots::Shot>& shots, const Clip* clip);
std::vector<std::uint32_t> frames_of(const gameplay::Shown& shown, protocol::Part part);
// The plan's clip record of a lineup clip.
protocol::Gameplay lineup_record(double follow, double shown_end, double landing_from);

// Encodes and writes clip frames on a thread of its own, at most three
// waiting, while the job thread draws the next ones.
class FrameWriter {
 public:
  explicit FrameWriter(std::filesystem::path out);
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  bool running() const { return thread_.joinable(); }
  // Waits for room; false when the writer has stopped.
  bool hand(scene::Frame frame, std::uint32_t number);
  // Waits up to 50 ms at a time until every frame handed over is written
  // or the writer stops.
  void settle();
  // Stops the writer: its error text, if any.
  std::optional<std::string> finish();

 private:
  void work();

  std::filesystem::path out_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<scene::Frame, std::uint32_t>> queue_;
  bool closed_ = false;
  bool stopped_ = false;
  std::uint64_t handed_ = 0;
  std::uint64_t written_ = 0;
  std::optional<std::string> error_;
  std::thread thread_;
};

}  // namespace cs2_render::helper
