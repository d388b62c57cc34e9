// The lineup lists, the team library's lineup tab and the lineup page,
// served by the page server's whole stack against the fake web service,
// with a game whose radar of de_nuke has two levels.
#include <algorithm>

#include <gtest/gtest.h>

#include "arena-format/parts/lineup.hpp"
#include "core/game_art/game_art.hpp"
#include "core/routes/training/lineups/show.hpp"
#include "core/web/extractors.hpp"
#include "core/web/html.hpp"
#include "templates/training/lineup.hpp"
#include "core/routes/training/tests/page_server.hpp"
#include "core/showcase/showcase.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/radar_art.hpp"

namespace tovrin::core::routes::training {
namespace {

using contract::training::LineupListResponse;
using contract::training::LineupSummary;
using fakes::FakeResponse;
using fakes::record_response;
using testing::holds;
namespace samples = fakes::samples;

// Joins n copies of piece, and gives an empty string when n is zero or less. The query test passes
// the escaped form "%C3%A9", so each copy is six characters in the URL but one letter, é, once
// decoded.
std::string times(std::string_view piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// Starts from the shared sample and pins it to arena "ar1" on de_nuke, so its key on the pages is
// "ar1:" plus the id. Either point may be missing; a lineup without a target is listed but not
// drawn on the radar.
LineupSummary nuke_lineup(std::string id, std::optional<contract::Point> stand, std::optional<contract::Point> target) {
  auto l = samples::lineup();
  l.arena_id = "ar1";
  l.lineup_id = std::move(id);
  l.map = "de_nuke";
  l.arena_name = "Nuke outside";
  l.stand = stand;
  l.target = target;
  return l;
}

// Fixture for the list tests and base of the two lineup page fixtures below. A test sets its
// answers on the fake, calls serve(), then reads pages with get(); answers may also be replaced
// between two requests.
class LineupPages : public testing::TrainingPages {
 protected:
  // The base set-up has to come first, because the last step here writes into the state it
  // prepares. The art is in place before a test calls serve().
  void SetUp() override {
    TrainingPages::SetUp();
    in_english();
    // The made-up picture bytes name their level, "png " plus the level, and ignore the callback's
    // second argument.
    art = std::make_shared<fakes::NukeArt>([](std::string_view level, std::uint32_t) { return "png " + std::string(level); });
    // The fixture and the state share this one art object, so a test can still change it through
    // `art`, as the test without a usable radar does with the scale.
    state->game_art = std::make_shared<game_art::GameArt>(art, std::nullopt);
  }
  std::shared_ptr<fakes::NukeArt> art;
  const std::string team = std::string(samples::kTeamId);
};

// Compares the query a page was asked with and the query it sends on to the service, so both the
// cleaning of bad values and the order of the parameters are pinned.
TEST_F(LineupPages, each_list_asks_for_its_section_and_filters) {
  serve();
  // The second row holds the odd values: "%2B7" is "+7" and reads as page 7, the unknown section
  // "saved" falls back to "published", and "HE" and "De_Dust2" are dropped while "RunJump" stays.
  // The third cuts a search of 81 letters to 80, counted in letters and not in bytes, as é takes
  // two. The community and team pages put their own section in place of the one in the URL.
  struct Case {
    std::string target;
    std::string query;
  } cases[] = {
      {"/dashboard/lineups", "section=published&page=1&per_page=30"},
      {"/dashboard/lineups?page=%2B7&section=saved&technique=RunJump&grenade=HE&map=De_Dust2",
       "section=published&technique=RunJump&page=7&per_page=30"},
      {"/dashboard/lineups?q=" + times("%C3%A9", 81), "section=published&q=" + times("%C3%A9", 80) + "&page=1&per_page=30"},
      {"/dashboard/lineups?section=mine&grenade=smoke&map=de_nuke", "section=mine&map=de_nuke&grenade=smoke&page=1&per_page=30"},
      {"/dashboard/community/lineups?section=mine&page=2", "section=community&page=2&per_page=30"},
      {"/dashboard/team/lineups?section=official", "section=team&team=" + team + "&page=1&per_page=30"},
  };
  for (const auto& c : cases) {
    // Without this the requests of the earlier cases would still be in the list compared below.
    fake.clear_requests();
    auto reply = get(c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    // Comparing with a list of one also proves that the page asked the service for lineups exactly
    // once.
    EXPECT_EQ(queries("/v1/lineups"), std::vector<std::string>{c.query}) << c.target;
  }
}

// Covers a full page, the pages with nothing to list, and the two kinds of failed answer: a server
// error stays inside the page, a refused token leaves it.
TEST_F(LineupPages, the_list_shows_its_rows_count_pager_and_empty_texts) {
  // Thirty copies of one sample with a total of 31 make two pages of 30, hence "Page 1 of 2".
  // Giving the second row its own id lets the "mirage-a-site:other" key in the URL mark that row
  // and not its twins.
  std::vector<LineupSummary> page(30, samples::lineup());
  page[1].lineup_id = "other";
  fake.set("GET", "/v1/lineups", record_response(LineupListResponse{page, 1, 30, 31}));
  serve();
  auto reply = get("/dashboard/lineups?grenade=smoke&lineup=mirage-a-site%3Aother");
  ASSERT_EQ(reply.status, 200);
  for (std::string_view text :
       {"<title>Lineups", "31 lineups", "Page 1 of 2", "href=\"/dashboard/lineups?grenade=smoke&#38;page=2\"",
        "<li class=\"flex flex-wrap items-center gap-3 border-b border-edge px-4 py-3 last:border-b-0 bg-accent/10\" "
        "data-lineup=\"mirage-a-site:other\" aria-current=\"true\">",
        "<span class=\"badge badge-muted\">Smoke</span><span class=\"badge badge-muted\">Jump throw</span>",
        "<span>Mirage</span><span>Arena: Mirage A site</span>", "<select name=\"section\" class=\"filter-select\">",
        "<select name=\"grenade\" class=\"filter-select\">", "<ol class=\"app-card flex flex-col\">"})
    EXPECT_TRUE(holds(reply.body, text)) << text;
  EXPECT_FALSE(holds(reply.body, "<figure"));  // no map chosen: no radar

  // The empty text depends on the filters: a section alone still counts as an unfiltered list,
  // while a search text gives "No lineup matches these filters." A 500 from the service has a
  // third text, so a failure is not shown as an empty list.
  struct Case {
    std::string target;
    FakeResponse answer;
    std::string text;
  } cases[] = {
      {"/dashboard/lineups", record_response(LineupListResponse{{}, 1, 30, 0}), "There are no lineups here yet."},
      {"/dashboard/lineups?section=mine", record_response(LineupListResponse{{}, 1, 30, 0}),
       "There are no lineups here yet."},
      {"/dashboard/lineups?q=x", record_response(LineupListResponse{{}, 1, 30, 0}), "No lineup matches these filters."},
      {"/dashboard/team/lineups", record_response(LineupListResponse{{}, 1, 30, 0}), "There are no lineups here yet."},
      {"/dashboard/lineups?page=3", FakeResponse::problem(500, "server.error"),
       "This part of the results could not be loaded."},
  };
  for (const auto& c : cases) {
    // Replaces the answer while the server is running; the next get() is served from it.
    fake.set("GET", "/v1/lineups", c.answer);
    auto empty = get(c.target);
    ASSERT_EQ(empty.status, 200) << c.target;
    EXPECT_TRUE(holds(empty.body, "<div class=\"empty-state\"><p>" + c.text + "</p></div>")) << c.target;
    EXPECT_FALSE(holds(empty.body, "class=\"pager\"")) << c.target;
    EXPECT_FALSE(holds(empty.body, "filter-count")) << c.target;
    // The filter bar has to stay even with no rows or a failed load, or the player could not
    // change the filters that led here.
    EXPECT_TRUE(holds(empty.body, "class=\"filter-bar\"")) << c.target;
  }
  // Unlike the 500 above, which still gives a page with status 200, a 401 means the sign-in no
  // longer holds, so the whole page redirects to the login.
  fake.set("GET", "/v1/lineups", FakeResponse::problem(401, "auth.invalid"));
  auto refused = get("/dashboard/lineups");
  EXPECT_EQ(refused.status, 303);
  EXPECT_EQ(refused.header("location"), "/login");
}

// Both tabs have a fixed section, so offering a choice of section there would have no effect; the
// rest of the list is built as on the main page.
TEST_F(LineupPages, the_community_and_team_lists_show_their_tabs_and_no_section_select) {
  serve();
  auto community = get("/dashboard/community/lineups?section=mine&q=a");
  ASSERT_EQ(community.status, 200);
  for (std::string_view text : {"<title>Community · Lineups", "aria-current=\"page\">Lineups</a>",
                                "href=\"/dashboard/community/lineups\" class=\"link filter-reset\""})
    EXPECT_TRUE(holds(community.body, text)) << text;
  EXPECT_FALSE(holds(community.body, "name=\"section\""));

  // A total of 61 at 30 a page makes three pages, so page 2 must still have a next link.
  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600})}, 2, 30, 61}));
  auto one = get("/dashboard/team/lineups?map=de_nuke&page=2");
  ASSERT_EQ(one.status, 200);
  EXPECT_TRUE(holds(one.body, "<title>Team · Lineups"));
  // A throw's link keeps the filters and page of the list and adds the chosen lineup's key, with
  // its colon escaped as %3A and each & written as &#38; in the markup.
  EXPECT_TRUE(holds(one.body, "<a href=\"/dashboard/team/lineups?map=de_nuke&#38;page=2&#38;lineup=ar1%3Al1\" data-throw"));
  EXPECT_TRUE(holds(one.body, "rel=\"next\""));
  // The request named no team, and the page must not add one to its links. The end of the next
  // test has the opposite case.
  EXPECT_FALSE(holds(one.body, "team=" + team));
  EXPECT_FALSE(holds(one.body, "name=\"section\""));
}

