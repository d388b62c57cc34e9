// The lineup lists' filters, the lineup record made from an arena document
// and the radar view, on made-up values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "contract/records/record.hpp"
#include "core/routes/training/arenas/parts.hpp"
#include "core/routes/training/lineups/filters.hpp"
#include "core/routes/training/lineups/summary.hpp"
#include "core/routes/training/radar.hpp"
#include "core/routes/training/tests/support.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::training {
namespace {

using contract::arenas::ArenaSection;
using contract::training::LineupSummary;
using lineups::LineupFilters;
using testing::english;
namespace samples = fakes::samples;

// An n of 0 gives an empty string. The piece is copied as it stands, so "%C3%A9" repeated 81 times
// becomes 81 encoded letters of six characters each.
std::string repeated(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

TEST(LineupFilters, read_each_value_by_its_rule_and_keep_the_last_good_one) {
  // Each row holds a raw query and the filters it must give. A later good value replaces an
  // earlier one, while a refused one leaves it alone: map=de_dust2 survives De_Dust2, de-x and a
  // value of 65 letters. Grenade, technique and section must match a known word exactly, so HE and
  // run are dropped. The q limit counts characters, not bytes: 81 two-byte letters are cut to 80.
  // A bare + decodes to a space and is trimmed around a map, while %2B is a real plus sign, so
  // page=%2B7 reads as 7. 4294967296 is one more than the 32-bit page can hold, so page stays 1.
  struct Case {
    std::string query;
    std::string q, map, grenade, technique;
    ArenaSection section;
    std::uint32_t page;
    std::optional<std::string> lineup;
  } cases[] = {
      {"", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"q=" + repeated("%C3%A9", 81), repeated("\u00e9", 80), "", "", "", ArenaSection::published, 1, std::nullopt},
      {"q=a&q=b+c&q=", "b c", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"map=de_dust2&map=De_Dust2&map=de-x&map=" + std::string(65, 'a'), "", "de_dust2", "", "",
       ArenaSection::published, 1, std::nullopt},
      {"map=+de_nuke+&map=++", "", "de_nuke", "", "", ArenaSection::published, 1, std::nullopt},
      {"grenade=HE&technique=run", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"grenade=he&technique=RunJump&grenade=smok", "", "", "he", "RunJump", ArenaSection::published, 1, std::nullopt},
      {"section=team&section=saved", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"section=mine", "", "", "", "", ArenaSection::mine, 1, std::nullopt},
      {"section=published&section=team", "", "", "", "", ArenaSection::team, 1, std::nullopt},
      {"page=0", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"page=-3", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"page=abc", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"page=4294967296", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"page=%2B", "", "", "", "", ArenaSection::published, 1, std::nullopt},
      {"page=%2B7", "", "", "", "", ArenaSection::published, 7, std::nullopt},
      {"page=007&lineup=a%3Ab+c", "", "", "", "", ArenaSection::published, 7, "a:b c"},
  };
  for (const auto& c : cases) {
    // The query is printed with each failed check, since the rows carry no name of their own.
    auto f = LineupFilters::from_query(c.query);
    EXPECT_EQ(f.q, c.q) << c.query;
    EXPECT_EQ(f.map, c.map) << c.query;
    EXPECT_EQ(f.grenade, c.grenade) << c.query;
    EXPECT_EQ(f.technique, c.technique) << c.query;
    EXPECT_EQ(f.section, c.section) << c.query;
    EXPECT_EQ(f.page, c.page) << c.query;
    EXPECT_EQ(f.lineup, c.lineup) << c.query;
  }
  // A request with no query string at all starts on page 1, just as an empty one does.
  EXPECT_EQ(LineupFilters::from_query(std::nullopt).page, 1u);
}

TEST(LineupFilters, ask_thirty_a_page_and_write_links_in_their_order) {
  // The request to the API spells out its defaults, section and page 1 included, whereas href_with
  // leaves both out of a link.
  EXPECT_EQ(contract::to_form(LineupFilters::from_query("").api_query()), "section=published&page=1&per_page=30");
  // Values refused while reading must not reach the API: saved, HE and De_Dust2 vanish, so the
  // section falls back to published and grenade and map are not sent at all.
  EXPECT_EQ(contract::to_form(LineupFilters::from_query(
                                  "page=%2B7&section=saved&technique=RunJump&grenade=HE&map=De_Dust2")
                                  .api_query()),
            "section=published&technique=RunJump&page=7&per_page=30");

  // The keys come in shuffled here on purpose. Links write them in one fixed order, so equal
  // filters give the same address however the query was typed.
  auto f = LineupFilters::from_query("technique=Jump&section=official&q=a+b&map=de_nuke&grenade=he&lineup=x:y");
  // Page and lineup come from the arguments, not from the filters: x:y was read from the query,
  // yet passing nullopt drops it from the link.
  EXPECT_EQ(f.href_with(1, std::nullopt), "/dashboard/lineups?q=a+b&map=de_nuke&grenade=he&technique=Jump&section=official");
  EXPECT_EQ(f.href_with(3, "ab:c d"),
            "/dashboard/lineups?q=a+b&map=de_nuke&grenade=he&technique=Jump&section=official&page=3&lineup=ab%3Ac+d");
  // Published is the default section, so it is left out even when the query named it, and a link
  // without filters is the bare path.
  EXPECT_EQ(LineupFilters::from_query("section=published").href_with(1, std::nullopt), "/dashboard/lineups");
  EXPECT_EQ(LineupFilters::from_query("").href_with(2, std::nullopt), "/dashboard/lineups?page=2");

  // The section read from the query is overwritten below, as on a page that shows one section
  // only. With section_fixed the link no longer carries a section, but the API request still does.
  auto team = LineupFilters::from_query("section=official");
  team.base_path = "/dashboard/team/lineups";
  team.section = ArenaSection::team;
  team.section_fixed = true;
  team.team = team.team_tab = samples::id(samples::kTeamId);
  // The team id goes last, after page and lineup. In the API request it follows the section
  // instead, and the page there is the filters' own 1, not the 2 given to this link.
  EXPECT_EQ(team.href_with(2, "a:b"), "/dashboard/team/lineups?page=2&lineup=a%3Ab&team=" + std::string(samples::kTeamId));
  EXPECT_EQ(contract::to_form(team.api_query()),
            "section=team&team=" + std::string(samples::kTeamId) + "&page=1&per_page=30");
}

TEST(LineupFilters, the_bar_offers_the_dictionaries_and_the_section_unless_it_is_fixed) {
  const auto& l = english();
  contract::training::TrainingFilters dict;
  // The last number is the map's lineup count. De_dust2 has 0 and is left out of the plain list in
  // spite of its two fives, and the blank label of de_mirage is replaced by one made from the id,
  // "Mirage".
  dict.maps = {{"de_nuke", "Nuke", 0, 0, 3}, {"de_mirage", " ", 0, 0, 1}, {"de_dust2", "Dust II", 5, 5, 0}};
  dict.grenades = {{"smoke", "Smoke"}, {"he", "HE"}};
  dict.techniques = {{"Jump", "Jump throw"}};

  auto plain = LineupFilters::from_query("grenade=he").bar(l, "/dashboard/lineups", &dict);
  std::vector<std::string_view> names;
  for (const auto& s : plain.selects) names.push_back(s.name);
  // The order matters to the checks below, which reach the selects by index: 0 is map, 1 grenade,
  // 3 section.
  EXPECT_EQ(names, (std::vector<std::string_view>{"map", "grenade", "technique", "section"}));
  std::vector<std::string> maps;
  for (const auto& c : plain.selects[0].choices) maps.push_back(c.value + "=" + c.label);
  EXPECT_EQ(maps, (std::vector<std::string>{"=All maps", "de_nuke=Nuke", "de_mirage=Mirage"}));
  // Choice 0 is the "all" entry, so smoke is 1 and he is 2.
  EXPECT_TRUE(plain.selects[1].choices[2].chosen);
  std::vector<std::string> sections;
  for (const auto& c : plain.selects[3].choices) sections.push_back(c.value + "=" + c.label + (c.chosen ? "*" : ""));
  EXPECT_EQ(sections, (std::vector<std::string>{"published=Official and community*", "official=Official",
                                                 "community=Community", "mine=Mine", "team=Team"}));
  EXPECT_EQ(plain.reset, "/dashboard/lineups");
  EXPECT_FALSE(plain.unavailable);

  // A chosen map: listed even without lineups, added labelled from its id when unknown.
  auto dust = LineupFilters::from_query("map=de_dust2").bar(l, "/x", &dict);
  EXPECT_EQ(dust.selects[0].choices.back().value, "de_dust2");
  EXPECT_TRUE(dust.selects[0].choices.back().chosen);
  auto ancient = LineupFilters::from_query("map=de_ancient").bar(l, "/x", &dict);
  EXPECT_EQ(ancient.selects[0].choices.back().label, "Ancient");

  // The reset link exists only when there is something to clear. An empty query has none, while a
  // section other than the default counts as a filter as long as the section is not fixed.
  EXPECT_FALSE(LineupFilters::from_query("").bar(l, "/x", &dict).reset);
  EXPECT_EQ(LineupFilters::from_query("section=mine").bar(l, "/x", &dict).reset, "/x");

  auto fixed = LineupFilters::from_query("section=mine");
  fixed.section = ArenaSection::team;
  fixed.section_fixed = true;
  fixed.team_tab = samples::id(samples::kTeamId);
  // Without dictionaries the bar reports itself unavailable and has no map, grenade or technique
  // select. The fixed section removes the last one, so the list is empty.
  auto bar = fixed.bar(l, "/dashboard/team/lineups", nullptr);
  EXPECT_TRUE(bar.selects.empty());
  EXPECT_TRUE(bar.unavailable);
  EXPECT_FALSE(bar.reset);  // a section alone is no filter here
  // The team id is kept as an extra pair of the bar, otherwise submitting the form would lose the
  // chosen team. Setting team_tab alone is enough for that.
  ASSERT_EQ(bar.keep.size(), 1u);
  EXPECT_EQ(bar.keep[0].second, samples::kTeamId);
  // One real filter brings the reset link back, and that link clears q but still names the team.
  fixed.q = "x";
  EXPECT_EQ(fixed.bar(l, "/dashboard/team/lineups", nullptr).reset,
            "/dashboard/team/lineups?team=" + std::string(samples::kTeamId));
}

TEST(LineupSummary, a_document_lineup_reads_with_its_arenas_facts) {
  auto arena = samples::arena();
  arena.category = "aim";
  arena_format::parts::Lineup lineup;
  lineup.id = "l1";
  lineup.name = "  Window  ";
  // Only the standing point is given. The missing target stays empty in the summary and does not
  // prevent one from being made.
  lineup.stand_pos = arena_format::common::V3{1, 2, 3};
  auto made = lineups::summary_of(arena, lineup);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, "Window");
  EXPECT_EQ(made->grenade, "smoke");
  EXPECT_EQ(made->technique, "Stand");
  EXPECT_EQ(made->stand, (contract::Point{1, 2, 3}));
  EXPECT_FALSE(made->target);
  // Map, category and the official mark are the arena's, as the lineup itself holds none of them
  // here.
  EXPECT_EQ(made->map, "de_mirage");
  EXPECT_EQ(made->category, "aim");
  EXPECT_TRUE(made->official);

  // U+3000 is a wide space outside ASCII. It counts as blank too, so the name is left unset rather
  // than empty.
  lineup.name = " \u3000";
  // The grenade is trimmed and matched without regard to case, and the weapon's long name is
  // turned into the short id: " Weapon_HEGrenade " gives "he".
  lineup.grenade = " Weapon_HEGrenade ";
  lineup.technique = arena_format::motion::Technique::RunJump;
  made = lineups::summary_of(arena, lineup);
  ASSERT_TRUE(made);
  EXPECT_FALSE(made->name);
  EXPECT_EQ(made->grenade, "he");
  EXPECT_EQ(made->technique, "RunJump");
  // A weapon that is no grenade yields no summary at all, so a caller has to check the result
  // before using it.
  lineup.grenade = "weapon_knife";
  EXPECT_FALSE(lineups::summary_of(arena, lineup));
}

TEST(ArenaTags, leave_out_the_category_and_a_repeat_of_the_tag_before) {
  auto arena = samples::arena();
  arena.category = "aim";
  // Traced with category aim: both aim tags go, the second fun goes as a repeat of its neighbour,
  // hard is relabelled, and the last fun stays because hard stands before it. That leaves fun,
  // Hard, fun.
  arena.tags = {"aim", "fun", "fun", "hard", "fun", "aim"};
  contract::training::TrainingFilters dict;
  // The id hard is listed twice, and the first label wins.
  dict.tags = {{"hard", "Hard"}, {"hard", "Second"}};
  EXPECT_EQ(arenas::tag_labels(arena, &dict), (std::vector<std::string>{"fun", "Hard", "fun"}));
  // With no category nothing but the neighbouring repeat is dropped, and without a dictionary the
  // tags are shown as their raw ids.
  arena.category.reset();
  EXPECT_EQ(arenas::tag_labels(arena, nullptr), (std::vector<std::string>{"aim", "fun", "hard", "fun", "aim"}));
}

// --- the radar view -------------------------------------------------------

ports::RadarInfo nuke(std::uint32_t size = 1024) {
  auto info = ports::RadarInfo::one_level(size, size, {-3453, 2887}, 7);
  // The two height ranges meet at -495, which lets the tests below try the shared edge. These
  // levels replace the single one that one_level made.
  info.levels = {{"default", -495, 10000}, {"lower", -10000, -495}};
  return info;
}

LineupSummary throw_at(std::string id, std::optional<contract::Point> stand, std::optional<contract::Point> target,
                       std::optional<std::string> name = std::nullopt) {
  // The arena id is always "ar", so a throw's key is "ar:" and its lineup id, such as "ar:l1".
  LineupSummary l;
  l.arena_id = "ar";
  l.lineup_id = std::move(id);
  l.arena_name = "Arena name";
  l.name = std::move(name);
  l.stand = stand;
  l.target = target;
  return l;
}

radar::MapView::Picture every_level() {
  // The level's name is put into the path so that a check can tell which level the picture was
  // asked for.
  return [](std::string_view level) { return "/pic/" + std::string(level); };
}
// Echoes the key it is handed, which shows that a throw's link is built from the same key as the
// throw itself.
const radar::MapView::Link kLink = [](const LineupSummary&, std::string_view key) { return "/go/" + std::string(key); };

TEST(RadarView, places_a_throw_on_the_level_of_its_standing_point) {
  // A z of -600 lies below -495, so the throw belongs to the lower level and the upper one must
  // stay empty.
  const std::vector<LineupSummary> lineups{throw_at("l1", contract::Point{-1000, 500, -600}, contract::Point{-500, 0, -600})};
  auto view = radar::MapView::make(english(), nuke(), every_level(), lineups, std::string("ar:l1"), kLink);
  ASSERT_TRUE(view);
  // Two views share the space, so each is drawn at half of 1024.
  EXPECT_EQ(view->width, "512");
  EXPECT_EQ(view->height, "512");
  ASSERT_EQ(view->levels.size(), 2u);
  EXPECT_EQ(view->levels[0].name, "default");
  EXPECT_EQ(view->levels[0].label, "Upper");
  EXPECT_EQ(view->levels[0].picture, "/pic/default");
  EXPECT_TRUE(view->levels[0].throws.empty());
  EXPECT_EQ(view->levels[1].label, "Lower");
  ASSERT_EQ(view->levels[1].throws.size(), 1u);
  const auto& shot = view->levels[1].throws[0];
  EXPECT_EQ(shot.key, "ar:l1");
  EXPECT_EQ(shot.title, "Arena name");
  // Position is the distance from the origin divided by the scale, then halved like the picture:
  // (-1000 + 3453) / 7 = 350.43, half is 175.2. The y axis is flipped, since pictures count
  // downwards: (2887 - 500) / 7 = 341, half is 170.5.
  EXPECT_EQ(shot.stand.x, "175.2");
  EXPECT_EQ(shot.stand.y, "170.5");
  EXPECT_EQ(shot.target.x, "210.9");
  EXPECT_EQ(shot.target.y, "206.2");
  EXPECT_EQ(shot.href, "/go/ar:l1");
  EXPECT_TRUE(shot.chosen);
}

TEST(RadarView, sorts_labels_and_sizes_its_levels) {
  const auto& l = english();
  // Lower level first in the description: the higher one is shown first.
  auto reversed = nuke(1023);
  std::swap(reversed.levels[0], reversed.levels[1]);
  auto two = radar::MapView::make(l, reversed, every_level(), {}, std::nullopt, kLink);
  ASSERT_TRUE(two);
  // Halving an odd side keeps its fraction: 1023 / 2 is 511.5, not 511.
  EXPECT_EQ(two->width, "511.5");
  EXPECT_EQ(two->levels[0].name, "default");
  EXPECT_EQ(two->levels[0].label, "Upper");
  EXPECT_EQ(two->levels[1].label, "Lower");

  auto one = radar::MapView::make(l, ports::RadarInfo::one_level(1024, 768, {0, 0}, 2), every_level(),
                                  std::vector{throw_at("a", contract::Point{10, -20, 0}, contract::Point{3, 4, 5})},
                                  std::nullopt, kLink);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->width, "1024");
  EXPECT_EQ(one->height, "768");
  ASSERT_EQ(one->levels.size(), 1u);
  // A single level needs no label and is drawn at full size, so nothing is halved: 10 / 2 gives
  // 5.0, and y = -20 gives (0 + 20) / 2 = 10.0.
  EXPECT_EQ(one->levels[0].label, "");
  EXPECT_EQ(one->levels[0].throws[0].stand.x, "5.0");
  EXPECT_EQ(one->levels[0].throws[0].stand.y, "10.0");
  EXPECT_FALSE(one->levels[0].throws[0].chosen);

