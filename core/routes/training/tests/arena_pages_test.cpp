// The arena lists, the arena page and the team library's arena tab, served
// by the page server's whole stack against the fake web service.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/routes/training/tests/page_server.hpp"
#include "core/showcase/showcase.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::training {
namespace {

using contract::arenas::ArenaListResponse;
using contract::arenas::ArenaSummary;
using contract::arenas::ArenaVisibility;
using contract::arenas::SetListResponse;
using fakes::FakeResponse;
using fakes::record_response;
namespace samples = fakes::samples;

// The match is exact, so expected markup has to be given as the page writes it, escapes and line
// breaks included.
bool has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// Starts from the sample arena but clears its team and its official mark, so that a test begins
// with a plain player's arena and adds just the trait it is about.
ArenaSummary arena_of(std::string id, std::string name = "Arena") {
  auto a = samples::arena();
  a.id = std::move(id);
  a.name = std::move(name);
  a.team.reset();
  a.official = false;
  return a;
}

// The total is independent of the number of items, which lets a test describe a later page or an
// empty page of a longer list. The page number in the answer stays 1 whatever was asked.
ArenaListResponse arenas_of(std::vector<ArenaSummary> items, std::uint64_t total) {
  return {std::move(items), 1, 24, total};
}

// Pages are served in English so that their texts can be compared. Answers of the fake may still
// change after serve(), and the tests use that to walk one server through several situations.
class ArenaPages : public testing::TrainingPages {
 protected:
  void SetUp() override {
    TrainingPages::SetUp();
    in_english();
  }
  // The signed-in player's id. An arena with this owner counts as the player's own; a team arena
  // with this author counts as added by them.
  const std::string player = samples::me().steam.steam_id64;
  const std::string team = std::string(samples::kTeamId);
};

TEST_F(ArenaPages, each_list_asks_for_its_section_and_order) {
  serve();
  // The address of a page and the one query it must send to the service. Unknown sections and
  // sorts fall back to published and voted, and page -3 becomes 1. A section is trimmed but its
  // case matters. The community list ignores the section of its address, and repeated tags are
  // joined with a comma, sent as %2C.
  struct Case {
    std::string_view target;
    std::string_view query;
  } cases[] = {
      {"/dashboard/arenas", "section=published&sort=voted&page=1&per_page=24"},
      {"/dashboard/arenas?section=all&sort=popular&page=-3", "section=published&sort=voted&page=1&per_page=24"},
      {"/dashboard/arenas?section=%20official%20&sort=name", "section=official&sort=name&page=1&per_page=24"},
      {"/dashboard/arenas?section=Official", "section=published&sort=voted&page=1&per_page=24"},
      {"/dashboard/community/arenas?section=official&map=de_mirage&sort=newest&page=2",
       "section=community&map=de_mirage&sort=newest&page=2&per_page=24"},
      {"/dashboard/arenas?q=x&tag=a&tag=b&category=c", "section=published&tag=a%2Cb&q=x&category=c&sort=voted&page=1&per_page=24"},
  };
  for (const auto& c : cases) {
    // Forgets the previous target's requests, since the check below compares the whole list of
    // arena queries with a single one.
    fake.clear_requests();
    auto reply = get(c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    EXPECT_EQ(queries("/v1/arenas"), std::vector<std::string>{std::string(c.query)}) << c.target;
  }
  // Beside the arenas: the player's runs and sets.
  fake.clear_requests();
  get("/dashboard/arenas");
  EXPECT_EQ(asked("/v1/me/runs"), 1u);
  auto sets = queries("/v1/sets");
  // Sorted because the order in which the two set lists are asked for does not matter here.
  std::sort(sets.begin(), sets.end());
  EXPECT_EQ(sets, (std::vector<std::string>{"section=mine&per_page=200", "section=team&per_page=200"}));
}

TEST_F(ArenaPages, the_lists_carry_their_heads_filters_and_pages) {
  // A full page of 24 out of 30 arenas makes two pages, so the pager has to offer a next link.
  std::vector<ArenaSummary> page(24, arena_of("a1", "First arena"));
  fake.set("GET", "/v1/arenas", record_response(arenas_of(page, 30)));
  serve();

  // The address gives the sort before the section. The pager builds its link in its own order,
  // page, section, sort, while the hidden next field keeps the address as it was asked, so that a
  // form leads back to the same list.
  auto plain = get("/dashboard/arenas?sort=newest&section=official");
  ASSERT_EQ(plain.status, 200);
  for (std::string_view text : {"<title>Arenas", "<h1 class=\"page-title\">Arenas</h1>", "30 arenas",
                                "<select name=\"section\" class=\"filter-select\">",
                                "href=\"/dashboard/arenas?page=2&#38;section=official&#38;sort=newest\" class=\"app-btn app-btn-muted\" rel=\"next\"",
                                "Page 1 of 2", "data-arena=\"a1\"", "First arena",
                                "name=\"next\" value=\"/dashboard/arenas?sort=newest&#38;section=official\""})
    EXPECT_TRUE(has(plain.body, text)) << text;
  EXPECT_FALSE(has(plain.body, "page-tabs"));
  EXPECT_LT(plain.body.find("name=\"section\""), plain.body.find("name=\"sort\""));

  // The fake's answer still says page 1, so the link back shows that the page number comes from
  // the address. That link leads to the first page and therefore carries no page number, and the
  // ignored section is not carried on either.
  auto community = get("/dashboard/community/arenas?section=official&page=2");
  ASSERT_EQ(community.status, 200);
  for (std::string_view text : {"<title>Community · Arenas", "aria-current=\"page\">Arenas</a>",
                                "href=\"/dashboard/community/arenas\" class=\"app-btn app-btn-muted\" rel=\"prev\""})
    EXPECT_TRUE(has(community.body, text)) << text;
  EXPECT_FALSE(has(community.body, "name=\"section\""));
  EXPECT_FALSE(has(community.body, "href=\"/dashboard/community/arenas?section"));
}

TEST_F(ArenaPages, an_empty_page_names_what_is_missing) {
  serve();
  // Which of the two empty texts appears depends on whether the address filters. A section or a
  // search text counts as a filter; a sort and a page number do not, so the third case still says
  // that nothing is published.
  struct Case {
    std::string_view target;
    std::string_view text;
  } cases[] = {
      {"/dashboard/arenas", "No arena is published yet."},
      {"/dashboard/arenas?section=official", "No arena matches these filters."},
      {"/dashboard/arenas?sort=name&page=2", "No arena is published yet."},
      {"/dashboard/community/arenas", "Players have not published any arena yet."},
      {"/dashboard/team/arenas", "The team&#39;s library is empty. Copy one of your sets or arenas into it, or create a new set here."},
      {"/dashboard/team/arenas?q=x", "No arena matches these filters."},
  };
  fake.set("GET", "/v1/arenas", record_response(arenas_of({}, 0)));
  for (const auto& c : cases) {
    auto reply = get(c.target);
    ASSERT_EQ(reply.status, 200) << c.target;
    EXPECT_TRUE(has(reply.body, "<div class=\"empty-state\"><p>" + std::string(c.text) + "</p></div>")) << c.target;
    // With a total of 0 there is neither a pager nor a count above the list.
    EXPECT_FALSE(has(reply.body, "class=\"pager\"")) << c.target;
    EXPECT_FALSE(has(reply.body, "filter-count")) << c.target;
  }
  // A page past the end: the empty text with the pager on the last page.
  fake.set("GET", "/v1/arenas", record_response(arenas_of({}, 30)));
  // 30 arenas at 24 a page make two pages, so page 7 is shown as page 2, with a way back and none
  // forward.
  auto past = get("/dashboard/arenas?page=7");
  ASSERT_EQ(past.status, 200);
  for (std::string_view text : {"No arena is published yet.", "Page 2 of 2", "rel=\"prev\""})
    EXPECT_TRUE(has(past.body, text)) << text;
  EXPECT_FALSE(has(past.body, "rel=\"next\""));
}

TEST_F(ArenaPages, a_list_stands_without_runs_dictionaries_or_team_sets_but_not_without_its_arenas) {
  // Three reads that the list can do without. Lost filters leave a notice, lost runs leave out the
  // progress instead of calling the arenas not played, and lost team sets leave the page standing.
  fake.set("GET", "/v1/me/runs", FakeResponse::problem(500, "server.error"));
  fake.set("GET", "/v1/training/filters", FakeResponse::problem(503, "server.busy"));
  fake.set_query("GET", "/v1/sets", "section=team&per_page=200", FakeResponse::problem(500, "server.error"));
  serve();
  auto reply = get("/dashboard/arenas");
  ASSERT_EQ(reply.status, 200);
  EXPECT_TRUE(has(reply.body, "Filters are unavailable for now"));
  EXPECT_FALSE(has(reply.body, "Not played"));
  EXPECT_TRUE(has(reply.body, "Mirage"));

  // The player's own sets are not optional: their failure is the page's, unlike that of the team's
  // sets above.
  fake.set_query("GET", "/v1/sets", "section=mine&per_page=200", FakeResponse::problem(500, "server.error"));
  EXPECT_EQ(get("/dashboard/arenas").status, 500);
  // The arenas are judged first: their failure is the page's.
  fake.set("GET", "/v1/me/runs", FakeResponse::problem(401, "auth.invalid"));
  fake.set("GET", "/v1/arenas", FakeResponse::problem(503, "server.busy"));
  EXPECT_EQ(get("/dashboard/community/arenas").status, 503);
  fake.set("GET", "/v1/arenas", record_response(arenas_of({}, 0)));
  // With the arenas readable again, the refused runs decide. The own sets still answer 500 at this
  // point, yet the player is sent to the login page and sees no error page.
  auto refused = get("/dashboard/arenas");
  EXPECT_EQ(refused.status, 303);
  EXPECT_EQ(refused.header("location"), "/login");
}

TEST_F(ArenaPages, the_team_tab_asks_for_the_teams_library_by_name_and_keeps_the_team_with_two_teams) {
  serve();
  fake.clear_requests();
  // The section in the address is ignored, as the tab has a fixed one. Without a sort the library
  // is ordered by name, not by votes as the public list is.
  ASSERT_EQ(get("/dashboard/team/arenas?section=official").status, 200);
  EXPECT_EQ(queries("/v1/arenas"),
            std::vector<std::string>{"section=team&team=" + team + "&sort=name&page=1&per_page=24"});
  fake.clear_requests();
  get("/dashboard/team/arenas?sort=voted");
  EXPECT_EQ(queries("/v1/arenas"),
            std::vector<std::string>{"section=team&team=" + team + "&sort=voted&page=1&per_page=24"});

  // One team: nothing carries it.
  fake.set("GET", "/v1/arenas", record_response(arenas_of({arena_of("a1")}, 30)));
  auto one = get("/dashboard/team/arenas");
  ASSERT_EQ(one.status, 200);
  EXPECT_FALSE(has(one.body, "team=" + team));
  EXPECT_FALSE(has(one.body, "name=\"team\""));
  EXPECT_TRUE(has(one.body, "<title>Team · Arenas"));
  EXPECT_TRUE(has(one.body, "href=\"/dashboard/team/arenas\" class=\"page-tab\" aria-current=\"page\">Arenas</a>"));

  // Two teams: the bar, the pager and the tabs carry the shown one.
  auto teams = samples::my_teams();
  // The second team needs its own id, or the choice between the two could not be told apart. The
  // address names no team, and the first one is the one shown.
  auto second = teams.teams.front();
  second.id = samples::id("bbbbbbbb-bbbb-4ccc-8ddd-eeeeeeeeeeee");
  second.name = "Second";
  second.i_own = false;
  teams.teams.push_back(second);
  fake.set("GET", "/v1/me/teams", record_response(teams));
  auto two = get("/dashboard/team/arenas");
  ASSERT_EQ(two.status, 200);
  for (const std::string& text :
       {"<input type=\"hidden\" name=\"team\" value=\"" + team + "\">",
        "href=\"/dashboard/team/arenas?page=2&#38;team=" + team + "\"",
        "href=\"/dashboard/team/lineups?team=" + team + "\" class=\"page-tab\"",
        "<option value=\"" + team + "\" selected>Team</option>", std::string("<option value=\"bbbbbbbb")})
    EXPECT_TRUE(has(two.body, text)) << text;

  // Without a team there is no library to show, so the tab redirects to the team page instead of
  // drawing an empty list.
  fake.set("GET", "/v1/me/teams", record_response(contract::teams::MyTeams{}));
  auto none = get("/dashboard/team/arenas");
  EXPECT_EQ(none.status, 303);
  EXPECT_EQ(none.header("location"), "/dashboard/team");
}

// --- the arena page -------------------------------------------------------

TEST_F(ArenaPages, the_arena_page_reads_its_arena_by_its_exact_id_first) {
  // The fake answers AB1 with the arena ab1, and zz with two arenas of other ids. The page must
  // compare the ids itself, exactly and with case, and not trust that the first item is the one it
  // asked for.
  fake.set_query("GET", "/v1/arenas", "ids=ab1&per_page=1", record_response(arenas_of({arena_of("ab1")}, 1)));
  fake.set_query("GET", "/v1/arenas", "ids=AB1&per_page=1", record_response(arenas_of({arena_of("ab1")}, 1)));
  fake.set_query("GET", "/v1/arenas", "ids=zz&per_page=1",
                 record_response(arenas_of({arena_of("ab1"), arena_of("zz2")}, 2)));
  serve();
  fake.clear_requests();
  ASSERT_EQ(get("/dashboard/arenas/ab1").status, 200);
  // The arena first, then its parts.
  std::vector<std::string> order;
  // Keeps the reads that belong to the page, in the order they arrived. Seven are expected: the
  // arena, its lineups, three set lists and two more. The arena must lead, because the queries of
  // its parts depend on it.
  for (const auto& r : fake.requests())
    if (r.path == "/v1/arenas" || r.path == "/v1/lineups" || r.path == "/v1/sets" || r.path == "/v1/me/runs" ||
        r.path == "/v1/me/teams" || r.path == "/v1/training/filters")
      order.push_back(r.path + "?" + r.query);
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(order.front(), "/v1/arenas?ids=ab1&per_page=1");
  EXPECT_EQ(queries("/v1/lineups"), std::vector<std::string>{"arena=ab1&per_page=50"});
  auto sets = queries("/v1/sets");
  // Sorted so that the comparison does not depend on the order of the three set reads.
  std::sort(sets.begin(), sets.end());
  EXPECT_EQ(sets, (std::vector<std::string>{"section=mine&per_page=200", "section=published&arena=ab1&per_page=6",
                                            "section=team&per_page=200"}));
  // Both addresses had an answer with items in it, so these two come from the comparison of ids
  // and not from an empty list.
  EXPECT_EQ(get("/dashboard/arenas/AB1").status, 404);
  EXPECT_EQ(get("/dashboard/arenas/zz").status, 404);
}

TEST_F(ArenaPages, a_team_arena_asks_the_teams_lineups_and_sets_and_a_private_one_the_players) {
  // The arena's kind decides where its parts are looked for: a team's arena in that team's
  // library, a private one among the player's own lineups, a plain published one without any
  // section.
  auto of_team = arena_of("ab1");
  of_team.team = contract::teams::TeamRef{samples::id(samples::kTeamId), "Crew"};
  fake.set_query("GET", "/v1/arenas", "ids=ab1&per_page=1", record_response(arenas_of({of_team}, 1)));
  auto hidden = arena_of("p1");
  hidden.visibility = ArenaVisibility::private_;
  fake.set_query("GET", "/v1/arenas", "ids=p1&per_page=1", record_response(arenas_of({hidden}, 1)));
  serve();
  fake.clear_requests();
  auto team_page = get("/dashboard/arenas/ab1");
  ASSERT_EQ(team_page.status, 200);
  EXPECT_EQ(queries("/v1/lineups"), std::vector<std::string>{"section=team&team=" + team + "&arena=ab1&per_page=50"});
  const auto sets = queries("/v1/sets");
  // Searched for in the list, not compared with the whole of it, because the page also reads the
  // sets that the arena could be added to.
  EXPECT_NE(std::find(sets.begin(), sets.end(), "section=team&team=" + team + "&arena=ab1&per_page=6"), sets.end());
  // A team arena offers no new set of the player's own, no report and no vote, and its back link
  // leads to the team.
  EXPECT_FALSE(has(team_page.body, "value=\"new\""));
  EXPECT_FALSE(has(team_page.body, "report-title"));
  EXPECT_FALSE(has(team_page.body, "Report this arena"));
  EXPECT_FALSE(has(team_page.body, "class=\"vote-group\""));
  EXPECT_TRUE(has(team_page.body, "href=\"/dashboard/team\" class=\"page-back\">Team</a>"));
  fake.clear_requests();
  auto private_page = get("/dashboard/arenas/p1");
  ASSERT_EQ(private_page.status, 200);
  EXPECT_EQ(queries("/v1/lineups"), std::vector<std::string>{"section=mine&arena=p1&per_page=50"});
  // A private arena cannot be voted on either, but unlike the team's it may start a new set.
  EXPECT_FALSE(has(private_page.body, "class=\"vote-group\""));
  EXPECT_TRUE(has(private_page.body, "value=\"new\""));
}

TEST_F(ArenaPages, a_failed_part_leaves_its_section_out_and_a_refused_session_signs_out) {
  fake.set_query("GET", "/v1/arenas", "ids=ab1&per_page=1", record_response(arenas_of({arena_of("ab1")}, 1)));
  fake.set("GET", "/v1/lineups", FakeResponse::problem(503, "server.busy"));
  serve();
  auto failed = get("/dashboard/arenas/ab1");
  ASSERT_EQ(failed.status, 200);
  const std::string failed_text = "<div class=\"empty-state\"><p>This part of the results could not be loaded.</p></div>";
  // The positions of the two section headings. The failure text has to lie between them: its first
  // place in the whole page is also its first after the lineups heading, and it comes before the
  // sets heading.
  const auto lineups = failed.body.find("aria-labelledby=\"arena-lineups\"");
  const auto sets = failed.body.find("aria-labelledby=\"arena-sets\"");
  ASSERT_NE(sets, std::string::npos);
  EXPECT_EQ(failed.body.find(failed_text), failed.body.find(failed_text, lineups));
  EXPECT_LT(failed.body.find(failed_text), sets);
  EXPECT_TRUE(has(failed.body.substr(sets), "<article class=\"set-card\">"));

  // Both lists failing, and the player's own sets: the page still stands.
  fake.set_query("GET", "/v1/sets", "section=mine&per_page=200", FakeResponse::problem(500, "server.error"));
  fake.set_query("GET", "/v1/sets", "section=published&arena=ab1&per_page=6", FakeResponse::problem(500, "server.error"));
  // The own sets fail here as well. On the arena list that fails the page, but here it does not;
  // the sets section shows the failure text in place of its cards.
  auto no_sets = get("/dashboard/arenas/ab1");
  ASSERT_EQ(no_sets.status, 200);
  EXPECT_FALSE(has(no_sets.body, "set-card"));
  EXPECT_NE(no_sets.body.find(failed_text, no_sets.body.find("aria-labelledby=\"arena-sets\"")), std::string::npos);

  // A refused session is not treated as a failed part, even when it comes from a read whose other
  // failures are tolerated.
  fake.set("GET", "/v1/lineups", FakeResponse::problem(401, "auth.invalid"));
  auto refused = get("/dashboard/arenas/ab1");
  EXPECT_EQ(refused.status, 303);
  EXPECT_EQ(refused.header("location"), "/login");
}

TEST_F(ArenaPages, the_arena_page_shows_its_facts_actions_lineups_and_sets) {
  // Picked to need care on the way out: the colon of the id is written %3A in addresses and
  // queries, and the angle brackets of the name are escaped in the title and the heading.
  auto mine = arena_of("ab:1", "My <arena>");
  mine.owner = player;
  mine.owner_name = "Ola";
  mine.category = "aim";
  // The tag that repeats the category and the second "fun" are dropped, which leaves the badges
  // "fun" and "hard".
  mine.tags = {"aim", "fun", "fun", "hard"};
  // A brief of spaces counts as none, so the page has no lead paragraph.
  mine.brief = "   ";
  fake.set_query("GET", "/v1/arenas", "ids=ab%3A1&per_page=1", record_response(arenas_of({mine}, 1)));
  // The page asks for six sets and this answer counts seven, so the line with the full number
  // appears. With a total of six below, the cards already show them all and the line is left out.
  fake.set_query("GET", "/v1/sets", "section=published&arena=ab%3A1&per_page=6",
                 record_response(SetListResponse{{samples::set()}, 1, 6, 7}));
  serve();
  auto reply = get("/dashboard/arenas/ab%3A1");
  ASSERT_EQ(reply.status, 200);
  for (const std::string& text : std::vector<std::string>{
           "<title>My &#60;arena&#62;", "<header class=\"page-header\">\n<a href=\"/dashboard/arenas\" class=\"page-back\">Arenas</a>",
        "<span>Mirage</span><span>Aim</span><span>By Ola</span><span>Not played</span>",
        "<h1 class=\"page-title\">My &#60;arena&#62;</h1><span class=\"badge badge-muted\">Yours</span>",
        "<span class=\"badge badge-muted\">fun</span><span class=\"badge badge-muted\">hard</span></p>",
        "data-edit-arena", "action=\"/dashboard/arenas/ab%3A1/add-to-set\"",
        "<input type=\"hidden\" name=\"team\" value=\"" + team + "\">",
        "action=\"/dashboard/arenas/ab%3A1/copy-to-team\"", "data-lineup=\"mirage-a-site:window-smoke\"",
        "href=\"/dashboard/lineups/mirage-a-site/window-smoke\"", "7 sets list this arena",
        "<article class=\"set-card\">"})
    EXPECT_TRUE(has(reply.body, text)) << text;
  EXPECT_FALSE(has(reply.body, "class=\"page-lead\""));
  // The player owns this arena, so there is no report and no copy into their own arenas.
  EXPECT_FALSE(has(reply.body, "Report this arena"));
  EXPECT_FALSE(has(reply.body, "copy-to-mine"));
  EXPECT_FALSE(has(reply.body, "showcase"));

  // Six sets in all: no count line; an official arena hides its owner.
  fake.set_query("GET", "/v1/sets", "section=published&arena=ab%3A1&per_page=6",
                 record_response(SetListResponse{{samples::set()}, 1, 6, 6}));
  // The owner is still set, so the missing "By Ola" comes from the official mark alone.
  mine.official = true;
  fake.set_query("GET", "/v1/arenas", "ids=ab%3A1&per_page=1", record_response(arenas_of({mine}, 1)));
  auto official = get("/dashboard/arenas/ab%3A1");
  EXPECT_FALSE(has(official.body, "sets list this arena"));
  EXPECT_FALSE(has(official.body, "By Ola"));
  EXPECT_TRUE(has(official.body, "badge badge-new\">Official"));
}

TEST_F(ArenaPages, a_team_arena_the_player_added_may_be_copied_back_into_their_own) {
  auto added = arena_of("t1");
  // A team without a name is shown with the general word "Team" on its badge.
  added.team = contract::teams::TeamRef{samples::id(samples::kTeamId), std::nullopt};
  added.author = player;
  added.author_name = "Ola";
  fake.set_query("GET", "/v1/arenas", "ids=t1&per_page=1", record_response(arenas_of({added}, 1)));
  serve();
  auto reply = get("/dashboard/arenas/t1");
  ASSERT_EQ(reply.status, 200);
  for (std::string_view text : {"action=\"/dashboard/arenas/t1/copy-to-mine\"", "<span>added by Ola</span>",
                                "<span class=\"badge badge-muted\">Team</span>"})
    EXPECT_TRUE(has(reply.body, text)) << text;
  // Same arena, same team, another author: the copy form goes away, so the author decides it and
  // not the membership of the team.
  added.author = "someone else";
  fake.set_query("GET", "/v1/arenas", "ids=t1&per_page=1", record_response(arenas_of({added}, 1)));
  EXPECT_FALSE(has(get("/dashboard/arenas/t1").body, "copy-to-mine"));
}

TEST_F(ArenaPages, with_a_showcase_that_can_render_the_arena_page_shows_its_stage) {
  fakes::files::TempDir data;
  // Has to be in place before serve(). The showcase gets a helper made for tests and keeps its
  // files in a temporary directory.
  state->showcase = core::showcase::Showcase::create(std::make_shared<testing::DrawingHelper>(), std::make_shared<ports::NoGameWatch>(), data.path());
  fake.set_query("GET", "/v1/arenas", "ids=ab1&per_page=1", record_response(arenas_of({arena_of("ab1")}, 1)));
  serve();
  auto reply = get("/dashboard/arenas/ab1");
  ASSERT_EQ(reply.status, 200);
  // The player data sits in an attribute, so its quotes are escaped. It asks for the whole arena,
  // with no lineup, at the sample's revision 3. There is no picture, so the box is drawn, titled
  // with the map and not with the arena's name.
  for (std::string_view text : {"<div class=\"showcase-hero\">\n<figure class=\"showcase\" data-showcase=\"{&#34;kind&#34;:&#34;arena&#34;,&#34;asks&#34;:[{&#34;arena&#34;:&#34;ab1&#34;,&#34;lineup&#34;:null,&#34;part&#34;:&#34;all&#34;,&#34;revision&#34;:3}]",
                                "data-showcase-kind=\"arena\"",
                                "<strong>Mirage</strong><span>Pictures need CS2 on this computer. <a href=\"/dashboard/game\"",
                                "/assets/js/showcase.js"})
    EXPECT_TRUE(has(reply.body, text)) << text;
}

// The roads into these pages that other pages and actions already take.
TEST_F(ArenaPages, the_links_and_redirects_of_other_pages_reach_the_arena_and_lineup_pages) {
  // The copy made further down ends on this arena's page, which needs an answer for its id to
  // load.
  fake.set_query("GET", "/v1/arenas", "ids=copy-1&per_page=1", record_response(arenas_of({arena_of("copy-1")}, 1)));
  serve();
  // Checks both ends of a road: that a page offers the address, and that the address loads.
  const auto nav = get("/dashboard/sets");
  for (std::string_view path : {"/dashboard/arenas", "/dashboard/lineups"}) {
    EXPECT_TRUE(has(nav.body, "href=\"" + std::string(path) + "\"")) << path;
    EXPECT_EQ(get(path).status, 200) << path;
  }
  for (std::string_view tab : {"/dashboard/community/arenas", "/dashboard/community/lineups"}) {
    EXPECT_TRUE(has(get("/dashboard/community").body, "href=\"" + std::string(tab) + "\"")) << tab;
    EXPECT_EQ(get(tab).status, 200) << tab;
  }
  for (std::string_view tab : {"/dashboard/team/arenas", "/dashboard/team/lineups"}) {
    EXPECT_TRUE(has(get("/dashboard/team/sets").body, "href=\"" + std::string(tab) + "\"")) << tab;
    EXPECT_EQ(get(tab).status, 200) << tab;
  }
  const auto search = get("/dashboard/search?q=mirage");
  EXPECT_TRUE(has(search.body, "href=\"/dashboard/arenas/mirage-a-site\""));
  EXPECT_EQ(get("/dashboard/arenas/mirage-a-site").status, 200);

  // The form names a page to return to, but a finished copy goes to the new arena instead.
  auto copied = post("/dashboard/arenas/mirage-a-site/copy-to-mine", "next=%2Fdashboard%2Fsets");
  ASSERT_EQ(copied.status, 303);
  EXPECT_EQ(copied.header("location"), "/dashboard/arenas/copy-1");
  EXPECT_EQ(get("/dashboard/arenas/copy-1").status, 200);

  // No return address is sent, so the redirect uses the fallback, which must be a page that loads.
  // A missing location header becomes an empty address and fails the check.
  auto voted = post("/dashboard/arenas/mirage-a-site/vote", "value=up");
  ASSERT_EQ(voted.status, 303);
  EXPECT_EQ(get(voted.header("location").value_or("")).status, 200);
}

}  // namespace
}  // namespace tovrin::core::routes::training