// Checks which level each throw lands on, its place in the picture and its look when chosen or
// not, and then how the links change for a player with two teams.
TEST_F(LineupPages, a_chosen_map_draws_the_pages_throws_on_its_radar_levels) {
  // The heights pick the level: z -600 belongs to the lower one and z 0 to the upper one. The
  // third lineup has no target, so there is no line to draw for it.
  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600}),
                nuke_lineup("up", contract::Point{0, 0, 0}, contract::Point{10, 10, 0}),
                nuke_lineup("no target", contract::Point{0, 0, 0}, std::nullopt)},
               1, 30, 3}));
  serve();
  auto reply = get("/dashboard/lineups?map=de_nuke&lineup=ar1%3Al1");
  ASSERT_EQ(reply.status, 200);
  // Pieces of markup in the order they must appear. "ar1:up" stands between the two level blocks,
  // which proves that it is drawn on the upper level. In the numbers 14 game units make one unit
  // of the 512 wide picture: from x -1000 to -500 is 500 / 14 = 35.7, so 175.2 becomes 210.9. The
  // y axis is turned round: y 500 is at 170.5, above y 0 at 206.2.
  const std::vector<std::string> in_order{
      "<div class=\"grid items-start gap-6 xl:grid-cols-[minmax(0,1fr)_minmax(0,32rem)]\">",
      "<ol class=\"app-card flex flex-col\">",
      "<figure class=\"app-card sticky top-24 flex flex-col gap-3 p-4\" aria-label=\"Throws on the map\">",
      "<div class=\"grid grid-cols-2 gap-2\">",
      "<div class=\"relative\" data-level=\"default\"><span class=\"map-level-tag\">Upper</span>",
      "<svg viewBox=\"0 0 512 512\" class=\"h-auto w-full bg-inset\" role=\"img\" aria-label=\"Throws on the map: Upper\">"
      "<image href=\"/game/maps/de_nuke/radar.png?b=1.40.3.2\" x=\"0\" y=\"0\" width=\"512\" height=\"512\"/>",
      "data-throw=\"ar1:up\">",
      "<div class=\"relative\" data-level=\"lower\"><span class=\"map-level-tag\">Lower</span>",
      "<image href=\"/game/maps/de_nuke/radar.png?level=lower&#38;b=1.40.3.2\"",
      "<a href=\"/dashboard/lineups?map=de_nuke&#38;lineup=ar1%3Al1\" data-throw=\"ar1:l1\" aria-current=\"true\">"
      "<title>Nuke outside</title>"
      "<line x1=\"175.2\" y1=\"170.5\" x2=\"210.9\" y2=\"206.2\" class=\"stroke-accent\" stroke-width=\"5\" "
      "stroke-linecap=\"round\" stroke-dasharray=\"1 9\"/>"
      "<circle cx=\"175.2\" cy=\"170.5\" r=\"9\" fill=\"none\" class=\"stroke-accent\" stroke-width=\"3\"/>"
      "<circle cx=\"210.9\" cy=\"206.2\" r=\"11\" class=\"fill-accent\"/></a>",
      "<figcaption class=\"text-xs leading-5 text-fg-muted\">The ring is where you throw from",
  };
  std::size_t at = 0;
  for (const auto& text : in_order) {
    // Searching from the end of the last match is what checks the order; a search from the start
    // would accept the pieces anywhere. On failure the message shows the next 800 characters,
    // where the missing piece was expected.
    const auto found = reply.body.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << "\n" << reply.body.substr(at, 800);
    at = found + text.size();
  }
  // The throw that was not chosen has a thinner, paler line. Its 10 units in x and y move it by 10
  // / 14, about 0.7: from 246.6 to 247.4, and upwards from 206.2 to 205.5.
  EXPECT_TRUE(holds(reply.body, "href=\"/dashboard/lineups?map=de_nuke&#38;lineup=ar1%3Aup\" data-throw=\"ar1:up\">"
                                "<title>Nuke outside</title><line x1=\"246.6\" y1=\"206.2\" x2=\"247.4\" y2=\"205.5\" "
                                "class=\"stroke-fg/60\" stroke-width=\"3\""));
  EXPECT_FALSE(holds(reply.body, "data-throw=\"ar1:no target\""));

  // The team tab of a player in two teams keeps the team in the throws' links.
  auto teams = samples::my_teams();
  // A copy, not a reference, so that the new id below goes to the second team and leaves the first
  // one as it was.
  auto second = teams.teams.front();
  second.id = samples::id("bbbbbbbb-bbbb-4ccc-8ddd-eeeeeeeeeeee");
  teams.teams.push_back(second);
  fake.set("GET", "/v1/me/teams", record_response(teams));
  // Page 2 of 3 again, so that the pager has both links. The one back to page 1 leaves the page
  // out of its URL, the one forward says page=3, and both must carry the team.
  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600})}, 2, 30, 61}));
  auto team_page = get("/dashboard/team/lineups?map=de_nuke&page=2");
  ASSERT_EQ(team_page.status, 200);
  // Each entry is joined with `team` and so is a std::string. A plain literal among them would
  // leave the braced list without one common type, and the loop would not compile.
  for (const std::string& text :
       {"<a href=\"/dashboard/team/lineups?map=de_nuke&#38;page=2&#38;lineup=ar1%3Al1&#38;team=" + team + "\" data-throw",
        "<input type=\"hidden\" name=\"team\" value=\"" + team + "\">",
        "href=\"/dashboard/team/lineups?team=" + team + "\" class=\"link filter-reset\"",
        "href=\"/dashboard/team/lineups?map=de_nuke&#38;team=" + team + "\" class=\"app-btn app-btn-muted\" rel=\"prev\"",
        "href=\"/dashboard/team/lineups?map=de_nuke&#38;page=3&#38;team=" + team + "\" class=\"app-btn app-btn-muted\" rel=\"next\"",
        "href=\"/dashboard/team/arenas?team=" + team + "\" class=\"page-tab\""})
    EXPECT_TRUE(holds(team_page.body, text)) << text;
}

