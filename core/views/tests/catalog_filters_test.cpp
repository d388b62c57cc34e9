/*
 * Tests how list filters are read from a query, written back as a query and turned into the form
 * sent to the service, along with chip choices, refusal keys and segment encoding. Mostly text
 * goes in and text comes out, so the expected strings also pin the order of the pairs and their
 * escaping.
 */
#include <gtest/gtest.h>

#include "contract/records/record.hpp"
#include "core/views/catalog_filters.hpp"
#include "core/views/form.hpp"

namespace tovrin::core::views {
namespace {

template <class Q>
std::string form(const Q& query) {
  return contract::to_form(query);
}

// An empty repeat keeps the earlier value, so "q=x&q=" stays x, while an unreadable page clears
// it: "page=5&page=x" writes nothing. The map differs, as de_dust2 survives a following "Dust".
// The category "a,b" is dropped and a doubled aim collapses into one. Page 4294967296 is one above
// the 32-bit maximum and is ignored like 0 and -1.
TEST(CatalogFilters, read_values_leniently_and_write_them_back_in_order) {
  struct Case {
    std::optional<std::string_view> query;
    std::string_view written;
  } cases[] = {
      {std::nullopt, ""},
      {"q=%20%20", ""},
      {"q=x&q=", "q=x"},
      {"map=de_dust2&map=Dust", "map=de_dust2"},
      {"category=a,b&category=aim&category=aim&tag=aim", "category=aim&tag=aim"},
      {"page=0", ""}, {"page=-1", ""}, {"page=abc", ""}, {"page=4294967296", ""}, {"page=+7", "page=7"},
      {"page=5&page=x", ""}, {"page=5&page=", "page=5"},
      {"sort=voted&sort=Voted", ""}, {"sort=newest", "sort=newest"},
      {"q=ab%20c&map=de_dust2&category=aim&category=utility&page=3",
       "q=ab+c&map=de_dust2&category=aim&category=utility&page=3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CatalogFilters::from_query(c.query).to_query(), c.written) << c.query.value_or("(none)");

  EXPECT_EQ(CatalogFilters::from_query(std::nullopt).href("/dashboard/sets"), "/dashboard/sets");
  // Overlong search text is cut to the limit, while the overlong map in the next check is dropped
  // whole.
  EXPECT_EQ(CatalogFilters::from_query("q=" + std::string(100, 'x')).q.size(), kSearchChars);
  EXPECT_TRUE(CatalogFilters::from_query("map=" + std::string(65, 'a')).map.empty());
  auto second = CatalogFilters::from_query("q=x");
  second.page = 2;
  EXPECT_EQ(second.href("/dashboard/sets"), "/dashboard/sets?q=x&page=2");
}

TEST(CatalogFilters, ask_the_service_with_each_sections_order) {
  auto plain = CatalogFilters::from_query(std::nullopt);
  EXPECT_EQ(form(plain.set_query(ArenaSection::official)), "section=official&sort=recommended&page=1&per_page=24");
  // A recommended order asked of the community section is sent as popular.
  auto recommended = CatalogFilters::from_query("sort=recommended");
  EXPECT_EQ(form(recommended.set_query(ArenaSection::community)),
            "section=community&sort=popular&page=1&per_page=24");
  EXPECT_EQ(form(plain.set_query(ArenaSection::team)), "section=team&sort=name&page=1&per_page=24");
  // The service gets the categories in one pair joined by an escaped comma, where the page's own
  // query repeats the pair.
  auto full = CatalogFilters::from_query("q=ab%20c&map=de_dust2&category=aim&category=utility&tag=t&sort=newest&page=3");
  EXPECT_EQ(form(full.set_query(ArenaSection::community)),
            "section=community&map=de_dust2&q=ab+c&category=aim%2Cutility&tag=t&sort=newest&page=3&per_page=24");
}

TEST(ArenaFilters, keep_their_own_order_and_section) {
  auto updated = ArenaFilters::from_query("sort=updated&page=2");
  EXPECT_EQ(updated.sort, ArenaSort::updated);
  EXPECT_EQ(updated.to_query(), "page=2&sort=updated");
  // An empty repeat clears the sort here, unlike the empty page and search repeats above.
  EXPECT_EQ(ArenaFilters::from_query("sort=updated&sort=").sort, std::nullopt);
  // "mine" is read as no section, and the service is then asked for published arenas by votes.
  auto mine = ArenaFilters::from_query("section=mine");
  EXPECT_EQ(mine.section, std::nullopt);
  EXPECT_EQ(form(mine.arena_query()), "section=published&sort=voted&page=1&per_page=24");
  auto team = ArenaFilters::from_query("section=community&q=x");
  // The list's section replaces the chosen one in the service form, but to_query still writes the
  // chosen "community".
  team.list_section = ArenaSection::team;
  EXPECT_EQ(form(team.arena_query()), "section=team&q=x&sort=name&page=1&per_page=24");
  EXPECT_EQ(team.to_query(), "q=x&section=community");
  // Page 0 is raised to 1.
  EXPECT_EQ(team.on_page(0).filters.page, 1u);
  EXPECT_EQ(ArenaFilters::from_query("sort=voted&q=y").on_page(3).href("/dashboard/arenas"),
            "/dashboard/arenas?q=y&page=3&sort=voted");
}

TEST(FilterChoices, keep_unknown_chosen_keys_and_append_pairs) {
  std::vector<contract::training::DictionaryLabel> entries = {{"aim", "Aim"}, {"util", "Utility"}};
  // A chosen key the dictionary lacks comes after the dictionary's entries, ticked and labelled
  // with the key itself.
  auto chips = filters::chips(entries, {"gone", "util"});
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_FALSE(chips[0].chosen);
  EXPECT_TRUE(chips[1].chosen);
  EXPECT_EQ(chips[2].value, "gone");
  EXPECT_EQ(chips[2].label, "gone");
  EXPECT_TRUE(chips[2].chosen);
  EXPECT_EQ(filters::with_pair("/dashboard/team/sets?page=2", "team", "a b"), "/dashboard/team/sets?page=2&team=a+b");
  EXPECT_EQ(filters::with_pair("/dashboard/team/sets", "team", "x"), "/dashboard/team/sets?team=x");
}

TEST(FormHelpers, refusal_keys_and_segments) {
  auto limited = contract::ClientError::api(429, contract::Problem::make(429, "set.invalid", "x"), std::nullopt);
  // The listed code matches too, yet the 429 decides.
  EXPECT_EQ(refusal(limited, {"set.invalid"}), "error-rate_limited");
  auto invalid = contract::ClientError::api(422, contract::Problem::make(422, "set.invalid", "x"), std::nullopt);
  // The first listed code is passed over, and the dot of the matching one becomes a dash in the
  // key.
  EXPECT_EQ(refusal(invalid, {"team.full", "set.invalid"}), "error-set-invalid");
  EXPECT_EQ(refusal(invalid, {"Set.Invalid"}), std::nullopt);
  EXPECT_EQ(refusal(contract::ClientError::unexpected_status(500), {"set.invalid"}), std::nullopt);
  EXPECT_EQ(segment("a_b.c-~"), "a_b.c-~");
  // Encoding works on bytes: "ä" is C3 A4 in UTF-8, and a space becomes %20, not the "+" used in
  // queries.
  EXPECT_EQ(segment("/ä \n"), "%2F%C3%A4%20%0A");
  EXPECT_EQ(segment(""), "");
}

}  // namespace
}  // namespace tovrin::core::views
