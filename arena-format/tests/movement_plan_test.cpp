/*
 * Checks how a list of motion steps becomes movement ticks, and how recorded frames are replayed
 * from their inputs. Small builders make the steps, paths and recordings; playback then runs them
 * from time 0 on a flat floor and returns either ticks with matching views and ignore marks, or an
 * error. Expected counts rest on 64 ticks a second, one starting tick and a closing idle of 16.
 * The replay tests call the chunk function directly, with or without a world.
 */
#include "arena-format/movement/plan.hpp"
#include "arena-format/movement/replay.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace arena_format::sim {
namespace {

using motion::Step;

// Path points lie 100 units apart along +x, so point i is at x = 100 * i. With no points the path
// stays unset rather than empty.
motion::Motion with_steps(std::vector<Step> steps, int points = 0) {
  motion::Motion m;
  if (points > 0) {
    m.path.emplace();
    for (int i = 0; i < points; ++i) m.path->push_back({100.0 * i, 0, 0});
  }
  m.steps = std::move(steps);
  return m;
}

Step wait(double lo, double hi) { return Step{motion::WaitStep{{lo, hi}, {}}}; }

// The indexes are inclusive, and a first one larger than the last means moving backwards along the
// path.
Step move(std::uint32_t first, std::uint32_t last) {
  motion::MoveStep m;
  m.path = {first, last};
  return Step{m};
}

std::expected<plan::Played, plan::PlayError> play(const motion::Motion& m, D3 start = {}) {
  return plan::play_from(Params::rifle(), Floor(0), start, false, 0, {}, m, plan::Options{});
}

std::string error_text(const plan::PlayError& e) { return e.message; }

TEST(MovementPlayback, WaitsAndTheClosingIdle) {
  auto empty = play(with_steps({}));
  ASSERT_TRUE(empty);
  // The starting tick and a quarter second of idle at the end are there even without steps.
  EXPECT_EQ(empty->ticks.size(), 1u + 16u);
  EXPECT_EQ(empty->yaw.size(), empty->ticks.size());
  EXPECT_EQ(empty->pitch.size(), empty->ticks.size());

  auto waited = play(with_steps({wait(1, 1)}));
  ASSERT_TRUE(waited);
  // The one-second wait adds exactly 64 ticks between the start and the closing idle.
  EXPECT_EQ(waited->ticks.size(), 1u + 64u + 16u);

  // A range can be played only when both ends are equal, since playback does not pick a value
  // itself. The error names the range left open.
  auto loose = play(with_steps({wait(1, 2)}));
  ASSERT_FALSE(loose);
  EXPECT_EQ(error_text(loose.error()), "Wait [1, 2]");
  auto half = play(with_steps({wait(0.5, 2)}));
  EXPECT_EQ(error_text(half.error()), "Wait [0.5, 2]");
}

TEST(MovementPlayback, RefusesWhatCannotBePlayed) {
  auto repeat = play(with_steps({Step{motion::RepeatStep{}}}));
  EXPECT_EQ(error_text(repeat.error()), "Repeat");
  auto back = play(with_steps({Step{motion::BackStep{}}}, 3));
  EXPECT_EQ(error_text(back.error()), "Back without a Move before it");
  // Three points have indexes 0 to 2, so a span ending at 3 is outside.
  auto outside = play(with_steps({move(1, 3)}, 3));
  ASSERT_FALSE(outside);
  EXPECT_EQ(outside.error().span, (motion::PathSpan{1, 3}));
  EXPECT_EQ(outside.error().kind, plan::PlayError::Kind::OffPath);
  EXPECT_EQ(error_text(outside.error()), "a move over points 1 to 3 runs off its path");
  motion::MoveStep loose;
  loose.path = {0, 1};
  loose.until = motion::Until{std::nullopt, common::NumRange{0.2, 0.4}, {}};
  EXPECT_EQ(error_text(play(with_steps({Step{loose}}, 2)).error()), "Until.Reach [0.2, 0.4]");
}

TEST(MovementPlayback, MovesBackwardsAlongASpanAndBackAgain) {
  // The player starts on point 5 at x = 500 and must end on point 2 at x = 200.
  auto played = play(with_steps({move(5, 2)}, 6), {500, 0, 0});
  ASSERT_TRUE(played);
  EXPECT_TRUE(played->problems.empty());
  const D3 end = played->ticks.back().state.pos;
  EXPECT_NEAR(end.x, 200, 1);
  // No tick may move back towards +x, which would show an overshoot being corrected.
  for (std::size_t i = 1; i < played->ticks.size(); ++i)
    EXPECT_LE(played->ticks[i].state.pos.x, played->ticks[i - 1].state.pos.x + 1e-6);

  motion::MoveStep half;
  half.path = {0, 4};
  // A reach of 0.5 on a span from 0 to 400 turns the player round near x = 200. The wide margin of
  // 25 below allows for the turn, while the way back must end within 1 of the start.
  half.until = motion::Until{std::nullopt, common::NumRange{0.5, 0.5}, {}};
  auto there_and_back = play(with_steps({Step{half}, Step{motion::BackStep{}}}, 5));
  ASSERT_TRUE(there_and_back);
  double farthest = 0;
  for (const auto& t : there_and_back->ticks) farthest = std::max(farthest, t.state.pos.x);
  EXPECT_NEAR(farthest, 200, 25);
  EXPECT_NEAR(there_and_back->ticks.back().state.pos.x, 0, 1);
}

TEST(MovementPlayback, ALookFixesTheViewAndAJumpThrowJumpsOnce) {
  motion::LookStep look;
  look.yaw = 45;
  auto looked = play(with_steps({Step{look}, move(0, 2)}, 3));
  ASSERT_TRUE(looked);
  // The move runs along +x, yet the view keeps 45 from the first tick to the last, so the keys and
  // not the view must steer.
  for (std::size_t i = 0; i < looked->yaw.size(); ++i) EXPECT_EQ(looked->yaw[i], 45) << i;

  motion::Throw thrown;
  thrown.item = "smoke";
  thrown.aim = motion::ThrowAim{-10, 90, motion::Technique::Jump, std::nullopt, {}};
  auto played = play(with_steps({Step{thrown}}));
  ASSERT_TRUE(played);
  int jumps = 0;
  double jumped_at = 0;
  for (const auto& t : played->ticks)
    if (t.input.jump) {
      ++jumps;
      jumped_at = t.time;
    }
  EXPECT_EQ(jumps, 1);
  // The jump key comes one tick after a full second of standing, at 1 + 1/64.
  EXPECT_NEAR(jumped_at, 1 + Params::rifle().tick, 1e-9);
  EXPECT_TRUE(played->ticks.back().state.on_ground);
  // Tick 10 is about 0.16 seconds in, still before the jump: the throw is marked as ignored from
  // early on, the closing idle is not.
  EXPECT_TRUE(played->ignore[10]);
  EXPECT_EQ(played->pitch[10], -10);
  EXPECT_FALSE(played->ignore.back());
}

// All frames stand at the origin, and the same buttons are held on every input tick. Without the
// inputs flag the field stays unset, which differs from a set but empty list.
motion::Frames recording(int count, double rate, bool inputs, std::uint64_t buttons, int input_ticks) {
  motion::Frames f;
  f.rate = rate;
  for (int i = 0; i < count; ++i) {
    motion::Frame frame;
    frame.x = 0;
    f.frames.push_back(frame);
  }
  if (inputs) {
    f.inputs.emplace();
    f.inputs->rate = 64;
    for (int i = 0; i < input_ticks; ++i) f.inputs->ticks.push_back({buttons, 0, 0});
  }
  return f;
}

TEST(MovementReplay, RefusesRecordingsItCannotReplay) {
  const Params p = Params::rifle();
  // In turn: no inputs, an empty input list, a single frame, a frame rate of zero, and below that
  // a negative input rate.
  EXPECT_FALSE(replay::chunk(recording(65, 64, false, 0, 0), p, nullptr, std::nullopt));
  EXPECT_FALSE(replay::chunk(recording(65, 64, true, 0, 0), p, nullptr, std::nullopt));
  EXPECT_FALSE(replay::chunk(recording(1, 64, true, 0, 10), p, nullptr, std::nullopt));
  EXPECT_FALSE(replay::chunk(recording(65, 0, true, 0, 10), p, nullptr, std::nullopt));
  auto bad_rate = recording(65, 64, true, 0, 10);
  bad_rate.inputs->rate = -1;
  EXPECT_FALSE(replay::chunk(bad_rate, p, nullptr, std::nullopt));
}

TEST(MovementReplay, EndsWithTheInputsOrWhenItDrifts) {
  const Params p = Params::rifle();
  auto still = replay::chunk(recording(65, 64, true, 0, 10), p, nullptr, std::nullopt);
  ASSERT_TRUE(still);
  // The 65 frames last longer than the 10 input ticks, so the inputs set the length.
  EXPECT_EQ(still->size(), 10u);

  // Forward pressed while the recording stands still: more than 16 units off
  // ends the list.
  const Floor floor(0);
  // 200 input ticks outlast the 129 frames, so only the drift can end this list early.
  auto pushed = replay::chunk(recording(129, 64, true, replay::kForward, 200), p, &floor, std::nullopt);
  ASSERT_TRUE(pushed);
  EXPECT_LT(pushed->size(), 129u);
  // The recording stays at the origin, so the distance from it is the drift. The tick that goes
  // too far is left out.
  EXPECT_LE(pushed->back().state.pos.length(), 16);

  // Without a world a frame in the air still takes the recorded height.
  auto air = recording(65, 64, true, 0, 100);
  for (auto& f : air.frames) {
    f.z = 40;
    f.a = true;
  }
  auto flown = replay::chunk(air, p, nullptr, std::nullopt);
  ASSERT_TRUE(flown);
  // Here the 100 inputs outlast the frames, so the result ends with the 65th frame.
  EXPECT_EQ(flown->size(), 65u);
  EXPECT_EQ(flown->back().state.pos.z, 40);
  EXPECT_FALSE(flown->back().state.on_ground);
}

TEST(MovementPlayback, RecordedStretchesReplayOrInterpolate) {
  motion::Frames f = recording(33, 32, false, 0, 0);
  for (int i = 0; i < 33; ++i) {
    // 33 frames at 32 a second span one second, and 2 units per frame bring the last one to x =
    // 64. Without inputs the positions are interpolated.
    f.frames[i].x = 2.0 * i;
    f.frames[i].w = 90;
  }
  f.frames[5].i = true;
  auto played = play(with_steps({Step{f}}));
  ASSERT_TRUE(played);
  // One second at the recording's rate is 64 movement ticks.
  EXPECT_NEAR(played->ticks[64].state.pos.x, 64, 1e-9);
  EXPECT_EQ(played->yaw[64], 90);
  // Each frame covers two movement ticks, so frame 5 is tick 10. Tick 11 lies halfway to frame 6
  // and still carries the mark of frame 5.
  EXPECT_TRUE(played->ignore[11]);
  EXPECT_FALSE(played->ignore[20]);
}

}  // namespace
}  // namespace arena_format::sim
