// Invite links and the join page: its states, the join post and its
// refusals, against the fake web service.
#include <gtest/gtest.h>

#include "core/routes/team/invites.hpp"
#include "core/routes/team/tests/team_pages.hpp"
#include "core/state/flash.hpp"

namespace tovrin::core::routes::team {
namespace {

using contract::teams::TeamInvite;
using fakes::FakeResponse;
using testing::count;
using testing::kMe;
using testing::person;
using testing::team;
using testing::TeamPages;
using testing::kVex;
using Kind = TeamJoinState::Kind;

// Sixteen characters, as the join page expects. The malformed codes further down miss this in two
// ways: "abc" and "short" by length, and "ABCDEFGHIJKLMN.P" by a dot although it is sixteen long.
constexpr std::string_view kCode = "ABCDEFGHIJKLMNOP";
const std::string kInvite = "/v1/team-invites/" + std::string(kCode);

// Total seats come before taken ones, so invite(5, 4) leaves one seat. Owner "vex", name "Alpha"
// and notice version 1 fit the teams built below, so a test changes just the field it is about.
TeamInvite invite(std::uint16_t total, std::uint16_t taken) {
  return {"vex", total, taken, std::nullopt, "Alpha", 1};
}

// Several conditions can hold at once, so the rows pin which one wins: the player's own team beats
// a full one, and being on the team beats a newer notice. A reordering of the checks in join_state
// shows up here as a wrong kind.
TEST(TeamJoin, the_state_of_an_invite_first_match_first) {
  auto own = team(testing::kTeamA, "Alpha", true, {person(kMe, "Ola", true)});
  // The matching code is what makes this the player's own team. The invite names vex as owner
  // while this team belongs to Ola, so the match by name and owner can't hit it by accident.
  own.invite_code = std::string(kCode);
  // Named Alpha and owned by vex, as the invite says, so membership can be found without a team
  // id.
  auto on = team(testing::kTeamA, "Alpha", false, {person(kVex, "vex", true), person(kMe, "Ola")});
  auto with_id = invite(5, 1);
  with_id.team_id = fakes::samples::id(testing::kTeamA);
  // Same name and owner as the team the player is on, but a different id. The id has to decide:
  // falling back to the names here would give AlreadyMember instead of Open.
  auto other_id = with_id;
  other_id.team_id = fakes::samples::id(kVex);
  auto newer = invite(5, 1);
  newer.notice_version = 2;
  // Without a name the invite must not match a named team just because the owner is the same.
  auto unnamed = invite(5, 1);
  unnamed.team_name = std::nullopt;
  struct Row {
    std::string_view what;
    TeamInvite invite;
    std::vector<contract::teams::Team> teams;
    std::string_view code;
    Kind kind;
  };
  // Seats 5 of 5 and 7 of 5 both count as full, so the test for it can't be plain equality. The
  // code with a leading space doesn't equal the own team's code and ends as Open: join_state does
  // no trimming itself.
  const std::vector<Row> rows = {
      {"open", invite(5, 4), {}, kCode, Kind::Open},
      {"full", invite(5, 5), {}, kCode, Kind::Full},
      {"over full", invite(5, 7), {}, kCode, Kind::Full},
      {"own team, even full", invite(5, 7), {own}, kCode, Kind::OwnTeam},
      {"own team's code compared as sent", invite(5, 1), {own}, " ABCDEFGHIJKLMNOP", Kind::Open},
      {"on it, by name and owner", invite(5, 1), {on}, kCode, Kind::AlreadyMember},
      {"on it, by id", with_id, {on}, kCode, Kind::AlreadyMember},
      {"another team's id", other_id, {on}, kCode, Kind::Open},
      {"unnamed invite, named team", unnamed, {on}, kCode, Kind::Open},
      {"newer notice", newer, {}, kCode, Kind::NeedsUpdate},
      {"newer notice on a team the player is on", newer, {on}, kCode, Kind::AlreadyMember},
  };
  for (const Row& row : rows)
    EXPECT_EQ(join_state(row.invite, contract::teams::MyTeams{row.teams}, row.code).kind, row.kind) << row.what;
}

// A code of the wrong shape is answered with an ordinary 200 page, and the service is not asked.
// No teams or invite are set on the fake for that reason.
TEST_F(TeamPages, a_malformed_code_is_inactive_without_a_call) {
  serve();
  for (std::string_view target : {"/team/join/abc", "/team/join/ABCDEFGHIJKLMN.P"}) {
    auto reply = get(target);
    EXPECT_EQ(reply.status, 200) << target;
    EXPECT_NE(reply.body.find("The link is inactive — ask the owner for a new one"), std::string::npos);
    EXPECT_EQ(count(reply.body, "card-tile"), 0u);
  }
  // The helper filters out the calls each signed-in page makes, so an empty list means neither the
  // teams nor the invite were read.
  EXPECT_TRUE(team_calls().empty());
}

TEST_F(TeamPages, the_join_page_shows_the_invite_and_what_the_player_can_do) {
  // With no teams, neither ownership nor membership can apply, and the state comes from the invite
  // alone.
  serve_teams({});
  serve();
  struct Row {
    std::string_view what;
    TeamInvite invite;
    std::string_view seats;
    std::string_view shown;
  };
  auto newer = invite(5, 1);
  newer.notice_version = 2;
  auto unnamed = invite(5, 4);
  unnamed.team_name = std::nullopt;
  // The seats column is what is left: 5 - 1 gives 4 and 5 - 4 gives 1. For 7 taken of 5 it has to
  // stop at 0, where a plain unsigned subtraction would wrap to a huge number.
  const Row rows[] = {
      {"full", invite(5, 7), "0", "The team is full"},
      {"newer notice", newer, "4", "This team needs a newer launcher."},
      {"open", unnamed, "1", "Before you join"},
  };
  for (const Row& row : rows) {
    // Replaces the answer for the same path while the server keeps running, so each turn reads the
    // new invite.
    fake.set("GET", kInvite, fakes::record_response(row.invite));
    auto reply = get("/team/join/" + std::string(kCode));
    EXPECT_EQ(reply.status, 200) << row.what;
    EXPECT_NE(reply.body.find("<dd class=\"font-mono tabular-nums\">" + std::string(row.seats) + "</dd>"),
              std::string::npos)
        << row.what;
    EXPECT_NE(reply.body.find(row.shown), std::string::npos) << row.what;
  }
  // Still served by the last row of the loop, the unnamed invite with one seat left. That is why
  // the name falls back to the owner's; moving another row to the end breaks these checks.
  auto open = get("/team/join/" + std::string(kCode)).body;
  EXPECT_NE(open.find(">Team of vex</dd>"), std::string::npos);
  EXPECT_NE(open.find("<form method=\"post\" action=\"/team/join/" + std::string(kCode) + "\""), std::string::npos);
  EXPECT_NE(open.find("<title>Join team · Velmora</title>"), std::string::npos);

  auto own = team(testing::kTeamA, "Alpha", true, {person(kMe, "Ola", true)});
  own.invite_code = std::string(kCode);
  // The invite stays as it was and just the player's teams change, which is enough to turn the
  // form into a link to the team page.
  serve_teams({own});
  auto mine = get("/team/join/" + std::string(kCode)).body;
  EXPECT_NE(mine.find("This is your team"), std::string::npos);
  EXPECT_NE(mine.find(R"(<a href="/dashboard/team" class="btn-primary w-full text-center">Go to team</a>)"),
            std::string::npos);

  // Being rate limited is drawn into the page with status 200, and the wait comes from the
  // Retry-After header. An invalid invite also gets a page, while the unexpected 500 below keeps
  // its status.
  fake.set("GET", kInvite, FakeResponse::problem(429, "rate_limited").with_header("Retry-After", "12"));
  auto busy = get("/team/join/" + std::string(kCode));
  EXPECT_EQ(busy.status, 200);
  EXPECT_NE(busy.body.find(R"(<p class="text-danger text-sm">Too many attempts. Please try again in 12 seconds.</p>)"),
            std::string::npos);
  fake.set("GET", kInvite, FakeResponse::problem(404, "team.invite_invalid"));
  EXPECT_NE(get("/team/join/" + std::string(kCode)).body.find("The link is inactive"), std::string::npos);
  fake.set("GET", kInvite, FakeResponse::problem(500, "boom"));
  EXPECT_EQ(get("/team/join/" + std::string(kCode)).status, 500);
}

TEST_F(TeamPages, joining_sends_the_notice_version_and_refusals_redraw_the_page) {
  fake.set("POST", kInvite + "/accept", FakeResponse::empty(204));
  serve();
  // The encoded space before the code is gone by the time the service is called, since the accept
  // is found under the plain path.
  auto joined = post("/team/join/%20" + std::string(kCode));
  EXPECT_EQ(joined.status, 303);
  EXPECT_EQ(joined.header("location"), "/dashboard/team");
  EXPECT_EQ(state->take_flash(), web::Flash("flash-team-joined"));
  auto accepts = sent("POST", kInvite + "/accept");
  ASSERT_EQ(accepts.size(), 1u);
  EXPECT_EQ(accepts[0].body, R"({"notice_version":1})");
  EXPECT_EQ(accepts[0].header("content-type"), "application/json");

  struct Row {
    FakeResponse answer;
    std::string_view shown;
  };
  // Each known refusal redraws the page with status 200 and its own text. The 429 has no
  // Retry-After here, so the text says "in a moment" instead of a number of seconds.
  const Row rows[] = {
      {FakeResponse::problem(409, "team.full"), "The team is full"},
      {FakeResponse::problem(409, "team.already_member"), "You are already a member of this team"},
      {FakeResponse::problem(404, "team.invite_invalid"), "The link is inactive"},
      {FakeResponse::json(422, R"({"title":"x","status":422,"code":"validation","errors":{"notice_version":["x"]}})"),
       "The notice for new members has changed. Open the link again."},
      {FakeResponse::problem(429, "rate_limited"), "Too many attempts. Please try again in a moment."},
  };
  for (const Row& row : rows) {
    fake.set("POST", kInvite + "/accept", row.answer);
    auto reply = post("/team/join/" + std::string(kCode));
    EXPECT_EQ(reply.status, 200) << row.shown;
    EXPECT_NE(reply.body.find(row.shown), std::string::npos) << row.shown;
    EXPECT_EQ(count(reply.body, "card-tile"), 0u) << "no invite rows";
  }
  // The same 409 as a full team but with an unknown code: the code picks the text, not the status,
  // and what isn't known ends as a 500.
  fake.set("POST", kInvite + "/accept", FakeResponse::problem(409, "team.other"));
  EXPECT_EQ(post("/team/join/" + std::string(kCode)).status, 500);
  // Drops the accepts recorded above, which would otherwise make the last check fail.
  fake.clear_requests();
  EXPECT_NE(post("/team/join/short").body.find("The link is inactive"), std::string::npos);
  EXPECT_TRUE(team_calls().empty());
}

TEST_F(TeamPages, the_owner_creates_and_disables_the_link) {
  const std::string link = "/v1/me/teams/" + std::string(testing::kTeamA) + "/invite-link";
  const std::string page = "/dashboard/team/" + std::string(testing::kTeamA) + "/invite-link";
  fake.set("POST", link, fakes::record_response(contract::teams::InviteLink{std::string(kCode)}));
  fake.set("DELETE", link, FakeResponse::empty(204));
  serve();
  EXPECT_EQ(post(page).header("location"), "/dashboard/team");
  EXPECT_EQ(state->take_flash(), web::Flash("flash-team-link-created"));
  // The page takes a post to /delete and turns it into a DELETE to the service.
  EXPECT_EQ(post(page + "/delete").header("location"), "/dashboard/team");
  EXPECT_EQ(state->take_flash(), web::Flash("flash-team-link-deleted"));
  EXPECT_EQ(sent("DELETE", link).size(), 1u);

  // A 200 whose body lacks the code must not be reported as a created link: the player goes to the
  // offline page and no flash is left.
  fake.set("POST", link, FakeResponse::json(200, R"({"link":"x"})"));
  auto unread = post(page);
  EXPECT_TRUE(unread.header("location").value_or("").starts_with("/offline?back="))
      << "an answer without a code is a failed call";
  EXPECT_EQ(state->take_flash(), std::nullopt);
  // A refusal redirects as a success does and differs in the flash, whose name is the problem code
  // with its dot turned into a dash.
  fake.set("POST", link, FakeResponse::problem(403, "team.not_owner"));
  EXPECT_EQ(post(page).status, 303);
  EXPECT_EQ(state->take_flash(), web::Flash("error-team-not_owner"));
}

}  // namespace
}  // namespace tovrin::core::routes::team
