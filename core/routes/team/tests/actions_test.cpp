// The team actions: renaming, roles, removing, handing over and leaving,
// and how each outcome of the service ends (team::after).
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "core/app/state.hpp"
#include "core/routes/team/after.hpp"
#include "core/routes/team/tests/team_pages.hpp"
#include "core/state/flash.hpp"
#include "core/web/page.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core::routes::team {
namespace {

using fakes::FakeResponse;
using testing::count;
using testing::kMe;
using testing::person;
using testing::section_of;
using testing::team;
using testing::TeamPages;
using testing::kVex;
using contract::teams::TeamRole;


// The same team seen from both sides: the path this site calls on the service, and the path the
// browser calls on this site.
const std::string kServiceTeam = "/v1/me/teams/" + std::string(testing::kTeamA);
const std::string kPage = "/dashboard/team/" + std::string(testing::kTeamA);

// `errors` is raw JSON put in as it stands, so a test can choose an empty list or the order of the
// fields.
FakeResponse field_problem(std::string_view errors, std::string_view code = "validation.failed") {
  return FakeResponse::json(422, R"({"type":"about:blank","title":"Invalid","status":422,"code":")" +
                                     std::string(code) + R"(","errors":)" + std::string(errors) + "}");
}

// Builds a service error directly, without the fake service, for calling `after` by itself.
// `retry` carries the wait of the 429 row.
contract::ClientError api(std::uint16_t status, std::string code, std::map<std::string, std::vector<std::string>> errors = {},
                          std::optional<std::uint64_t> retry = std::nullopt) {
  auto problem = contract::Problem::make(status, std::move(code), "Problem");
  problem.errors = std::move(errors);
  return contract::ClientError::api(status, std::move(problem), retry);
}

// Calls `after` directly with one outcome per row. A row with a flash has to end as a 303 to the
// team page; a row without one has to leave a web error on the response and no flash.
TEST(TeamAfter, a_success_or_a_known_refusal_flashes_and_returns_to_the_team_page) {
  AppState state = app::default_state();
  state.set_locale("en");
  struct Row {
    std::string_view what;
    std::expected<void, contract::ClientError> outcome;
    std::optional<std::string_view> flash;  // none: the request fails
    int status;
  };
  // Status alone does not decide: a 404 or 403 with a team code is flashed, while the same status
  // with another code fails. In the row with two fields the errors sit in a `std::map`, so "name"
  // comes before "role"; within its list "other" gives way to "name.invalid".
  const Row rows[] = {
      {"success", {}, "flash-team-role-changed", 303},
      {"not found", std::unexpected(api(404, "team.not_found")), "error-team-not_found", 303},
      {"another 404", std::unexpected(api(404, "route.missing")), std::nullopt, 404},
      {"fields in name order",
       std::unexpected(api(422, "validation", {{"role", {"role.invalid"}}, {"name", {"other", "name.invalid"}}})),
       "error-name-invalid", 303},
      {"422 with a code of no message", std::unexpected(api(422, "validation.odd")), "error-unknown", 303},
      {"429 with a wait", std::unexpected(api(429, "slow.down", {}, 30)), "error-rate_limited", 303},
      {"not the owner", std::unexpected(api(403, "team.not_owner")), "error-team-not_owner", 303},
      {"another 403", std::unexpected(api(403, "forbidden")), std::nullopt, 500},
      {"owner leaving", std::unexpected(api(409, "team.cannot_remove_owner")), "error-team-cannot_remove_owner", 303},
      {"signed out", std::unexpected(api(401, "auth.required")), std::nullopt, 401},
      {"unreachable", std::unexpected(contract::ClientError::transport({})), std::nullopt, 503},
  };
  for (const Row& row : rows) {
    // Taking the flash empties it, so one left by the row before cannot pass for this row's.
    state.take_flash();
    auto response = after(state, row.outcome, "flash-team-role-changed").into_response();
    EXPECT_EQ(response.status, row.status) << row.what;
    const auto location = response.headers.get("location");
    auto flash = state.take_flash();
    if (row.flash) {
      EXPECT_EQ(flash, web::Flash(std::string(*row.flash))) << row.what;
      EXPECT_EQ(location, "/dashboard/team") << row.what;
    } else {
      EXPECT_EQ(flash, std::nullopt) << row.what;
      EXPECT_TRUE(web::take_web_error(response)) << row.what;
    }
  }
}