  auto three = nuke();
  // Upper and Lower fit two levels only. With three, each shows its own name, highest first,
  // though the size is still half.
  three.levels.push_back({"top", 10000, 20000});
  auto named = radar::MapView::make(l, three, every_level(), {}, std::nullopt, kLink);
  ASSERT_TRUE(named);
  std::vector<std::string> labels;
  for (const auto& level : named->levels) labels.push_back(level.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"top", "default", "lower"}));
  EXPECT_EQ(named->width, "512");
}

TEST(RadarView, sends_a_throw_without_a_level_or_picture_to_level_zero_or_the_first_view) {
  const auto& l = english();
  const std::vector<LineupSummary> lineups{
      throw_at("edge", contract::Point{0, 0, -495}, contract::Point{0, 0, 0}),        // at the top of "lower": default
      throw_at("under", contract::Point{0, 0, -20000}, contract::Point{0, 0, 0}),     // in no level: level 0
      throw_at("nan", contract::Point{0, 0, std::nan("")}, contract::Point{0, 0, 0}),  // in no level: level 0
      throw_at("low", contract::Point{0, 0, -600}, contract::Point{0, 0, 0}),
      throw_at("no target", contract::Point{0, 0, 0}, std::nullopt),
      throw_at("no stand", std::nullopt, contract::Point{0, 0, 0}),
  };
  auto both = radar::MapView::make(l, nuke(), every_level(), lineups, std::nullopt, kLink);
  ASSERT_TRUE(both);
  auto keys = [](const radar::LevelView& level) {
    std::vector<std::string> out;
    for (const auto& t : level.throws) out.push_back(t.key);
    return out;
  };
  // Six throws go in and four come out: one lacking a stand or a target cannot be drawn and is
  // skipped. The others keep the order of the list.
  EXPECT_EQ(keys(both->levels[0]), (std::vector<std::string>{"ar:edge", "ar:under", "ar:nan"}));
  EXPECT_EQ(keys(both->levels[1]), (std::vector<std::string>{"ar:low"}));

  // Level 0 has no picture: its throws go to the remaining view, full size.
  auto lower_only = radar::MapView::make(
      l, nuke(), [](std::string_view level) -> std::optional<std::string> {
        // The return type is written out because the two returns, nullopt and a text, have no
        // common type to deduce.
        if (level == "default") return std::nullopt;
        return "/pic/lower";
      },
      lineups, std::nullopt, kLink);
  ASSERT_TRUE(lower_only);
  ASSERT_EQ(lower_only->levels.size(), 1u);
  // Label and size follow the number of views drawn, not the levels described. Two levels with one
  // picture are shown like a one-level map.
  EXPECT_EQ(lower_only->levels[0].label, "");
  EXPECT_EQ(lower_only->width, "1024");
  EXPECT_EQ(keys(lower_only->levels[0]), (std::vector<std::string>{"ar:edge", "ar:under", "ar:nan", "ar:low"}));

  // A lower level without a picture: its throws go to level 0.
  auto default_only = radar::MapView::make(
      l, nuke(), [](std::string_view level) -> std::optional<std::string> {
        if (level == "lower") return std::nullopt;
        return "/pic/default";
      },
      lineups, std::nullopt, kLink);
  ASSERT_TRUE(default_only);
  // All four throws that can be drawn are here, "low" included, so a missing picture loses none of
  // them.
  EXPECT_EQ(keys(default_only->levels[0]).size(), 4u);

  // With no picture for any level, or no level at all as below, there is nothing to draw on and
  // make returns empty.
  const radar::MapView::Picture nothing = [](std::string_view) { return std::nullopt; };
  EXPECT_FALSE(radar::MapView::make(l, nuke(), nothing, lineups, std::nullopt, kLink));
  auto no_levels = nuke();
  no_levels.levels.clear();
  EXPECT_FALSE(radar::MapView::make(l, no_levels, every_level(), lineups, std::nullopt, kLink));
}

