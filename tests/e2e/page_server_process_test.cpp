// The headless page server as a process: its printed addresses, the boot
// address and the guard, against the real program.
#include <gtest/gtest.h>

#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"

namespace {

struct Started {
  std::string base, boot, token, host;
  int port = 0;
};

Started read_addresses(ChildProcess& server) {
  Started s;
  s.base = server.read_line().value_or("");
  s.boot = server.read_line().value_or("");
  s.port = std::stoi(s.base.substr(s.base.rfind(':') + 1));
  s.token = s.boot.substr(s.boot.rfind('/') + 1);
  s.host = "127.0.0.1:" + std::to_string(s.port);
  return s;
}

TEST(PageServerProcess, prints_its_addresses_and_admits_only_its_window) {
  ChildProcess server(PAGE_SERVER_PATH);
  ASSERT_TRUE(server.started());
  Started s = read_addresses(server);
  ASSERT_TRUE(s.base.starts_with("http://127.0.0.1:")) << s.base;
  ASSERT_EQ(s.boot, s.base + "/__boot/" + s.token);
  ASSERT_EQ(s.token.size(), 43u);

  const std::string boot = "/__boot/" + s.token;
  EXPECT_EQ(raw_http::send(s.port, "HEAD", boot, {{"Host", s.host}}).status, 403);
  EXPECT_EQ(raw_http::send(s.port, "POST", boot, {{"Host", s.host}}).status, 403);
  EXPECT_EQ(raw_http::send(s.port, "GET", "/__boot/" + std::string(43, 'x'), {{"Host", s.host}}).status, 403);
  auto booted = raw_http::send(s.port, "GET", boot, {{"Host", s.host}});
  ASSERT_EQ(booted.status, 303);
  EXPECT_EQ(booted.header("location"), "/");
  EXPECT_EQ(booted.header("set-cookie"), "tovrin_launch=" + s.token + "; HttpOnly; SameSite=Strict; Path=/");
  EXPECT_EQ(raw_http::send(s.port, "GET", boot, {{"Host", s.host}}).status, 403);

  const std::string cookie = "tovrin_launch=" + s.token;
  EXPECT_EQ(raw_http::send(s.port, "GET", "/", {{"Host", "localhost:" + std::to_string(s.port)}, {"Cookie", cookie}}).status,
            403);
  EXPECT_EQ(raw_http::send(s.port, "GET", "/assets/app.css", {{"Host", s.host}}).status, 403);

  auto fallback = raw_http::send(s.port, "GET", "/no/route/here", {{"Host", s.host}, {"Cookie", cookie}});
  EXPECT_EQ(fallback.status, 404);
  EXPECT_EQ(fallback.header("cache-control"), "no-store");
  EXPECT_EQ(fallback.header("x-content-type-options"), "nosniff");
  EXPECT_EQ(fallback.header("referrer-policy"), "no-referrer");
  EXPECT_TRUE(fallback.header("content-security-policy").value_or("").starts_with("default-src 'self'; "));
  EXPECT_EQ(fallback.header("x-request-id").value_or("").size(), 36u);
  auto echoed = raw_http::send(s.port, "GET", "/x", {{"Host", s.host}, {"Cookie", cookie}, {"x-request-id", "r-1"}});
  EXPECT_EQ(echoed.header("x-request-id"), "r-1");

  // Deep links on standard input do not disturb serving.
  server.write_line("tovrin://auth?code=abc");
  EXPECT_EQ(raw_http::send(s.port, "GET", "/y", {{"Host", s.host}, {"Cookie", cookie}}).status, 404);
}

}  // namespace
