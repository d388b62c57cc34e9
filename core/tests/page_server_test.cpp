// The whole page server on loopback: guard, router and layers together.
#include <gtest/gtest.h>

#include <thread>

#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/routes/routes.hpp"
#include "core/tests/raw_http.hpp"

namespace {

using namespace tovrin::core;

class PageServer : public ::testing::Test {
 protected:
  void SetUp() override {
    state.config = std::make_shared<const LauncherConfig>(
        LauncherConfig::from_values(BuildValues{.api_url = "https://svc.example.test/", .version = "0.0.1"}));
    auto started = bridge::start(runtime, routes::build_router(state));
    ASSERT_TRUE(started);
    server = *started;
    port = std::stoi(server.base_url.substr(server.base_url.rfind(':') + 1));
    token = server.boot_url.substr(server.boot_url.rfind('/') + 1);
    host = "127.0.0.1:" + std::to_string(port);
  }

  std::vector<std::pair<std::string, std::string>> admitted() const {
    return {{"Host", host}, {"Cookie", "tovrin_launch=" + token}};
  }

  Runtime runtime{Runtime::Options{.workers = 2}};
  AppState state = app::default_state();
  bridge::LocalServer server;
  int port = 0;
  std::string token, host;
};

TEST_F(PageServer, boot_sets_the_cookie_once) {
  EXPECT_EQ(server.base_url, "http://" + host);
  EXPECT_EQ(server.boot_url, server.base_url + "/__boot/" + token);
  EXPECT_EQ(token.size(), 43u);
  const std::string boot = "/__boot/" + token;
  EXPECT_EQ(raw_http::send(port, "HEAD", boot, {{"Host", host}}).status, 403);
  EXPECT_EQ(raw_http::send(port, "POST", boot, {{"Host", host}}).status, 403);
  auto first = raw_http::send(port, "GET", boot + "?from=window", {{"Host", host}});
  EXPECT_EQ(first.status, 303);
  EXPECT_EQ(first.header("location"), "/");
  EXPECT_EQ(first.header("set-cookie"), "tovrin_launch=" + token + "; HttpOnly; SameSite=Strict; Path=/");
  EXPECT_FALSE(first.header("x-request-id"));
  EXPECT_EQ(raw_http::send(port, "GET", boot, {{"Host", host}}).status, 403);
}

TEST_F(PageServer, refused_requests_get_a_bare_403) {
  auto no_cookie = raw_http::send(port, "GET", "/assets/app.css", {{"Host", host}});
  EXPECT_EQ(no_cookie.status, 403);
  EXPECT_TRUE(no_cookie.body.empty());
  EXPECT_FALSE(no_cookie.header("content-security-policy"));
  auto other_name = raw_http::send(port, "GET", "/", {{"Host", "localhost:" + std::to_string(port)},
                                                      {"Cookie", "tovrin_launch=" + token}});
  EXPECT_EQ(other_name.status, 403);
}

TEST_F(PageServer, unmatched_path_gets_the_fallback_with_every_header) {
  auto reply = raw_http::send(port, "GET", "/no/such/page", admitted());
  EXPECT_EQ(reply.status, 404);
  EXPECT_EQ(reply.header("cache-control"), "no-store");
  EXPECT_EQ(reply.header("x-content-type-options"), "nosniff");
  EXPECT_EQ(reply.header("referrer-policy"), "same-origin");
  EXPECT_EQ(reply.header("content-security-policy"),
            "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: "
            "https://avatars.steamstatic.com https://*.steamstatic.com https://svc.example.test; media-src 'self' "
            "https://svc.example.test; connect-src 'self'; frame-ancestors 'none'; form-action 'self'");
  auto id = reply.header("x-request-id");
  ASSERT_TRUE(id);
  EXPECT_EQ(id->size(), 36u);

  auto headers = admitted();
  headers.emplace_back("x-request-id", "trace-me-42");
  EXPECT_EQ(raw_http::send(port, "GET", "/x", headers).header("x-request-id"), "trace-me-42");
  EXPECT_NE(raw_http::send(port, "GET", "/x", admitted()).header("x-request-id"), id);
}

TEST_F(PageServer, concurrent_boots_admit_exactly_one) {
  std::vector<std::thread> threads;
  std::atomic<int> redirects{0}, refusals{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      int status = raw_http::send(port, "GET", "/__boot/" + token, {}).status;
      (status == 303 ? redirects : refusals)++;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(redirects, 1);
  EXPECT_EQ(refusals, 7);
}

}  // namespace