// The figure is extra to the list: when the radar cannot be used the page still answers 200 and
// still shows its rows.
TEST_F(LineupPages, a_map_without_a_usable_radar_draws_no_figure) {
  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600})}, 1, 30, 1}));
  // With a scale of zero, game positions cannot be turned into places on the picture, so the radar
  // counts as unusable although the art is there.
  art->scale = 0;
  serve();
  auto flat = get("/dashboard/lineups?map=de_nuke");
  ASSERT_EQ(flat.status, 200);
  EXPECT_FALSE(holds(flat.body, "<figure"));
  EXPECT_TRUE(holds(flat.body, "data-lineup=\"ar1:l1\""));
  // The other way to have no radar: the scale does not matter here, as the map asked for is not
  // the one the fake art is made for.
  auto other = get("/dashboard/lineups?map=de_dust2");
  ASSERT_EQ(other.status, 200);
  EXPECT_FALSE(holds(other.body, "<figure"));
}


// --- the lineup page, built from a made-up arena document ------------------

using arena_format::parts::Lineup;

// Sets the id and the points and leaves the rest at the format's defaults, which the tests below
// rely on: the lineup is enabled, it has no name and so takes the arena's as its title, its
// grenade shows as "Smoke" and its technique as "Stand".
Lineup document_lineup(std::string id, std::optional<arena_format::common::V3> stand,
                       std::optional<arena_format::common::V3> target) {
  Lineup l;
  l.id = std::move(id);
  l.stand_pos = stand;
  l.target = target;
  return l;
}

