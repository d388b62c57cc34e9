// The helper's line writer on a clock the test moves: stage lines
// throttled per job and name, the heartbeat's repeats, and the cancel slot.
#include <gtest/gtest.h>

#include <sstream>

#include "cs2-render/helper/lines.hpp"

namespace cs2_render::helper {
namespace {

using namespace std::chrono_literals;

struct Written {
  std::ostringstream out;
  Clock::time_point now{};
  Lines lines{out, [this] { return now; }};
  std::vector<std::string> taken() {
    std::vector<std::string> got;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) got.push_back(l);
    out.str("");
    return got;
  }
};

TEST(helper_lines, a_stage_reported_often_writes_once_per_half_second_and_a_new_name_at_once) {
  Written w;
  for (int i = 0; i < 10; ++i) {
    w.lines.stage(5, "map", static_cast<float>(i) / 10);
    w.now += 40ms;
  }
  EXPECT_EQ(w.taken(), (std::vector<std::string>{R"({"job":5,"stage":"map","frac":0})"}));
  w.lines.stage(5, "models", 0);
  w.lines.stage(6, "models", 0);
  w.now += 100ms;
  w.lines.stage(6, "models", 0.25f);  // 0.1 s after job 6's first stage line
  EXPECT_EQ(w.taken(), (std::vector<std::string>{R"({"job":5,"stage":"models","frac":0})",
                                                  R"({"job":6,"stage":"models","frac":0})"}));
  w.now += 400ms;
  w.lines.stage(6, "models", 0.5f);
  EXPECT_EQ(w.taken(), (std::vector<std::string>{R"({"job":6,"stage":"models","frac":0.5})"}));
}

TEST(helper_lines, the_heartbeat_repeats_the_stage_after_four_quiet_seconds_until_a_minute_without_progress) {
  Written w;
  w.lines.beat();
  EXPECT_TRUE(w.taken().empty());  // no stage yet
  w.lines.stage(2, "map", 0.25f);
  w.taken();
  int repeats = 0;
  for (int tick = 1; tick <= 20; ++tick) {  // 10 s in half seconds
    w.now += 500ms;
    w.lines.beat();
    for (const auto& l : w.taken()) {
      EXPECT_EQ(l, R"({"job":2,"stage":"map","frac":0.25})");
      ++repeats;
    }
  }
  EXPECT_EQ(repeats, 2);  // at 4 s and 8 s
  for (int tick = 0; tick < 120; ++tick) {
    w.now += 500ms;
    w.lines.beat();
  }
  // Lines came up to 60 s after the last progress, none after.
  w.taken();
  w.now += 5s;
  w.lines.beat();
  EXPECT_TRUE(w.taken().empty());
  // Progress again: the repeats start again; a final line ends them.
  w.lines.frames(2, 3);
  w.now += 4s;
  w.lines.beat();
  EXPECT_EQ(w.taken(), (std::vector<std::string>{R"({"job":2,"frames":3})", R"({"job":2,"stage":"map","frac":0.25})"}));
  w.lines.finish(protocol::Done{2});
  w.now += 10s;
  w.lines.beat();
  EXPECT_EQ(w.taken(), (std::vector<std::string>{R"({"job":2,"done":true})"}));
}

TEST(helper_lines, the_cancel_slot_keeps_the_last_number_until_a_job_takes_it) {
  CancelSlot slot;
  EXPECT_FALSE(slot.holds(5));
  slot.set(5);
  slot.set(6);
  EXPECT_FALSE(slot.holds(5));
  EXPECT_TRUE(slot.holds(6));
  EXPECT_FALSE(slot.take(5));  // another job empties it all the same
  EXPECT_FALSE(slot.holds(6));
  slot.set(7);
  EXPECT_TRUE(slot.take(7));
  EXPECT_FALSE(slot.holds(7));
}

}  // namespace
}  // namespace cs2_render::helper
