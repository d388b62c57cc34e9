// The training actions served by the page server's whole stack (guard,
// router, layers, extractors) against the fake web service.
#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "core/bridge/local_server.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/server/records.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/setup/setup_file.hpp"
#include "core/tests/raw_http.hpp"
#include "core/training/play_target.hpp"
#include "core/training/tests/game_server.hpp"
#include "core/web/flash.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::training {
namespace {

using fakes::FakeResponse;
const std::string kSet(fakes::samples::kSetId);


class TrainingPages : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made =
        AppState::create(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<AppState>(std::move(*made));
    state->set_locale("en");
    ASSERT_TRUE(state->session->store("tok-1"));
  }

  void serve() {
    auto started = bridge::start(runtime, routes::build_router(*state));
    ASSERT_TRUE(started);
    port = std::stoi(started->base_url.substr(started->base_url.rfind(':') + 1));
    host = "127.0.0.1:" + std::to_string(port);
    const std::string token = started->boot_url.substr(started->boot_url.rfind('/') + 1);
    cookie = "tovrin_launch=" + token;
    ASSERT_EQ(raw_http::send(port, "GET", "/__boot/" + token, {{"Host", host}}).status, 303);
  }

  raw_http::Reply post(std::string_view target, std::string_view body) {
    return raw_http::send(port, "POST", target,
                          {{"Host", host},
                           {"Cookie", cookie},
                           {"Content-Type", "application/x-www-form-urlencoded"},
                           {"Content-Length", std::to_string(body.size())}},
                          body);
  }

  std::vector<fakes::RecordedRequest> sent(std::string_view method, std::string_view path) const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  std::unique_ptr<AppState> state;
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  int port = 0;
  std::string host, cookie;
};

TEST_F(TrainingPages, play_with_the_default_ports_flashes_soon) {
  serve();
  auto reply = post("/dashboard/play", "set=" + kSet + "&next=%2Fdashboard%2Fsets");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/dashboard/sets");
  EXPECT_EQ(state->take_flash(), web::Flash("play-soon"));

  EXPECT_EQ(post("/dashboard/play", "set=" + kSet + "&arena=a").status, 404);
  EXPECT_EQ(post("/dashboard/play", "lineup=7").status, 404);
  EXPECT_EQ(post("/dashboard/play", "set=" + kSet + "&set=" + kSet).status, 422);
  EXPECT_EQ(raw_http::send(port, "GET", "/dashboard/play", {{"Host", host}, {"Cookie", cookie}}).status, 405);
}

TEST_F(TrainingPages, an_away_player_is_asked_and_launch_skips_the_question) {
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
  EXPECT_EQ(state->take_launch_ask(), (PlayTarget{PlayArena{"a", "7"}}));
  EXPECT_EQ(server->plays, 0);

  auto launched = post("/dashboard/play", "arena=a&launch=1");
  EXPECT_EQ(launched.header("location"), "/dashboard");
  EXPECT_EQ(server->plays, 1);
  EXPECT_EQ(state->take_launch_ask(), std::nullopt);
  EXPECT_EQ(state->take_flash(), web::Flash("play-starting"));
}

TEST_F(TrainingPages, reading_notices_sends_the_ids_or_nothing) {
  fake.set("POST", "/v1/me/training/notices/read", FakeResponse::empty(204));
  serve();
  auto all = post("/dashboard/notices/read", "id=%20%20&next=/dashboard/sets");
  EXPECT_EQ(all.status, 303);
  EXPECT_EQ(all.header("location"), "/dashboard/sets");
  auto bodies = sent("POST", "/v1/me/training/notices/read");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].body, "{}");

  EXPECT_EQ(post("/dashboard/notices/read", "id=abc&next=/dashboard/sets").status, 404);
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
  auto withdrawn = post("/dashboard/sets/" + kSet + "/vote", "value=none&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(withdrawn.status, 303);
  EXPECT_EQ(withdrawn.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_EQ(sent("DELETE", "/v1/sets/" + kSet + "/vote").size(), 1u);
  auto odd = post("/dashboard/sets/" + kSet + "/vote", "value=UP&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(odd.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_TRUE(sent("PUT", "/v1/sets/" + kSet + "/vote").empty());

  auto blank = post("/dashboard/sets/" + kSet + "/report", "reason=impossible&note=%20%20&next=https://x.example/");
  EXPECT_EQ(blank.header("location"), "/dashboard/sets");
  ASSERT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports").size(), 1u);
  EXPECT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports")[0].body, R"({"reason":"impossible"})");
  EXPECT_EQ(state->take_flash(), web::Flash("report-sent"));
  auto wrong = post("/dashboard/sets/" + kSet + "/report", "reason=wrong_category&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(wrong.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_EQ(state->take_flash(), web::Flash("error-report-invalid"));
  EXPECT_EQ(sent("POST", "/v1/sets/" + kSet + "/reports").size(), 1u);
}

}  // namespace
}  // namespace tovrin::core::training