TEST(RadarView, titles_a_throw_by_its_name_unless_it_is_blank) {
  const std::vector<LineupSummary> lineups{
      throw_at("a", contract::Point{0, 0, 0}, contract::Point{0, 0, 0}, " A site "),
      throw_at("b", contract::Point{0, 0, 0}, contract::Point{0, 0, 0}, " \t\u00a0"),
  };
  auto view = radar::MapView::make(english(), ports::RadarInfo::one_level(8, 8, {0, 0}, 1), every_level(), lineups,
                                   std::string("ar:b"), kLink);
  ASSERT_TRUE(view);
  // The name is shown with its spaces untouched, unlike in summary_of, which trims it. Blankness
  // is only tested: space, tab and no-break space together count as blank, so the second throw
  // takes the arena's name.
  EXPECT_EQ(view->levels[0].throws[0].title, " A site ");
  EXPECT_EQ(view->levels[0].throws[1].title, "Arena name");
  EXPECT_FALSE(view->levels[0].throws[0].chosen);
  EXPECT_TRUE(view->levels[0].throws[1].chosen);
}

TEST(RadarView, a_radar_that_cannot_place_a_point_gives_no_view) {
  const auto inf = std::numeric_limits<double>::infinity();
  // NaN compares false with everything, so a plain check for scale <= 0 would let it through.
  // Hence the separate rows for it, in the scale and in the origin.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    ports::RadarInfo info;
  } cases[] = {
      {"scale 0", ports::RadarInfo::one_level(1024, 1024, {0, 0}, 0)},
      {"negative scale", ports::RadarInfo::one_level(1024, 1024, {0, 0}, -7)},
      {"infinite scale", ports::RadarInfo::one_level(1024, 1024, {0, 0}, inf)},
      {"scale not a number", ports::RadarInfo::one_level(1024, 1024, {0, 0}, nan)},
      {"origin not a number", ports::RadarInfo::one_level(1024, 1024, {nan, 0}, 7)},
      {"infinite origin", ports::RadarInfo::one_level(1024, 1024, {0, -inf}, 7)},
      {"no width", ports::RadarInfo::one_level(0, 1024, {0, 0}, 7)},
      {"no height", ports::RadarInfo::one_level(1024, 0, {0, 0}, 7)},
  };
  // The throw is an ordinary one that could be placed, so an empty result can only come from the
  // radar's own numbers.
  const std::vector<LineupSummary> lineups{throw_at("a", contract::Point{1, 1, 0}, contract::Point{2, 2, 0})};
  for (const auto& c : cases)
    EXPECT_FALSE(radar::MapView::make(english(), c.info, every_level(), lineups, std::nullopt, kLink)) << c.name;
}