// Each accepted form makes one PATCH, and its body shows what the trimming did. A refused form and
// a malformed id are checked afterwards for sending nothing.
TEST_F(TeamPages, a_rename_sends_the_trimmed_name_or_null) {
  fake.set("PATCH", kServiceTeam, FakeResponse::empty(204));
  serve();
  struct Row {
    std::string_view form;
    std::string_view sent;
  };
  // Blanks around the name go and the two inside stay. The second row holds only white space
  // outside ASCII, which is trimmed too; an empty form, or one with another field only, reads as
  // no name.
  const Row rows[] = {
      {"name=%20Alpha%20%20Team%20", R"({"name":"Alpha  Team"})"},
      {"name=%C2%A0%E3%80%80", R"({"name":null})"},
      {"", R"({"name":null})"},
      {"other=x", R"({"name":null})"},
      {"name=A", R"({"name":"A"})"},
  };
  for (const Row& row : rows) {
    fake.clear_requests();
    auto reply = post(kPage + "/name", row.form);
    EXPECT_EQ(reply.status, 303) << row.form;
    EXPECT_EQ(reply.header("location"), "/dashboard/team") << row.form;
    auto patches = sent("PATCH", kServiceTeam);
    ASSERT_EQ(patches.size(), 1u) << row.form;
    EXPECT_EQ(patches[0].body, row.sent) << row.form;
    EXPECT_EQ(state->take_flash(), web::Flash("flash-team-renamed")) << row.form;
  }
  fake.clear_requests();
  // A field sent twice is refused while the form is read, before the PATCH.
  EXPECT_EQ(post(kPage + "/name", "name=a&name=b").status, 422);
  EXPECT_TRUE(team_calls().empty()) << "a refused form sends nothing";
  fake.clear_requests();
  // `rename` parses the path id before it loads the page, so even the calls that the page needs
  // are not made.
  EXPECT_EQ(post("/dashboard/team/not-a-team/name", "name=a").status, 404);
  EXPECT_TRUE(fake.requests().empty()) << "a path id that is not a UUID makes no call";
}

// The fake refuses the PATCH for the first team; the second is served beside it to show that the
// error lands in the right team's field and nowhere else.
TEST_F(TeamPages, a_refused_name_comes_back_in_its_field) {
  serve_teams({team(testing::kTeamA, "Alpha", true, {person(kMe, "Ola", true)}),
               team(testing::kTeamB, "Beta", true, {person(kMe, "Ola", true)})});
  fake.set("PATCH", kServiceTeam, field_problem(R"({"name":["name.invalid"]})"));
  serve();
  auto reply = post(kPage + "/name", "name=%20Alpha%20%20Team%20");
  EXPECT_EQ(reply.status, 200);
  auto refused = section_of(reply.body, testing::kTeamA);
  EXPECT_NE(refused.find(R"(value=" Alpha  Team " maxlength="32" class="input input-invalid" aria-invalid="true">)"),
            std::string::npos);
  EXPECT_NE(refused.find(R"(<p class="field-error">A team&#39;s name has 2 to 32 characters.</p>)"), std::string::npos);
  auto other = section_of(reply.body, testing::kTeamB);
  EXPECT_NE(other.find(R"(value="Beta" maxlength="32" class="input">)"), std::string::npos);
  EXPECT_EQ(count(other, "field-error"), 0u);

  // An empty list under "name" reads as name.invalid; a code of no message as the unknown error.
  fake.set("PATCH", kServiceTeam, field_problem(R"({"name":[]})"));
  EXPECT_NE(post(kPage + "/name", "name=x").body.find("A team&#39;s name has 2 to 32 characters."), std::string::npos);
  fake.set("PATCH", kServiceTeam, field_problem(R"({"name":["name.odd"]})"));
  EXPECT_NE(post(kPage + "/name", "name=x").body.find("Something went wrong. Please try again."), std::string::npos);

  // Errors on other fields only: a flash, as every other refusal.
  fake.set("PATCH", kServiceTeam, field_problem(R"({"other":["x"]})", "name.invalid"));
  // `name_errors` finds no "name" among the fields, so the answer is left to `after`; the flash
  // then comes from the problem's own code, not from "x".
  auto flashed = post(kPage + "/name", "name=x");
  EXPECT_EQ(flashed.status, 303);
  EXPECT_EQ(state->take_flash(), web::Flash("error-name-invalid"));

  // The team gone meanwhile: the page without the attempt.
  fake.set("PATCH", kServiceTeam, field_problem(R"({"name":["name.invalid"]})"));
  // The team list is read again after the refusal and now lacks the refused team, so the attempt
  // has no field to go to and is dropped.
  serve_teams({team(testing::kTeamB, "Beta", true, {person(kMe, "Ola", true)})});
  auto gone = post(kPage + "/name", "name=x");
  EXPECT_EQ(gone.status, 200);
  EXPECT_EQ(count(gone.body, "field-error"), 0u);
}

