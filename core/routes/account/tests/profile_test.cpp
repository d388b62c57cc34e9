// The profile page and the e-mail change against the fake web service, and
// what the account posts leave in the log.
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "core/routes/account/tests/account_pages.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::account {
namespace {

using fakes::FakeResponse;
using testing::AccountPages;
using testing::between;
using testing::count;

// Adds to the account fixture a way to choose what the service reports about the player, since the
// page's fields depend on it.
class Profile : public AccountPages {
 protected:
  // Starts from the sample record and overwrites three values, leaving the rest as the sample has
  // them. A later call replaces the earlier answer even while the server runs: the first test
  // calls it again after serve() and the next page shows the new addresses.
  void serve_me(bool password, std::optional<std::string> email, std::optional<std::string> pending) {
    auto me = fakes::samples::me();
    me.has_password = password;
    me.email = std::move(email);
    me.pending_email = std::move(pending);
    fake.set("GET", "/v1/me", fakes::record_response(me));
  }
};

TEST_F(Profile, shows_the_addresses_and_a_password_field_only_for_an_account_with_one) {
  serve_me(false, std::nullopt, std::nullopt);
  serve();
  auto none = get("/dashboard/profile");
  ASSERT_EQ(none.status, 200);
  EXPECT_NE(none.body.find("<title>Profile · Velmora</title>"), std::string::npos);
  EXPECT_NE(none.body.find(">No email address</dd>"), std::string::npos);
  EXPECT_EQ(none.body.find("Awaiting confirmation"), std::string::npos);
  EXPECT_EQ(none.body.find("name=\"current_password\""), std::string::npos);
  EXPECT_NE(none.body.find("href=\"/dashboard/profile\" class=\"menu-item\" aria-current=\"page\""), std::string::npos);

  serve_me(true, "ola@example.test", "new@example.test");
  auto both = get("/dashboard/profile").body;
  // Comparing positions checks order and presence together. npos is the largest position, so a
  // missing current address fails the first comparison; a missing pending one would pass it, hence
  // the second.
  const auto current = both.find(">ola@example.test</dd>"), pending = both.find(">new@example.test</dd>");
  EXPECT_TRUE(current < pending && pending != std::string::npos);
  EXPECT_NE(both.find("<input class=\"input\" type=\"password\" name=\"current_password\" autocomplete=\"current-password\" required>"),
            std::string::npos);
}

// The form is decoded but not trimmed: %20 becomes a space and reaches the service as part of the
// address. A password the form does not carry is left out of the JSON instead of being sent as an
// empty string.
TEST_F(Profile, a_change_sends_the_address_as_typed_and_no_empty_password) {
  serve_me(false, std::nullopt, std::nullopt);
  serve();
  auto reply = post("/dashboard/profile/email", "email=%20a@b.test%20");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/dashboard/profile");
  auto change = sent("POST", "/v1/me/email");
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].body, R"({"email":" a@b.test "})");
  // The notice waits for the next page and is used up by it, so the second request must no longer
  // find it.
  auto next = get("/dashboard/profile").body;
  EXPECT_NE(next.find("We have sent a message to the address you gave."), std::string::npos);
  EXPECT_EQ(get("/dashboard/profile").body.find("We have sent a message"), std::string::npos) << "shown once";

  // In a form body a plus sign stands for a space, so pw+1 is sent as "pw 1". The list of sent
  // requests grows with each post, and back() is the newest.
  ASSERT_EQ(post("/dashboard/profile/email", "email=x@y.test&current_password=pw+1").status, 303);
  EXPECT_EQ(sent("POST", "/v1/me/email").back().body, R"({"email":"x@y.test","current_password":"pw 1"})");
  // Without any field the address still goes out, as an empty string: judging it is left to the
  // service.
  ASSERT_EQ(post("/dashboard/profile/email", "").status, 303);
  EXPECT_EQ(sent("POST", "/v1/me/email").back().body, R"({"email":""})");
}

