#include "core/bridge/guard.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tovrin::core;

constexpr std::string_view kToken = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

std::shared_ptr<bridge::GuardState> state() {
  return std::make_shared<bridge::GuardState>(bridge::LaunchToken::from_text(std::string(kToken)), "127.0.0.1:4000");
}

http::Request request(std::string method, std::string path, std::vector<std::pair<std::string, std::string>> headers = {}) {
  http::Request r;
  r.method = std::move(method);
  r.path = std::move(path);
  for (auto& [k, v] : headers) r.headers.add(k, v);
  return r;
}

int status_of(bridge::GuardState& s, const http::Request& r) {
  auto answered = bridge::judge(s, r);
  return answered ? answered->status : 0;  // 0: passed on to the router
}

TEST(Guard, token_is_43_base64url_characters) {
  auto token = bridge::LaunchToken::generate();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->text().size(), 43u);
  EXPECT_EQ(token->text().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  EXPECT_NE(token->text(), bridge::LaunchToken::generate()->text());
}

TEST(Guard, boot_address_works_once_and_only_by_get_with_the_token) {
  auto s = state();
  const std::string boot = "/__boot/" + std::string(kToken);
  EXPECT_EQ(status_of(*s, request("HEAD", boot)), 403);
  EXPECT_EQ(status_of(*s, request("POST", boot)), 403);
  EXPECT_EQ(status_of(*s, request("GET", "/__boot/" + std::string(42, 'A') + "B")), 403);
  EXPECT_EQ(status_of(*s, request("GET", "/__boot")), 403);
  EXPECT_EQ(status_of(*s, request("GET", "/__boot/")), 403);
  EXPECT_EQ(status_of(*s, request("GET", boot + "/x")), 403);
  auto first = bridge::judge(*s, request("GET", boot, {{"host", "evil.test"}}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 303);
  EXPECT_EQ(first->headers.all()[0], (std::pair<std::string, std::string>{"location", "/"}));
  EXPECT_EQ(first->headers.get("set-cookie"),
            "tovrin_launch=" + std::string(kToken) + "; HttpOnly; SameSite=Strict; Path=/");
  EXPECT_EQ(status_of(*s, request("GET", boot)), 403);
}

TEST(Guard, other_paths_need_the_exact_host_and_the_cookie) {
  auto s = state();
  const std::string good = "tovrin_launch=" + std::string(kToken);
  const std::string wrong = "tovrin_launch=" + std::string(43, 'B');
  struct Case {
    std::vector<std::pair<std::string, std::string>> headers;
    int status;
  };
  const Case cases[] = {
      {{{"host", "127.0.0.1:4000"}, {"cookie", good}}, 0},
      {{{"host", "127.0.0.1:4000"}, {"cookie", "a=b; " + good}}, 0},
      {{{"host", "127.0.0.1:4000"}, {"cookie", "a=b"}, {"cookie", good}}, 0},
      {{{"host", "127.0.0.1:4000"}, {"cookie", "  tovrin_launch  =  " + std::string(kToken) + "  "}}, 0},
      {{{"host", "127.0.0.1:4000"}, {"cookie", wrong + "; " + good}}, 0},
      {{{"host", "127.0.0.1:4000"}, {"cookie", wrong}}, 403},
      {{{"host", "127.0.0.1:4000"}}, 403},
      {{{"host", "localhost:4000"}, {"cookie", good}}, 403},
      {{{"host", "127.0.0.1"}, {"cookie", good}}, 403},
      {{{"cookie", good}}, 403},
  };
  for (const auto& c : cases) EXPECT_EQ(status_of(*s, request("GET", "/assets/app.css", c.headers)), c.status);
}

}  // namespace
