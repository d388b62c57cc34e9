/*
 * Posts the match list's forms to a served app and checks the answer's status, the address it
 * returns to, the flash left behind and what the library, the downloads or the index file hold
 * afterwards. Reading the flash takes it out of the state, so a later check sees only what a later
 * request stored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/matches/download/downloads.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/matches/tests/match_pages.hpp"
#include "core/state/flash.hpp"

namespace tovrin::core::test_pages {
namespace {

// The native picker, as if the player chose these files.
class ChosenFiles final : public ports::DemoPicker {
 public:
  explicit ChosenFiles(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}
  std::vector<std::filesystem::path> pick() override { return files_; }

 private:
  std::vector<std::filesystem::path> files_;
};

class MatchActions : public MatchPages {
 protected:
  std::optional<std::string> flash() const {
    auto taken = state->take_flash();
    if (!taken) return std::nullopt;
    return taken->key;
  }
  std::filesystem::path index() const { return data / "matches" / "index.json"; }
};

TEST_F(MatchActions, settings_store_the_budget_and_return_to_the_list) {
  serve();
  // The value arrives as " 25 " and is trimmed; 25 times 1073741824 is the 26843545600 bytes
  // looked for below. The missing watch_downloads field is stored as false.
  const auto saved = post("/dashboard/matches/settings", "budget_gb=%2025%20");
  EXPECT_EQ(saved.status, 303);
  EXPECT_EQ(saved.header("location"), "/dashboard/matches");
  EXPECT_EQ(flash(), "flash-matches-settings-saved");
  const auto written = read_file(index());
  EXPECT_NE(written.find("\"budget_bytes\": 26843545600"), std::string::npos);
  EXPECT_NE(written.find("\"watch_downloads\": false"), std::string::npos);

  // One refusal for each way a budget can fail: too large, negative, a fraction, a bare plus,
  // empty, missing and with a unit. The index must stay byte for byte as it was.
  for (const char* refused : {"budget_gb=100001", "budget_gb=-1", "budget_gb=1.5", "budget_gb=%2B", "budget_gb=",
                              "watch_downloads=on", "budget_gb=5GB"}) {
    const auto answer = post("/dashboard/matches/settings", refused);
    EXPECT_EQ(answer.status, 303) << refused;
    EXPECT_EQ(flash(), "flash-error-matches-settings") << refused;
    EXPECT_EQ(read_file(index()), written) << refused;
  }
  // A leading plus is accepted, and watch_downloads counts as on by being present, even with an
  // empty value; 5 times 1073741824 is 5368709120.
  EXPECT_EQ(post("/dashboard/matches/settings", "budget_gb=%2B5&watch_downloads=").status, 303);
  EXPECT_EQ(flash(), "flash-matches-settings-saved");
  EXPECT_NE(read_file(index()).find("\"budget_bytes\": 5368709120,\n    \"watch_downloads\": true"), std::string::npos);
  // A field twice is the form reader's refusal: nothing stored, no flash.
  EXPECT_GE(post("/dashboard/matches/settings", "budget_gb=1&budget_gb=2").status, 400);
  EXPECT_EQ(flash(), std::nullopt);
}

TEST_F(MatchActions, settings_that_do_not_reach_the_disk_are_not_reported_saved) {
  serve();
  // The index cannot be replaced while a folder stands in its place.
  std::filesystem::remove(index());
  std::filesystem::create_directories(index() / "in-the-way");
  const auto answer = post("/dashboard/matches/settings", "budget_gb=3");
  EXPECT_EQ(answer.status, 303);
  EXPECT_EQ(flash(), "flash-error-matches-settings");
}

TEST_F(MatchActions, the_return_rule_keeps_the_lists_own_address_only) {
  serve();
  // Each form value is percent-encoded, beside the address it must lead to. A query is kept even
  // when it is only "?", while a longer path, a match's own page or another host falls back to the
  // plain list.
  const std::pair<std::string, std::string> cases[] = {
      {"next=%2Fdashboard%2Fmatches%3Fstate%3Dready", "/dashboard/matches?state=ready"},
      {"next=%2Fdashboard%2Fmatches%3F", "/dashboard/matches?"},
      {"next=%2Fdashboard%2Fmatchesx", "/dashboard/matches"},
      {"next=%2F%2Fx", "/dashboard/matches"},
      {"next=%2Fdashboard%2Fmatches%2F" + id, "/dashboard/matches"},
      {"next=https%3A%2F%2Fexample.com%2Fdashboard%2Fmatches", "/dashboard/matches"},
      {"next=%2Fdashboard", "/dashboard/matches"},
      {"", "/dashboard/matches"},
  };
  for (const auto& [form, target] : cases) {
    const auto answer = post("/dashboard/matches/settings", "budget_gb=10&" + form);
    EXPECT_EQ(answer.status, 303) << form;
    EXPECT_EQ(answer.header("location"), target) << form;
  }
}

TEST_F(MatchActions, forgetting_a_match) {
  serve();
  // An id of the right shape that the library lacks must answer 404 and leave no flash, so the
  // flash read later belongs to the real forget.
  const auto unknown = post("/dashboard/matches/0123456789abcdef0123456789abcdef/forget", "");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(flash(), std::nullopt);
  const auto forgotten = post(match("/forget"), "next=%2Fdashboard%2Fmatches%3Fmap%3Dde_dust2");
  EXPECT_EQ(forgotten.status, 303);
  EXPECT_EQ(forgotten.header("location"), "/dashboard/matches?map=de_dust2");
  EXPECT_EQ(flash(), "flash-matches-forgotten");
  EXPECT_EQ(get(match()).status, 404);
}

TEST_F(MatchActions, a_pick_adds_the_chosen_demos_and_flashes_a_refused_file) {
  const auto in = folder.path() / "picked";
  std::filesystem::create_directories(in);
  { std::ofstream(in / "a.dem") << "PBDEMS2" << '\0' << "picked a"; }
  { std::ofstream(in / "notes.txt") << "not a demo"; }
  *state = std::move(*state).with_demo_picker(std::make_shared<ChosenFiles>(
      std::vector<std::filesystem::path>{in / "a.dem", in / "notes.txt"}));
  // The picker is put into the state before the server starts, because the line above replaces the
  // whole state.
  serve();
  const auto before = state->matches->entries().size();
  const auto answer = post("/dashboard/matches/pick", "next=%2Fdashboard%2Fmatches%3Fsource%3Dother");
  EXPECT_EQ(answer.status, 303);
  EXPECT_EQ(answer.header("location"), "/dashboard/matches?source=other");
  // The task clears the flag once the picked files are in.
  for (int i = 0; i < 500 && state->with_pending([](const Pending& p) { return p.picking; }); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop gives up after 500 waits of 10 ms, about 5 seconds, so this tells a finished pick
  // from one that ran out of time.
  EXPECT_FALSE(state->with_pending([](const Pending& p) { return p.picking; }));
  EXPECT_EQ(state->matches->entries().size(), before + 1);
  EXPECT_EQ(flash(), "flash-error-matches-not-a-demo");
}

TEST_F(MatchActions, a_second_pick_while_the_picker_is_open_starts_nothing) {
  serve();
  // Setting the flag by hand stands for an open picker; the second request must leave it set for
  // the pick that owns it.
  state->with_pending([](Pending& p) { p.picking = true; });
  const auto answer = post("/dashboard/matches/pick", "");
  EXPECT_EQ(answer.status, 303);
  EXPECT_EQ(answer.header("location"), "/dashboard/matches");
  EXPECT_TRUE(state->with_pending([](const Pending& p) { return p.picking; }));
  EXPECT_EQ(flash(), std::nullopt);
}

TEST_F(MatchActions, downloads_start_only_for_matches_the_list_remembered) {
  serve();
  const std::string match_id = "5b0c3a53-6a43-4f66-9d39-63b0e8b1f0aa";
  // A missing field is a bad form, while an id the list never showed and one that is no UUID both
  // answer 404.
  EXPECT_GE(post("/dashboard/matches/download", "next=%2Fdashboard%2Fmatches").status, 400);
  EXPECT_EQ(post("/dashboard/matches/download", "match=" + match_id).status, 404);
  EXPECT_EQ(post("/dashboard/matches/download", "match=not-a-uuid").status, 404);
  EXPECT_EQ(post("/dashboard/matches/download/cancel", "match=" + match_id).status, 404);
  EXPECT_EQ(state->downloads->queued(), 0u);
  const auto uuid = *common::Uuid::parse(match_id);
  // From here on the id is known, so the cancel is answered with a redirect although nothing is
  // queued. The line break and the space around the posted id are trimmed.
  state->downloads->remember({{uuid, "3712"}});
  const auto cancelled = post("/dashboard/matches/download/cancel", "match=%0A" + match_id + "%20");
  EXPECT_EQ(cancelled.status, 303);
  EXPECT_EQ(cancelled.header("location"), "/dashboard/matches");
  EXPECT_FALSE(state->downloads->is_queued(uuid));
}

}  // namespace
}  // namespace tovrin::core::test_pages