// Calls the page builder directly, without a request or a server, so that tests can read the
// fields of the page model and feed it lineups that the fake service does not have to send.
class LineupPage : public LineupPages {
 protected:
  web::PlayerPage player_page() {
    auto lang = web::Lang::of(*state);
    return web::PlayerPage{samples::me(), signed_in(),
                           web::Shell::make(std::move(lang), nullptr, "Ola", "/dashboard/lineups/ar1/l1", "1.0", std::nullopt)};
  }
  contract::RequestContext signed_in() const {
    contract::RequestContext ctx;
    ctx.token = "tok-1";
    return ctx;
  }
  // Puts the lineups into an otherwise default document and runs the builder to its end on the
  // fixture's runtime. The document is a local, so it must live until run() returns; the result is
  // either the page model or the error that a request would get.
  std::expected<lineups::LineupPage, web::WebError> page(const contract::arenas::ArenaSummary& arena,
                                                         const std::vector<Lineup>& lineups, std::string_view id) {
    lineups::ArenaDocument document;
    document.arena.lineups = lineups;
    return runtime.run(lineups::page_of(*state, player_page(), arena, document, id, &filters, std::nullopt));
  }
  // The space in the id shows where escaping happens: links must say "ar%201", while keys keep "ar
  // 1". The category is given in lower case to check that the page shows "Aim".
  contract::arenas::ArenaSummary nuke_arena() const {
    auto a = samples::arena();
    a.id = "ar 1";
    a.map = "de_nuke";
    a.name = "Nuke outside";
    a.category = "aim";
    a.team.reset();
    return a;
  }
  // page() hands out the address of this member, so it has to outlive the call; as part of the
  // fixture it does.
  const contract::training::TrainingFilters filters = samples::filters();
};

