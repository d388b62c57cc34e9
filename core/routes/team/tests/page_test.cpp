// The team page as the page server answers it against the fake web service:
// the order of the teams, crests, seats, the roster and the side column.
#include <gtest/gtest.h>

#include "core/routes/team/page.hpp"
#include "core/routes/team/tests/team_pages.hpp"

namespace tovrin::core::routes::team {
namespace {

using testing::count;
using testing::kMe;
using testing::person;
using testing::section_of;
using testing::team;
using testing::TeamPages;
using testing::kVex;
using contract::teams::TeamRole;

constexpr std::string_view kA = testing::kTeamA;
constexpr std::string_view kB = testing::kTeamB;
constexpr std::string_view kC = testing::kTeamC;
constexpr std::string_view kD = testing::kTeamD;

// Leading and doubled spaces make no empty words, and a third word is ignored, so " alpha  beta
// gamma" gives AB. The owner is used just when there is no name at all: a blank name gives an
// empty mark. The owner's first character is taken untrimmed, so " zoe" gives a space.
TEST(TeamMark, takes_the_first_letters_of_two_words_or_of_the_owner) {
  struct Row {
    std::optional<std::string> name;
    std::string_view owner;
    std::string_view mark;
  };
  const Row rows[] = {
      {" alpha  beta gamma", "zoe", "AB"},
      {"x", "", "X"},
      {"\xc3\x9f" "ad team", "", "SST"},    // sharp s upper-cases to two letters
      {"\xc2\xa0\xe3\x80\x80", "zoe", ""},  // white space only
      {"", "zoe", ""},
      {"\xc3\xa9quipe \xc3\xa0 deux", "", "\xc3\x89\xc3\x80"},
      {std::nullopt, "zoe", "Z"},
      {std::nullopt, " zoe", " "},
      {std::nullopt, "", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(mark(row.name, row.owner), row.mark) << row.name.value_or("(none)");
}

TEST_F(TeamPages, owned_teams_come_first_each_group_in_the_service_order) {
  // The service order is A, B, C, D with B and D owned, so the page must show B, D, A, C. Sorting
  // by name or id would give a different result.
  serve_teams({team(kA, "A", false, {person(kMe, "Ola")}), team(kB, "B", true, {person(kMe, "Ola", true)}),
               team(kC, "C", false, {person(kMe, "Ola")}), team(kD, "D", true, {person(kMe, "Ola", true)})});
  serve();
  auto reply = get("/dashboard/team");
  ASSERT_EQ(reply.status, 200);
  const std::string& body = reply.body;
  std::vector<std::size_t> at;
  for (auto id : {kB, kD, kA, kC}) at.push_back(body.find("<h2 class=\"team-name\" id=\"team-" + std::string(id)));
  // A missing heading has position npos, the largest value. In the middle it breaks the sorting,
  // but at the end it would still look sorted, so the last position is checked separately.
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos);
  EXPECT_EQ(count(body, "class=\"team-list\""), 1u);
  EXPECT_NE(body.find(R"(<a href="/dashboard/team" class="page-tab" aria-current="page">Members</a>)"), std::string::npos);
}

// The list wrapper belongs to several teams; a single one is drawn without it. The quotes in
// class="team" matter for the count, as they keep out classes such as team-name.
TEST_F(TeamPages, one_team_stands_alone_and_no_team_shows_the_empty_state) {
  serve_teams({team(kA, "A", false, {person(kMe, "Ola")})});
  serve();
  auto one = get("/dashboard/team").body;
  EXPECT_EQ(count(one, "class=\"team\""), 1u);
  EXPECT_EQ(count(one, "team-list"), 0u);

  // The second request has to read the teams again; a list kept from the first would still show
  // team A.
  serve_teams({});
  auto none = get("/dashboard/team").body;
  EXPECT_NE(none.find(R"(<section class="empty-state" aria-labelledby="no-team-heading">)"), std::string::npos);
  EXPECT_NE(none.find("You don&#39;t have a team yet"), std::string::npos);
  EXPECT_EQ(count(none, "page-tabs"), 0u);
  EXPECT_EQ(count(none, "class=\"team\""), 0u);
}

// Three teams cover the seat display: room left, no known total, and more taken than there are.
// Each is cut out of the page with section_of so that the counts of one don't mix with another's.
TEST_F(TeamPages, crests_seats_free_rows_and_the_full_note) {
  auto named = team(kA, " alpha  beta gamma", false, {person(kMe, "Ola"), person(kVex, "Kai", true)});
  // team() sets the taken seats to the roster size, here 2. With 5 in total that makes two filled
  // marks, three empty ones and three free rows.
  named.seats_total = 5;
  // No total is set, so the seat marks and free rows are left out and the roster shows a plain 2.
  // The crest and heading come from the owner, vex.
  auto unnamed = team(kB, std::nullopt, false, {person(kVex, "vex", true), person(kMe, "Ola")});
  auto crowded = team(kC, "Crowd", true, {person(kMe, "Ola", true)});
  // Seven taken of five, with one person on the roster. Five filled marks show that they follow
  // the taken seats, not the roster, and stop at the total; the free rows must not go below zero.
  crowded.seats_taken = 7;
  crowded.seats_total = 5;
  // Uses both - and _, which have to reach the link unescaped.
  crowded.invite_code = "AbCdEfGh-_123456";
  serve_teams({named, unnamed, crowded});
  serve();
  auto body = get("/dashboard/team").body;

  auto a = section_of(body, kA);
  EXPECT_NE(a.find(R"(<span class="team-crest" aria-hidden="true">AB</span>)"), std::string::npos);
  EXPECT_NE(a.find(R"(<div class="team-seats" role="img" aria-label="2 of 5 seats taken">)"), std::string::npos);
  EXPECT_EQ(count(a, R"(<i class="on"></i>)"), 2u);
  EXPECT_EQ(count(a, "<i></i>"), 3u);
  EXPECT_EQ(count(a, "team-row-free"), 3u);
  EXPECT_NE(a.find("<dd>2<small>/5</small></dd>"), std::string::npos);
  EXPECT_EQ(count(a, "team-menu"), 0u) << "a member who does not own the team has no menus";

  auto b = section_of(body, kB);
  EXPECT_NE(b.find(R"(<span class="team-crest" aria-hidden="true">V</span>)"), std::string::npos);
  EXPECT_NE(b.find(">Team of vex</h2>"), std::string::npos);
  EXPECT_NE(b.find("<dt>Roster</dt><dd>2</dd>"), std::string::npos);
  EXPECT_EQ(count(b, "team-seats"), 0u);
  EXPECT_EQ(count(b, "team-row-free"), 0u);

  auto c = section_of(body, kC);
  EXPECT_EQ(count(c, R"(<i class="on"></i>)"), 5u);
  EXPECT_EQ(count(c, "<i></i>"), 0u);
  EXPECT_EQ(count(c, "team-row-free"), 0u);
  EXPECT_NE(c.find(R"(<p class="field-hint">No seats left — this link will not admit anyone new</p>)"), std::string::npos);
  // The address comes from app_url, which the fixture sets to kAppUrl. The input and the copy
  // button must hold the same link.
  const std::string link = std::string(testing::kAppUrl) + "/team/join/AbCdEfGh-_123456";
  EXPECT_NE(c.find("value=\"" + link + "\" class=\"input team-link\""), std::string::npos);
  EXPECT_NE(c.find("data-copy=\"" + link + "\""), std::string::npos);
}

TEST_F(TeamPages, the_roster_of_an_owner_and_of_a_member) {
  // Markup in a name has to come out escaped, as checked below with the &#60; and &#62; forms.
  auto owned = team(kA, "Mine", true, {person(kMe, "Ola", true), person(kVex, "<b>vex</b>")});
  owned.members[0].avatar_url = "https://avatars.example/ola.jpg";
  // An address that isn't a web one must give no image and appear nowhere in the section, so just
  // the first member's picture is counted.
  owned.members[1].avatar_url = "javascript:x";
  // The player is left off this roster on purpose. The role then has to come from my_role, and the
  // date stays empty.
  auto other = team(kB, "Theirs", false, {person(kVex, "Kai", true, TeamRole::coach)});
  other.my_role = TeamRole::coach;
  serve_teams({owned, other});
  serve();
  auto body = get("/dashboard/team").body;

  auto mine = section_of(body, kA);
  EXPECT_EQ(count(mine, "<img "), 1u);
  EXPECT_NE(mine.find(R"(<img src="https://avatars.example/ola.jpg" alt="" width="36" height="36" class="team-avatar">)"),
            std::string::npos);
  EXPECT_EQ(count(mine, "javascript"), 0u);
  EXPECT_NE(mine.find("&#60;b&#62;vex&#60;/b&#62;"), std::string::npos);
  // One menu for each of the two members, the owner's own row included. That row offers a role
  // change but neither hand-over nor removal, which are there for vex.
  EXPECT_EQ(count(mine, "<details class=\"team-menu\" data-header-menu>"), 2u);
  const std::string own_row = "/dashboard/team/" + std::string(kA) + "/members/" + kMe;
  const std::string vex_row = "/dashboard/team/" + std::string(kA) + "/members/" + std::string(kVex);
  EXPECT_NE(mine.find(own_row + "/role"), std::string::npos);
  EXPECT_EQ(count(mine, own_row + "/hand-over"), 0u);
  EXPECT_EQ(count(mine, own_row + "/remove"), 0u);
  EXPECT_NE(mine.find(vex_row + "/hand-over"), std::string::npos);
  EXPECT_NE(mine.find("href=\"" + vex_row + "/remove\" class=\"menu-item team-menu-danger\""), std::string::npos);
  EXPECT_NE(mine.find(R"(<span class="sr-only">Actions</span>)"), std::string::npos);
  EXPECT_NE(mine.find(R"(<input type="text" name="name" value="Mine" maxlength="32" class="input">)"), std::string::npos);
  EXPECT_NE(mine.find(R"(Create link</button>)"), std::string::npos) << "no code yet: the create form";

  auto theirs = section_of(body, kB);
  // The owner's tools are tied to i_own: a coach who doesn't own the team gets no menus, just the
  // way to leave.
  EXPECT_EQ(count(theirs, "team-menu"), 0u);
  EXPECT_EQ(count(theirs, "sr-only"), 0u);
  EXPECT_NE(theirs.find("<dt>Role</dt><dd>Coach</dd><dt>On the team since</dt><dd></dd>"), std::string::npos)
      << "the player missing from the roster: the team's role, no date";
  EXPECT_NE(theirs.find("href=\"/dashboard/team/" + std::string(kB) + "/leave\" class=\"btn-secondary\">Leave team</a>"),
            std::string::npos);
}

TEST_F(TeamPages, a_paused_team_says_so) {
  auto paused = team(kA, "Resting", false, {person(kMe, "Ola")});
  paused.state = contract::teams::TeamState::paused;
  auto active = team(kB, "Busy", false, {person(kMe, "Ola")});
  // A state that isn't recognised is shown as active, so the paused notice appears for paused
  // alone.
  active.state = contract::teams::TeamState::unknown;
  serve_teams({paused, active});
  serve();
  auto body = get("/dashboard/team").body;
  auto a = section_of(body, kA);
  EXPECT_NE(a.find(R"(<i class="team-dot"></i>Paused</span>)"), std::string::npos);
  // The notice has to follow the header directly, so this also pins its place on the page.
  EXPECT_NE(a.find("</header>\n<p class=\"team-paused\">This team is paused."), std::string::npos);
  auto b = section_of(body, kB);
  EXPECT_NE(b.find(R"(<span class="conn-pill conn-pill-active"><i class="team-dot"></i>Active</span>)"), std::string::npos);
  EXPECT_EQ(count(b, "team-paused"), 0u);
}

// The 503 of the service becomes the status of the page. Treating a failed read as an empty list
// would tell a player with teams that they have none.
TEST_F(TeamPages, a_failed_read_of_the_teams_is_not_softened) {
  fake.set("GET", "/v1/me/teams", fakes::FakeResponse::problem(503, "service.unavailable"));
  serve();
  EXPECT_EQ(get("/dashboard/team").status, 503);
}

}  // namespace
}  // namespace tovrin::core::routes::team