// Follows the role post from the form to the body the service gets, then through the ways a
// refusal can come back: a flash, a full error page and the offline page.
TEST_F(TeamPages, a_role_post_sends_the_exact_role_and_its_refusals_come_back_as_flashes) {
  const std::string role = kPage + "/members/" + std::string(kVex) + "/role";
  const std::string service = kServiceTeam + "/members/" + std::string(kVex) + "/role";
  fake.set("PUT", service, FakeResponse::empty(204));
  serve();
  struct Sent {
    std::string_view form, body;
  };
  // The role is compared exactly, so a capital letter, a leading blank or a missing field all
  // become `unknown`. That value is still sent, as refusing it is left to the service.
  for (const Sent& row : {Sent{"role=coach", R"({"role":"coach"})"}, Sent{"role=player", R"({"role":"player"})"},
                          Sent{"role=Coach", R"({"role":"unknown"})"}, Sent{"role=%20coach", R"({"role":"unknown"})"},
                          Sent{"", R"({"role":"unknown"})"}}) {
    fake.clear_requests();
    EXPECT_EQ(post(role, row.form).header("location"), "/dashboard/team");
    auto puts = sent("PUT", service);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].body, row.body) << row.form;
    EXPECT_EQ(state->take_flash(), web::Flash("flash-team-role-changed"));
  }

  // The JSON puts "role" first, yet the flash is about "name": the fields are taken in the order
  // of their names.
  fake.set("PUT", service, field_problem(R"({"role":["role.invalid"],"name":["name.invalid"]})"));
  EXPECT_EQ(post(role, "role=x").status, 303);
  EXPECT_EQ(state->take_flash(), web::Flash("error-name-invalid"));

  fake.set("PUT", service, FakeResponse::problem(404, "team.not_found"));
  EXPECT_EQ(post(role, "role=coach").header("location"), "/dashboard/team");
  // The flash is left in the state this time and read off the next team page, which shows its
  // text.
  serve_teams({});
  EXPECT_NE(get("/dashboard/team").body.find(R"(<div class="flash flash-error" role="status">There is no such team, or you are not on it.</div>)"),
            std::string::npos);

  // A 404 without a known team code is not flashed but answered with the full error page.
  fake.set("PUT", service, FakeResponse::problem(404, "route.missing"));
  auto missing = post(role, "role=coach");
  EXPECT_EQ(missing.status, 404);
  EXPECT_NE(missing.body.find("<title>Page not found · Velmora</title>"), std::string::npos);

  fake.set("PUT", service, FakeResponse::problem(403, "team.not_owner"));
  EXPECT_EQ(post(role, "role=coach").status, 303);
  EXPECT_EQ(state->take_flash(), web::Flash("error-team-not_owner"));

  EXPECT_EQ(post("/dashboard/team/" + std::string(testing::kTeamA) + "/members/nobody/role", "role=coach").status, 404);
  EXPECT_EQ(post("/dashboard/team/nothing/members/" + std::string(kVex) + "/role", "role=coach").status, 404);

  // With the service down the browser is sent to the offline page with the way back in the query,
  // where `after` alone gave 503 for an unreachable service in the first test.
  fake.stop();
  auto offline = post(role, "role=coach");
  EXPECT_EQ(offline.status, 303);
  EXPECT_TRUE(offline.header("location").value_or("").starts_with("/offline?back=")) << *offline.header("location");
}

