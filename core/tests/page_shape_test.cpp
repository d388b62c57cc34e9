// Page handlers in their shape, served by the whole page server against the
// fake web service: service calls joined, cancelled with the time limit,
// failures answered through the error layer.
#include <gtest/gtest.h>

#include <thread>

#include "contract/client/api_client.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/http/extract.hpp"
#include "core/http/layers.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/tests/page_server.hpp"
#include "core/tests/raw_http.hpp"
#include "core/web/error_layer.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "tests/fakes/fixtures.hpp"

namespace {

using namespace tovrin::core;
using namespace std::chrono_literals;
using tovrin::contract::ApiClient;
using tovrin::contract::RequestContext;
namespace fakes = tovrin::fakes;
using Clock = std::chrono::steady_clock;

constexpr auto kTestTimeLimit = 1500ms;

RequestContext context_of(const http::Request& request) {
  RequestContext ctx;
  ctx.token = "test-token";
  if (auto id = request.headers.get(http::kRequestIdHeader)) ctx.request_id = std::string(*id);
  return ctx;
}

// GET /test/profile: the player's name and team count, read at once.
struct ProfileQuery {
  std::string back;
};
const http::Fields<ProfileQuery> kProfileQuery{http::text("back", "next", &ProfileQuery::back)};

struct ProfilePage {
  std::string name;
  std::size_t teams = 0;
  std::string back;
};
http::Response render(const ProfilePage& page) {
  return http::Response::text(200, page.name + " in " + std::to_string(page.teams) + " teams, back to " + page.back);
}

Task<web::Page> profile(AppState& state, http::Request& request) {
  auto query = CO_TRY(http::read_query(request, kProfileQuery));
  auto ctx = context_of(request);
  auto [me, teams] = co_await when_all(web::ask(state, &ApiClient::me, ctx), web::ask(state, &ApiClient::my_teams, ctx));
  CO_TRY(me);
  co_return render(ProfilePage{me->display_name, teams ? teams->teams.size() : 0, query.back});
}

// GET /test/name: one call, its value or its failure.
Task<web::Page> name(AppState& state, http::Request& request) {
  auto me = CO_TRY(co_await web::ask(state, &ApiClient::me, context_of(request)));
  co_return http::Response::text(200, me.display_name);
}

// GET /test/three: three reads at once.
Task<web::Page> three(AppState& state, http::Request& request) {
  auto ctx = context_of(request);
  auto [a, b, c] = co_await when_all(web::ask(state, &ApiClient::me, ctx), web::ask(state, &ApiClient::me, ctx),
                                     web::ask(state, &ApiClient::my_teams, ctx));
  CO_TRY(a);
  CO_TRY(b);
  CO_TRY(c);
  co_return http::Response::text(200, "three");
}

class PageShape : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    state.config = std::make_shared<const LauncherConfig>(
        LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"}));
    auto api = ApiClient::public_client(fake.base_url(), "0.0.1");
    ASSERT_TRUE(api);
    state.api = std::make_shared<const ApiClient>(std::move(*api));

    // The server's own stack, with test pages and a short time limit.
    http::Router timed({http::time_out(kTestTimeLimit)});
    http::Router pages({web::render_errors(state)});
    pages.get("/test/profile", web::page(state, profile));
    pages.get("/test/name", web::page(state, name));
    pages.get("/test/three", web::page(state, three));
    pages.fallback(web::page(state, routes::not_found));
    timed.merge(std::move(pages));
    ASSERT_TRUE(start(runtime, test_pages::with_own_layers(*state.config, std::move(timed))));
  }

  fakes::FakeWebService fake;
  AppState state = app::default_state();  // outlives the runtime's work
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
};

TEST_F(PageShape, a_handler_reads_as_extract_ask_build_render) {
  auto reply = get("/test/profile?next=%2Fdashboard");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, fakes::samples::me().display_name + " in " +
                            std::to_string(fakes::samples::my_teams().teams.size()) + " teams, back to /dashboard");
  // The player's token went with both calls.
  auto asked = fake.requests();
  ASSERT_EQ(asked.size(), 2u);
  for (const auto& r : asked) EXPECT_EQ(r.header("authorization"), "Bearer test-token");

  // "next" and "back" are one field: both at once is a repeat.
  EXPECT_EQ(get("/test/profile?back=%2Fa&next=%2Fb").status, 400);
  EXPECT_TRUE(get("/test/profile").body.ends_with("back to ")) << "an absent text reads as empty";
}

