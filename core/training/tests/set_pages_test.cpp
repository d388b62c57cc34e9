// The set lists, the set page and the copies into libraries, served by the
// page server's whole stack against the fake web service.
#include <gtest/gtest.h>

#include "contract/records/record.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "core/training/tests/page_server.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::training {
namespace {

using contract::arenas::SetListResponse;
using contract::arenas::SetSummary;
using fakes::FakeResponse;
using fakes::record_response;
using testing::TrainingPages;
namespace samples = fakes::samples;
const std::string kSet(samples::kSetId);

bool shows(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// Every answer claims page 1 with 24 per page. The total is given apart from the items, so a test
// can claim 25 sets while it hands over 24 or none.
SetListResponse sets_of(std::vector<SetSummary> items, std::uint64_t total) {
  return {std::move(items), 1, 24, total};
}

// Pages in English: the player's own language would take over.
class SetLists : public TrainingPages {
 protected:
  void SetUp() override {
    TrainingPages::SetUp();
    // English is the sole locale here and the player's record below names it too, so the English
    // strings the tests look for hold whichever of the two decides.
    state->texts->set_locales(i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}}));
    auto me = samples::me();
    me.locale = "en";
    fake.set("GET", "/v1/me", record_response(me));
  }

  // The queries of the set lists asked, in order.
  std::vector<std::string> list_queries() const {
    std::vector<std::string> out;
    // Requests of earlier page loads count too, so a test that loads several pages must clear them
    // in between.
    for (const auto& r : sent("GET", "/v1/sets")) out.push_back(r.query);
    return out;
  }
};

// The community case shows two rules of the filters: "recommended" gives way to the section's own
// order, popular, and page 0 counts as page 1. In the last case "page=x" is unreadable and also
// becomes 1, while "ab%20c" is decoded and written again as "ab+c".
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
    // Without this the second case would find two queries, its own and the first one's.
    fake.clear_requests();
    auto reply = get(c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    // The whole vector is compared, so a page that asks for its list twice fails as well.
    EXPECT_EQ(list_queries(), std::vector<std::string>{std::string(c.query)}) << c.target;
  }
}

// One answer serves both pages whatever their query, so the differences checked between them come
// from the page and not from the data.
TEST_F(SetLists, the_page_shows_its_cards_bar_and_count) {
  auto mine = samples::set();
  // The owner equals the Steam ID of the signed-in player, which is what makes SetCard::make mark
  // the card as the player's own.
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
  // The section's default order does not count as a filter, so there is nothing to clear.
  EXPECT_FALSE(shows(official.body, "Clear filters"));
  EXPECT_FALSE(shows(official.body, "rel=\"next\""));

  auto community = get("/dashboard/community?q=warm");
  ASSERT_EQ(community.status, 200);
  for (std::string_view text : {"By Ola", "Build your own set", "aria-current=\"page\">Sets</a>", "Clear filters",
                                "name=\"next\" value=\"/dashboard/community\"", "value=\"warm\""})
    EXPECT_TRUE(shows(community.body, text)) << text;
  // Only the official section offers this order.
  EXPECT_FALSE(shows(community.body, "Recommended"));
}

// 25 sets at 24 a page make two pages, the smallest total that needs a pager.
TEST_F(SetLists, pages_beyond_one_get_a_pager_that_keeps_the_filters) {
  std::vector<SetSummary> items(24, samples::set());
  fake.set_query("GET", "/v1/sets", "section=official&q=a&sort=recommended&page=1&per_page=24",
                 record_response(sets_of(items, 25)));
  // The second page has no items but keeps the total of 25, like a list that shrank between two
  // clicks.
  fake.set_query("GET", "/v1/sets", "section=official&q=a&sort=recommended&page=2&per_page=24",
                 record_response(sets_of({}, 25)));
  serve();
  auto first = get("/dashboard/sets?q=a");
  EXPECT_TRUE(shows(first.body, "Page 1 of 2"));
  // "&#38;" is the escaped "&" of an HTML attribute. The link holds just the search and the page,
  // as the order was never chosen.
  EXPECT_TRUE(shows(first.body, "href=\"/dashboard/sets?q=a&#38;page=2\""));
  EXPECT_FALSE(shows(first.body, "rel=\"prev\""));
  EXPECT_TRUE(shows(first.body, "25 sets"));

  auto beyond = get("/dashboard/sets?q=a&page=2");
  EXPECT_TRUE(shows(beyond.body, "No set matches these filters."));
  EXPECT_TRUE(shows(beyond.body, "25 sets"));
  // The way back to page 1 has no page in it, because the first page is left out of links.
  EXPECT_TRUE(shows(beyond.body, "href=\"/dashboard/sets?q=a\""));
  EXPECT_FALSE(shows(beyond.body, "rel=\"next\""));
}

TEST_F(SetLists, empty_lists_and_missing_filters_still_render) {
  fake.set("GET", "/v1/sets", record_response(sets_of({}, 0)));
  // The filters are optional for the page: their failure costs the map select and the chips, not
  // the list.
  fake.set("GET", "/v1/training/filters", FakeResponse::empty(500));
  serve();
  auto empty = get("/dashboard/sets");
  ASSERT_EQ(empty.status, 200);
  EXPECT_TRUE(shows(empty.body, "There are no sets here yet."));
  EXPECT_TRUE(shows(empty.body, "Filters are unavailable for now"));
  EXPECT_FALSE(shows(empty.body, "filter-count"));
  EXPECT_FALSE(shows(empty.body, "All maps"));
  // With a filter set, the same empty answer gets another text than the plain list above.
  EXPECT_TRUE(shows(get("/dashboard/community?map=de_dust2").body, "No set matches these filters."));
}

TEST_F(SetLists, a_failed_list_is_the_error_page) {
  fake.set("GET", "/v1/sets", FakeResponse::empty(503));
  serve();
  auto reply = get("/dashboard/sets");
  // The list itself is essential, so its failure becomes the status of the page.
  EXPECT_EQ(reply.status, 503);
  EXPECT_FALSE(shows(reply.body, "set-grid"));
}

}  // namespace
}  // namespace tovrin::core::training