// Four ways to fail with the same answer: a disabled lineup, a grenade the page does not know, an
// id that differs in case alone, and an id that is not there.
TEST_F(LineupPage, a_missing_disabled_or_unknown_lineup_is_not_found) {
  auto disabled = document_lineup("off", std::nullopt, std::nullopt);
  disabled.enabled = false;
  auto knife = document_lineup("knife", std::nullopt, std::nullopt);
  knife.grenade = "weapon_knife";
  const std::vector<Lineup> lineups{disabled, knife, document_lineup("on", std::nullopt, std::nullopt)};
  for (std::string_view id : {"off", "knife", "ON", "none"}) {
    auto made = page(nuke_arena(), lineups, id);
    // Must be an ASSERT: reading error() from a result that holds a page is undefined, so the test
    // has to stop here.
    ASSERT_FALSE(made) << id;
    EXPECT_EQ(made.error(), web::WebError::not_found()) << id;
  }
  // The lineup with plain defaults in the same list is found, so the refusals above come from what
  // each id points to and not from the document.
  EXPECT_TRUE(page(nuke_arena(), lineups, "on"));
}

// Also covers the landing text, which steps in when a lineup has no target: it points to the note
// if there is one, and otherwise says that the landing is not checked.
TEST_F(LineupPage, its_throw_is_on_the_radar_only_with_both_points_and_a_map_id) {
  const std::vector<Lineup> lineups{
      document_lineup("l1", arena_format::common::V3{-1000, 500, -600}, arena_format::common::V3{-500, 0, -600}),
      document_lineup("stand", arena_format::common::V3{0, 0, 0}, std::nullopt)};
  auto with_target = page(nuke_arena(), lineups, "l1");
  ASSERT_TRUE(with_target);
  EXPECT_FALSE(with_target->landing);
  ASSERT_TRUE(with_target->map_view);
  // Both levels are in the model although one throw is drawn; with z at -600 it is on the second,
  // the lower one.
  ASSERT_EQ(with_target->map_view->levels.size(), 2u);
  ASSERT_EQ(with_target->map_view->levels[1].throws.size(), 1u);
  const auto& shot = with_target->map_view->levels[1].throws[0];
  EXPECT_TRUE(shot.chosen);
  // The same arena id in both forms: raw in the key, which is compared with other keys, and
  // escaped in the link.
  EXPECT_EQ(shot.key, "ar 1:l1");
  EXPECT_EQ(shot.href, "/dashboard/lineups/ar%201/l1");
  EXPECT_EQ(shot.stand.x, "175.2");

  auto unchecked = page(nuke_arena(), lineups, "stand");
  ASSERT_TRUE(unchecked);
  EXPECT_FALSE(unchecked->map_view);
  EXPECT_EQ(unchecked->landing, "landing not checked yet");
  auto noted = lineups;
  noted[1].note = "Aim at the antenna.\nThrow.";
  auto by_hand = page(nuke_arena(), noted, "stand");
  ASSERT_TRUE(by_hand);
  EXPECT_EQ(by_hand->landing, "see the note for the throw");
  EXPECT_EQ(by_hand->note, "Aim at the antenna.\nThrow.");
  // A note of nothing but white space counts as no note, both for the landing text and for the
  // note itself.
  noted[1].note = " \n ";
  EXPECT_EQ(page(nuke_arena(), noted, "stand")->landing, "landing not checked yet");
  EXPECT_FALSE(page(nuke_arena(), noted, "stand")->note);

  // The map id must be in lower case to get a radar. A wrong one costs the page its map section
  // but does not make the lineup unfindable.
  auto upper_case = nuke_arena();
  upper_case.map = "De_Nuke";
  auto no_map = page(upper_case, lineups, "l1");
  ASSERT_TRUE(no_map);
  EXPECT_FALSE(no_map->map_view);
}

