/*
 * Carries one job from its plan to its files: it chooses the camera shots, reuses or simulates the
 * clip, sends the plan, then draws the stills and frames that the job's part selects. Drawing
 * stays on the calling thread, while FrameWriter saves the frames on another, the two sharing a
 * bounded queue under one mutex and one condition variable. The cancel slot is asked before each
 * chosen still and each listed frame. Failed reports a job that cannot be planned or played back,
 * Fault a drawing or writing error.
 */
#include "cs2-render/helper/render.hpp"

#include <pthread.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "arena-format/arena/arena.hpp"
#include "cs2-render/helper/lineup.hpp"
#include "cs2-render/scene/pictures.hpp"

namespace cs2_render::helper {
namespace {

namespace fs = std::filesystem;
using gameplay::lineup::LineupClip;
using protocol::Part;

constexpr std::size_t kWaiting = 3;
constexpr std::uint32_t kReportEvery = 15;
constexpr auto kSettleStep = std::chrono::milliseconds(50);

double thousandths(double v) { return std::round(v * 1000) / 1000; }

// The negated test also sends NaN to 0. Large values stop at the 32-bit maximum before the cast,
// because casting a double that is out of range is undefined.
std::uint32_t frame_count(double seconds) {
  const double f = std::round(seconds * gameplay::kFps);
  if (!(f > 0)) return 0;
  if (f >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(f);
}

const arena_format::parts::Lineup* lineup_named(const arena_format::arena::Arena& arena, const std::string& id) {
  if (!arena.lineups) return nullptr;
  for (const auto& l : *arena.lineups)
    if (l.id == id) return &l;
  return nullptr;
}

// Left throws overhand; the right button (alone or with the left) underhand.
std::uint8_t underhand(const arena_format::parts::Lineup& lineup) {
  // A lineup that names no click counts as Left and gives 0.
  return lineup.click.value_or(arena_format::motion::ThrowClick::Left) == arena_format::motion::ThrowClick::Left ? 0 : 1;
}

}  // namespace

// With a clip, the start still gives up its shot and becomes the run's moment at time 0, and the
// clip's own stills follow as view-1, view-2 and so on. A still without a shot therefore implies a
// clip, which render relies on when it reads clip->solution.
std::vector<Still> arena_stills(const std::vector<shots::Shot>& shots, const Clip* clip) {
  std::vector<Still> out;
  for (const auto& shot : shots) {
    if (clip && shot.kind == shots::Start) out.push_back(Still{shot.id, shots::Start, std::nullopt, 0});
    else out.push_back(Still{shot.id, shot.kind, shot, 0});
  }
  if (clip)
    for (std::size_t i = 0; i < clip->shown.stills.size(); ++i)
      out.push_back(Still{fmt::format("view-{}", i + 1), shots::View, std::nullopt, clip->shown.stills[i]});
  return out;
}

// The cut's frames come first, so the part shared by Lead and All is drawn before the rest. With
// first 10, cut_frames 3 and frames 20, All gives 10 to 12, then 0 to 9, then 13 to 19; Lead gives
// just 10 to 12.
std::vector<std::uint32_t> frames_of(const gameplay::Shown& shown, Part part) {
  std::vector<std::uint32_t> out;
  if (part == Part::Poster) return out;
  // The end is summed in 64 bits, so a large first plus cut_frames cannot wrap round to a small
  // number.
  const std::uint64_t first = shown.first, end = std::uint64_t{shown.first} + shown.cut_frames;
  for (std::uint64_t n = first; n < end; ++n) out.push_back(static_cast<std::uint32_t>(n));
  if (part == Part::All)
    for (std::uint32_t n = 0; n < shown.frames; ++n)
      if (n < first || n >= end) out.push_back(n);
  return out;
}

// With follow 2, shown_end 5 and landing_from 4 the length is 3.9 + 4.4 = 8.3 seconds, with marks
// at 1.9 and 3.9. The frame count comes from the unrounded length, and the cut spans the whole
// clip.
protocol::Gameplay lineup_record(double follow, double shown_end, double landing_from) {
  const double length = (follow + 1.9) + (shown_end + 3.4 - landing_from);
  protocol::Gameplay g;
  g.frames = frame_count(length);
  g.fps = 30;
  g.seconds = thousandths(length);
  g.cut = {0, g.frames};
  g.marks = {1.9};
  // With follow at 0 this mark would fall on the one at 1.9, so it is left out.
  if (follow > 0) g.marks.push_back(thousandths(follow + 1.9));
  g.difficulty = "";
  g.kills = 0;
  return g;
}

FrameWriter::FrameWriter(fs::path out) : out_(std::move(out)) {
  try {
    // The thread starts in the constructor's body, when all members exist, because work() uses the
    // mutex and the queue at once.
    thread_ = std::thread([this] {
      ::pthread_setname_np(::pthread_self(), "frame-writer");
      work();
    });
  } catch (const std::system_error&) {
    // Frames are then written on the job's thread.
  }
}

// Lets render return early at any point: the thread is joined here, as destroying a std::thread
// that is still joinable ends the program. A second finish() finds nothing left to join.
FrameWriter::~FrameWriter() { finish(); }

void FrameWriter::work() {
  try {
    for (;;) {
      std::pair<scene::Frame, std::uint32_t> next;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !queue_.empty() || closed_; });
        // Closing does not drop waiting frames: the loop ends here once the queue is empty as
        // well.
        if (queue_.empty()) break;
        next = std::move(queue_.front());
        queue_.pop_front();
        changed_.notify_all();
      }
      // Runs without the lock, so the job thread can queue more frames while this one is being
      // written.
      auto written = scene::write_frame(next.first, out_, next.second);
      std::lock_guard lock(mutex_);
      ++written_;
      if (!written) {
        error_ = fmt::format("writing frame {}: {}", next.second, written.error().text);
        break;
      }
      changed_.notify_all();
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    error_ = "the frame writer panicked";
  }
  // Reached from the normal end, a write error and an exception alike, since hand() and settle()
  // would otherwise wait for a thread that is gone. The inner locks have been released by now; the
  // mutex cannot be locked twice by one thread.
  std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

// Call this only while running() is true: without a thread nothing empties the queue, and the call
// would block once it is full. When it returns false the frame is dropped, and finish() has the
// reason.
bool FrameWriter::hand(scene::Frame frame, std::uint32_t number) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queue_.size() < kWaiting || stopped_; });
  if (stopped_) return false;
  queue_.emplace_back(std::move(frame), number);
  ++handed_;
  changed_.notify_all();
  return true;
}

