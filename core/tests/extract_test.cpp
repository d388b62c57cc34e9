#include "core/http/extract.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tovrin::core;

struct Play {
  std::string kind;
  std::int64_t id = 0;
  std::optional<std::string> back;
  std::optional<bool> solo;
  std::vector<std::string> tags;
};

const http::Fields<Play> kPlay{
    http::field("kind", &Play::kind),  http::field("id", &Play::id),
    http::field("back", &Play::back),  http::field("solo", &Play::solo),
    http::field("tag", &Play::tags),
};

http::Request form_request(std::string body, std::string type = "application/x-www-form-urlencoded") {
  http::Request request;
  request.method = "POST";
  request.headers.set("content-type", std::move(type));
  request.body = std::move(body);
  return request;
}

TEST(Extract, form_reads_named_fields_and_skips_the_rest) {
  auto play = http::read_form(form_request("kind=set&id=42&back=%2Fdashboard%3Fa%3Db&solo=on&x=1&tag=a&tag=b+c"), kPlay);
  ASSERT_TRUE(play);
  EXPECT_EQ(play->kind, "set");
  EXPECT_EQ(play->id, 42);
  EXPECT_EQ(play->back, "/dashboard?a=b");
  EXPECT_EQ(play->solo, true);
  EXPECT_EQ(play->tags, (std::vector<std::string>{"a", "b c"}));
}

TEST(Extract, refusals_answer_the_right_status) {
  struct Case {
    http::Request request;
    int status;
  };
  Case cases[] = {
      {form_request("kind=set&id=1", "application/json"), 415},
      {form_request("kind=set&id=1", "application/x-www-form-urlencoded; charset=UTF-8"), 0},
      {form_request("id=1"), 422},
      {form_request("kind=set&id=x1"), 422},
      {form_request("kind=a&kind=b&id=1"), 422},
  };
  for (auto& c : cases) {
    auto result = http::read_form(c.request, kPlay);
    EXPECT_EQ(result ? 0 : result.error().status, c.status) << c.request.body;
  }
  http::Request query;
  query.query = "kind=set";
  auto refused = http::read_query(query, kPlay);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().status, 400);
  EXPECT_EQ(refused.error().body, "Failed to deserialize query string: missing field `id`");
}

TEST(Extract, json_bodies) {
  http::JsonParse<int> parse = [](std::string_view text) -> std::expected<int, std::string> {
    if (text == "1") return 1;
    return std::unexpected(std::string("not one"));
  };
  auto ok = form_request("1", "application/json");
  EXPECT_EQ(*http::read_json(ok, parse), 1);
  EXPECT_EQ(http::read_json(form_request("1", "text/plain"), parse).error().status, 415);
  EXPECT_EQ(http::read_json(form_request("{", "application/json"), parse).error().status, 400);
  EXPECT_EQ(http::read_json(form_request("2", "application/problem+json"), parse).error().status, 422);
}

TEST(Extract, form_encoding_round_trips) {
  http::Pairs pairs{{"back", "/a b?c=d&e"}, {"name", "zażółć"}};
  auto encoded = http::encode_form(pairs);
  EXPECT_EQ(encoded, "back=%2Fa+b%3Fc%3Dd%26e&name=za%C5%BC%C3%B3%C5%82%C4%87");
  EXPECT_EQ(*http::parse_urlencoded(encoded), pairs);
  EXPECT_EQ((*http::parse_urlencoded("a=%zz&b=%4"))[0].second, "%zz");
}

}  // namespace
