// The training actions served by the page server's whole stack (guard,
// router, layers, extractors) against the fake web service.
#include <gtest/gtest.h>

#include "core/ports/play_target.hpp"
#include "core/tests/recording_game_server.hpp"
#include "core/routes/training/tests/page_server.hpp"
#include "core/state/flash.hpp"
#include "core/tests/raw_http.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::training {
namespace {

using fakes::FakeResponse;
using testing::TrainingPages;
using testing::holds;
using testing::kSet;

// The state keeps its default ports here, so a valid press ends in a flash and a redirect and
// plays nothing. The posted next value is decoded first: %2Fdashboard%2Fsets becomes the location
// /dashboard/sets.
TEST_F(TrainingPages, play_with_the_default_ports_flashes_soon) {
  serve();
  auto reply = post("/dashboard/play", "set=" + kSet + "&next=%2Fdashboard%2Fsets");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/dashboard/sets");
  // The flash waits in the app state and not in the reply, so it is taken from there once the
  // redirect has come back.
  EXPECT_EQ(state->take_flash(), web::Flash("play-soon"));

  // A set together with an arena names two targets and a lineup alone names none, so both are 404.
  // A repeated field is a malformed form instead, which gives 422. Reading the action with GET
  // gives 405.
  EXPECT_EQ(post("/dashboard/play", "set=" + kSet + "&arena=a").status, 404);
  EXPECT_EQ(post("/dashboard/play", "lineup=7").status, 404);
  EXPECT_EQ(post("/dashboard/play", "set=" + kSet + "&set=" + kSet).status, 422);
  EXPECT_EQ(raw_http::send(port, "GET", "/dashboard/play", {{"Host", host}, {"Cookie", cookie}}).status, 405);
}

// One recorder stands behind both ports, the game server that is asked for the player's presence
// and the ServerGame that plays. The plays counter therefore shows whether a press went through or
// stopped at the question.
TEST_F(TrainingPages, an_away_player_is_asked_and_launch_skips_the_question) {
  auto server = std::make_shared<core::testing::RecordingGameServer>(server::Presence::Away);
  *state = std::move(*state).with_game_server(server);
  state->game = std::make_shared<ports::ServerGame>(server, state->setup);
  // The setup has to be marked done. With done false a press is sent to /setup and reaches neither
  // the question nor the game.
  state->setup->update([](setup::SetupFile& file) {
    file.cs2_folder = "/games/cs2";
    file.server = setup::LocalServer{};
    file.done = true;
  });
  serve();
  // Without a launch field an away player is not started. The target, arena a with lineup 7, is
  // stored in the state as the question to ask, and plays stays 0.
  auto away = post("/dashboard/play", "arena=a&lineup=7&next=%2Fdashboard%2Farenas");
  EXPECT_EQ(away.status, 303);
  EXPECT_EQ(away.header("location"), "/dashboard/arenas");
  EXPECT_EQ(state->take_launch_ask(), (ports::PlayTarget{ports::PlayArena{"a", "7"}}));
  EXPECT_EQ(server->plays, 0);

  // launch=1 answers the question in advance, so the game is played once and no new question is
  // stored. The form has no next field, so the redirect falls back to /dashboard.
  auto launched = post("/dashboard/play", "arena=a&launch=1");
  EXPECT_EQ(launched.header("location"), "/dashboard");
  EXPECT_EQ(server->plays, 1);
  EXPECT_EQ(state->take_launch_ask(), std::nullopt);
  EXPECT_EQ(state->take_flash(), web::Flash("play-starting"));
}

// Marking notices as read forwards an id when there is one. A blank id sends an empty object,
// which carries no ids key.
TEST_F(TrainingPages, reading_notices_sends_the_ids_or_nothing) {
  fake.set("POST", "/v1/me/training/notices/read", FakeResponse::empty(204));
  serve();
  // The two encoded spaces trim to nothing, so this counts as no id and the body sent is {}.
  auto all = post("/dashboard/notices/read", "id=%20%20&next=/dashboard/sets");
  EXPECT_EQ(all.status, 303);
  EXPECT_EQ(all.header("location"), "/dashboard/sets");
  auto bodies = sent("POST", "/v1/me/training/notices/read");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].body, "{}");

  // An id that does not parse is 404 and goes nowhere: the service has seen two requests at the
  // end, one from the blank id and one from the valid one. The next value //evil would lead to
  // another host, so the redirect becomes /dashboard.
  EXPECT_EQ(post("/dashboard/notices/read", "id=abc&next=/dashboard/sets").status, 404);
  auto one = post("/dashboard/notices/read", "id=" + std::string(fakes::samples::kTicketId) + "&next=//evil");
  EXPECT_EQ(one.header("location"), "/dashboard");
  bodies = sent("POST", "/v1/me/training/notices/read");
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1].body, R"({"ids":[")" + std::string(fakes::samples::kTicketId) + R"("]})");
}

