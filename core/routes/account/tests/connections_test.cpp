// The account connections against the fake web service: the three cards,
// a link read that fails on its own, and the four posts.
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "core/routes/account/connections.hpp"
#include "core/routes/account/tests/account_pages.hpp"
#include "core/tests/english.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::account {
namespace {

using contract::valve::ValveLink;
using contract::valve::ValveLinkStatus;
using contract::valve::ValveOverview;
using fakes::FakeResponse;
using testing::AccountPages;
using testing::between;
using testing::count;

const auto kNow = std::chrono::sys_days{std::chrono::year{2026} / 11 / 5} + std::chrono::hours{12};

ValveOverview active_link(std::optional<std::chrono::seconds> checked_ago, std::int64_t found = 4) {
  ValveLink link{ValveLinkStatus::active, found, std::nullopt, fakes::samples::instant()};
  if (checked_ago) link.last_synced_at = kNow - *checked_ago;
  return {true, link};
}

TEST(ValveCard, says_when_the_service_last_checked) {
  const auto& l10n = core::testing::english();
  struct Row {
    std::int64_t ago;
    std::string_view line;
  };
  const Row rows[] = {{0, "Last checked just now"},       {59, "Last checked just now"},
                      {-30, "Last checked just now"},     {60, "Last checked 1 minute ago"},
                      {3599, "Last checked 59 minutes ago"}, {3600, "Last checked 1 hour ago"},
                      {86399, "Last checked 23 hours ago"}, {86400, "Last checked 11/04/2026"}};
  for (const Row& row : rows) {
    const auto card = ValveCard::make(l10n, active_link(std::chrono::seconds{row.ago}), {}, kNow);
    EXPECT_EQ(card.state, "active");
    EXPECT_EQ(card.checked.value_or("(none)"), row.line) << row.ago;
  }
}

TEST(ValveCard, states_pills_and_forms_follow_the_overview) {
  const auto& l10n = core::testing::english();
  struct Row {
    std::optional<ValveOverview> overview;
    std::string_view state, tone, icon, pill;
    bool form, disconnect;
  };
  auto rejected = [](bool available, std::int64_t found) {
    return ValveOverview{available, ValveLink{ValveLinkStatus::code_rejected, found, std::nullopt, fakes::samples::instant()}};
  };
  const Row rows[] = {
      {std::nullopt, "error", "none", "dots", "Not connected", false, false},
      {ValveOverview{true, std::nullopt}, "unlinked", "none", "dots", "Not connected", true, false},
      {ValveOverview{false, std::nullopt}, "unavailable", "none", "dots", "Not connected", false, false},
      {active_link(std::chrono::seconds{5}), "active", "active", "check", "Active", false, true},
      {active_link(std::nullopt, 0), "syncing", "none", "dots", "First check", false, true},
      {rejected(false, 3), "code_rejected", "attention", "alert", "Needs attention", false, true},
      {rejected(true, 0), "code_rejected", "attention", "alert", "Needs attention", true, true},
  };
  for (const Row& row : rows) {
    const auto card = ValveCard::make(l10n, row.overview, {}, kNow);
    EXPECT_EQ(card.state, row.state);
    EXPECT_EQ(card.pill_tone, row.tone) << row.state;
    EXPECT_EQ(card.pill_icon, row.icon) << row.state;
    EXPECT_EQ(card.pill_label, row.pill) << row.state;
    EXPECT_EQ(card.show_form, row.form) << row.state;
    EXPECT_EQ(card.show_disconnect, row.disconnect) << row.state;
  }
  const auto syncing = ValveCard::make(l10n, active_link(std::nullopt, 0), {}, kNow);
  EXPECT_EQ(syncing.facts, (std::pair<std::string, std::string>("0", "matches found")));
  EXPECT_FALSE(syncing.checked);
  EXPECT_EQ(ValveCard::make(l10n, rejected(false, 3), {}, kNow).kept,
            "The 3 matches found so far stay in your list. New ones show up again once the link works.");
  EXPECT_FALSE(ValveCard::make(l10n, rejected(true, 0), {}, kNow).kept);
}

TEST(FaceitCard, shows_only_https_profiles_and_a_skill_line_with_both_figures) {
  const auto& l10n = core::testing::english();
  contract::faceit::FaceitAccount account{"p", "ola", "http://faceit.example/ola", 7, std::nullopt,
                                          contract::faceit::FaceitSyncStatus::active, 12, kNow, kNow};
  auto card = FaceitCard::make(l10n, contract::faceit::FaceitOverview{false, account});
  EXPECT_EQ(card.state, "active");
  EXPECT_EQ(card.nickname, "ola");
  EXPECT_FALSE(card.profile_url);
  EXPECT_FALSE(card.level);
  EXPECT_EQ(card.facts, "Synced 12 matches · last synced 11/05/2026");
  account.profile_url = "https://faceit.example/ola";
  account.elo = -1500;
  account.last_synced_at.reset();
  card = FaceitCard::make(l10n, contract::faceit::FaceitOverview{true, account});
  EXPECT_EQ(card.state, "syncing");
  EXPECT_EQ(card.profile_url, "https://faceit.example/ola");
  EXPECT_EQ(card.level, "Level 7 · 1,500 ELO");
  EXPECT_FALSE(card.facts);
  EXPECT_EQ(FaceitCard::make(l10n, std::nullopt).state, "error");
}

TEST_F(AccountPages, one_link_read_failing_leaves_that_card_in_its_error_state) {
  // An answer that does not read, and one cut off halfway (a transport failure).
  auto cut = FakeResponse::json(200, "{\"available\":true,\"link\":null}");
  cut.cut = FakeResponse::Cut::Break;
  for (const auto& answer : {FakeResponse::json(200, "{\"available\":\"yes\"}"), cut}) {
    fake.set("GET", "/v1/me/valve", answer);
    if (!port) serve();
    common::log::Capture log;
    auto reply = get("/dashboard/connections");
    ASSERT_EQ(reply.status, 200);
    const auto valve = between(reply.body, "aria-labelledby=\"valve-heading\"", "</section>");
    EXPECT_NE(valve.find("data-valve=\"error\""), std::string::npos);
    EXPECT_NE(valve.find("We could not check your Valve match history connection."), std::string::npos);
    EXPECT_EQ(count(valve, "<form"), 0u);
    EXPECT_EQ(count(valve, "conn-pill"), 0u);
    const auto faceit = between(reply.body, "aria-labelledby=\"faceit-heading\"", "</section>");
    EXPECT_NE(faceit.find("<a href=\"https://faceit.example/ola\" class=\"link\" rel=\"noopener noreferrer\" target=\"_blank\">ola</a>"),
              std::string::npos);
    EXPECT_NE(faceit.find("/dashboard/connections/faceit/disconnect"), std::string::npos);
    EXPECT_TRUE(log.contains("reading the Valve link failed"));
    EXPECT_FALSE(log.contains("reading the FACEIT link failed"));
    EXPECT_NE(reply.body.find("href=\"/dashboard/connections\" class=\"menu-item\" aria-current=\"page\""), std::string::npos);
  }
}

TEST_F(AccountPages, a_refused_session_on_a_link_read_signs_the_player_out) {
  fake.set("GET", "/v1/me/faceit", FakeResponse::problem(401, "auth.invalid"));
  serve();
  auto reply = get("/dashboard/connections");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/login");
  EXPECT_FALSE(state->session->token());
}

TEST_F(AccountPages, a_401_without_a_problem_body_is_an_ordinary_failure) {
  fake.set("GET", "/v1/me/valve", FakeResponse::empty(401));
  serve();
  auto reply = get("/dashboard/connections");
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("data-valve=\"error\""), std::string::npos);
}

