// The coach panel's figures and chart lines, and the shared page of the
// dashboard sections still being built.
#include <gtest/gtest.h>

#include <vector>

#include "core/routes/account/tests/account_pages.hpp"
#include "core/tests/english.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/extractors.hpp"

namespace tovrin::core::routes::account {
namespace {

using testing::AccountPages;
using testing::between;
using testing::count;

// The expected points fit a box 300 wide and 120 high with y = 120 - 1.5 * value, held to 0..120.
// So 50 gives 45.0, while -5 would give 127.5 and stops at 120.0, and 100 would give -30 and stops
// at 0.0. Ten values leave nine gaps of 33.3 each. A single value sits at the left edge, and an
// empty series gives an empty string.
TEST(CoachChart, points_span_the_box_with_one_decimal_ties_to_even) {
  struct Row {
    std::vector<float> series;
    std::string_view points;
  };
  const auto& strafe = dashboard::COACH_SAMPLE[0];
  const Row rows[] = {
      {{}, ""},
      {{50.0f}, "0.0,45.0"},
      {{-5.0f, 100.0f}, "0.0,120.0 300.0,0.0"},
      {{strafe.target_series.begin(), strafe.target_series.end()},
       "0.0,27.0 33.3,26.2 66.7,25.3 100.0,25.8 133.3,24.8 166.7,24.0 200.0,23.4 233.3,22.3 266.7,21.3 300.0,20.7"},
      {{strafe.yours_series.begin(), strafe.yours_series.end()},
       "0.0,18.8 33.3,16.2 66.7,17.8 100.0,20.4 133.3,14.6 166.7,15.3 200.0,14.8 233.3,12.9 266.7,23.7 300.0,20.0"},
  };
  for (const Row& row : rows) EXPECT_EQ(dashboard::polyline(row.series), row.points) << row.series.size();
}

TEST(CoachChart, a_long_series_keeps_at_most_65535_gaps) {
  const std::vector<float> many(65538, 40.0f);
  const std::string points = dashboard::polyline(many);
  EXPECT_TRUE(points.ends_with(" 300.0,60.0 300.0,60.0")) << points.substr(points.size() - 40);
}

TEST(CoachSample, figures_read_as_percentages) {
  const auto& l10n = core::testing::english();
  struct Row {
    std::string_view yours, target, delta;
    bool better;
  };
  // The delta is shown without a sign, so only the flag tells the direction: 41.3 against 45.0
  // reads 3.7% and is not better.
  const Row rows[] = {{"66.7%", "66.2%", "0.5%", true}, {"41.3%", "45.0%", "3.7%", false}, {"58.9%", "55.4%", "3.5%", true}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& metric = dashboard::COACH_SAMPLE[i];
    EXPECT_EQ(metric.yours_text(l10n), rows[i].yours) << metric.slug;
    EXPECT_EQ(metric.target_text(l10n), rows[i].target) << metric.slug;
    EXPECT_EQ(metric.delta_text(l10n), rows[i].delta) << metric.slug;
    EXPECT_EQ(metric.better, rows[i].better) << metric.slug;
    // The figure is held in tenths of a percent and the series in percent, so a series ending in
    // 66.7 belongs to 667. This keeps the end of the chart line and the printed figure in
    // agreement.
    EXPECT_EQ(metric.yours_series.back() * 10, static_cast<float>(metric.yours)) << metric.slug;
  }
}

TEST(SectionInProgress, admits_exactly_the_sections_not_yet_built) {
  for (std::string_view slug : {"matchmaking", "bootcamp", "coach", "sessions", "leaderboards", "privacy"}) {
    const auto* item = dashboard::section_in_progress(slug);
    ASSERT_NE(item, nullptr) << slug;
    EXPECT_EQ(item->slug, slug);
    // Comparing pointers proves that the lookup hands out the table's entry itself and not a copy
    // with the same slug.
    EXPECT_EQ(item, dashboard::nav_item(slug)) << "the navigation table's own entry";
  }
  // The match is exact: letter case, a space on either side, a shortened slug or a further path
  // segment all miss. Known sections such as academy miss as well, because they are not in
  // progress.
  for (std::string_view slug : {"", "sets", "academy", "profile", "team", "Coach", "coach ", " coach", "coac", "coach/x"})
    EXPECT_EQ(dashboard::section_in_progress(slug), nullptr) << slug;
}

TEST_F(AccountPages, a_section_in_progress_shows_its_entry_under_construction) {
  serve();
  auto reply = get("/dashboard/coach");
  ASSERT_EQ(reply.status, 200);
  const std::string& body = reply.body;
  EXPECT_NE(body.find("<title>Coach · Velmora</title>"), std::string::npos);
  // The search is narrowed to the page header because the navigation could hold the same title,
  // badge or icon.
  const auto header = between(body, "<header class=\"page-header\">", "</header>");
  EXPECT_NE(header.find("<h1 class=\"page-title\">Coach</h1><span class=\"badge badge-new\">New</span>"), std::string::npos)
      << header;
  EXPECT_NE(header.find("<circle cx=\"12\" cy=\"12\" r=\"10\"/><circle cx=\"12\" cy=\"12\" r=\"6\"/>"), std::string::npos)
      << "the target icon";
  // The start marker leaves the class attribute open, so further classes on the card do not break
  // the match.
  const auto card = between(body, "<section class=\"card", "</section>");
  EXPECT_NE(card.find("aria-labelledby=\"soon-heading\""), std::string::npos);
  EXPECT_NE(card.find("<h2 id=\"soon-heading\" class=\"app-heading\">This section is under construction</h2>"),
            std::string::npos);
  EXPECT_NE(card.find("The coach compares your stats with your rank&#39;s average"), std::string::npos);
  EXPECT_NE(card.find("coming soon"), std::string::npos);
  EXPECT_NE(card.find("We are working on it."), std::string::npos);
  EXPECT_NE(card.find("<a href=\"/dashboard\" class=\"app-btn app-btn-muted\">"), std::string::npos);
  EXPECT_NE(card.find("Back to the dashboard</a>"), std::string::npos);
  EXPECT_NE(body.find("href=\"/dashboard/coach\" class=\"nav-item\" aria-current=\"page\""), std::string::npos)
      << "the navigation marks it";

  // %61 is the letter a, so the path is decoded before the slug is looked up. Letter case still
  // counts after that, and a further segment matches no page.
  EXPECT_EQ(get("/dashboard/co%61ch").body.find("<title>Coach · Velmora</title>") != std::string::npos, true);
  EXPECT_EQ(get("/dashboard/Coach").status, 404);
  EXPECT_EQ(get("/dashboard/coach/more").status, 404);
  // The byte FF cannot occur in UTF-8, so the decoded segment is refused as a bad request before
  // it could count as an unknown section.
  EXPECT_EQ(get("/dashboard/%ff").status, 400);
  auto sets = get("/dashboard/sets");
  EXPECT_EQ(sets.status, 200);
  EXPECT_EQ(sets.body.find("soon-heading"), std::string::npos) << "the set list answers its own path";
}

TEST_F(AccountPages, badges_follow_the_entry) {
  serve();
  struct Row {
    std::string_view slug, title;
    std::optional<std::string_view> badge;
  };
  // A badge text runs from the end of the class attribute into the label, so one search checks the
  // style and the word together.
  const Row rows[] = {{"bootcamp", "Bootcamp", std::nullopt},         {"leaderboards", "Leaderboards", std::nullopt},
                      {"privacy", "Privacy", std::nullopt},           {"matchmaking", "Matchmaking", "badge-beta\">Beta"},
                      {"sessions", "Sessions", "badge-beta\">Beta"}};
  for (const Row& row : rows) {
    auto reply = get("/dashboard/" + std::string(row.slug));
    ASSERT_EQ(reply.status, 200) << row.slug;
    const auto header = between(reply.body, "<header class=\"page-header\">", "</header>");
    EXPECT_NE(header.find("<h1 class=\"page-title\">" + std::string(row.title) + "</h1>"), std::string::npos) << row.slug;
    // Counting the start of the class attribute counts an element once, even though its class list
    // names badge twice.
    EXPECT_EQ(count(header, "class=\"badge"), row.badge ? 1u : 0u) << row.slug;
    if (row.badge) {
      EXPECT_NE(header.find(*row.badge), std::string::npos) << row.slug;
    }
  }
}

// Another area's empty state: the academy's own entry, which is live.
Task<web::Page> academy_empty(AppState& state, http::Request& request) {
  // A page that cannot be made for the player ends the handler here with that answer.
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // nav_item returns a pointer that is null for an unknown slug, so this dereference relies on the
  // academy entry staying in the table.
  co_return CO_TRY(dashboard::soon(std::move(page), *dashboard::nav_item("academy")));
}

TEST_F(AccountPages, another_area_shows_its_own_entry_without_a_badge) {
  http::Router router;
  // A router with this one route takes the place of the usual serve(), which shows that the shared
  // page works for an entry outside the account area.
  router.get("/empty", web::page(*state, academy_empty));
  ASSERT_TRUE(start(runtime, test_pages::with_own_layers(*state->config, std::move(router))));
  auto reply = get("/empty");
  ASSERT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("<title>Academy · Velmora</title>"), std::string::npos);
  const auto header = between(reply.body, "<header class=\"page-header\">", "</header>");
  // The closing div directly after the heading proves that nothing is rendered where a badge would
  // stand.
  EXPECT_NE(header.find("<h1 class=\"page-title\">Academy</h1></div>"), std::string::npos) << header;
  EXPECT_EQ(count(header, "badge"), 0u);
  EXPECT_NE(reply.body.find("This section is under construction"), std::string::npos);
}

}  // namespace
}  // namespace tovrin::core::routes::account
