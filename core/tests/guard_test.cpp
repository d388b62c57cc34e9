/*
 * Checks how the guard judges a request before the router sees it: an answer means the guard has
 * settled the request, no answer means it passes on. The tests build plain requests with chosen
 * headers and compare the status. A browser first opens the boot address once, which hands it the
 * launch cookie; later requests need that cookie and the exact host, and those that may change
 * something must not come from a foreign origin either. Repeated origin refusals are logged
 * sparingly.
 */
#include "core/bridge/guard.hpp"

#include <gtest/gtest.h>

#include "common/log.hpp"

namespace {

using namespace tovrin::core;

constexpr std::string_view kToken = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

// A fresh state for each test that needs one: a successful boot uses the address up, which would
// change what another test gets.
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
  // A fixed token would pass the length and alphabet checks above; two draws in a row must differ.
  EXPECT_NE(token->text(), bridge::LaunchToken::generate()->text());
}

TEST(Guard, boot_address_works_once_and_only_by_get_with_the_token) {
  auto s = state();
  const std::string boot = "/__boot/" + std::string(kToken);
  EXPECT_EQ(status_of(*s, request("HEAD", boot)), 403);
  EXPECT_EQ(status_of(*s, request("POST", boot)), 403);
  // As long as the right token and different only in its last character, so a comparison that
  // stops early would let it through.
  EXPECT_EQ(status_of(*s, request("GET", "/__boot/" + std::string(42, 'A') + "B")), 403);
  EXPECT_EQ(status_of(*s, request("GET", "/__boot")), 403);
  EXPECT_EQ(status_of(*s, request("GET", "/__boot/")), 403);
  EXPECT_EQ(status_of(*s, request("GET", boot + "/x")), 403);
  // None of the refused tries above has used the address up. The foreign host shows that the boot
  // path is judged by its token and not by the Host header.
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


TEST(Guard, a_request_that_may_change_something_must_come_from_its_own_pages) {
  auto s = state();
  const std::string cookie = "tovrin_launch=" + std::string(kToken);
  struct Case {
    std::string method;
    std::vector<std::pair<std::string, std::string>> headers;
    int status;
  };
  // Neither header has to be present, but one that is must pass. Origin is compared as a whole, so
  // another port, https, localhost or a trailing slash is refused, and a second Origin of null
  // spoils a good first one. A lower-case post still counts as changing something.
  const Case cases[] = {
      {"POST", {}, 0},
      {"POST", {{"origin", "http://127.0.0.1:4000"}}, 0},
      {"POST", {{"origin", "http://127.0.0.1:4000"}, {"sec-fetch-site", "same-origin"}}, 0},
      {"POST", {{"sec-fetch-site", "none"}}, 0},
      {"POST", {{"origin", "http://evil.example"}}, 403},
      {"POST", {{"origin", "null"}}, 403},
      {"POST", {{"origin", "http://127.0.0.1:4001"}}, 403},
      {"POST", {{"origin", "https://127.0.0.1:4000"}}, 403},
      {"POST", {{"origin", "http://localhost:4000"}}, 403},
      {"POST", {{"origin", "http://127.0.0.1:4000/"}}, 403},
      {"POST", {{"origin", "http://127.0.0.1"}}, 403},
      {"POST", {{"origin", "http://127.0.0.1:4000"}, {"origin", "null"}}, 403},
      {"POST", {{"sec-fetch-site", "cross-site"}}, 403},
      {"POST", {{"sec-fetch-site", "same-site"}}, 403},
      {"POST", {{"origin", "http://127.0.0.1:4000"}, {"sec-fetch-site", "same-site"}}, 403},
      {"POST", {{"sec-fetch-site", "Same-Origin"}}, 403},
      {"PUT", {{"origin", "null"}}, 403},
      {"DELETE", {{"sec-fetch-site", "cross-site"}}, 403},
      {"post", {{"origin", "null"}}, 403},
      // Reading changes nothing: the pages' own links and pictures stay.
      {"GET", {{"origin", "http://evil.example"}, {"sec-fetch-site", "cross-site"}}, 0},
      {"HEAD", {{"origin", "null"}}, 0},
  };
  for (const auto& c : cases) {
    auto headers = c.headers;
    // Host and cookie are right in each case, so a 403 can come only from the origin rules.
    headers.insert(headers.begin(), {{"host", "127.0.0.1:4000"}, {"cookie", cookie}});
    EXPECT_EQ(status_of(*s, request(c.method, "/logout", headers)), c.status)
        << c.method << " " << (c.headers.empty() ? "" : c.headers.back().second);
  }
}

TEST(Guard, logs_each_cause_of_a_cross_origin_refusal_once_a_minute) {
  common::log::Capture capture;
  auto s = state();
  const std::string cookie = "tovrin_launch=" + std::string(kToken);
  // Three rounds of two causes make six refusals but two events: each cause has its own limit, so
  // many of one do not hide the other.
  for (int i = 0; i < 3; ++i) {
    status_of(*s, request("POST", "/logout", {{"host", "127.0.0.1:4000"}, {"cookie", cookie}, {"origin", "null"}}));
    status_of(*s, request("POST", "/locale",
                          {{"host", "127.0.0.1:4000"}, {"cookie", cookie}, {"sec-fetch-site", "cross-site"}}));
  }
  // Without the cookie a request is refused as before, without a line.
  status_of(*s, request("POST", "/logout", {{"host", "127.0.0.1:4000"}, {"origin", "null"}}));
  const auto events = capture.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].message, "refused a request from a page of another origin");
  EXPECT_EQ(events[1].message, "refused a request the browser sent for a page of another origin");
}

}  // namespace
