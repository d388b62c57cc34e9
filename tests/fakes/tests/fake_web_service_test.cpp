#include "tests/fakes/fake_web_service.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "contract/http/http.hpp"
#include "core/tests/raw_http.hpp"

namespace {

using tovrin::contract::http::Client;
using tovrin::contract::http::Method;
using tovrin::contract::http::Request;
using tovrin::fakes::FakeResponse;
using tovrin::fakes::FakeWebService;

auto client() { return Client::create({}).value(); }

// A connection of our own, to send requests byte by byte as written.
using raw_http::Connection;

long virtual_size_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmSize:")) return std::stol(line.substr(7));
  return 0;
}

TEST(FakeWebService, records_every_request_and_answers_by_method_and_path) {
  FakeWebService fake;
  fake.set("POST", "/v1/x", FakeResponse::json(201, R"({"ok":true})").with_header("ETag", "\"1\""));
  Request r{Method::Post, fake.base_url() + "v1/x?a=1&b=%20", {{"X-One", "1"}, {"Content-Type", "application/json"}},
            std::string(R"({"k":"v"})"), std::nullopt, false};
  auto answer = client()->perform(r);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 201);
  EXPECT_EQ(answer->body, R"({"ok":true})");
  EXPECT_EQ(*answer->header("etag"), "\"1\"");

  auto other = client()->perform({Method::Get, fake.base_url() + "v1/x", {}, std::nullopt, std::nullopt, false});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
  EXPECT_NE(other->body.find("fake.no_route"), std::string::npos);

  auto seen = fake.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/v1/x");
  EXPECT_EQ(seen[0].query, "a=1&b=%20");
  EXPECT_EQ(seen[0].header("x-one"), "1");
  EXPECT_EQ(seen[0].body, R"({"k":"v"})");
  EXPECT_EQ(seen[1].method, "GET");
  fake.clear_requests();
  EXPECT_TRUE(fake.requests().empty());
}

TEST(FakeWebService, serves_fixture_files_and_delays) {
  FakeWebService fake;
  fake.set_file("GET", "/v1/me/teams", 200, TOVRIN_SOURCE_DIR "/tests/fakes/tests/fixtures/my_teams.json");
  FakeResponse slow = FakeResponse::empty(204);
  slow.delay = std::chrono::milliseconds(150);
  fake.set("DELETE", "/slow", slow);
  auto teams = client()->perform({Method::Get, fake.base_url() + "v1/me/teams", {}, std::nullopt, std::nullopt, false});
  ASSERT_TRUE(teams);
  EXPECT_EQ(teams->body, "{\"teams\":[]}\n");
  auto start = std::chrono::steady_clock::now();
  auto answer = client()->perform({Method::Delete, fake.base_url() + "slow", {}, std::nullopt, std::nullopt, false});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 204);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
}

TEST(FakeWebService, a_stalled_answer_ends_when_the_service_stops) {
  auto fake = std::make_unique<FakeWebService>();
  FakeResponse stall;
  stall.cut = FakeResponse::Cut::StallBody;
  stall.body = "{}";
  fake->set("GET", "/stall", stall);
  Request r{Method::Get, fake->base_url() + "stall", {}, std::nullopt, std::chrono::milliseconds(200), false};
  auto answer = client()->perform(r);
  ASSERT_TRUE(answer);  // the head came
  EXPECT_TRUE(answer->body_error);
  auto start = std::chrono::steady_clock::now();
  fake.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(FakeWebService, a_connection_stays_open_for_the_next_request) {
  FakeWebService fake;
  fake.set("GET", "/a", FakeResponse::json(200, "1"));
  fake.set("POST", "/b", FakeResponse::json(201, "22"));
  Connection c(fake.port());
  ASSERT_TRUE(c.connected());
  // Two requests sent at once, the second with a body, then a third.
  ASSERT_TRUE(c.send("GET /a HTTP/1.1\r\nHost: x\r\n\r\nPOST /b HTTP/1.1\r\nContent-Length: 3\r\n\r\nxyz"));
  std::string first = c.answer();
  EXPECT_TRUE(first.starts_with("HTTP/1.1 200 OK\r\n")) << first;
  EXPECT_TRUE(first.ends_with("\r\n\r\n1")) << first;
  EXPECT_EQ(first.find("Connection: close"), std::string::npos);
  EXPECT_TRUE(c.answer().ends_with("\r\n\r\n22"));
  ASSERT_TRUE(c.send("GET /a HTTP/1.1\r\nConnection: close\r\n\r\n"));
  std::string last = c.answer();
  EXPECT_NE(last.find("Connection: close\r\n"), std::string::npos) << last;
  EXPECT_TRUE(c.closed());
  auto seen = fake.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].body, "xyz");
  EXPECT_EQ(seen[2].path, "/a");
}

TEST(FakeWebService, an_old_client_and_a_cut_answer_end_the_connection) {
  FakeWebService fake;
  fake.set("GET", "/a", FakeResponse::json(200, "1"));
  FakeResponse broken = FakeResponse::json(200, "0123456789");
  broken.cut = FakeResponse::Cut::Break;
  fake.set("GET", "/broken", broken);
  {
    Connection c(fake.port());
    ASSERT_TRUE(c.send("GET /a HTTP/1.0\r\n\r\n"));
    EXPECT_NE(c.answer().find("Connection: close\r\n"), std::string::npos);
    EXPECT_TRUE(c.closed());
  }
  {
    Connection c(fake.port());
    ASSERT_TRUE(c.send("GET /broken HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(c.answer(), "");  // five bytes of ten, then the end
  }
}

TEST(FakeWebService, many_clients_at_once_each_on_its_own_connection) {
  FakeWebService fake;
  fake.set("GET", "/a", FakeResponse::json(200, std::string(3000, 'a')));
  fake.record_requests(false);
  constexpr int kClients = 64;
  constexpr int kEach = 40;
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i)
    clients.emplace_back([&] {
      Connection c(fake.port());
      for (int n = 0; n < kEach; ++n) {
        if (!c.send("GET /a HTTP/1.1\r\n\r\n")) return;
        if (c.answer().ends_with(std::string(3000, 'a'))) ++answered;
      }
    });
  for (auto& t : clients) t.join();
  EXPECT_EQ(answered, kClients * kEach);
  EXPECT_TRUE(fake.requests().empty());
}

TEST(FakeWebService, a_connection_after_another_is_served_by_the_same_worker) {
  FakeWebService fake;
  fake.set("GET", "/a", FakeResponse::json(200, "1"));
  fake.record_requests(false);
  auto one = [&] {
    Connection c(fake.port());
    c.send("GET /a HTTP/1.1\r\nConnection: close\r\n\r\n");
    return c.answer().ends_with("\r\n\r\n1") && c.closed();
  };
  ASSERT_TRUE(one());
  const long before = virtual_size_kib();
  int served = 0;
  for (int i = 0; i < 1000; ++i) served += one();
  EXPECT_EQ(served, 1000);
  // A thread kept for each would have held a stack of megabytes each.
  EXPECT_LT(virtual_size_kib() - before, 512 * 1024);
}

}  // namespace
