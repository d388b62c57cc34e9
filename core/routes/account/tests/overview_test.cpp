// The dashboard overview against the fake web service: the set list it asks
// for and shows, a page that stands without it, and the coach panel.
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "core/routes/account/overview.hpp"
#include "core/routes/account/tests/account_pages.hpp"
#include "core/web/html.hpp"
#include "templates/account/overview.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::account {
namespace {

using fakes::FakeResponse;
using testing::AccountPages;
using testing::between;
using testing::count;

// Serves as the fake's key for the set list and as the text the sent query is compared with, so
// the order of the parameters matters as well as their values.
constexpr std::string_view kQuery = "section=official&sort=recommended&page=1&per_page=3";

// Copies the sample official set under a new id and name. The number fills the last digit of the
// id, so n must stay between 0 and 9; 10 would make the id one character too long.
contract::arenas::SetSummary numbered(int n, std::string name) {
  auto set = fakes::samples::official_set();
  set.id = fakes::samples::id("00000000-0000-4000-8000-00000000000" + std::to_string(n));
  set.name = std::move(name);
  return set;
}

// Account fixture that can also answer the one set query the dashboard makes.
class Overview : public AccountPages {
 protected:
  void serve_sets(std::vector<contract::arenas::SetSummary> sets) {
    // Counted before the list is moved into the response; the fields are filled from left to
    // right, so a size taken there would come after the move. The 1 and 3 repeat the page and page
    // size of the query.
    const auto total = static_cast<std::uint32_t>(sets.size());
    fake.set_query("GET", "/v1/sets", std::string(kQuery),
                   fakes::record_response(contract::arenas::SetListResponse{std::move(sets), 1, 3, total}));
  }
};

TEST_F(Overview, asks_for_three_official_sets_and_shows_the_first_three_in_order) {
  // Five sets are served although three are asked for, so the page has to do its own cutting
  // instead of relying on the service to keep to the page size. The second name holds characters
  // that HTML must escape.
  serve_sets({numbered(1, "One"), numbered(2, "Two <&\">"), numbered(3, "Three"), numbered(4, "Four"), numbered(5, "Five")});
  serve();
  auto reply = get("/dashboard");
  ASSERT_EQ(reply.status, 200);
  const auto asked_for = sent("GET", "/v1/sets");
  ASSERT_EQ(asked_for.size(), 1u);
  EXPECT_EQ(asked_for[0].query, kQuery);
  EXPECT_EQ(asked("/v1/training/filters"), 1u);

  const std::string& body = reply.body;
  EXPECT_NE(body.find("<title>Dashboard · Velmora</title>"), std::string::npos);
  EXPECT_EQ(count(body, "data-set=\""), 3u);
  const auto one = body.find("data-set=\"00000000-0000-4000-8000-000000000001\"");
  const auto two = body.find("data-set=\"00000000-0000-4000-8000-000000000002\"");
  const auto three = body.find("data-set=\"00000000-0000-4000-8000-000000000003\"");
  // A failed find gives npos, the largest value, so a missing first or second set already breaks
  // the ordering. Only the third needs a check of its own.
  EXPECT_TRUE(one < two && two < three && three != std::string::npos);
  EXPECT_NE(body.find(">Two &#60;&#38;&#34;&#62;</a>"), std::string::npos) << "names are escaped";
  EXPECT_NE(body.find("class=\"grid gap-8 xl:grid-cols-[minmax(0,1fr)_22rem]\""), std::string::npos);
  EXPECT_NE(body.find("id=\"sets-heading\""), std::string::npos);
  EXPECT_NE(body.find("<a href=\"/dashboard/sets\" class=\"link text-sm\">All sets</a>"), std::string::npos);

  // The play form of one set, with the header's launch turned off.
  const auto item = between(body, "data-set=\"00000000-0000-4000-8000-000000000001\"", "</li>");
  EXPECT_NE(item.find("<form method=\"post\" action=\"/dashboard/play\"><input type=\"hidden\" name=\"set\" "
                      "value=\"00000000-0000-4000-8000-000000000001\"><input type=\"hidden\" name=\"next\" value=\"/dashboard\">"),
            std::string::npos)
      << item;
  EXPECT_NE(item.find("disabled>Play <span class=\"soon-pill\">coming soon</span></button>"), std::string::npos) << item;
  EXPECT_EQ(item.find("poster-slot"), std::string::npos) << "no picture service, no poster";
  // With no poster on the page, the script that serves them is not loaded either.
  EXPECT_EQ(body.find("/assets/js/showcase.js"), std::string::npos);
  EXPECT_NE(body.find("href=\"/dashboard\" class=\"nav-item\" aria-current=\"page\""), std::string::npos);
}

TEST_F(Overview, a_failing_set_list_leaves_only_the_sets_out) {
  // Three kinds of failure: the service is down, the session is refused, and a 200 whose items is
  // a number and cannot be read as a list. All three must end in the same page with status 200.
  for (auto answer : {FakeResponse::problem(503, "service.unavailable"), FakeResponse::problem(401, "auth.invalid"),
                      FakeResponse::json(200, "{\"items\":7}")}) {
    fake.set_query("GET", "/v1/sets", std::string(kQuery), answer);
    // The server is started on the first pass only; later passes just swap the fake's answer, so
    // the same session goes through all three failures.
    if (!port) serve();
    // A fresh capture on each pass, so a line logged for an earlier answer cannot satisfy the
    // check.
    common::log::Capture log;
    auto reply = get("/dashboard");
    ASSERT_EQ(reply.status, 200) << answer.status;
    const std::string& body = reply.body;
    EXPECT_EQ(body.find("sets-heading"), std::string::npos) << answer.status;
    EXPECT_EQ(body.find("All sets"), std::string::npos) << answer.status;
    EXPECT_EQ(count(body, "data-set="), 0u);
    // Without the sets there is no second column to make room for, so the grid loses its column
    // classes.
    EXPECT_NE(body.find("<div class=\"grid gap-8\">"), std::string::npos) << answer.status;
    EXPECT_NE(body.find("<a href=\"/dashboard/sets\" class=\"nav-item\""), std::string::npos) << "the navigation keeps its link";
    EXPECT_NE(body.find("id=\"coach-heading\""), std::string::npos);
    EXPECT_NE(body.find("id=\"news-heading\""), std::string::npos);
    EXPECT_TRUE(log.contains("failed to fetch the official sets for the overview")) << answer.status;
    // Matters for the 401 pass: the overview treats it like any other failed list and keeps the
    // token.
    EXPECT_TRUE(state->session->token()) << "a refused set list does not sign the player out";
  }
}

TEST_F(Overview, the_coach_panel_holds_three_tabs_and_their_charts) {
  serve();
  const std::string body = get("/dashboard").body;
  const auto coach = between(body, "<div class=\"app-card coach\">", "</section>");
  EXPECT_EQ(count(coach, "type=\"radio\" name=\"coach-metric\""), 3u);
  // Exactly one radio is preselected, and it is the strafe one, so the panel opens with a chart
  // chosen.
  EXPECT_EQ(count(coach, " checked>"), 1u);
  EXPECT_NE(coach.find("id=\"coach-strafe\" class=\"sr-only\" checked>"), std::string::npos);
  // The radios must stand before the tabs and the panels. The CSS sibling combinator reaches only
  // elements that come later, so a checked radio could not steer anything placed ahead of it.
  const auto radios = coach.find("id=\"coach-recoil\""), tabs = coach.find("class=\"coach-tabs\""),
             panel = coach.find("class=\"coach-panel coach-panel-strafe\"");
  EXPECT_TRUE(radios < tabs && tabs < panel && panel != std::string::npos);

  const auto strafe = between(coach, "coach-panel-strafe", "coach-panel-spotted");
  // Ten points spread over a width of 300, so the steps are 300 / 9, or 33.3. In SVG y grows
  // downwards, and a smaller second number therefore lies higher on the chart.
  const auto target = strafe.find(
      "points=\"0.0,27.0 33.3,26.2 66.7,25.3 100.0,25.8 133.3,24.8 166.7,24.0 200.0,23.4 233.3,22.3 266.7,21.3 300.0,20.7\"");
  const auto yours = strafe.find(
      "points=\"0.0,18.8 33.3,16.2 66.7,17.8 100.0,20.4 133.3,14.6 166.7,15.3 200.0,14.8 233.3,12.9 266.7,23.7 300.0,20.0\"");
  // SVG paints in document order, so the line written later covers the earlier one where they
  // cross, as they do near x 266.7, where 23.7 dips below the rank's 21.3.
  EXPECT_TRUE(target < yours && yours != std::string::npos) << "the rank's line first, the player's on top";
  // The comparison is the gap between the two averages shown below it: 66.7 - 66.2 = 0.5. A player
  // behind the rank gets the danger colour and the word worse, as in the spotted panel.
  EXPECT_NE(strafe.find("<strong class=\"text-accent\">better by 0.5%</strong>"), std::string::npos);
  EXPECT_NE(strafe.find("Your average</p><p class=\"font-display text-2xl font-bold text-fg\">66.7%</p>"), std::string::npos);
  EXPECT_NE(strafe.find("Rank average</p><p class=\"font-display text-2xl font-bold text-fg\">66.2%</p>"), std::string::npos);
  const auto spotted = between(coach, "coach-panel-spotted", "coach-panel-recoil");
  EXPECT_NE(spotted.find("<strong class=\"text-danger\">worse by 3.7%</strong>"), std::string::npos);
  EXPECT_NE(between(coach, "coach-panel-recoil", "</figure>").find("better by 3.5%"), std::string::npos);

  const auto news = between(body, "aria-labelledby=\"news-heading\"", "</section>");
  // Each of the four news cards carries a pill and a disabled button, and none holds a link, so
  // nothing in the section leads anywhere yet. One button alone has the primary style.
  EXPECT_EQ(count(news, "<article class=\"app-card news-card\">"), 4u);
  EXPECT_EQ(count(news, "soon-pill"), 4u);
  EXPECT_EQ(count(news, " disabled>"), 4u);
  EXPECT_EQ(count(news, "app-btn-primary"), 1u);
  EXPECT_EQ(count(news, "<a "), 0u);
}

TEST_F(Overview, the_game_card_stands_between_the_header_and_the_grid) {
  serve();
  const std::string body = get("/dashboard").body;
  const auto card = body.find("<div class=\"max-w-xl\"><section class=\"card flex flex-col gap-3\" data-game-card");
  ASSERT_NE(card, std::string::npos);
  // The grid is matched by the start of its class, which fits both the layout with sets and the
  // one without.
  EXPECT_TRUE(body.find("class=\"page-header\"") < card && card < body.find("<div class=\"grid gap-8"));
}

}  // namespace
}  // namespace tovrin::core::routes::account