// Covers whom the role page answers and which choice it marks. The owner is a coach, and a third
// member has a role this site does not know, for which nothing is checked.
TEST_F(TeamPages, the_role_page_preselects_the_present_role_and_answers_only_an_owner) {
  auto owned = team(testing::kTeamA, "Alpha", true,
                    {person(kMe, "Ola", true, TeamRole::coach), person(kVex, "vex"),
                     person("f0000000-0000-4000-8000-000000000006", "Odd", false, TeamRole::unknown)});
  serve_teams({owned, team(testing::kTeamB, "Beta", false, {person(kMe, "Ola"), person(kVex, "vex", true)})});
  serve();
  // An owner may open the page for their own row, and exactly one choice is marked there.
  auto own = get(kPage + "/members/" + kMe + "/role");
  ASSERT_EQ(own.status, 200);
  EXPECT_NE(own.body.find("<h1 class=\"page-title\">Role of Ola</h1>"), std::string::npos);
  EXPECT_NE(own.body.find(R"(value="coach" required checked>)"), std::string::npos);
  EXPECT_EQ(count(own.body, " checked>"), 1u);
  EXPECT_EQ(count(get(kPage + "/members/f0000000-0000-4000-8000-000000000006/role").body, " checked>"), 0u);

  // The id in the path is written in upper case: the team is still found, and the form's action is
  // made from the parsed id, in lower case.
  std::string upper(testing::kTeamA);
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto shouted = get("/dashboard/team/" + upper + "/members/" + std::string(kVex) + "/role");
  EXPECT_NE(shouted.body.find("action=\"" + kPage + "/members/" + std::string(kVex) + "/role\""), std::string::npos);
  // Its answer comes back to the member's row on the team page.
  const std::string row = "member-" + std::string(testing::kTeamA) + "-" + std::string(kVex);
  EXPECT_NE(shouted.body.find("data-keep-place=\"" + row + "\">"), std::string::npos);
  // The form's place and the row's id have to be the same text, or the answer could not come back
  // to the row.
  EXPECT_NE(get("/dashboard/team").body.find("<li class=\"team-row\" id=\"" + row + "\" data-keep-place>"), std::string::npos);

  // Here the player is on the team but does not own it; in the next check the id is a well-formed
  // UUID that belongs to no member.
  EXPECT_EQ(get("/dashboard/team/" + std::string(testing::kTeamB) + "/members/" + std::string(kVex) + "/role").status, 404);
  EXPECT_EQ(get(kPage + "/members/" + std::string(testing::kTeamB) + "/role").status, 404) << "not on the team";
  fake.clear_requests();
  EXPECT_EQ(get(kPage + "/members/nobody/role").status, 404);
  EXPECT_TRUE(sent("GET", "/v1/me/teams").empty()) << "a user id that is not a UUID reads no teams";
}

