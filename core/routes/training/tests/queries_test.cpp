/*
 * Checks that the search page's query string is read leniently, written back as short links and
 * turned into the queries for the service's lists.
 */
#include <gtest/gtest.h>

#include "contract/records/record.hpp"
#include "core/routes/training/search/search_query.hpp"

namespace tovrin::core::routes::training {
namespace {

template <class Q>
std::string form(const Q& query) {
  return contract::to_form(query);
}

TEST(SearchQuery, reads_counts_empty_values_and_writes_its_links) {
  using search::SearchGroup;
  using search::SearchQuery;
  // The last of repeated values wins even when it is empty, so q=x&q= searches for nothing. Pages
  // 0 and -3 become 1, while +4 is read as 4. Group names are case-sensitive, so Sets chooses no
  // group, and an unknown sort leaves the default order.
  struct Case {
    std::string_view query;
    std::string_view q;
    std::uint32_t page;
    bool voted;
    std::optional<SearchGroup> group;
  } cases[] = {
      {"", "", 1, false, std::nullopt},
      {"q=x&q=", "", 1, false, std::nullopt},
      {"q=%20x%20&page=0", "x", 1, false, std::nullopt},
      {"q=x&page=-3", "x", 1, false, std::nullopt},
      {"q=x&page=+4&sort=voted&group=arenas", "x", 4, true, SearchGroup::arenas},
      {"q=x&group=Sets&sort=newest", "x", 1, false, std::nullopt},
      {"q=x&group=sets&group=", "x", 1, false, std::nullopt},
  };
  for (const auto& c : cases) {
    auto s = SearchQuery::from_query(c.query);
    EXPECT_EQ(s.q, c.q) << c.query;
    EXPECT_EQ(s.page, c.page) << c.query;
    EXPECT_EQ(s.voted, c.voted) << c.query;
    EXPECT_EQ(s.group, c.group) << c.query;
  }
  // Links leave out page 1, an absent group and the default order, but q stays even when empty. A
  // space is written as a plus.
  auto voted = SearchQuery::from_query("q=a%20b&sort=voted");
  EXPECT_EQ(voted.href(SearchGroup::sets, 1), "/dashboard/search?q=a+b&group=sets&sort=voted");
  EXPECT_EQ(voted.href(std::nullopt, 3), "/dashboard/search?q=a+b&page=3&sort=voted");
  EXPECT_EQ(SearchQuery{}.href(std::nullopt, 1), "/dashboard/search?q=");
}

TEST(SearchQuery, asks_six_of_each_group_or_a_page_of_the_chosen_one) {
  // Without a group the page=3 is ignored, as each list shows only its first six.
  auto all = search::SearchQuery::from_query("q=x&page=3");
  EXPECT_EQ(form(all.sets()), "section=published&q=x&page=1&per_page=6");
  EXPECT_EQ(form(all.arenas()), "section=published&q=x&page=1&per_page=6");
  EXPECT_EQ(form(all.lineups()), "q=x&page=1&per_page=6");
  auto one = search::SearchQuery::from_query("q=x&group=sets&page=2&sort=voted");
  EXPECT_EQ(form(one.sets()), "section=published&q=x&sort=voted&page=2&per_page=24");
  EXPECT_TRUE(one.searches(search::SearchGroup::sets));
  EXPECT_FALSE(one.searches(search::SearchGroup::lineups));
}

}  // namespace
}  // namespace tovrin::core::routes::training
