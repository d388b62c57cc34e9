// The training actions served by the page server's whole stack (guard,
// router, layers, extractors) against the fake web service.
#include <gtest/gtest.h>

#include "core/tests/raw_http.hpp"
#include "core/training/play_target.hpp"
#include "core/training/tests/game_server.hpp"
#include "core/training/tests/page_server.hpp"
#include "core/web/flash.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::training {
namespace {

using fakes::FakeResponse;
using testing::TrainingPages;
const std::string kSet(fakes::samples::kSetId);

// With no game server put into the state, a play request still redirects to its next page, and the
// player learns the outcome from the flash.
TEST_F(TrainingPages, play_with_the_default_ports_flashes_soon) {
  serve();
  auto reply = post("/dashboard/play", "set=" + kSet + "&next=%2Fdashboard%2Fsets");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/dashboard/sets");
  EXPECT_EQ(state->take_flash(), web::Flash("play-soon"));

  // The form must name one target: a set together with an arena, or a lineup without an arena, is
  // 404. A field given twice is 422, and the address takes no GET.
  EXPECT_EQ(post("/dashboard/play", "set=" + kSet + "&arena=a").status, 404);
  EXPECT_EQ(post("/dashboard/play", "lineup=7").status, 404);
  EXPECT_EQ(post("/dashboard/play", "set=" + kSet + "&set=" + kSet).status, 422);
  EXPECT_EQ(raw_http::send(port, "GET", "/dashboard/play", {{"Host", host}, {"Cookie", cookie}}).status, 405);
}

// Checks both halves of the launch question: an away player's request is stored and starts
// nothing, while launch=1 starts play at once.
TEST_F(TrainingPages, an_away_player_is_asked_and_launch_skips_the_question) {
  // The same server object goes into the state and into the game port, so its plays counter shows
  // what the pages started.
  auto server = std::make_shared<testing::PresenceServer>(server::Presence::Away);
  *state = std::move(*state).with_game_server(server);
  state->game = std::make_shared<ports::ServerGame>(server, state->setup);
  state->setup->update([](setup::SetupFile& file) {
    file.cs2_folder = "/games/cs2";
    file.server = setup::LocalServer{};
    file.done = true;
  });
  serve();
  auto away = post("/dashboard/play", "arena=a&lineup=7&next=%2Fdashboard%2Farenas");
  EXPECT_EQ(away.status, 303);
  EXPECT_EQ(away.header("location"), "/dashboard/arenas");
  // The question keeps the whole target, arena and lineup. Taking it here also clears it, so the
  // nullopt further down shows that the launch asked nothing new.
  EXPECT_EQ(state->take_launch_ask(), (PlayTarget{PlayArena{"a", "7"}}));
  EXPECT_EQ(server->plays, 0);

  // Without a next field the redirect goes to /dashboard.
  auto launched = post("/dashboard/play", "arena=a&launch=1");
  EXPECT_EQ(launched.header("location"), "/dashboard");
  EXPECT_EQ(server->plays, 1);
  EXPECT_EQ(state->take_launch_ask(), std::nullopt);
  EXPECT_EQ(state->take_flash(), web::Flash("play-starting"));
}

TEST_F(TrainingPages, reading_notices_sends_the_ids_or_nothing) {
  fake.set("POST", "/v1/me/training/notices/read", FakeResponse::empty(204));
  serve();
  // The id is two encoded spaces, which counts as no id, so the body sent is an empty object
  // instead of a list.
  auto all = post("/dashboard/notices/read", "id=%20%20&next=/dashboard/sets");
  EXPECT_EQ(all.status, 303);
  EXPECT_EQ(all.header("location"), "/dashboard/sets");
  auto bodies = sent("POST", "/v1/me/training/notices/read");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].body, "{}");

  // An id that is not well formed is refused before the service is asked: the count of two bodies
  // below covers only the blank and the valid request.
  EXPECT_EQ(post("/dashboard/notices/read", "id=abc&next=/dashboard/sets").status, 404);
  // A browser reads an address starting with two slashes as another host, so this next is dropped
  // for /dashboard.
  auto one = post("/dashboard/notices/read", "id=" + std::string(fakes::samples::kTicketId) + "&next=//evil");
  EXPECT_EQ(one.header("location"), "/dashboard");
  bodies = sent("POST", "/v1/me/training/notices/read");
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1].body, R"({"ids":[")" + std::string(fakes::samples::kTicketId) + R"("]})");
}

TEST_F(TrainingPages, set_actions_answer_with_their_redirects) {
  fake.set("DELETE", "/v1/sets/" + kSet + "/vote", fakes::record_response(contract::arenas::VoteState{}));
  fake.set("POST", "/v1/sets/" + kSet + "/reports", FakeResponse::empty(204));
  serve();
  // The value none withdraws the vote, which the service takes as a DELETE.
  auto withdrawn = post("/dashboard/sets/" + kSet + "/vote", "value=none&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(withdrawn.status, 303);
  EXPECT_EQ(withdrawn.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_EQ(sent("DELETE", "/v1/sets/" + kSet + "/vote").size(), 1u);
  // Values are matched by case: UP is no vote, so the player is sent back and no PUT reaches the
  // service.
  auto odd = post("/dashboard/sets/" + kSet + "/vote", "value=UP&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(odd.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_TRUE(sent("PUT", "/v1/sets/" + kSet + "/vote").empty());

  // A note of spaces is left out of the report's body, and a next on another site gives way to the
  // list of sets.
  auto blank = post("/dashboard/sets/" + kSet + "/report", "reason=impossible&note=%20%20&next=https://x.example/");
  EXPECT_EQ(blank.header("location"), "/dashboard/sets");
  ASSERT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports").size(), 1u);
  EXPECT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports")[0].body, R"({"reason":"impossible"})");
  EXPECT_EQ(state->take_flash(), web::Flash("report-sent"));
  // This reason is not accepted for a set. The player returns to the page with an error flash, and
  // the count of reports stays at one.
  auto wrong = post("/dashboard/sets/" + kSet + "/report", "reason=wrong_category&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(wrong.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_EQ(state->take_flash(), web::Flash("error-report-invalid"));
  EXPECT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports").size(), 1u);
}

}  // namespace
}  // namespace tovrin::core::training