TEST_F(AccountPages, a_match_history_link_sends_the_codes_trimmed) {
  serve();
  auto reply = post("/dashboard/connections/valve", "auth_code=%20AAAA-BBBBB-CCCC%09");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/dashboard/connections");
  auto put = sent("PUT", "/v1/me/valve");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].body, R"({"auth_code":"AAAA-BBBBB-CCCC","share_code":""})");
  EXPECT_EQ(put[0].header("content-type"), "application/json");
  EXPECT_NE(get("/dashboard/connections").body.find("Valve match history connected."), std::string::npos);
}

TEST_F(AccountPages, a_refused_code_comes_back_at_its_input_with_the_share_code_as_typed) {
  fake.set("GET", "/v1/me/valve", fakes::record_response(ValveOverview{true, std::nullopt}));
  fake.set("PUT", "/v1/me/valve", FakeResponse::problem(422, "valve.code_rejected"));
  serve();
  auto reply = post("/dashboard/connections/valve", "auth_code=AAAA-BBBBB-CCCC&share_code=%20CSGO-aaaaa-bbbbb%22%3C");
  ASSERT_EQ(reply.status, 422);
  const auto form = between(reply.body, "action=\"/dashboard/connections/valve\"", "</form>");
  EXPECT_NE(form.find("class=\"input input-invalid\" type=\"text\" name=\"auth_code\""), std::string::npos) << form;
  EXPECT_NE(form.find("required aria-invalid=\"true\"><p class=\"field-error\">Steam did not accept this code. "
                      "Check it or generate a new one.</p></label>"),
            std::string::npos)
      << form;
  // The share code as sent, untrimmed; the authentication code, a secret, is not shown again.
  EXPECT_NE(form.find("class=\"input\" type=\"text\" name=\"share_code\" value=\" CSGO-aaaaa-bbbbb&#34;&#60;\""),
            std::string::npos)
      << form;
  EXPECT_EQ(count(form, "value="), 1u);
  EXPECT_EQ(reply.body.find("AAAA-BBBBB-CCCC"), std::string::npos);
  EXPECT_EQ(count(reply.body, "role=\"alert\""), 0u) << "no overall message";
  EXPECT_EQ(get("/dashboard/connections").body.find("class=\"flash flash-"), std::string::npos) << "no flash";
}

