// The set lists, the set page and the copies into libraries, served by the
// page server's whole stack against the fake web service.
#include <algorithm>

#include <gtest/gtest.h>

#include "contract/records/record.hpp"
#include "core/routes/training/sets/lists.hpp"
#include "core/routes/training/tests/page_server.hpp"
#include "core/state/flash.hpp"
#include "core/views/team.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::training {
namespace {

using contract::arenas::SetListResponse;
using contract::arenas::SetSummary;
using fakes::FakeResponse;
using fakes::record_response;
using testing::TrainingPages;
namespace samples = fakes::samples;
using testing::kSet;

bool shows(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// The total is given apart from the items, so a test can claim 25 sets while handing over one page
// of 24. The response says page 1 whatever page was asked for.
SetListResponse sets_of(std::vector<SetSummary> items, std::uint64_t total) {
  return {std::move(items), 1, 24, total};
}

// The language is fixed before each test because the checks compare English texts. The server is
// not started here; each test calls serve() itself.
class SetLists : public TrainingPages {
 protected:
  void SetUp() override {
    TrainingPages::SetUp();
    in_english();
  }

  // The queries of the set lists asked, in order.
  std::vector<std::string> list_queries() const {
    std::vector<std::string> out;
    for (const auto& r : sent("GET", "/v1/sets")) out.push_back(r.query);
    return out;
  }
};

// Each section has its own default order: recommended for the official sets and popular for the
// community. The community list does not take sort=recommended and falls back to popular. Pages
// that are 0 or not a number become 1, and the service's query has a fixed field order whatever
// the order in the address.
TEST_F(SetLists, each_list_asks_for_its_section_and_order) {
  serve();
  struct Case {
    std::string_view target;
    std::string_view query;
  } cases[] = {
      {"/dashboard/sets", "section=official&sort=recommended&page=1&per_page=24"},
      {"/dashboard/community", "section=community&sort=popular&page=1&per_page=24"},
      {"/dashboard/community?sort=recommended&page=0", "section=community&sort=popular&page=1&per_page=24"},
      {"/dashboard/sets?q=ab%20c&map=de_mirage&category=aim&page=x",
       "section=official&map=de_mirage&q=ab+c&category=aim&sort=recommended&page=1&per_page=24"},
  };
  for (const auto& c : cases) {
    // Forgets the requests of the round before, so the comparison sees exactly the one query of
    // this target.
    fake.clear_requests();
    auto reply = get(c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    EXPECT_EQ(list_queries(), std::vector<std::string>{std::string(c.query)}) << c.target;
  }
}

// The same set is shown in both lists, so the differences come from the section: only the
// community names the owner, and only the official list offers the recommended order.
TEST_F(SetLists, the_page_shows_its_cards_bar_and_count) {
  auto mine = samples::set();
  // The owner is the signed-in player's own Steam id, which is what turns the card into "Your
  // set".
  mine.owner = samples::me().steam.steam_id64;
  mine.owner_name = "Ola";
  mine.visibility = contract::arenas::ArenaVisibility::published;
  fake.set("GET", "/v1/sets", record_response(sets_of({mine}, 1)));
  serve();

  auto official = get("/dashboard/sets");
  ASSERT_EQ(official.status, 200);
  for (std::string_view text : {"Warm-up", "Your set", "1 set", "List filters", "Recommended", "All maps",
                                "action=\"/dashboard/sets\"", "name=\"next\" value=\"/dashboard/sets\""})
    EXPECT_TRUE(shows(official.body, text)) << text;
  EXPECT_FALSE(shows(official.body, "By Ola"));
  // Without a filter the reset link is only its kept room.
  EXPECT_FALSE(shows(official.body, "class=\"link filter-reset\">Clear filters"));
  EXPECT_TRUE(shows(official.body, "class=\"link filter-reset filter-reset--idle\" aria-hidden=\"true\">Clear filters"));
  EXPECT_FALSE(shows(official.body, "rel=\"next\""));

  // A search text counts as a filter, so the reset link is now a live one. The next field still
  // holds the plain path without the query.
  auto community = get("/dashboard/community?q=warm");
  ASSERT_EQ(community.status, 200);
  for (std::string_view text : {"By Ola", "Build your own set", "aria-current=\"page\">Sets</a>",
                                "class=\"link filter-reset\">Clear filters",
                                "name=\"next\" value=\"/dashboard/community\"", "value=\"warm\""})
    EXPECT_TRUE(shows(community.body, text)) << text;
  EXPECT_FALSE(shows(community.body, "Recommended"));

  // One category and one tag make the count of 2, and the extra filters start open because
  // something in them is ticked.
  auto ticked = get("/dashboard/sets?category=aim&tag=fun");
  for (std::string_view text : {"<details class=\"filter-more group/more\" id=\"filter-more\" open>", "More filters · 2<",
                                "name=\"tag\" value=\"fun\" class=\"sr-only\" checked>fun</label>",
                                "name=\"category\" value=\"aim\" class=\"sr-only\" checked>Aim</label>"})
    EXPECT_TRUE(shows(ticked.body, text)) << text;
}

// Editing and saving exclude each other on a card: a set the player may change offers edit,
// another one save, or unsave once it is saved. A team's set offers none of the three. The map
// picture is missing when a set spans two maps, where the tile lists their names.
TEST_F(SetLists, each_card_offers_the_actions_its_set_allows) {
  const std::string save = "action=\"/dashboard/sets/" + kSet + "/save\"";
  const std::string unsave = "action=\"/dashboard/sets/" + kSet + "/unsave\"";
  const std::string edit = "href=\"/dashboard/my-sets/" + kSet + "\" class=\"app-btn app-btn-muted\">";
  struct Case {
    std::string_view name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(SetSummary&);
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  } cases[] = {
      {"team", [](SetSummary& s) { s.team = contract::teams::TeamRef{samples::id(samples::kTeamId), "Crew"}; },
       {"badge badge-muted\">Crew<"}, {save, unsave, edit}},
      {"saved", [](SetSummary& s) { s.saved = true; }, {unsave, ">Saved</button>"}, {save, edit}},
      {"editable", [](SetSummary& s) { s.may_change = true; }, {edit}, {save, unsave}},
      {"two maps", [](SetSummary& s) { s.maps = {"de_mirage", "de_dust2"}; },
       {"<div class=\"map-tile\"><span>Mirage, Dust2</span>", save}, {"<img class=\"map-art\""}},
  };
  serve();
  for (const auto& c : cases) {
    // Every case starts from a new sample, so a change made for one card does not reach the next.
    auto set = samples::set();
    c.change(set);
    fake.set("GET", "/v1/sets", record_response(sets_of({set}, 1)));
    auto body = get("/dashboard/sets").body;
    for (const auto& text : c.shown) EXPECT_TRUE(shows(body, text)) << c.name << ": " << text;
    for (const auto& text : c.absent) EXPECT_FALSE(shows(body, text)) << c.name << ": " << text;
    // The default ports are in place here, so the play button is disabled on each of these cards.
    EXPECT_TRUE(shows(body, "disabled>Play<span class=\"soon-pill\">coming soon</span>")) << c.name;
  }
}

TEST_F(SetLists, pages_beyond_one_get_a_pager_that_keeps_the_filters) {
  // A full page of 24 out of 25 leaves one set over and makes a second page.
  std::vector<SetSummary> items(24, samples::set());
  // Each answer is bound to its full query, so the pager's link must lead to the right page and
  // keep q=a to get its own answer.
  fake.set_query("GET", "/v1/sets", "section=official&q=a&sort=recommended&page=1&per_page=24",
                 record_response(sets_of(items, 25)));
  fake.set_query("GET", "/v1/sets", "section=official&q=a&sort=recommended&page=2&per_page=24",
                 record_response(sets_of({}, 25)));
  serve();
  auto first = get("/dashboard/sets?q=a");
  EXPECT_TRUE(shows(first.body, "Page 1 of 2"));
  EXPECT_TRUE(shows(first.body, "href=\"/dashboard/sets?q=a&#38;page=2\""));
  EXPECT_FALSE(shows(first.body, "rel=\"prev\""));
  EXPECT_TRUE(shows(first.body, "25 sets"));

  // The second page comes back empty although the total says 25, as can happen when sets vanish in
  // between. The count still shows, and the link back leaves out page 1.
  auto beyond = get("/dashboard/sets?q=a&page=2");
  EXPECT_TRUE(shows(beyond.body, "No set matches these filters."));
  EXPECT_TRUE(shows(beyond.body, "25 sets"));
  EXPECT_TRUE(shows(beyond.body, "href=\"/dashboard/sets?q=a\""));
  EXPECT_FALSE(shows(beyond.body, "rel=\"next\""));
}

// The filters are an extra: when they cannot be read, the page still answers 200, with a line in
// place of the map choice and the count.
TEST_F(SetLists, empty_lists_and_missing_filters_still_render) {
  fake.set("GET", "/v1/sets", record_response(sets_of({}, 0)));
  fake.set("GET", "/v1/training/filters", FakeResponse::empty(500));
  serve();
  auto empty = get("/dashboard/sets");
  ASSERT_EQ(empty.status, 200);
  EXPECT_TRUE(shows(empty.body, "There are no sets here yet."));
  EXPECT_TRUE(shows(empty.body, "Filters are unavailable for now"));
  EXPECT_FALSE(shows(empty.body, "filter-count"));
  EXPECT_FALSE(shows(empty.body, "All maps"));
  // The empty text depends on the address: with a map chosen it speaks of the filters, without one
  // it says there are no sets yet.
  EXPECT_TRUE(shows(get("/dashboard/community?map=de_dust2").body, "No set matches these filters."));
}

// The list is what the page is for, so its failure becomes the page's own status, unlike a failure
// of the filters.
TEST_F(SetLists, a_failed_list_is_the_error_page) {
  fake.set("GET", "/v1/sets", FakeResponse::empty(503));
  serve();
  auto reply = get("/dashboard/sets");
  EXPECT_EQ(reply.status, 503);
  EXPECT_FALSE(shows(reply.body, "set-grid"));
}


class Copies : public TrainingPages {
 protected:
  const std::string team = std::string(samples::kTeamId);
  // Gives the body when exactly one request was sent. Otherwise it gives a text with the count,
  // which matches no expected body and tells how many there were.
  std::string only_body(std::string_view method, std::string_view path) const {
    auto all = sent(method, path);
    return all.size() == 1 ? all[0].body : "(" + std::to_string(all.size()) + " requests)";
  }
};

// Covers the order of the checks: the team id is judged first, then the name, and only then is the
// service asked.
TEST_F(Copies, a_new_team_set_sends_its_trimmed_name_or_flashes_the_name_error) {
  serve();
  // Both fields are trimmed, the team of a space and a line break and the name of its spaces.
  // Success needs no flash, as the player lands on the new set.
  auto made = post("/dashboard/team/sets/new", "team=%20" + team + "%0A&name=%20%20Drills%20");
  EXPECT_EQ(made.status, 303);
  EXPECT_EQ(made.header("location"), "/dashboard/my-sets/" + kSet + "?section=team");
  EXPECT_EQ(state->take_flash(), std::nullopt);
  auto created = sent("POST", "/v1/sets");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].query, "team=" + team);
  EXPECT_EQ(created[0].body, R"({"Name":"Drills","ArenaIds":[]})");

  // Each %C4%85 is one letter of two bytes, so 80 of them make 160 bytes. They are accepted, which
  // shows that the limit counts characters and not bytes; the 81 plain letters below are one too
  // many.
  std::string letters;
  for (int i = 0; i < 80; ++i) letters += "%C4%85";
  EXPECT_EQ(post("/dashboard/team/sets/new", "team=" + team + "&name=" + letters).status, 303);
  EXPECT_EQ(sent("POST", "/v1/sets").size(), 2u);

  const std::string back = "/dashboard/team/sets?team=" + team;
  for (std::string name : {std::string(81, 'a'), std::string(), std::string("%20%20")}) {
    auto refused = post("/dashboard/team/sets/new", "team=" + team + "&name=" + name);
    EXPECT_EQ(refused.header("location"), back) << name;
    EXPECT_EQ(state->take_flash(), web::Flash("builder-error-name", true)) << name;
  }
  // A missing or unreadable team is 404. The second form has an empty name as well and still gets
  // no name error. The count of 2 shows that none of the refused forms reached the service.
  EXPECT_EQ(post("/dashboard/team/sets/new", "name=x").status, 404);
  EXPECT_EQ(post("/dashboard/team/sets/new", "team=nope&name=").status, 404);
  EXPECT_EQ(sent("POST", "/v1/sets").size(), 2u);

  // A 404 whose code is known to the page goes back to the team's list as a flash and does not
  // become an error page.
  fake.set("POST", "/v1/sets", FakeResponse::problem(404, "team.not_found"));
  auto missing = post("/dashboard/team/sets/new", "team=" + team + "&name=x");
  EXPECT_EQ(missing.header("location"), back);
  EXPECT_EQ(state->take_flash(), web::Flash("error-team-not_found"));
}

// Success ignores the next field and goes to the library of the team that got the copy; next
// matters only for a refusal.
TEST_F(Copies, a_set_copied_to_a_team_lands_on_the_teams_tab_and_refusals_go_back) {
  const std::string path = "/dashboard/sets/" + kSet + "/copy-to-team";
  const std::string service = "/v1/sets/" + kSet + "/copy";
  serve();
  auto copied = post(path, "team=" + team + "&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(copied.header("location"), "/dashboard/team/sets?team=" + team);
  EXPECT_EQ(state->take_flash(), web::Flash("flash-team-set-copied"));
  EXPECT_EQ(only_body("POST", service), R"({"team_id":")" + team + R"("})");

  // A refusal with a known code goes back to next with its flash, or to the set's page when next
  // would leave the site. With 429 the status wins over the code, so set.not_owner is shown as the
  // rate limit. An unknown code on a 404 stays a plain 404 without a flash.
  struct Case {
    FakeResponse answer;
    std::string next;
    int status;
    std::string location;
    std::optional<web::Flash> flash;
  } cases[] = {
      {FakeResponse::problem(403, "set.not_owner"), "/dashboard/sets", 303, "/dashboard/sets",
       web::Flash("error-set-not_owner")},
      {FakeResponse::problem(409, "set.too_many_arenas"), "//evil.example/", 303, "/dashboard/sets/" + kSet,
       web::Flash("error-set-too_many_arenas")},
      {FakeResponse::problem(429, "set.not_owner"), "/dashboard", 303, "/dashboard", web::Flash("error-rate_limited")},
      {FakeResponse::problem(404, "other.code"), "/dashboard", 404, "", std::nullopt},
  };
  for (auto& c : cases) {
    fake.set("POST", service, c.answer);
    auto reply = post(path, "team=" + team + "&next=" + c.next);
    EXPECT_EQ(reply.status, c.status) << c.next;
    if (c.status == 303) {
      EXPECT_EQ(reply.header("location"), c.location) << c.next;
    }
    // Taking the flash also empties it, so one case cannot leave its message to the next.
    EXPECT_EQ(state->take_flash(), c.flash) << c.next;
  }
  fake.clear_requests();
  // Unlike the team field, the id in the path is not trimmed, so the encoded space makes it 404.
  // An empty team is 404 and a repeated one 422, and none of the three reaches the service.
  EXPECT_EQ(post("/dashboard/sets/%20" + kSet + "/copy-to-team", "team=" + team).status, 404);
  EXPECT_EQ(post(path, "team=").status, 404);
  EXPECT_EQ(post(path, "team=" + team + "&team=" + team).status, 422);
  EXPECT_TRUE(sent("POST", service).empty());
}

TEST_F(Copies, arena_copies_send_their_team_or_null) {
  const std::string arena(samples::kArenaSlug);
  const std::string service = "/v1/arenas/" + arena + "/copy";
  // The new id holds a slash on purpose of the check below: it has to appear as copy%2F1 in the
  // redirect, or it would split into two path segments.
  fake.set("POST", service, record_response(contract::arenas::ArenaSaved{"copy/1", 1, "r1", {}}));
  serve();
  // Copying to the player's own library ignores the team field, even one that is no id, and sends
  // an explicit null. The redirect opens the new copy and not next.
  auto mine = post("/dashboard/arenas/" + arena + "/copy-to-mine", "team=junk&next=/dashboard");
  EXPECT_EQ(mine.header("location"), "/dashboard/arenas/copy%2F1");
  EXPECT_EQ(state->take_flash(), web::Flash("flash-arena-copied-out"));
  EXPECT_EQ(only_body("POST", service), R"({"team_id":null})");

  // Needed because only_body() counts all requests to this path, including the copy made above.
  fake.clear_requests();
  auto theirs = post("/dashboard/arenas/" + arena + "/copy-to-team", "team=" + team + "&next=/dashboard");
  EXPECT_EQ(theirs.header("location"), "/dashboard/team/arenas?team=" + team);
  EXPECT_EQ(state->take_flash(), web::Flash("flash-team-arena-copied"));
  EXPECT_EQ(only_body("POST", service), R"({"team_id":")" + team + R"("})");

  // The refusal would go back to next, but that names another site, so the arena's own page is
  // used.
  fake.set("POST", service, FakeResponse::problem(409, "arena.format_mismatch"));
  auto old = post("/dashboard/arenas/" + arena + "/copy-to-mine", "next=https://x.example/");
  EXPECT_EQ(old.header("location"), "/dashboard/arenas/" + arena);
  EXPECT_EQ(state->take_flash(), web::Flash("error-arena-format_mismatch"));
  // For a team copy the team is required: a blank one is 404, where the copy to the own library
  // does not look at it.
  EXPECT_EQ(post("/dashboard/arenas/" + arena + "/copy-to-team", "team=%20").status, 404);
}

// The set page in English, with a document of five arena ids of which the
// service still answers three.
class SetPage : public SetLists {
 protected:
  // Prepares the reads that the page joins: the set's document, its arenas, the player's runs, and
  // the own and team sets for the save menus. A test replaces single answers after this and before
  // it asks for the page.
  void SetUp() override {
    SetLists::SetUp();
    // The number 5 among the ids is not a text and is skipped, which leaves a, b, c, d and e. The
    // spaces around the name are trimmed, and the blank description counts as none.
    document(R"({"Name":" Warm-up ","Description":"  ","Owner":"7656","ArenaIds":["a","b",5,"c","d","e"],"Repeat":2})");
    // The answer leaves out b and d and comes in the order e, a, c, so the page has to restore the
    // set's order itself.
    fake.set_query("GET", "/v1/arenas", "ids=a%2Cb%2Cc%2Cd%2Ce&per_page=200",
                   record_response(contract::arenas::ArenaListResponse{{arena("e", "Echo"), arena("a", "Alpha"),
                                                                        arena("c", "Charlie")}, 1, 200, 3}));
    // One run on arena a, so that arena shows as cleared and the others as not played.
    auto run = samples::run();
    run.arena_id = "a";
    fake.set("GET", "/v1/me/runs", record_response(std::vector<contract::arenas::RunSummary>{run}));
    // The other set gets an id different from the shown one, so it stands in the menu as a target
    // of its own.
    auto own = samples::set();
    own.id = samples::id(samples::kMatchId);
    own.name = "My drills";
    fake.set_query("GET", "/v1/sets", "section=mine&per_page=200", record_response(sets_of({own}, 1)));
    fake.set_query("GET", "/v1/sets", "section=team&per_page=200", record_response(sets_of({}, 0)));
  }
  void document(std::string json) { fake.set("GET", "/v1/sets/" + kSet, FakeResponse::json(200, std::move(json))); }
  // The sample's team is removed, so the arena belongs to no team.
  static contract::arenas::ArenaSummary arena(std::string id, std::string name) {
    auto a = samples::arena();
    a.id = std::move(id);
    a.name = std::move(name);
    a.team.reset();
    return a;
  }
  std::vector<std::string> queries(std::string_view path) const {
    std::vector<std::string> out;
    for (const auto& r : sent("GET", path)) out.push_back(r.query);
    return out;
  }
  // Gives a position and not just a yes or no, so tests can compare the order of two texts; npos
  // means the text is absent.
  std::size_t at(const std::string& body, std::string_view text) const { return body.find(text); }
};

TEST_F(SetPage, joins_its_reads_and_lists_the_answered_arenas_in_the_sets_order) {
  serve();
  std::string upper = kSet;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  auto reply = get("/dashboard/sets/" + upper);
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(sent("GET", "/v1/sets/" + kSet).size(), 1u);
  // Sorted before comparing, so the test does not depend on the order in which the page's reads
  // reach the service.
  auto lists = queries("/v1/sets");
  std::sort(lists.begin(), lists.end());
  EXPECT_EQ(lists, (std::vector<std::string>{"ids=" + kSet + "&per_page=1", "section=mine&per_page=200",
                                              "section=team&per_page=200"}));
  EXPECT_EQ(queries("/v1/arenas"), std::vector<std::string>{"ids=a%2Cb%2Cc%2Cd%2Ce&per_page=200"});
  EXPECT_EQ(queries("/v1/me/runs"), std::vector<std::string>{"limit=500"});
  // The player does not own this set, so the teams are not read at all.
  EXPECT_TRUE(sent("GET", "/v1/me/teams").empty());

  const auto& body = reply.body;
  // The heading counts the five ids of the document. Three of them were answered, so 5 - 3 = 2 are
  // reported as no longer available.
  for (std::string_view text : {"<title>Warm-up · ", "5 arenas", "2 arenas of this set are no longer available.",
                                "Arenas in a fixed order", "Mirage", "Cleared", "Not played", "My drills",
                                "name=\"set\" value=\"new\"", "Report this arena", "Report this set",
                                "href=\"/dashboard/community\" class=\"page-back\""})
    EXPECT_NE(at(body, text), std::string::npos) << text;
  EXPECT_EQ(at(body, "page-lead"), std::string::npos);
  EXPECT_EQ(at(body, "Your set"), std::string::npos);
  // The cards follow the document's order a, c, e and not the order of the answer.
  EXPECT_LT(at(body, "data-arena=\"a\""), at(body, "data-arena=\"c\""));
  EXPECT_LT(at(body, "data-arena=\"c\""), at(body, "data-arena=\"e\""));
  EXPECT_NE(at(body, "action=\"/dashboard/sets/" + kSet + "/save\""), std::string::npos);
  EXPECT_NE(at(body, "name=\"next\" value=\"/dashboard/sets/" + upper + "\""), std::string::npos);
}

TEST_F(SetPage, an_owned_set_offers_its_team_libraries) {
  // The owner is the player's Steam id with spaces around it, which are trimmed before the
  // comparison. There are no arenas, so the page also shows its empty line.
  document(R"({"Name":"Mine","Owner":" 76561198000000000 ","ArenaIds":[]})");
  auto teams = samples::my_teams();
  // A joined team without a name, shown under its owner's name as "Team of Ola".
  auto second = teams.teams[0];
  second.id = samples::id(samples::kMatchId);
  second.name.reset();
  second.i_own = false;
  // A single team needs no choice and goes into a fixed field, while two bring up a select. A
  // failed team read only costs the copy form, but a refused token still redirects the whole page.
  struct Case {
    FakeResponse answer;
    int status;
    std::vector<std::string_view> shown;
    std::vector<std::string_view> absent;
  } cases[] = {
      {record_response(teams), 200, {"name=\"team\" value=\"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee\""}, {"<select name=\"team\""}},
      {record_response(contract::teams::MyTeams{{second, teams.teams[0]}}), 200,
       {"<select name=\"team\"", "Team of Ola"}, {}},
      {FakeResponse::problem(500, "oops"), 200, {"This set has no arenas yet."}, {"copy-to-team"}},
      {FakeResponse::problem(401, "auth.expired"), 303, {}, {}},
  };
  serve();
  for (auto& c : cases) {
    fake.set("GET", "/v1/me/teams", c.answer);
    auto reply = get("/dashboard/sets/" + kSet);
    EXPECT_EQ(reply.status, c.status);
    for (auto text : c.shown) EXPECT_NE(at(reply.body, text), std::string::npos) << text;
    for (auto text : c.absent) EXPECT_EQ(at(reply.body, text), std::string::npos) << text;
    if (c.status == 200) {
      EXPECT_NE(at(reply.body, "Your set"), std::string::npos);
      EXPECT_NE(at(reply.body, "href=\"/dashboard/my-sets\" class=\"page-back\""), std::string::npos);
      EXPECT_NE(at(reply.body, "href=\"/dashboard/my-sets/" + kSet + "\""), std::string::npos);
    }
  }
  // One read of the teams for each of the four cases.
  auto choices = sent("GET", "/v1/me/teams");
  EXPECT_EQ(choices.size(), 4u);
}

TEST_F(SetPage, a_team_set_hides_saving_copying_and_reporting) {
  auto team = samples::set();
  // The team's name is blank, so the badge falls back to the word Team. The set is also published,
  // so it is the team that hides the vote block here and not the visibility.
  team.team = contract::teams::TeamRef{samples::id(samples::kTeamId), " "};
  team.visibility = contract::arenas::ArenaVisibility::published;
  fake.set_query("GET", "/v1/sets", "ids=" + kSet + "&per_page=1", record_response(sets_of({team}, 1)));
  serve();
  auto reply = get("/dashboard/sets/" + kSet);
  ASSERT_EQ(reply.status, 200);
  EXPECT_NE(at(reply.body, "<span class=\"badge badge-muted\">Team</span>"), std::string::npos);
  for (std::string_view text : {"/save\"", "/copy\"", "Report this set", "<span class=\"field\">Your vote</span>"})
    EXPECT_EQ(at(reply.body, text), std::string::npos) << text;
}

// Needs a set that is published and owned by somebody else. The vote is shown but disabled until
// the player has played one of the arenas.
TEST_F(SetPage, a_published_set_shows_its_vote_block) {
  auto published = samples::set();
  published.visibility = contract::arenas::ArenaVisibility::published;
  published.owner = "someone";
  // One of eight votes is up: 1 / 8 = 12.5 %, shown rounded as 13%.
  published.votes_up = 1;
  published.votes_down = 7;
  fake.set_query("GET", "/v1/sets", "ids=" + kSet + "&per_page=1", record_response(sets_of({published}, 1)));
  serve();
  auto reply = get("/dashboard/sets/" + kSet);
  const auto block = at(reply.body, "<span class=\"field\">Your vote</span>");
  ASSERT_NE(block, std::string::npos);
  // Cut from the block to the end of the header, so a match elsewhere on the page does not count.
  const auto rest = reply.body.substr(block, reply.body.find("</header>", block) - block);
  EXPECT_NE(rest.find("title=\"Play one of its arenas to vote\" disabled"), std::string::npos);
  EXPECT_NE(rest.find("13% · 8 votes"), std::string::npos);
  EXPECT_NE(rest.find("name=\"value\" value=\"none\""), std::string::npos);
}

// The summary comes from a list query that may answer nothing. The page then relies on the
// document: saving is still offered, but the save count and the vote block are left out.
TEST_F(SetPage, without_a_summary_the_page_still_renders) {
  fake.set_query("GET", "/v1/sets", "ids=" + kSet + "&per_page=1", record_response(sets_of({}, 0)));
  serve();
  auto reply = get("/dashboard/sets/" + kSet);
  ASSERT_EQ(reply.status, 200);
  EXPECT_NE(at(reply.body, "/save\""), std::string::npos);
  EXPECT_EQ(at(reply.body, "0 saves"), std::string::npos);
  EXPECT_EQ(at(reply.body, "<span class=\"field\">Your vote</span>"), std::string::npos);
}

// An unreadable id is 404 without a request to the service. The set and its arenas are both
// required, so a failure of either gives the page its status.
TEST_F(SetPage, bad_ids_and_failed_reads_give_their_error_pages) {
  serve();
  fake.clear_requests();
  EXPECT_EQ(get("/dashboard/sets/abc").status, 404);
  EXPECT_TRUE(sent("GET", "/v1/sets/abc").empty());
  fake.set("GET", "/v1/sets/" + kSet, FakeResponse::problem(404, "set.not_found"));
  EXPECT_EQ(get("/dashboard/sets/" + kSet).status, 404);
  // With a single arena the query becomes ids=a, so the failing answer has to be registered under
  // that text.
  document(R"({"Name":"x","ArenaIds":["a"]})");
  fake.set_query("GET", "/v1/arenas", "ids=a&per_page=200", FakeResponse::empty(503));
  EXPECT_EQ(get("/dashboard/sets/" + kSet).status, 503);
}

// The team library's list, run as the team tab runs it once a team is chosen.
class TeamLibrary : public SetLists {
 protected:
  // Splits the target at the question mark into path and query as the list expects them. The team
  // tab is picked before the list runs because the page, whose language the pick uses, is moved
  // into it. Each run blocks until it is done, so the local request outlives its use.
  http::Response list(std::string target, std::vector<contract::teams::Team> teams) {
    http::Request request;
    request.method = "GET";
    request.target = target;
    request.path = target.substr(0, target.find('?'));
    if (target.find('?') != std::string::npos) request.query = target.substr(target.find('?') + 1);
    auto page = runtime.run(web::PlayerPage::from(*state, request));
    EXPECT_TRUE(page);
    auto tab = views::team::pick(page->shell.l10n(), std::move(teams), "sets", "/dashboard/team/sets",
                                 http::query_of(request));
    auto answer = runtime.run(sets::list(*state, std::move(*page), request, contract::arenas::ArenaSection::team, tab));
    return std::move(answer).into_response();
  }
};

// With two teams the address chooses the shown one, and the bar, the pager and the reset link all
// have to carry it, or the next click would change the team.
TEST_F(TeamLibrary, two_teams_carry_the_shown_team_in_the_bar_and_the_pager) {
  auto first = samples::my_teams().teams[0];
  auto second = first;
  second.id = samples::id(samples::kMatchId);
  second.name = "Second";
  const std::string shown(samples::kMatchId);
  std::vector<SetSummary> items(24, samples::set());
  // One card belongs to the shown team. Its badge would repeat what the tab already says, so it
  // must not appear.
  items[0].team = contract::teams::TeamRef{samples::id(samples::kMatchId), "Second"};
  fake.set("GET", "/v1/sets", record_response(sets_of(items, 25)));

  auto reply = list("/dashboard/team/sets?team=" + shown + "&q=x", {first, second});
  EXPECT_EQ(reply.status, 200);
  // The team library has its own default order, by name.
  EXPECT_EQ(list_queries(), std::vector<std::string>{"section=team&team=" + shown +
                                                     "&q=x&sort=name&page=1&per_page=24"});
  for (std::string_view text : {"data-auto-submit>\n<input type=\"hidden\" name=\"team\" value=\"12345678-1234-4234-8234-123456789abc\">",
                                "href=\"/dashboard/team/sets?q=x&#38;page=2&#38;team=12345678-1234-4234-8234-123456789abc\"",
                                "href=\"/dashboard/team/sets?team=12345678-1234-4234-8234-123456789abc\" class=\"link",
                                "action=\"/dashboard/team/sets/new\""})
    EXPECT_TRUE(shows(reply.body, text)) << text;
  EXPECT_FALSE(shows(reply.body, "badge badge-muted\">Second<"));

  fake.clear_requests();
  fake.set("GET", "/v1/sets", record_response(sets_of({}, 0)));
  // With one team and none in the address, that team is used for the query. There is nothing to
  // choose, so the search field follows the form's opening directly, without a hidden team field.
  auto one = list("/dashboard/team/sets", {first});
  EXPECT_EQ(list_queries(), std::vector<std::string>{"section=team&team=" + std::string(samples::kTeamId) +
                                                     "&sort=name&page=1&per_page=24"});
  EXPECT_TRUE(shows(one.body, "The team&#39;s library is empty."));
  EXPECT_TRUE(shows(one.body, "data-auto-submit>\n<label class=\"filter-search\">"));
}

}  // namespace
}  // namespace tovrin::core::routes::training