TEST_F(Profile, refusals_show_the_page_again_with_the_typed_address) {
  serve_me(true, "ola@example.test", std::nullopt);
  serve();
  // The 30 of the Retry-After header must turn up in the message as 30 seconds, and the page keeps
  // the service's status.
  fake.set("POST", "/v1/me/email", FakeResponse::problem(429, "rate_limited").with_header("Retry-After", "30"));
  auto limited = post("/dashboard/profile/email", "email=%20a@b.test%20&current_password=secret-pw");
  ASSERT_EQ(limited.status, 429);
  EXPECT_NE(limited.body.find("<div class=\"flash flash-error\" role=\"alert\" data-form-error>Too many attempts. Please try again in 30 seconds.</div>"),
            std::string::npos);
  EXPECT_NE(limited.body.find("name=\"email\" value=\" a@b.test \""), std::string::npos);
  EXPECT_EQ(limited.body.find("secret-pw"), std::string::npos);

  // An error tied to the email field is shown beside that field, and the form-wide alert stays
  // away.
  fake.set("POST", "/v1/me/email",
           FakeResponse::json(422, R"({"title":"x","status":422,"code":"validation.failed","errors":{"email":["email.invalid"]}})"));
  auto invalid = post("/dashboard/profile/email", "email=nope&current_password=secret-pw");
  ASSERT_EQ(invalid.status, 422);
  EXPECT_NE(invalid.body.find("value=\"nope\" autocomplete=\"email\" required><p class=\"field-error\">Enter a valid email address.</p>"),
            std::string::npos);
  EXPECT_EQ(count(invalid.body, "role=\"alert\""), 0u);

  // The same status with only a code, not tied to a field, gives the form-wide alert instead.
  fake.set("POST", "/v1/me/email", FakeResponse::problem(422, "user.email_taken"));
  EXPECT_NE(post("/dashboard/profile/email", "email=a@b.test").body.find(
                "role=\"alert\" data-form-error>This address is already assigned to another account.</div>"),
            std::string::npos);
  // A 200 with an empty object does not count as success: the browser is sent to the offline page,
  // with the way back percent-encoded in the query.
  fake.set("POST", "/v1/me/email", FakeResponse::json(200, "{}"));
  EXPECT_EQ(post("/dashboard/profile/email", "email=a@b.test").header("location"), "/offline?back=%2Fdashboard%2Fprofile");
}

TEST_F(AccountPages, the_codes_and_the_password_never_reach_the_log) {
  const auto level = common::log::level();
  // The lowest threshold lets the capture see the detailed events too. The level is shared by the
  // process, so it is saved first and put back after the posts.
  common::log::set_level(common::log::Level::Trace);
  common::log::Capture log;
  fake.set("GET", "/v1/me/valve", fakes::record_response(contract::valve::ValveOverview{true, std::nullopt}));
  serve();
  post("/dashboard/connections/valve", "auth_code=AUTH-SECRET-1&share_code=CSGO-SHARE-SECRET");
  // The same form is posted under different answers because each outcome takes its own path and
  // may log something else.
  fake.set("PUT", "/v1/me/valve", FakeResponse::problem(422, "valve.code_rejected"));
  post("/dashboard/connections/valve", "auth_code=AUTH-SECRET-2&share_code=CSGO-SHARE-SECRET");
  fake.set("PUT", "/v1/me/valve", FakeResponse::problem(500, "boom"));
  post("/dashboard/connections/valve", "auth_code=AUTH-SECRET-3&share_code=CSGO-SHARE-SECRET");
  post("/dashboard/profile/email", "email=a@b.test&current_password=PASS-SECRET");
  fake.set("POST", "/v1/me/email", FakeResponse::problem(500, "boom"));
  post("/dashboard/profile/email", "email=a@b.test&current_password=PASS-SECRET");
  common::log::set_level(level);
  const auto events = log.events();
  // Without any event the loop below would pass without having checked a line.
  EXPECT_FALSE(events.empty());
  for (const auto& event : events) {
    const std::string line = common::log::format_line(event);
    // The shared part of each secret is searched for, so AUTH-SECRET covers all three numbered
    // codes.
    for (std::string_view secret : {"AUTH-SECRET", "SHARE-SECRET", "PASS-SECRET"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tovrin::core::routes::account