// The list of others is filtered by id and not by position, and otherwise keeps the order of the
// document.
TEST_F(LineupPage, the_others_leave_out_its_own_id_disabled_and_unknown_lineups) {
  auto disabled = document_lineup("off", std::nullopt, std::nullopt);
  disabled.enabled = false;
  auto knife = document_lineup("knife", std::nullopt, std::nullopt);
  knife.grenade = "weapon_knife";
  auto me = document_lineup("l1", std::nullopt, std::nullopt);
  me.click = arena_format::motion::ThrowClick::Both;
  // A second lineup with the id of the page's own. The first one wins, so the page has the click
  // "Both" and not the title "Twin", and the twin must not turn up among the others either.
  auto twin = document_lineup("l1", std::nullopt, std::nullopt);
  twin.name = "Twin";
  auto b = document_lineup("b", std::nullopt, std::nullopt);
  b.name = "Bee";
  auto made = page(nuke_arena(), {document_lineup("a", std::nullopt, std::nullopt), me, disabled, knife, twin, b}, "l1");
  ASSERT_TRUE(made);
  std::vector<std::string> others;
  // Joins id and title so that one comparison checks order, contents and fallback: "a" has no name
  // and shows the arena's, "b" shows its own.
  for (const auto& row : made->others) others.push_back(row.lineup_id + "=" + row.title);
  EXPECT_EQ(others, (std::vector<std::string>{"a=Nuke outside", "b=Bee"}));
  EXPECT_EQ(made->click, "Both");
  EXPECT_EQ(made->category, "Aim");
  EXPECT_EQ(made->arena_href, "/dashboard/arenas/ar%201");
  EXPECT_EQ(made->title, "Nuke outside");
  EXPECT_EQ(made->grenade, "Smoke");
  EXPECT_EQ(made->technique, "Stand");
  EXPECT_FALSE(made->stage);  // the do-nothing render helper: no stage
  EXPECT_FALSE(made->shell.showcase);
}

// Renders the template for three mixes of sections: map and others, map alone, and neither. The
// wrapper around the two sections must go when there are not two to lay side by side.
TEST_F(LineupPage, the_markup_lays_out_what_the_page_has) {
  const std::vector<Lineup> lineups{
      document_lineup("l1", arena_format::common::V3{-1000, 500, -600}, arena_format::common::V3{-500, 0, -600}),
      document_lineup("two", std::nullopt, std::nullopt)};
  // Builds the model and renders the template by itself, so the text holds the markup of the
  // lineup page as the template alone makes it.
  auto draw = [&](const std::vector<Lineup>& from, std::string_view id) {
    auto made = page(nuke_arena(), from, id);
    EXPECT_TRUE(made);
    auto body = web::render<templates::training::lineup>(*made);
    EXPECT_TRUE(body);
    return body.value_or("");
  };
  const auto both = draw(lineups, "l1");
  for (std::string_view text :
       {"<a href=\"/dashboard/lineups\" class=\"page-back\">", "<div>\n<header class=\"page-header\">",
        "<dl class=\"fact-list\">", "<dd class=\"wrap-anywhere\"><a href=\"/dashboard/arenas/ar%201\" class=\"font-semibold text-fg hover:text-accent\">Nuke outside</a></dd>",
        "<input type=\"hidden\" name=\"lineup\" value=\"l1\">", "<div class=\"lineup-below\">",
        "aria-labelledby=\"lineup-others\"", "data-lineup=\"ar 1:two\"", "aria-labelledby=\"lineup-on-map\"",
        "data-throw=\"ar 1:l1\" aria-current=\"true\""})
    EXPECT_NE(both.find(text), std::string::npos) << text;
  // The fixture has no helper that can render, so no trace of the stage may be left in the markup.
  EXPECT_EQ(both.find("showcase"), std::string::npos);
  EXPECT_EQ(both.find("data-report-problem"), std::string::npos);

  const auto only_map = draw({lineups[0]}, "l1");
  EXPECT_EQ(only_map.find("lineup-below"), std::string::npos);
  EXPECT_NE(only_map.find("aria-labelledby=\"lineup-on-map\""), std::string::npos);
  EXPECT_EQ(only_map.find("lineup-others"), std::string::npos);
  const auto alone = draw({lineups[1]}, "two");
  EXPECT_EQ(alone.find("lineup-on-map"), std::string::npos);
  // The first closing header tag after the page header must be followed at once by the two closing
  // divs, so an absent section leaves no empty wrapper or blank line behind.
  EXPECT_EQ(alone.find("</header>\n</div>\n</div>"), alone.find("</header>", alone.find("class=\"page-header\"")));
}

// --- the lineup page over the page server ----------------------------------

// An arena document of de_nuke with its lineups, as the service answers it.
FakeResponse nuke_document(std::string_view lineups, std::string_view map = "de_nuke") {
  // The lineups go in as bare JSON objects with commas between them; the brackets are added here.
  // The number in the ETag is the one the showcase test expects as the revision in the stage's
  // data.
  return FakeResponse::json(200, R"({"Id":"ar1","Map":")" + std::string(map) + R"(","Name":"Nuke outside","Format":2,"Lineups":[)" +
                                     std::string(lineups) + "]}")
      .with_header("ETag", "\"3\"");
}

