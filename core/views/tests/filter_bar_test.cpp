/*
 * Checks the filter bars built for set lists and arena lists: which select fields and chip groups
 * they offer, which choice is marked, and when a reset link appears. Each test parses a query
 * string into filters and builds a bar from those filters and a dictionary pointer, which is null
 * when no dictionaries are at hand. names() and shown() then flatten the bar to text, so one
 * string comparison covers content, order and marking together.
 */
#include <gtest/gtest.h>

#include "core/tests/english.hpp"
#include "core/views/filter_bar.hpp"

namespace tovrin::core::views::filters {
namespace {

using contract::training::MapFilter;
using contract::training::TrainingFilters;
using testing::english;

// The numbers decide where a map is offered: de_dust2 has only the first and shows up in official
// set lists, de_mirage only the second and shows up in community ones. de_nuke has zeros
// throughout, so it appears only when the query chooses it. The blank label of de_mirage forces
// the fallback to a name made from the id.
TrainingFilters dictionaries() {
  TrainingFilters f;
  f.maps = {MapFilter{"de_dust2", "Dust II", 3, 0, 0}, MapFilter{"de_mirage", "  ", 0, 4, 0},
            MapFilter{"de_nuke", "Nuke", 0, 0, 0}};
  f.categories = {{"aim", "Aim"}, {"utility", "Utility"}};
  return f;
}

// "value=label*" per choice, "*" marking the chosen one.
std::string shown(const std::vector<Choice>& choices) {
  std::string out;
  for (const auto& c : choices) {
    if (!out.empty()) out += ' ';
    out += c.value + "=" + c.label + (c.chosen ? "*" : "");
  }
  return out;
}

// The pointer refers into the bar, so the bar must outlive it. It is null when no field has that
// name, hence the checks on presence before it is followed.
const SelectField* select(const FilterBar& bar, std::string_view name) {
  for (const auto& s : bar.selects)
    if (s.name == name) return &s;
  return nullptr;
}

// Select fields come first, then chip groups with a leading "+", as in "map;sort;+category;".
std::string names(const FilterBar& bar) {
  std::string out;
  for (const auto& s : bar.selects) out += std::string(s.name) + ";";
  for (const auto& g : bar.chips) out += "+" + std::string(g.name) + ";";
  return out;
}

TEST(FilterBar, set_bars_offer_the_sections_maps_and_orders) {
  const auto dict = dictionaries();
  // An order the section does not offer falls back to its default: "recommended" in the community
  // section becomes "popular". A chosen map is kept even when the section would not list it, added
  // at the end: de_nuke with its dictionary label, cs_my_map with "My Map" read from the id.
  struct Case {
    std::string_view query;
    ArenaSection section;
    std::string_view maps;
    std::string_view sorts;
  } cases[] = {
      {"", ArenaSection::official, "=All maps* de_dust2=Dust II",
       "recommended=Recommended* voted=Top voted popular=Most saved newest=Newest name=Name"},
      {"sort=recommended", ArenaSection::community, "=All maps* de_mirage=Mirage",
       "popular=Most saved* voted=Top voted newest=Newest name=Name"},
      {"map=de_nuke&sort=name", ArenaSection::community, "=All maps de_mirage=Mirage de_nuke=Nuke*",
       "popular=Most saved voted=Top voted newest=Newest name=Name*"},
      {"map=cs_my_map", ArenaSection::team, "=All maps de_dust2=Dust II de_mirage=Mirage cs_my_map=My Map*",
       "popular=Most saved voted=Top voted newest=Newest name=Name*"},
  };
  for (const auto& c : cases) {
    auto bar = FilterBar::for_sets(english(), "/dashboard/sets", CatalogFilters::from_query(c.query), &dict,
                                   c.section);
    // Stops the test before the next line would follow a null pointer.
    ASSERT_NE(select(bar, "map"), nullptr) << c.query;
    EXPECT_EQ(shown(select(bar, "map")->choices), c.maps) << c.query;
    EXPECT_EQ(shown(select(bar, "sort")->choices), c.sorts) << c.query;
    EXPECT_EQ(names(bar), "map;sort;+category;") << c.query;
    EXPECT_FALSE(bar.unavailable);
  }
}

// The query chooses a category and a tag, yet neither becomes a chip without dictionaries. The
// reset link is still there, since the filters themselves remain set.
TEST(FilterBar, without_dictionaries_only_the_order_is_offered) {
  auto bar = FilterBar::for_sets(english(), "/dashboard/community",
                                 CatalogFilters::from_query("q=x&category=aim&tag=fun"), nullptr,
                                 ArenaSection::community);
  EXPECT_EQ(names(bar), "sort;");
  EXPECT_TRUE(bar.unavailable);
  EXPECT_EQ(bar.q, "x");
  EXPECT_EQ(bar.action, "/dashboard/community");
  EXPECT_EQ(bar.reset, "/dashboard/community");
  EXPECT_EQ(bar.count, std::nullopt);
}

TEST(FilterBar, chips_keep_unknown_choices_and_are_counted) {
  auto dict = dictionaries();
  // With no categories listed, a group exists only if the query chooses something for it, and the
  // unknown id then serves as its own label.
  dict.categories.clear();
  auto plain = FilterBar::for_sets(english(), "/l", CatalogFilters::from_query(""), &dict, ArenaSection::official);
  EXPECT_TRUE(plain.chips.empty());
  auto two = FilterBar::for_sets(english(), "/l", CatalogFilters::from_query("category=odd&tag=a"), &dict,
                                 ArenaSection::official);
  ASSERT_EQ(two.chips.size(), 2u);
  EXPECT_EQ(shown(two.chips[0].choices), "odd=odd*");
  EXPECT_EQ(two.chips[1].name, "tag");
  // One category and one tag make two.
  EXPECT_EQ(two.chosen(), 2u);
}

TEST(FilterBar, the_reset_link_counts_filters_not_order_or_page) {
  const auto dict = dictionaries();
  struct Case {
    std::string_view query;
    bool reset;
  } cases[] = {{"", false}, {"sort=name&page=3", false}, {"q=a", true}, {"map=de_dust2", true}, {"tag=t", true}};
  for (const auto& c : cases) {
    auto bar = FilterBar::for_sets(english(), "/dashboard/sets", CatalogFilters::from_query(c.query), &dict,
                                   ArenaSection::official);
    EXPECT_EQ(bar.reset.has_value(), c.reset) << c.query;
    // The bar is moved from here, so its own reset link has to be checked before this line. The
    // kept pair goes both into the keep list and into the query of the reset address; a missing
    // reset link stays missing.
    auto kept = FilterBar::keeping(std::move(bar), "team", "0b7c");
    EXPECT_EQ(kept.reset, c.reset ? std::optional<std::string>("/dashboard/sets?team=0b7c") : std::nullopt);
    ASSERT_EQ(kept.keep.size(), 1u);
    EXPECT_EQ(kept.keep[0], (std::pair<std::string_view, std::string>("team", "0b7c")));
  }
}

TEST(FilterBar, arena_bars_have_their_section_and_orders) {
  const auto dict = dictionaries();
  auto general = FilterBar::for_arenas(english(), "/dashboard/arenas", ArenaFilters::from_query(""), &dict);
  EXPECT_EQ(names(general), "section;map;sort;+category;");
  EXPECT_EQ(shown(select(general, "section")->choices), "=All* official=Official community=Community");
  // With no section chosen, the arena list offers de_mirage but not de_dust2, whose only number
  // above zero is the first.
  EXPECT_EQ(shown(select(general, "map")->choices), "=All maps* de_mirage=Mirage");
  EXPECT_EQ(shown(select(general, "sort")->choices),
            "voted=Top voted* name=Name newest=Newest updated=Recently changed");
  EXPECT_EQ(general.reset, std::nullopt);

  auto official = FilterBar::for_arenas(english(), "/dashboard/arenas",
                                        ArenaFilters::from_query("section=official&sort=updated"), &dict);
  EXPECT_EQ(shown(select(official, "section")->choices), "=All official=Official* community=Community");
  EXPECT_EQ(select(official, "sort")->choices.back().chosen, true);
  // A chosen section counts as a filter and brings the reset link; the order in the same query
  // would not.
  EXPECT_EQ(official.reset, "/dashboard/arenas");

  auto library = ArenaFilters::from_query("");
  // Set after parsing, because the page and not the query fixes this section. It changes the
  // default order from votes to name and, unlike a section from the query, gives no reset link.
  library.list_section = ArenaSection::team;
  auto team = FilterBar::for_arenas(english(), "/dashboard/team/arenas", library, nullptr);
  EXPECT_EQ(names(team), "sort;");
  EXPECT_EQ(shown(select(team, "sort")->choices), "voted=Top voted name=Name* newest=Newest updated=Recently changed");
  EXPECT_EQ(team.reset, std::nullopt);
}

}  // namespace
}  // namespace tovrin::core::views::filters