// The owner's own row and the leaving of an owned team have no confirmation page, nor has a member
// of a team that another player owns.
TEST_F(TeamPages, confirmation_pages_answer_only_where_the_action_makes_sense) {
  serve_teams({team(testing::kTeamA, std::nullopt, true, {person(kMe, "Ola", true), person(kVex, "<vex>")}),
               team(testing::kTeamB, std::nullopt, false, {person(kVex, "Kai", true), person(kMe, "Ola")})});
  serve();
  const std::string own = kPage + "/members/" + kMe;
  const std::string vex = kPage + "/members/" + std::string(kVex);
  struct Row {
    std::string target;
    int status;
  };
  const Row rows[] = {
      {own + "/remove", 404},
      {own + "/hand-over", 404},
      {kPage + "/leave", 404},
      {vex + "/remove", 200},
      {vex + "/hand-over", 200},
      {"/dashboard/team/" + std::string(testing::kTeamB) + "/leave", 200},
      {"/dashboard/team/" + std::string(testing::kTeamB) + "/members/" + std::string(kVex) + "/remove", 404},
      {vex + "x/remove", 404},
      {"/dashboard/team/x/leave", 404},
  };
  for (const Row& row : rows) EXPECT_EQ(get(row.target).status, row.status) << row.target;

  // The display name has angle brackets to show that it reaches the prompt escaped.
  auto remove = get(vex + "/remove").body;
  EXPECT_NE(remove.find("remove player &#60;vex&#62; from the team?"), std::string::npos);
  // Each answer comes back to its place on the team page: a removal to the
  // roster, a hand-over to the member's row, a team left to none.
  const std::string team(testing::kTeamA);
  EXPECT_NE(remove.find("<form method=\"post\" action=\"" + vex + "/remove\" data-keep-place=\"roster-" + team +
                        "\"><button type=\"submit\" class=\"app-btn btn-danger\">Remove member</button></form>"),
            std::string::npos);
  EXPECT_NE(remove.find(R"(<a href="/dashboard/team" class="btn-secondary">Cancel</a>)"), std::string::npos);
  const auto hand_over = get(vex + "/hand-over").body;
  // The team has no name, so the label made from its owner stands in the prompt.
  EXPECT_NE(hand_over.find("hand the team Team of Ola over to &#60;vex&#62;?"), std::string::npos);
  EXPECT_NE(hand_over.find("action=\"" + vex + "/hand-over\" data-keep-place=\"member-" + team + "-" + std::string(kVex) + "\">"),
            std::string::npos);
  const auto leave = get("/dashboard/team/" + std::string(testing::kTeamB) + "/leave").body;
  EXPECT_NE(leave.find("leave the team Team of Kai?"), std::string::npos);
  EXPECT_EQ(leave.find("data-keep-place"), std::string::npos);
}

// The service gives the same 404 to all three actions. Removing and leaving treat it as done
// through `gone_is_done`; handing over does not, as nobody took the team.
TEST_F(TeamPages, a_member_already_gone_counts_as_removed_but_not_as_handed_over) {
  const std::string vex = kPage + "/members/" + std::string(kVex);
  fake.set("DELETE", kServiceTeam + "/members/" + std::string(kVex), FakeResponse::problem(404, "team.member_not_found"));
  fake.set("DELETE", kServiceTeam + "/members/" + kMe, FakeResponse::problem(404, "team.member_not_found"));
  fake.set("PUT", kServiceTeam + "/owner", FakeResponse::problem(404, "team.member_not_found"));
  serve();
  struct Row {
    std::string target;
    std::string_view flash;
  };
  const Row rows[] = {
      {vex + "/remove", "flash-team-member-removed"},
      {kPage + "/leave", "flash-team-left"},
      {vex + "/hand-over", "error-team-member_not_found"},
  };
  for (const Row& row : rows) {
    auto reply = post(row.target);
    EXPECT_EQ(reply.status, 303) << row.target;
    EXPECT_EQ(reply.header("location"), "/dashboard/team") << row.target;
    EXPECT_EQ(state->take_flash(), web::Flash(std::string(row.flash))) << row.target;
  }
  auto owner = sent("PUT", kServiceTeam + "/owner");
  ASSERT_EQ(owner.size(), 1u);
  EXPECT_EQ(owner[0].body, R"({"user_id":")" + std::string(kVex) + "\"}");
  EXPECT_EQ(sent("DELETE", kServiceTeam + "/members/" + kMe).size(), 1u) << "leaving removes the signed-in player";

  // `gone_is_done` lets only the 404 for a missing member pass as success, so this 409 still
  // reaches the player as a refusal.
  fake.set("DELETE", kServiceTeam + "/members/" + kMe, FakeResponse::problem(409, "team.cannot_remove_owner"));
  EXPECT_EQ(post(kPage + "/leave").status, 303);
  EXPECT_EQ(state->take_flash(), web::Flash("error-team-cannot_remove_owner"));

  // Drops the calls of the posts above, so that the empty list at the end speaks for these five
  // targets alone.
  fake.clear_requests();
  for (const std::string& target : std::vector<std::string>{"/dashboard/team/x/leave", "/dashboard/team/x/members/" + std::string(kVex) + "/remove",
                             kPage + "/members/x/hand-over", "/dashboard/team/x/invite-link",
                             "/dashboard/team/x/invite-link/delete"})
    EXPECT_EQ(post(target).status, 404) << target;
  EXPECT_TRUE(fake.requests().empty()) << "a path id that is not a UUID makes no call";
}

}  // namespace
}  // namespace tovrin::core::routes::team