// One full throw, two lineups the page must refuse, and one without a target or a click. In the
// raw string the \n of the note stays two characters, an escape that the JSON reader turns into
// the line break the page is checked for.
constexpr std::string_view kThrows =
    R"({"Id":"l1","Name":"Outside","Grenade":"weapon_smokegrenade","Technique":"RunJump","Click":"Right",)"
    R"("StandPos":{"X":-1000,"Y":500,"Z":-600},"Target":{"X":-500,"Y":0,"Z":-600},"Note":"Line up\nwith the pipe."},)"
    R"({"Id":"off","Enabled":false},{"Id":"knife","Grenade":"weapon_knife"},)"
    R"({"Id":"stand","Grenade":"weapon_flashbang","StandPos":{"X":0,"Y":0,"Z":0}})";

// Runs the lineup page through the server, with the arena's summary and its document as two
// separate answers. A test can replace either one to see which of them the page goes by.
class LineupShow : public LineupPages {
 protected:
  void SetUp() override {
    LineupPages::SetUp();
    auto arena = samples::arena();
    arena.id = "ar1";
    arena.map = "de_nuke";
    arena.name = "Nuke outside";
    arena.team.reset();
    // Tied to this exact query, so a page that asks for the arena in another way does not get this
    // answer.
    fake.set_query("GET", "/v1/arenas", "ids=ar1&per_page=1",
                   record_response(contract::arenas::ArenaListResponse{{arena}, 1, 1, 1}));
    fake.set("GET", "/v1/arenas/ar1", nuke_document(kThrows));
  }
};

// Pins the requests as well as the markup: one for the arena's summary, one for its document, and
// none for the list of lineups, since the others come from the same document.
TEST_F(LineupShow, reads_the_arena_and_its_document_and_draws_the_lineup_with_its_throw) {
  serve();
  // After serve(), so that requests made while starting are not counted as the page's.
  fake.clear_requests();
  auto reply = get("/dashboard/lineups/ar1/l1");
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(queries("/v1/arenas"), std::vector<std::string>{"ids=ar1&per_page=1"});
  EXPECT_EQ(asked("/v1/arenas/ar1"), 1u);
  EXPECT_EQ(asked("/v1/lineups"), 0u);
  for (std::string_view text :
       {"<title>Outside", "<a href=\"/dashboard/lineups\" class=\"page-back\">Lineups</a>",
        "<dt>Grenade</dt><dd class=\"wrap-anywhere\">Smoke</dd>", "<dd class=\"wrap-anywhere\">RunJump</dd>",
        "<dd class=\"wrap-anywhere\">Right</dd>",
        "<p class=\"showcase__note whitespace-pre-line wrap-anywhere\">Line up\nwith the pipe.</p>",
        "<input type=\"hidden\" name=\"lineup\" value=\"l1\">", "href=\"/dashboard/arenas/ar1\" class=\"app-btn app-btn-muted\"",
        "<div class=\"lineup-below\">", "data-lineup=\"ar1:stand\"",
        "<a href=\"/dashboard/lineups/ar1/l1\" data-throw=\"ar1:l1\" aria-current=\"true\"><title>Outside</title>"
        "<line x1=\"175.2\" y1=\"170.5\" x2=\"210.9\" y2=\"206.2\""})
    EXPECT_TRUE(holds(reply.body, text)) << text;
  // The disabled lineup and the unknown grenade are not offered as others, nor is the lineup
  // itself; its throw on the map has its own attribute, data-throw.
  for (std::string_view text : {"data-lineup=\"ar1:off\"", "data-lineup=\"ar1:knife\"", "data-lineup=\"ar1:l1\"", "showcase-hero"})
    EXPECT_FALSE(holds(reply.body, text)) << text;

  // The lineup without a target has no map section but still lists the others. Its document gives
  // no click, so the page shows the default, "Left".
  auto stand = get("/dashboard/lineups/ar1/stand");
  ASSERT_EQ(stand.status, 200);
  EXPECT_FALSE(holds(stand.body, "lineup-on-map"));
  EXPECT_TRUE(holds(stand.body, "aria-labelledby=\"lineup-others\""));
  EXPECT_TRUE(holds(stand.body, "<dd class=\"wrap-anywhere\">Left</dd>"));
}

// Goes through the reasons in turn: the lineup is refused, the document is missing, the summary is
// for another arena, or the document has a format the page does not take.
TEST_F(LineupShow, a_lineup_the_page_cannot_show_is_not_found) {
  auto other = samples::arena();
  other.id = "ar2";
  fake.set_query("GET", "/v1/arenas", "ids=ar2&per_page=1",
                 record_response(contract::arenas::ArenaListResponse{{other}, 1, 1, 1}));
  fake.set("GET", "/v1/arenas/ar2", FakeResponse::problem(404, "arena.not_found"));
  // The service answers the question for "gone" with arena "ar2". The document behind "gone" is
  // complete, so the 404 comes from the summary's id not matching.
  fake.set_query("GET", "/v1/arenas", "ids=gone&per_page=1",
                 record_response(contract::arenas::ArenaListResponse{{other}, 1, 1, 1}));
  fake.set("GET", "/v1/arenas/gone", nuke_document(kThrows));
  serve();
  for (std::string_view target : {"/dashboard/lineups/ar1/off", "/dashboard/lineups/ar1/knife", "/dashboard/lineups/ar1/L1",
                                  "/dashboard/lineups/ar2/l1", "/dashboard/lineups/gone/l1"})
    EXPECT_EQ(get(target).status, 404) << target;
  // An older format number and no lineups. The ETag changes from 3 to 4 along with the contents,
  // as it would for a changed document.
  fake.set("GET", "/v1/arenas/ar1", FakeResponse::json(200, R"({"Id":"ar1","Format":1})").with_header("ETag", "\"4\""));
  EXPECT_EQ(get("/dashboard/lineups/ar1/l1").status, 404);
}

