#include "tests/fakes/fake_web_service.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "contract/http/http.hpp"

namespace {

using tovrin::contract::http::Client;
using tovrin::contract::http::Method;
using tovrin::contract::http::Request;
using tovrin::fakes::FakeResponse;
using tovrin::fakes::FakeWebService;

auto client() { return Client::create({}).value(); }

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

}  // namespace
