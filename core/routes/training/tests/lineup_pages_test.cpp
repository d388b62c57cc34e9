// The lineup lists, the team library's lineup tab and the lineup page,
// served by the page server's whole stack against the fake web service,
// with a game whose radar of de_nuke has two levels.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/game_art/game_art.hpp"
#include "core/routes/training/tests/page_server.hpp"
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
namespace samples = fakes::samples;

std::string times(std::string_view piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

bool holds(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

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

class LineupPages : public testing::TrainingPages {
 protected:
  void SetUp() override {
    TrainingPages::SetUp();
    state->texts->set_locales(i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}}));
    auto me = samples::me();
    me.locale = "en";
    fake.set("GET", "/v1/me", record_response(me));
    art = std::make_shared<fakes::NukeArt>([](std::string_view level, std::uint32_t) { return "png " + std::string(level); });
    state->game_art = std::make_shared<game_art::GameArt>(art, std::nullopt);
  }
  std::shared_ptr<fakes::NukeArt> art;
  const std::string team = std::string(samples::kTeamId);
};

TEST_F(LineupPages, each_list_asks_for_its_section_and_filters) {
  serve();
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
    fake.clear_requests();
    auto reply = get(c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    EXPECT_EQ(queries("/v1/lineups"), std::vector<std::string>{c.query}) << c.target;
  }
}

TEST_F(LineupPages, the_list_shows_its_rows_count_pager_and_empty_texts) {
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
    fake.set("GET", "/v1/lineups", c.answer);
    auto empty = get(c.target);
    ASSERT_EQ(empty.status, 200) << c.target;
    EXPECT_TRUE(holds(empty.body, "<div class=\"empty-state\"><p>" + c.text + "</p></div>")) << c.target;
    EXPECT_FALSE(holds(empty.body, "class=\"pager\"")) << c.target;
    EXPECT_FALSE(holds(empty.body, "filter-count")) << c.target;
    EXPECT_TRUE(holds(empty.body, "class=\"filter-bar\"")) << c.target;
  }
  fake.set("GET", "/v1/lineups", FakeResponse::problem(401, "auth.invalid"));
  auto refused = get("/dashboard/lineups");
  EXPECT_EQ(refused.status, 303);
  EXPECT_EQ(refused.header("location"), "/login");
}

TEST_F(LineupPages, the_community_and_team_lists_show_their_tabs_and_no_section_select) {
  serve();
  auto community = get("/dashboard/community/lineups?section=mine&q=a");
  ASSERT_EQ(community.status, 200);
  for (std::string_view text : {"<title>Community · Lineups", "aria-current=\"page\">Lineups</a>",
                                "href=\"/dashboard/community/lineups\" class=\"link self-center text-sm\""})
    EXPECT_TRUE(holds(community.body, text)) << text;
  EXPECT_FALSE(holds(community.body, "name=\"section\""));

  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600})}, 2, 30, 61}));
  auto one = get("/dashboard/team/lineups?map=de_nuke&page=2");
  ASSERT_EQ(one.status, 200);
  EXPECT_TRUE(holds(one.body, "<title>Team · Lineups"));
  EXPECT_TRUE(holds(one.body, "<a href=\"/dashboard/team/lineups?map=de_nuke&#38;page=2&#38;lineup=ar1%3Al1\" data-throw"));
  EXPECT_TRUE(holds(one.body, "rel=\"next\""));
  EXPECT_FALSE(holds(one.body, "team=" + team));
  EXPECT_FALSE(holds(one.body, "name=\"section\""));
}

TEST_F(LineupPages, a_chosen_map_draws_the_pages_throws_on_its_radar_levels) {
  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600}),
                nuke_lineup("up", contract::Point{0, 0, 0}, contract::Point{10, 10, 0}),
                nuke_lineup("no target", contract::Point{0, 0, 0}, std::nullopt)},
               1, 30, 3}));
  serve();
  auto reply = get("/dashboard/lineups?map=de_nuke&lineup=ar1%3Al1");
  ASSERT_EQ(reply.status, 200);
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
    const auto found = reply.body.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << "\n" << reply.body.substr(at, 800);
    at = found + text.size();
  }
  EXPECT_TRUE(holds(reply.body, "href=\"/dashboard/lineups?map=de_nuke&#38;lineup=ar1%3Aup\" data-throw=\"ar1:up\">"
                                "<title>Nuke outside</title><line x1=\"246.6\" y1=\"206.2\" x2=\"247.4\" y2=\"205.5\" "
                                "class=\"stroke-fg/60\" stroke-width=\"3\""));
  EXPECT_FALSE(holds(reply.body, "data-throw=\"ar1:no target\""));

  // The team tab of a player in two teams keeps the team in the throws' links.
  auto teams = samples::my_teams();
  auto second = teams.teams.front();
  second.id = samples::id("bbbbbbbb-bbbb-4ccc-8ddd-eeeeeeeeeeee");
  teams.teams.push_back(second);
  fake.set("GET", "/v1/me/teams", record_response(teams));
  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600})}, 2, 30, 61}));
  auto team_page = get("/dashboard/team/lineups?map=de_nuke&page=2");
  ASSERT_EQ(team_page.status, 200);
  for (const std::string& text :
       {"<a href=\"/dashboard/team/lineups?map=de_nuke&#38;page=2&#38;lineup=ar1%3Al1&#38;team=" + team + "\" data-throw",
        "<input type=\"hidden\" name=\"team\" value=\"" + team + "\">",
        "href=\"/dashboard/team/lineups?team=" + team + "\" class=\"link self-center text-sm\"",
        "href=\"/dashboard/team/lineups?map=de_nuke&#38;team=" + team + "\" class=\"app-btn app-btn-muted\" rel=\"prev\"",
        "href=\"/dashboard/team/lineups?map=de_nuke&#38;page=3&#38;team=" + team + "\" class=\"app-btn app-btn-muted\" rel=\"next\"",
        "href=\"/dashboard/team/arenas?team=" + team + "\" class=\"page-tab\""})
    EXPECT_TRUE(holds(team_page.body, text)) << text;
}

TEST_F(LineupPages, a_map_without_a_usable_radar_draws_no_figure) {
  fake.set("GET", "/v1/lineups",
           record_response(LineupListResponse{
               {nuke_lineup("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600})}, 1, 30, 1}));
  art->scale = 0;
  serve();
  auto flat = get("/dashboard/lineups?map=de_nuke");
  ASSERT_EQ(flat.status, 200);
  EXPECT_FALSE(holds(flat.body, "<figure"));
  EXPECT_TRUE(holds(flat.body, "data-lineup=\"ar1:l1\""));
  auto other = get("/dashboard/lineups?map=de_dust2");
  ASSERT_EQ(other.status, 200);
  EXPECT_FALSE(holds(other.body, "<figure"));
}

}  // namespace
}  // namespace tovrin::core::routes::training