// Here the summary says "De_Nuke" while the document still says "de_nuke". That no map is shown
// proves that the page takes the map from the summary.
TEST_F(LineupShow, an_arena_with_a_map_no_picture_link_may_carry_shows_no_map_section) {
  auto arena = samples::arena();
  arena.id = "ar1";
  arena.map = "De_Nuke";
  arena.team.reset();
  fake.set_query("GET", "/v1/arenas", "ids=ar1&per_page=1",
                 record_response(contract::arenas::ArenaListResponse{{arena}, 1, 1, 1}));
  serve();
  auto reply = get("/dashboard/lineups/ar1/l1");
  ASSERT_EQ(reply.status, 200);
  EXPECT_FALSE(holds(reply.body, "lineup-on-map"));
  EXPECT_FALSE(holds(reply.body, "/game/maps/"));
}

// The lists show a failed load inside the page, but the lineup page has nothing to show without
// its document, so a 500 redirects to the offline page. A 401 goes to the login, as on the lists.
TEST_F(LineupShow, a_document_that_does_not_come_sends_the_player_offline_and_a_refused_one_to_sign_in) {
  fake.set("GET", "/v1/arenas/ar1", FakeResponse::problem(500, "server.error"));
  serve();
  auto late = get("/dashboard/lineups/ar1/l1");
  EXPECT_EQ(late.status, 303);
  // Compares the first eight characters, the length of "/offline", so that whatever follows in the
  // address is free. A missing header becomes an empty text and fails the check.
  EXPECT_EQ(late.header("location").value_or("").substr(0, 8), "/offline");
  fake.set("GET", "/v1/arenas/ar1", FakeResponse::problem(401, "auth.invalid"));
  auto refused = get("/dashboard/lineups/ar1/l1");
  EXPECT_EQ(refused.status, 303);
  EXPECT_EQ(refused.header("location"), "/login");
}

// The counterpart of the tests that expect no stage: a helper that can draw is enough to bring it
// in. The quotes of the JSON in data-showcase are written as &#34; so that they do not end the
// attribute.
TEST_F(LineupShow, with_a_showcase_that_can_render_the_lineup_page_shows_its_stage) {
  fakes::files::TempDir data;
  // Replaces the showcase before serve(), so the server starts with it. Its files go to the
  // temporary folder, which stays in scope until the page has been checked.
  state->showcase = core::showcase::Showcase::create(std::make_shared<testing::DrawingHelper>(), std::make_shared<ports::NoGameWatch>(),
                                                     data.path());
  serve();
  auto reply = get("/dashboard/lineups/ar1/l1");
  ASSERT_EQ(reply.status, 200);
  for (std::string_view text :
       {"<div class=\"showcase-hero\">\n<figure class=\"showcase\" data-showcase=\"{&#34;kind&#34;:&#34;lineup&#34;,"
        "&#34;asks&#34;:[{&#34;arena&#34;:&#34;ar1&#34;,&#34;lineup&#34;:&#34;l1&#34;,&#34;part&#34;:&#34;all&#34;,&#34;revision&#34;:3}]",
        "data-showcase-kind=\"lineup\"", "<strong>Nuke</strong><span>Pictures need CS2 on this computer.",
        "/assets/js/showcase.js"})
    EXPECT_TRUE(holds(reply.body, text)) << text;
}

// Checks the link and its target together: the address found in the search results is then opened.
// It uses the arena and lineup of the shared fixtures and not "ar1" from the set-up.
TEST_F(LineupShow, the_rows_of_the_search_page_lead_to_their_lineup_pages) {
  serve();
  const auto search = get("/dashboard/search?q=mirage");
  ASSERT_TRUE(holds(search.body, "href=\"/dashboard/lineups/mirage-a-site/window-smoke\""));
  auto reply = get("/dashboard/lineups/mirage-a-site/window-smoke");
  ASSERT_EQ(reply.status, 200);
  EXPECT_TRUE(holds(reply.body, "<h1 class=\"page-title\">Mirage A site</h1>"));
}

}  // namespace
}  // namespace tovrin::core::routes::training