TEST(RadarView, numbers_keep_one_decimal_rounded_on_the_exact_value) {
  struct Case {
    double in;
    std::string_view out;
  } cases[] = {
      {0.25, "0.2"},   {0.75, "0.8"},  {2.45, "2.5"},  // 2.45 is a little above, 0.25 and 0.75 exact ties
      {0.35, "0.3"},   {-0.04, "-0.0"}, {12.0, "12.0"}, {1024, "1024.0"}, {-4, "-4.0"},
      {175.214285714, "175.2"},
  };
  // Exact ties go to the even digit: 0.25 gives 0.2 and 0.75 gives 0.8. 0.35 is stored slightly
  // below its written value and so rounds down to 0.3. A small negative keeps its sign, as in
  // "-0.0".
  for (const auto& c : cases) EXPECT_EQ(radar::one_decimal(c.in), c.out) << c.in;
  // Unlike one_decimal, this writes a whole number without a decimal part.
  EXPECT_EQ(radar::plain_number(1024), "1024");
  EXPECT_EQ(radar::plain_number(511.5), "511.5");
  // Half of the largest 32-bit side must still be written in full, with its .5 and without an
  // exponent.
  EXPECT_EQ(radar::plain_number(4294967295.0 / 2), "2147483647.5");
}

}  // namespace
}  // namespace tovrin::core::routes::training