TEST_F(AccountPages, refusals_of_a_match_history_link) {
  struct Row {
    FakeResponse answer;
    int status;
    std::string_view shown;
  };
  const Row rows[] = {
      {FakeResponse::problem(429, "rate_limited").with_header("Retry-After", "30"), 429,
       "Too many attempts. Please try again in 30 seconds."},
      {FakeResponse::problem(502, "valve.upstream_failed"), 502, "Steam is not responding at the moment."},
      {FakeResponse::problem(503, "valve.unavailable"), 503, "Connecting Valve match history is unavailable"},
      {FakeResponse::json(422, R"({"title":"x","status":422,"code":"validation.failed","errors":{"share_code":["valve.share_code_format"]}})"),
       422, "<p class=\"field-error\">A share code looks like"},
      {FakeResponse::problem(503, "other.code"), 503, "<title>"},
      {FakeResponse::problem(409, "valve.code_rejected"), 500, "<title>"},
  };
  fake.set("GET", "/v1/me/valve", fakes::record_response(ValveOverview{true, std::nullopt}));
  serve();
  for (const Row& row : rows) {
    fake.set("PUT", "/v1/me/valve", row.answer);
    auto reply = post("/dashboard/connections/valve", "auth_code=A&share_code=B");
    EXPECT_EQ(reply.status, row.status) << row.answer.body;
    EXPECT_NE(reply.body.find(row.shown), std::string::npos) << row.answer.body;
    EXPECT_EQ(reply.body.find("data-valve") != std::string::npos, row.shown != "<title>") << row.answer.body;
  }
}

TEST_F(AccountPages, an_overall_message_shows_also_where_the_form_is_hidden) {
  fake.set("PUT", "/v1/me/valve", FakeResponse::problem(503, "valve.unavailable"));
  serve();  // the sample link is healthy and still syncing: no link form
  auto reply = post("/dashboard/connections/valve", "auth_code=A&share_code=B");
  ASSERT_EQ(reply.status, 503);
  const auto valve = between(reply.body, "aria-labelledby=\"valve-heading\"", "</section>");
  EXPECT_NE(valve.find("data-valve=\"syncing\""), std::string::npos);
  EXPECT_NE(valve.find("role=\"alert\" data-form-error>"), std::string::npos);
  EXPECT_NE(valve.find("Connecting Valve match history is unavailable at the moment."), std::string::npos);
  EXPECT_EQ(valve.find("name=\"auth_code\""), std::string::npos);
  EXPECT_NE(valve.find("/dashboard/connections/valve/disconnect"), std::string::npos);

  // In the error state the card ends before the form's messages.
  fake.set("GET", "/v1/me/valve", FakeResponse::problem(500, "boom"));
  const auto failed = between(post("/dashboard/connections/valve", "auth_code=A").body, "aria-labelledby=\"valve-heading\"",
                              "</section>");
  EXPECT_NE(failed.find("data-valve=\"error\""), std::string::npos);
  EXPECT_EQ(failed.find("role=\"alert\""), std::string::npos);
}

TEST_F(AccountPages, disconnects_count_a_gone_link_as_done) {
  fake.set("DELETE", "/v1/me/valve", FakeResponse::problem(404, "valve.not_linked"));
  fake.set("DELETE", "/v1/me/faceit", FakeResponse::empty(404));
  serve();
  auto valve = post("/dashboard/connections/valve/disconnect");
  EXPECT_EQ(valve.status, 303);
  EXPECT_EQ(valve.header("location"), "/dashboard/connections");
  EXPECT_NE(get("/dashboard/connections").body.find("Valve match history disconnected."), std::string::npos);
  EXPECT_EQ(post("/dashboard/connections/faceit/disconnect").status, 500) << "a 404 without a problem body is no answer";
}

TEST_F(AccountPages, faceit_connect_refusals_become_flashes_or_the_error_page) {
  struct Row {
    FakeResponse answer;
    int status;
    std::string_view flash;
  };
  const Row rows[] = {
      {fakes::record_response(contract::faceit::FaceitOverview{true, std::nullopt}), 303, "FACEIT account connected."},
      {FakeResponse::problem(409, "faceit.account_taken"), 303, "already connected to another qorva account"},
      {FakeResponse::problem(409, "faceit.already_linked"), 303, "You already have a FACEIT account connected."},
      {FakeResponse::problem(422, "faceit.account_not_found"), 303, "We could not find a FACEIT account"},
      {FakeResponse::problem(429, "anything"), 303, "Too many attempts. Please try again in a moment."},
      {FakeResponse::problem(502, "anything"), 303, "FACEIT is not responding"},
      {FakeResponse::problem(503, "anything"), 303, "temporarily unavailable"},
      {FakeResponse::problem(409, "faceit.other"), 500, ""},
      {FakeResponse::problem(422, "faceit.other"), 500, ""},
      {FakeResponse::empty(429), 500, ""},
  };
  serve();
  for (const Row& row : rows) {
    fake.set("POST", "/v1/me/faceit", row.answer);
    auto reply = post("/dashboard/connections/faceit");
    EXPECT_EQ(reply.status, row.status) << row.answer.body;
    if (row.status == 303) {
      EXPECT_NE(get("/dashboard/connections").body.find(row.flash), std::string::npos) << row.flash;
    }
  }
}

}  // namespace
}  // namespace tovrin::core::routes::account