// Votes and reports redirect to a local next path whether they were sent on or dropped. The
// request counts tell the two apart.
TEST_F(TrainingPages, set_actions_answer_with_their_redirects) {
  fake.set("DELETE", "/v1/sets/" + kSet + "/vote", fakes::record_response(contract::arenas::VoteState{}));
  fake.set("POST", "/v1/sets/" + kSet + "/reports", FakeResponse::empty(204));
  serve();
  // The value none withdraws the vote, which is a DELETE at the service. The value UP in capitals
  // is not a known vote, so the player is sent back and no PUT goes out.
  auto withdrawn = post("/dashboard/sets/" + kSet + "/vote", "value=none&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(withdrawn.status, 303);
  EXPECT_EQ(withdrawn.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_EQ(sent("DELETE", "/v1/sets/" + kSet + "/vote").size(), 1u);
  auto odd = post("/dashboard/sets/" + kSet + "/vote", "value=UP&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(odd.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_TRUE(sent("PUT", "/v1/sets/" + kSet + "/vote").empty());

  // A note of spaces is left out of the JSON body altogether. The next value names another site,
  // so the redirect falls back to the set list.
  auto blank = post("/dashboard/sets/" + kSet + "/report", "reason=impossible&note=%20%20&next=https://x.example/");
  EXPECT_EQ(blank.header("location"), "/dashboard/sets");
  ASSERT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports").size(), 1u);
  EXPECT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports")[0].body, R"({"reason":"impossible"})");
  EXPECT_EQ(state->take_flash(), web::Flash("report-sent"));
  // The reason wrong_category is refused for a set before the service is called: the report count
  // stays at 1 and only the flash tells the player.
  auto wrong = post("/dashboard/sets/" + kSet + "/report", "reason=wrong_category&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(wrong.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_EQ(state->take_flash(), web::Flash("error-report-invalid"));
  EXPECT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports").size(), 1u);
}

// Three searches against one server: all groups, one chosen group on its second page, and a blank
// text. The recorded requests are cleared between them so that each is judged by its own queries.
TEST_F(TrainingPages, search_asks_the_three_lists_or_only_the_chosen_group) {
  using Strings = std::vector<std::string>;
  // An arena list with a total of 0 makes that group disappear from the page and leaves no arena
  // whose progress would have to be read.
  fake.set("GET", "/v1/arenas", fakes::record_response(contract::arenas::ArenaListResponse{{}, 1, 6, 0}));
  serve();
  auto all = get("/dashboard/search?q=x");
  ASSERT_EQ(all.status, 200) << all.body;
  EXPECT_EQ(queries("/v1/sets"), Strings{"section=published&q=x&page=1&per_page=6"});
  EXPECT_EQ(queries("/v1/arenas"), Strings{"section=published&q=x&page=1&per_page=6"});
  EXPECT_EQ(queries("/v1/lineups"), Strings{"q=x&page=1&per_page=6"});
  EXPECT_TRUE(sent("GET", "/v1/me/runs").empty()) << "no arenas, no progress";
  EXPECT_TRUE(holds(all.body, "data-group=\"sets\""));
  EXPECT_TRUE(holds(all.body, "data-group=\"lineups\""));
  EXPECT_FALSE(holds(all.body, "data-group=\"arenas\"")) << "a group without results is not shown";
  EXPECT_TRUE(holds(all.body, "value=\"x\""));
  EXPECT_FALSE(holds(all.body, "data-showcase-slot")) << "no picture service: no posters";
  EXPECT_FALSE(holds(all.body, "showcase.js"));

  fake.clear_requests();
  // This answer belongs to exactly this query. Its total of 60 at 24 a page makes three pages, so
  // page 2 has a neighbour on both sides.
  fake.set_query("GET", "/v1/sets", "section=published&q=x&sort=voted&page=2&per_page=24",
                 fakes::record_response(contract::arenas::SetListResponse{{fakes::samples::set()}, 2, 24, 60}));
  auto one = get("/dashboard/search?q=x&group=sets&page=2&sort=voted");
  ASSERT_EQ(one.status, 200) << one.body;
  // Page 1 is the default and is left out of the link back, while the link forward names page=3.
  // The &#38; is the escaped ampersand of the href.
  EXPECT_TRUE(holds(one.body, "href=\"/dashboard/search?q=x&#38;group=sets&#38;sort=voted\" class=\"app-btn app-btn-muted\" rel=\"prev\""))
      << "the pager keeps the text, the group and the order";
  EXPECT_TRUE(holds(one.body, "href=\"/dashboard/search?q=x&#38;group=sets&#38;page=3&#38;sort=voted\""));
  EXPECT_EQ(queries("/v1/sets"), Strings{"section=published&q=x&sort=voted&page=2&per_page=24"});
  EXPECT_TRUE(queries("/v1/arenas").empty());
  EXPECT_TRUE(queries("/v1/lineups").empty());
  EXPECT_FALSE(holds(one.body, "data-group=\"lineups\""));
  EXPECT_TRUE(holds(one.body, "href=\"/dashboard/search?q=x&#38;sort=voted\""))
      << "the link back to all groups keeps the order";

  fake.clear_requests();
  // The text trims to nothing, so none of the lists is asked and the page shows its empty state
  // with the cursor in the search field.
  auto blank = get("/dashboard/search?q=%20%20");
  ASSERT_EQ(blank.status, 200);
  EXPECT_TRUE(queries("/v1/sets").empty());
  EXPECT_TRUE(queries("/v1/arenas").empty());
  EXPECT_TRUE(queries("/v1/lineups").empty());
  EXPECT_TRUE(holds(blank.body, "class=\"empty-state\""));
  EXPECT_TRUE(holds(blank.body, " autofocus"));
}

TEST_F(TrainingPages, search_shows_a_failed_group_and_reads_progress_only_with_arenas) {
  // One failed group does not fail the page. The sets total 7 against the 6 shown, which is what
  // brings up the link to the whole group.
  fake.set("GET", "/v1/lineups", FakeResponse::problem(500, "internal"));
  fake.set("GET", "/v1/sets", fakes::record_response(contract::arenas::SetListResponse{{fakes::samples::set()}, 1, 6, 7}));
  serve();
  auto page = get("/dashboard/search?q=x");
  ASSERT_EQ(page.status, 200) << page.body;
  EXPECT_TRUE(holds(page.body, "data-group=\"lineups\""));
  EXPECT_TRUE(holds(page.body, "<p class=\"app-card p-4 text-sm text-fg-muted\">")) << "the failed group's line";
  EXPECT_TRUE(holds(page.body, "href=\"/dashboard/search?q=x&#38;group=sets\"")) << "seven sets show all";
  EXPECT_FALSE(holds(page.body, "group=arenas")) << "one arena does not";
  EXPECT_EQ(sent("GET", "/v1/me/runs").size(), 1u);
  EXPECT_EQ(queries("/v1/sets").size(), 3u) << "the list, then the own and team sets for the menus";

  // The lineups still answer 500 from above, so now no group has a result left and the page itself
  // fails.
  fake.set("GET", "/v1/sets", FakeResponse::problem(502, "upstream"));
  fake.set("GET", "/v1/arenas", FakeResponse::problem(500, "internal"));
  EXPECT_NE(get("/dashboard/search?q=x").status, 200) << "every group failed";
}

// Each round lets one of the lists refuse the token while the others answer well, so a 401 must
// win over the good groups beside it.
TEST_F(TrainingPages, a_refused_token_from_any_search_list_signs_the_player_out) {
  for (std::string_view path : {"/v1/sets", "/v1/arenas", "/v1/lineups"}) {
    SCOPED_TRACE(path);
    // The samples are restored first, since the path refused in the round before would otherwise
    // still answer 401. The token is stored again because that round signed the player out.
    fakes::serve_samples(fake);
    fake.set("GET", std::string(path), FakeResponse::problem(401, "auth.unauthenticated"));
    ASSERT_TRUE(state->session->store("tok-1"));
    // The server is started in the first round only; later rounds find its port set and reuse it.
    if (port == 0) serve();
    auto reply = get("/dashboard/search?q=x");
    EXPECT_EQ(reply.status, 303);
    EXPECT_EQ(reply.header("location"), "/login");
    EXPECT_FALSE(state->session->token());
  }
}

TEST_F(TrainingPages, the_team_sets_tab_shows_the_owned_team_or_sends_to_the_team_page) {
  // Without a team there is no library to show, so the player is sent to the team page before any
  // set list is asked.
  fake.set("GET", "/v1/me/teams", FakeResponse::json(200, R"({"teams":[]})"));
  serve();
  auto none = get("/dashboard/team/sets");
  EXPECT_EQ(none.status, 303);
  EXPECT_EQ(none.header("location"), "/dashboard/team");
  EXPECT_TRUE(sent("GET", "/v1/sets").empty());

  // The joined team stands first in the answer and is not owned. The page must still pick the
  // second one, so ownership decides and not the order.
  auto joined = fakes::samples::my_teams().teams.front();
  joined.id = fakes::samples::id("bbbbbbbb-cccc-4ddd-8eee-ffffffffffff");
  joined.name = "Joined";
  joined.i_own = false;
  auto owned = fakes::samples::my_teams().teams.front();
  owned.name = "Owned";
  const std::string owned_id = owned.id.text();
  fake.set("GET", "/v1/me/teams", fakes::record_response(contract::teams::MyTeams{{joined, owned}}));
  auto page = get("/dashboard/team/sets");
  ASSERT_EQ(page.status, 200) << page.body;
  // The tabs carry the picked team in their links, so moving between them stays with the same
  // team.
  for (std::string_view tab : {"/dashboard/team", "/dashboard/team/sets", "/dashboard/team/arenas",
                               "/dashboard/team/lineups"})
    EXPECT_TRUE(holds(page.body, "href=\"" + std::string(tab) + "?team=" + owned_id + "\"")) << tab;
  EXPECT_TRUE(holds(page.body, "<option value=\"" + owned_id + "\" selected>Owned</option>"));
  auto lists = sent("GET", "/v1/sets");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(holds(lists[0].query, "team=" + owned_id)) << lists[0].query;

  fake.set("GET", "/v1/me/teams", FakeResponse::problem(401, "auth.unauthenticated"));
  auto refused = get("/dashboard/team/sets");
  EXPECT_EQ(refused.status, 303);
  EXPECT_EQ(refused.header("location"), "/login") << "a refused token signs out, not an empty library";
}

}  // namespace
}  // namespace tovrin::core::routes::training