namespace tovrin::core::routes::account {
namespace {

// The set list as the template writes it for cards with and without posters.
TEST_F(AccountPages, set_items_hold_a_poster_slot_only_when_the_card_has_a_poster) {
  OverviewPage model;
  model.shell = web::Shell::make(web::Lang::of(*state), nullptr, std::nullopt, "/dashboard", "0.0.1", std::nullopt);
  // Turns the play buttons on, the opposite of the served pages, so that the enabled form without
  // a pill can be checked.
  model.shell.play_available = true;
  model.localizer = model.shell.lang.localizer;
  for (int i = 1; i <= 3; ++i) {
    views::SetCard card;
    card.id = "id-" + std::to_string(i);
    card.href = "/dashboard/sets/id-" + std::to_string(i);
    card.name = "Set " + std::to_string(i);
    card.arenas = "3 arenas";
    // The third card has no maps, to show that an empty fact is dropped whole instead of leaving
    // an empty span.
    card.maps = i == 3 ? "" : "Mirage";
    model.sets.push_back(card);
  }
  // The first card has a finished picture: its address gets .thumb.jpg added for the small image.
  // The angle brackets and quotes in the JSON must be escaped, since it is written into an
  // attribute.
  model.sets[0].poster = views::posters::PosterView{"set:id-1", R"({"arena":"a<1>"})", "ready", "/showcase/p1", "Mirage"};
  // A poster still being made has no address, so its tile text stands where the image would be and
  // ready is false. The second card is left without any poster.
  model.sets[2].poster = views::posters::PosterView{"set:id-3", "{}", "rendering", std::nullopt, "Tile"};
  auto page = web::render<templates::account::overview>(model);
  ASSERT_TRUE(page);

  const auto first = between(*page, "data-set=\"id-1\"", "</li>");
  EXPECT_NE(first.find("<div class=\"flex items-center gap-3\"><a href=\"/dashboard/sets/id-1\" class=\"poster-slot\" "
                       "tabindex=\"-1\" aria-hidden=\"true\" data-showcase-slot=\"set:id-1\" "
                       "data-showcase-poster=\"{&#34;arena&#34;:&#34;a&#60;1&#62;&#34;}\" data-showcase-status=\"ready\" "
                       "data-showcase-ready=\"true\"><img class=\"media-thumb\" src=\"/showcase/p1.thumb.jpg\" width=\"96\" "
                       "height=\"54\" loading=\"lazy\" alt=\"\"></a>"),
            std::string::npos)
      << first;
  const auto second = between(*page, "data-set=\"id-2\"", "</li>");
  EXPECT_EQ(second.find("poster-slot"), std::string::npos);
  // The wrapper that sets a picture beside the text goes as well, so a card without a poster keeps
  // no empty space for one.
  EXPECT_EQ(second.find("flex items-center gap-3"), std::string::npos);
  EXPECT_NE(second.find("<span>Mirage</span><span>3 arenas</span>"), std::string::npos);
  const auto third = between(*page, "data-set=\"id-3\"", "</li>");
  EXPECT_NE(third.find("data-showcase-status=\"rendering\" data-showcase-ready=\"false\"><span class=\"media-thumb "
                       "media-thumb--tile\">Tile</span></a>"),
            std::string::npos)
      << third;
  EXPECT_NE(third.find("<p class=\"flex flex-wrap gap-x-3 font-mono text-xs text-fg-muted\"><span>3 arenas</span></p>"),
            std::string::npos)
      << "no maps, no first fact";
  EXPECT_NE(third.find("<button type=\"submit\" class=\"app-btn app-btn-primary\">"), std::string::npos)
      << "play available: enabled, no pill";
  // Four of the seven belong to the news cards, which leaves three for the coach. A play button
  // still marked as coming soon would raise the count.
  EXPECT_EQ(count(*page, "<span class=\"soon-pill\">"), 7u) << "only the coach practice buttons and the news";
}

}  // namespace
}  // namespace tovrin::core::routes::account