TEST_F(PageShape, failures_leave_as_their_page) {
  struct Case {
    fakes::FakeResponse answer;
    int status;
  };
  const Case cases[] = {
      {fakes::FakeResponse::problem(401, "auth.unauthorized"), 303},
      {fakes::FakeResponse::problem(404, "user.not_found"), 404},
      {fakes::FakeResponse::problem(503, "service.down"), 503},
      {fakes::FakeResponse::problem(418, "odd"), 500},
  };
  for (const auto& c : cases) {
    fake.set("GET", "/v1/me", c.answer);
    auto reply = get("/test/name");
    EXPECT_EQ(reply.status, c.status) << c.answer.body;
    if (c.status == 303) {
      EXPECT_EQ(reply.header("location"), "/login");
    } else {
      EXPECT_NE(reply.body.find("<h1 class=\"page-title\">"), std::string::npos) << reply.body;
    }
  }
  auto missing = get("/no/such/page");
  EXPECT_EQ(missing.status, 404);
  EXPECT_NE(missing.body.find("<h1 class=\"page-title\">"), std::string::npos);
}

TEST_F(PageShape, a_stalled_service_call_answers_408_and_is_cut) {
  fakes::FakeResponse stall = fakes::FakeResponse::empty(200);
  stall.cut = fakes::FakeResponse::Cut::Stall;
  fake.set("GET", "/v1/me", stall);
  const auto asked = Clock::now();
  auto reply = get("/test/name");
  const auto answered = Clock::now();
  EXPECT_EQ(reply.status, 408);
  EXPECT_GE(answered - asked, kTestTimeLimit);
  // At the limit on a quiet machine; a stalled call would hold it for good.
  EXPECT_LT(answered - asked, kTestTimeLimit + 5s);

  std::optional<Clock::time_point> closed;
  for (int i = 0; i < 500 && !closed; ++i) {
    auto requests = fake.requests();
    if (!requests.empty()) closed = requests.front().peer_closed;
    if (!closed) std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(closed) << "the service call went on after the 408";
  const auto cut_after = std::chrono::duration_cast<std::chrono::milliseconds>(*closed - answered);
  RecordProperty("cut_after_ms", std::to_string(cut_after.count()));
  EXPECT_LT(cut_after, 5s);  // milliseconds on a quiet machine
}

TEST_F(PageShape, a_three_way_join_takes_the_time_of_the_slowest) {
  for (const auto* path : {"/v1/me", "/v1/me/teams"}) {
    auto answer = path == std::string_view("/v1/me") ? fakes::record_response(fakes::samples::me())
                                                     : fakes::record_response(fakes::samples::my_teams());
    answer.delay = 1s;
    fake.set("GET", path, answer);
  }
  const auto asked = Clock::now();
  auto reply = get("/test/three");
  const auto took = Clock::now() - asked;
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(fake.requests().size(), 3u);
  EXPECT_GE(took, 1s);
  // The sum would be 3 s; a loaded machine has a second beyond the slowest.
  EXPECT_LT(took, 2s);
}

TEST_F(PageShape, guard_forgeries_still_answer_403_before_any_route) {
  const std::string port_text = std::to_string(port);
  const std::vector<std::vector<std::pair<std::string, std::string>>> forgeries = {
      {},
      {{"Host", host}},
      {{"Cookie", cookie}},
      {{"Host", "localhost:" + port_text}, {"Cookie", cookie}},
      {{"Host", host + "."}, {"Cookie", cookie}},
      {{"Host", host}, {"Cookie", cookie + "x"}},
      {{"Host", host}, {"Cookie", "tovrin_launch=" + std::string(43, 'A')}},
      {{"Host", host}, {"Cookie", "other=" + cookie.substr(cookie.find('=') + 1)}},
  };
  for (const auto& headers : forgeries) {
    auto reply = raw_http::send(port, "GET", "/test/name", headers);
    EXPECT_EQ(reply.status, 403);
    EXPECT_TRUE(reply.body.empty());
  }
  EXPECT_TRUE(fake.requests().empty()) << "a refused request reached a handler";
}

}  // namespace