void FrameWriter::settle() {
  std::unique_lock lock(mutex_);
  while (written_ < handed_ && !stopped_) changed_.wait_for(lock, kSettleStep);
}

// Joining waits until the queue is written out or an error has ended the thread, so the error read
// afterwards is final. Later calls return the same text.
std::optional<std::string> FrameWriter::finish() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  return error_;
}

Outcome render(scene::Draw& draw, const JobContext& c, std::optional<KeptClip>& kept) {
  using namespace outcome;
  const protocol::Job& job = c.job;
  const fs::path out(job.out);
  const scene::Note hook = [&](const std::string&) { c.lines.stage(job.job, "models", 0); };

  std::vector<shots::Shot> planned;
  if (job.lineup) {
    auto shots = shots::lineup_shots(c.arena, *job.lineup, draw.pick());
    if (!shots) return Failed{fmt::format("the arena has no lineup {} to draw", *job.lineup)};
    planned = std::move(*shots);
  } else {
    planned = shots::arena_shots(c.arena, draw.pick());
  }

  // After this block exactly one of clip, lineup_clip and refused is set; the plan and the frame
  // loop are built on that.
  const Clip* clip = nullptr;
  std::optional<LineupClip> lineup_clip;
  std::optional<std::string> refused;
  if (!job.lineup) {
    // The whole document text is the key, and a refusal is kept like a clip, so a repeated
    // document is not simulated again either way. The clip pointer set below points into kept,
    // which must stay unchanged until render returns.
    if (!kept || kept->document != c.text) {
      auto made = gameplay::plan(c.arena, c.document, draw, [&] { c.lines.stage(job.job, "simulate", 0); });
      if (auto* p = std::get_if<Clip>(&made)) kept = KeptClip{c.text, std::move(*p)};
      else kept = KeptClip{c.text, std::get<std::string>(std::move(made))};
    }
    if (const auto* p = std::get_if<Clip>(&kept->clip)) clip = p;
    else refused = std::get<std::string>(kept->clip);
  } else {
    const auto* lineup = lineup_named(c.arena, *job.lineup);
    const std::string grenade = lineup && lineup->grenade ? *lineup->grenade : "weapon_smokegrenade";
    scene::ThrowTiming timing;
    if (const auto* row = pose::viewmodel::row(grenade); row && lineup) timing = draw.throw_timing(*row, underhand(*lineup));
    auto made = LineupClip::create(c.arena, *job.lineup, draw.pick(), draw.map_bounds(), timing);
    if (made) lineup_clip = std::move(*made);
    else refused = made.error();
  }

  const auto stills = arena_stills(planned, clip);
  // Lineup jobs have an aim shot and arena jobs a start shot, so this order serves both. Without
  // either the job fails before a plan is sent.
  auto poster = std::find_if(planned.begin(), planned.end(), [](const auto& s) { return s.kind == shots::Aim; });
  if (poster == planned.end())
    poster = std::find_if(planned.begin(), planned.end(), [](const auto& s) { return s.kind == shots::Start; });
  if (poster == planned.end()) return Failed{"no still can be placed"};

  protocol::Plan plan;
  for (const Still& s : stills) plan.stills.push_back({s.id, std::string(shots::kind_name(s.kind))});
  plan.poster = poster->id;
  if (clip) plan.gameplay = gameplay::record(clip->solution, clip->shown);
  else if (lineup_clip) plan.gameplay = lineup_record(lineup_clip->follow, lineup_clip->shown_end, lineup_clip->landing_from);
  else plan.gameplay_refused = refused;
  const std::uint32_t lineup_frames = plan.gameplay && lineup_clip ? plan.gameplay->frames : 0;
  c.lines.send(protocol::PlanLine{job.job, plan});

  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) return Fault{fmt::format("{}: {}", out.string(), ec.message())};

  std::vector<const Still*> chosen;
  switch (job.part) {
    case Part::Poster:
      for (const Still& s : stills)
        if (s.id == plan.poster) chosen.push_back(&s);
      break;
    case Part::Lead: {
      // An arena job leads with its start still. Lineup shots contain no such kind, so those jobs
      // fall back to the poster.
      auto lead = std::find_if(stills.begin(), stills.end(), [](const Still& s) { return s.kind == shots::Start; });
      if (lead == stills.end())
        lead = std::find_if(stills.begin(), stills.end(), [&](const Still& s) { return s.id == plan.poster; });
      if (lead != stills.end()) chosen.push_back(&*lead);
      break;
    }
    case Part::All:
      for (const Still& s : stills) chosen.push_back(&s);
      break;
  }

  const auto view_length = [&](const pose::viewmodel::ViewWeapon& w, pose::viewmodel::Motion m) {
    return draw.view_length(w, m);
  };
  std::optional<gameplay::Playback> still_playback;
  for (const Still* still : chosen) {
    if (c.cancel.holds(job.job)) return Cancelled{};
    if (!scene::still_done(out, still->id)) {
      c.lines.stage(job.job, "models", 0);
      std::expected<scene::Frame, scene::ReadError> picture;
      if (still->shot) {
        picture = draw.still(c.arena, still->shot->view, kStillWidth, kStillHeight, hook);
      } else {
        // Built when the first still that needs it is really drawn, then shared by the later ones;
        // stills already on disk cost no playback.
        if (!still_playback) {
          auto made = gameplay::Playback::create(c.document, clip->solution, view_length);
          if (!made) return Failed{made.error()};
          still_playback = std::move(*made);
        }
        scene::Moment moment;
        draw.propped(c.document, [&](const sim::Worlds& worlds) {
          moment = still_playback->at_tick(gameplay::still_tick(still->time), kStillWidth, kStillHeight, worlds,
                                           still->time);
        });
        picture = draw.draw(moment, kStillWidth, kStillHeight, hook, static_cast<float>(still->time));
      }
      if (!picture) return Fault{picture.error().text()};
      if (auto written = scene::write_still(*picture, out, still->id); !written)
        return Fault{fmt::format("writing {}: {}", still->id, written.error().text)};
    }
    // Sent for a still found on disk as well, so a resumed job reports each chosen still again.
    c.lines.still(job.job, still->id);
  }

  if (refused) return Done{};
  std::vector<std::uint32_t> list;
  if (clip) {
    list = frames_of(clip->shown, job.part);
  } else if (job.part != Part::Poster) {
    // A lineup clip is all cut, so Lead and All both ask for every frame.
    for (std::uint32_t n = 0; n < lineup_frames; ++n) list.push_back(n);
  }
  if (list.empty()) return Done{};

  // Counts the listed frames found on disk, not those drawn in this run, so a resumed job's
  // progress includes its earlier work.
  auto present = [&] {
    std::uint32_t n = 0;
    for (std::uint32_t f : list)
      if (fs::is_regular_file(scene::frame_path(out, f), ec)) ++n;
    return n;
  };
  FrameWriter writer(out);
  std::optional<gameplay::Playback> playback;
  bool playback_in_cut = false;
  std::uint32_t drawn = 0;
  for (std::uint32_t n : list) {
    if (c.cancel.holds(job.job)) {
      // The queue is written out before the count, so the number sent includes frames that were
      // still waiting.
      if (auto error = writer.finish()) return Fault{*error};
      c.lines.frames(job.job, present());
      return Cancelled{};
    }
    if (fs::is_regular_file(scene::frame_path(out, n), ec)) continue;
    const double t = n / gameplay::kFps;
    scene::Moment moment;
    if (clip) {
      // The first test guards the unsigned subtraction in the second, which would wrap for frames
      // before the cut.
      const bool in_cut = n >= clip->shown.first && n - clip->shown.first < clip->shown.cut_frames;
      // The list jumps back once, from the cut to frame 0, and a new playback starts there. Within
      // one playback the frame numbers keep rising: for a cut of 10 to 12, one serves the cut and
      // another serves 0 to 9 and 13 onward.
      if (!playback || playback_in_cut != in_cut) {
        auto made = gameplay::Playback::create(c.document, clip->solution, view_length);
        if (!made) return Failed{made.error()};
        playback = std::move(*made);
        playback_in_cut = in_cut;
      }
      draw.propped(c.document, [&](const sim::Worlds& worlds) {
        moment = playback->at_tick(gameplay::frame_tick(n), kFrameWidth, kFrameHeight, worlds, t);
      });
    } else {
      moment = lineup_clip->moment(n, kFrameWidth, kFrameHeight, c.arena);
    }
    auto picture = draw.draw(moment, kFrameWidth, kFrameHeight, hook, static_cast<float>(t));
    if (!picture) return Fault{picture.error().text()};
    if (writer.running()) {
      if (!writer.hand(std::move(*picture), n)) return Fault{writer.finish().value_or("the frame writer stopped")};
    } else if (auto written = scene::write_frame(*picture, out, n); !written) {
      return Fault{fmt::format("writing frame {}: {}", n, written.error().text)};
    }
    if (++drawn % kReportEvery == 0) {
      // Without this wait the count would miss frames that are handed over but not yet on disk.
      writer.settle();
      c.lines.frames(job.job, present());
    }
  }
  // A write error can surface after the last frame was handed over, so the writer is finished
  // before the job may count as done.
  if (auto error = writer.finish()) return Fault{*error};
  c.lines.frames(job.job, present());
  return Done{};
}

}  // namespace cs2_render::helper
