// Service failures as page failures, optional page parts, and the error
// carried by a response.
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "core/web/web_error.hpp"

namespace {

using namespace tovrin::core;
using tovrin::contract::ClientError;
using tovrin::contract::Problem;
using tovrin::contract::client::TransportError;
using web::WebError;
using Kind = WebError::Kind;

// The code and title are fixed, so the errors built here differ only in status and minimum
// version.
ClientError api(std::uint16_t status, std::optional<std::string> min_version = std::nullopt) {
  Problem problem = Problem::make(status, "some.code", "Title");
  problem.min_version = std::move(min_version);
  return ClientError::api(status, std::move(problem), std::nullopt);
}

// Each row ties a client error to its page error, that page's status and the expected log message.
// The constructor matters as much as the number: api(401) means signed out, while
// unexpected_status(401) becomes an internal error with status 500. A 502 or 504 is not passed
// through but shown as 503.
TEST(WebErrorFrom, maps_each_client_error) {
  const struct {
    ClientError error;
    WebError expected;
    int status;
    std::string_view log;  // empty: nothing logged
  } cases[] = {
      {ClientError::transport(TransportError{TransportError::Kind::Connect, "connection refused"}),
       WebError::unreachable(), 503, "API unreachable"},
      {api(401), WebError::signed_out(), 401, ""},
      {api(404), WebError::not_found(), 404, ""},
      {api(426, "1.4.0"), WebError::update_required("1.4.0"), 426, ""},
      {api(426), WebError::update_required(std::nullopt), 426, ""},
      {api(502), WebError::unavailable(), 503, "API unavailable"},
      {api(503), WebError::unavailable(), 503, "API unavailable"},
      {api(504), WebError::unavailable(), 503, "API unavailable"},
      {api(400), WebError::internal(), 500, "unexpected API response"},
      {api(409), WebError::internal(), 500, "unexpected API response"},
      {ClientError::unexpected_status(401), WebError::internal(), 500, "unexpected API response"},
      {ClientError::unexpected_status(404), WebError::internal(), 500, "unexpected API response"},
      {ClientError::unexpected_status(426), WebError::internal(), 500, "unexpected API response"},
      {ClientError::unexpected_status(503), WebError::unavailable(), 503, "API unavailable"},
      {ClientError::invalid_base_url("::"), WebError::internal(), 500, "unexpected API response"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row keeps the event count from including earlier rows. The 502, 503
    // and 504 rows each expect their own "API unavailable" event, so log limiting must not carry
    // over from one row to the next.
    common::log::Capture log;
    const WebError got = WebError::from(c.error);
    EXPECT_EQ(got, c.expected) << c.error.display();
    EXPECT_EQ(got.status(), c.status) << c.error.display();
    const auto events = log.events();
    if (c.log.empty()) {
      EXPECT_TRUE(events.empty()) << c.error.display();
      continue;
    }
    // A hard assertion, because events[0] is read next; a wrong count ends the whole test,
    // including the rows still to come.
    ASSERT_EQ(events.size(), 1u) << c.error.display();
    EXPECT_EQ(events[0].message, c.log);
    EXPECT_EQ(events[0].target, "tovrin_launcher_core::web::error");
    // The first field depends on the kind of error: transport failures log their bare message
    // under "err", the others log display() under "error". The level is checked for transport
    // failures only.
    const auto& [key, value] = events[0].fields.at(0);
    if (c.error.kind() == ClientError::Kind::Transport) {
      EXPECT_EQ(key, "err");
      EXPECT_EQ(value, "connection refused");
      EXPECT_EQ(events[0].level, common::log::Level::Warn);
    } else {
      EXPECT_EQ(key, "error");
      EXPECT_EQ(value, c.error.display());
    }
  }
}

TEST(WebErrorFrom, a_cause_failing_every_request_is_logged_once_a_minute) {
  common::log::Capture log;
  const auto refused = ClientError::transport(TransportError{TransportError::Kind::Connect, "connection refused"});
  // Two causes alternate, so a limiter that merely compared each message with the one before would
  // let all 200000 through. Two events in total mean each cause is limited separately; the count
  // holds only if the loop ends within the limit's window.
  for (int i = 0; i < 100000; ++i) {
    EXPECT_EQ(WebError::from(refused), WebError::unreachable());
    EXPECT_EQ(WebError::from(api(503)), WebError::unavailable());
  }
  const auto events = log.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].message, "API unreachable");
  EXPECT_EQ(events[1].message, "API unavailable");
}

TEST(WebErrorResponse, is_the_bare_status_carrying_the_latest_error) {
  http::Response response = WebError::not_found().into_response();
  EXPECT_EQ(response.status, 404);
  EXPECT_TRUE(response.body.empty());
  EXPECT_TRUE(response.headers.all().empty());
  // The response already carries the not_found error from into_response(), and attaching a second
  // one must replace it. The take below then yields "2.0", and the next take finds nothing because
  // taking removes the error.
  WebError::update_required("2.0").attach_to(response);
  auto taken = web::take_web_error(response);
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, WebError::update_required("2.0"));
  EXPECT_FALSE(web::take_web_error(response));
}

// The result has two layers. An outer error fails the whole page, while an outer value holding an
// empty optional means the page is shown without that part.
TEST(OptionalPart, leaves_a_failed_part_out_unless_the_session_or_version_is_refused) {
  using Result = std::expected<int, ClientError>;
  {
    common::log::Capture log;
    auto part = web::optional(Result(7), "lineups");
    ASSERT_TRUE(part);
    EXPECT_EQ(*part, 7);
    EXPECT_TRUE(log.events().empty());
  }
  // An unexpected 401 sits among the errors that only drop the part; the api(401) further down
  // fails the page instead.
  for (const ClientError& error :
       {ClientError::transport(TransportError{TransportError::Kind::Timeout, "timed out"}), api(500),
        ClientError::unexpected_status(401)}) {
    common::log::Capture log;
    auto part = web::optional(Result(std::unexpected(error)), "own sets");
    ASSERT_TRUE(part) << error.display();
    EXPECT_FALSE(part->has_value());
    const auto events = log.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].message, "a part of the page could not be loaded");
    // The caller's name for the part is the second field, so the field order matters here.
    EXPECT_EQ(events[0].fields.at(1).second, "own sets");
  }
  auto signed_out = web::optional(Result(std::unexpected(api(401))), "saved sets");
  ASSERT_FALSE(signed_out);
  EXPECT_EQ(signed_out.error(), WebError::signed_out());
  auto update = web::optional(Result(std::unexpected(api(426, "3.0"))), "saved sets");
  ASSERT_FALSE(update);
  EXPECT_EQ(update.error(), WebError::update_required("3.0"));
}

}  // namespace
