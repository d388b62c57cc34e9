/*
 * Turns per-frame movement into motion steps, from a recording in frames_plan or from a baked
 * timeline in timed. Both gather weapon, throw and on-sight steps as events tied to a frame index,
 * then hand them to split_frames, which cuts the frames at those indices and places the steps
 * between the pieces. The finished plan opens with the bot's own on-sight step, and throws without
 * a usable flight become notes instead of steps.
 */
#include "cs2-render/sim/frames_plan.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "cs2-render/pose/weapons.hpp"
#include "cs2-render/sim/bake.hpp"
#include "cs2-render/sim/numbers.hpp"

namespace cs2_render::sim {
namespace {

using Kind = motion::Step::Kind;

std::uint64_t tick_of(double t, double rate) { return saturating_u64(t * rate); }

Note no_flight(const std::string& item, double t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", t);
  return {"throw_no_flight",
          "its " + std::string(pose::weapons::label(item)) + " at " + buf + " s has no flight to throw it by",
          AtTime{t}};
}

// Copies frames a to b with both ends included, so b must be a valid index. Neighbouring pieces
// share the frame at their cut.
motion::Step frames_step(std::span<const motion::Frame> frames,
                         const std::optional<arena_format::inputs::Inputs>& inputs, std::uint64_t a,
                         std::uint64_t b, double rate) {
  motion::Frames out;
  out.rate = rate;
  out.frames.assign(frames.begin() + static_cast<std::ptrdiff_t>(a), frames.begin() + static_cast<std::ptrdiff_t>(b) + 1);
  if (inputs) out.inputs = inputs->slice(a, b, b + 1 >= frames.size(), rate);
  return step_of(std::move(out));
}

// x rounded half away from zero in single precision at `scale` per unit.
double rounded_f(double x, float scale) {
  return static_cast<double>(std::round(static_cast<float>(x) * scale) / scale);
}

// The crouch and air flags are written only when true; otherwise they keep the frame's default.
motion::Frame frame_of(const Baked& b) {
  motion::Frame f;
  f.x = rounded_f(b.pos.x, 100.0f);
  f.y = rounded_f(b.pos.y, 100.0f);
  f.z = rounded_f(b.pos.z, 100.0f);
  f.p = rounded_f(b.pitch, 10.0f);
  f.w = rounded_f(b.yaw, 10.0f);
  if (b.crouch) f.d = true;
  if (b.air) f.a = true;
  return f;
}

}  // namespace

std::optional<motion::Step> release_throw(const std::string& item, std::span<const std::array<double, 4>> flight) {
  if (flight.size() < 2) return std::nullopt;
  const auto& s0 = flight[0];
  const auto& s1 = flight[1];
  // Two samples with the same time would divide by zero, so the interval is at least 0.001 s. With
  // x going from 10 to 20 over 0.5 s the release velocity in x is 20.
  const double dt = std::max(s1[0] - s0[0], 0.001);
  motion::ThrowRelease release;
  release.pos = {round2(s0[1]), round2(s0[2]), round2(s0[3])};
  release.velocity = {round2((s1[1] - s0[1]) / dt), round2((s1[2] - s0[2]) / dt), round2((s1[3] - s0[3]) / dt)};
  motion::Throw out;
  out.item = item;
  out.release = std::move(release);
  return step_of(std::move(out));
}

// Ten frames with events at 4 and 20 give frames 0 to 4, the first step, frames 4 to 9, then the
// second step, because 20 is clamped to the last index, 9.
std::vector<motion::Step> split_frames(std::span<const motion::Frame> frames,
                                       const std::optional<arena_format::inputs::Inputs>& inputs,
                                       std::vector<FrameEvent> events, double rate) {
  // Events on the same frame keep the order in which they were gathered.
  std::stable_sort(events.begin(), events.end(),
                   [](const FrameEvent& a, const FrameEvent& b) { return a.first < b.first; });
  const std::uint64_t n = frames.size();
  const std::uint64_t last = n == 0 ? 0 : n - 1;
  std::uint64_t cut = 0;
  bool framed = false;
  std::vector<motion::Step> out;
  for (auto& [k, step] : events) {
    const std::uint64_t e = std::min(k, last);
    if (cut < e) {
      out.push_back(frames_step(frames, inputs, cut, e, rate));
      framed = true;
      cut = e;
    }
    out.push_back(std::move(step));
  }
  // Adds the tail after the last cut, unless the pieces already reach the last frame. The framed
  // flag makes a one-frame recording still yield its single piece, since no cut is ever made
  // there.
  if (n > 0 && !(cut + 1 >= n && framed)) out.push_back(frames_step(frames, inputs, cut, n - 1, rate));
  return out;
}

Compiled frames_plan(const BotIn& bot, const motion::Frames& recording, const motion::Motion* compiled) {
  std::vector<FrameEvent> events;
  std::vector<Note> notes;
  // A recording with its own weapon or throw keys replaces both kinds of step from the compiled
  // motion; on-sight steps are still taken from it.
  const bool own_keys = recording.members.contains("Throws") || recording.members.contains("Weapon");
  if (compiled) {
    std::uint64_t k = 0;
    bool inside = false;
    std::vector<FrameEvent> found;
    for (const motion::Step& step : compiled->steps) {
      switch (step.kind()) {
        case Kind::Frames: {
          const std::size_t count = std::get<motion::Frames>(step.content).frames.size();
          // Pieces share their boundary frame, so each advances by one less than its count: pieces
          // of 5 and 6 frames end at index 9, which matches a recording of 10.
          k += count > 0 ? count - 1 : 0;
          inside = true;
          break;
        }
        case Kind::OnSight:
          // An on-sight step ahead of the first frames is skipped, as the plan opens with the
          // bot's own.
          if (inside) found.emplace_back(k, step);
          break;
        case Kind::Weapon:
        case Kind::Throw:
          if (!own_keys) found.emplace_back(inside ? k : 0, step);
          break;
        default: break;
      }
    }
    // The indices found only fit if the compiled pieces span exactly this recording. On a mismatch
    // none of the found steps are used.
    if (inside && k + 1 == recording.frames.size()) events = std::move(found);
  }
  if (own_keys) {
    const double rate = recording.rate;
    if (auto weapons = recording.weapon())
      for (const motion::StrKey& key : *weapons) events.emplace_back(tick_of(key.t, rate), step_of(key.v));
    if (auto throws = recording.throws())
      for (const motion::ThrowKey& key : *throws) {
        std::span<const std::array<double, 4>> flight;
        if (key.path) flight = *key.path;
        if (auto step = release_throw(key.item, flight)) events.emplace_back(tick_of(key.t, rate), std::move(*step));
        else notes.push_back(no_flight(key.item, key.t));
      }
  }
  Compiled out;
  out.motion.steps.push_back(step_of(bot.on_sight));
  for (motion::Step& step : split_frames(recording.frames, recording.inputs, std::move(events), recording.rate))
    out.motion.steps.push_back(std::move(step));
  out.notes = std::move(notes);
  return out;
}

Compiled timed(const BotIn& bot, const Timeline& timeline) {
  const FloorFn no_floor = [](const Vec3&) { return std::optional<float>{}; };
  const std::vector<Baked> samples = bake(timeline, narrow(bot.pos), no_floor, bot.yaw);
  // The first key that turns alive off ends the plan; a later key that turns it on again has no
  // effect.
  std::optional<double> death;
  for (const motion::BoolKey& key : timeline.alive())
    if (!key.v) {
      death = key.t;
      break;
    }
  std::size_t count = samples.size();
  if (death) {
    // Keeps frames up to the first one at or after death: death at 1.01 s gives 32.32, rounded up
    // to 33, so 34 frames. Comparing with the sample count before adding one keeps a saturated
    // value from wrapping.
    const double c = std::ceil(32 * *death);
    const std::uint64_t frames_to = (c > 0 ? saturating_u64(c) : 0);
    count = frames_to >= samples.size() ? samples.size() : std::min<std::uint64_t>(samples.size(), frames_to + 1);
  }
  std::vector<motion::Frame> frames;
  frames.reserve(count);
  for (std::size_t i = 0; i < count; ++i) frames.push_back(frame_of(samples[i]));

  // An event at the very moment of death is already left out.
  const auto alive_at = [&](double t) { return !death || t < *death; };
  std::vector<FrameEvent> events;
  std::vector<Note> notes;
  for (const motion::OnSightKey& key : timeline.on_sight())
    if (key.t > 1e-6 && alive_at(key.t)) events.emplace_back(tick_of(key.t, 32), step_of(key.v));
  for (const motion::StrKey& key : timeline.weapon())
    if (alive_at(key.t)) events.emplace_back(tick_of(key.t, 32), step_of(key.v));
  for (const motion::ThrowKey& key : timeline.throws()) {
    if (death && key.t >= *death) continue;
    std::span<const std::array<double, 4>> flight;
    if (key.path) flight = *key.path;
    if (auto step = release_throw(key.item, flight)) events.emplace_back(tick_of(key.t, 32), std::move(*step));
    else notes.push_back(no_flight(key.item, key.t));
  }
  Compiled out;
  out.motion.steps.push_back(step_of(bot.on_sight));
  for (motion::Step& step : split_frames(frames, std::nullopt, std::move(events), 32))
    out.motion.steps.push_back(std::move(step));
  out.notes = std::move(notes);
  return out;
}

}  // namespace cs2_render::sim
