/*
 * Checks the small builders behind the pages: map and category labels, play settings, the pager,
 * vote results, set cards, lineup rows and poster views. Most tests change a few fields of a
 * sample record, build the view and compare its finished text or addresses. The cases lean towards
 * the edges, such as blank names, values of the wrong type, pages out of range and ids that need
 * encoding.
 */
#include <gtest/gtest.h>

#include "core/tests/english.hpp"
#include "core/views/cards.hpp"
#include "core/views/labels.hpp"
#include "core/views/pager.hpp"
#include "core/views/posters.hpp"
#include "core/views/vote_view.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::views {
namespace {

using testing::english;

// Only the last path segment counts, after "/" or "\". The prefixes de_ and cs_ are dropped, while
// ar_ stays as a word. An id that would leave nothing to show, such as "de_" or "__", comes back
// unchanged, and "de" without an underscore is no prefix. Upper-casing "ß" yields two letters, so
// the result can be longer than the input.
TEST(MapLabels, read_map_ids_and_fall_back_to_plain_forms) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"maps/de_dust2", "Dust2"}, {"cs_office", "Office"}, {"ar_baggage", "Ar Baggage"}, {"de_", "de_"},
      {"__", "__"}, {"workshop\\de_nuke_b", "Nuke B"}, {"ßtrasse", "SStrasse"}, {"de", "De"},
  };
  for (const auto& c : cases) EXPECT_EQ(readable_map(c.in), c.out) << c.in;

  contract::training::TrainingFilters filters;
  filters.maps = {{"de_mirage", "  ", 1, 0, 0}, {"de_nuke", "Nuke!", 1, 0, 0}};
  filters.categories = {{"aim", ""}, {"utility", "Utility"}};
  EXPECT_EQ(map_label(&filters, "de_mirage"), "Mirage");  // blank label
  EXPECT_EQ(map_label(&filters, "de_nuke"), "Nuke!");
  EXPECT_EQ(map_label(nullptr, "de_nuke"), "Nuke");
  EXPECT_EQ(category_label(&filters, "aim"), "");  // blank kept for dictionaries
  EXPECT_EQ(category_label(&filters, "other"), "other");

  EXPECT_EQ(maps_text({}), "");
  EXPECT_EQ(maps_text({"A"}), "A");
  // At most three names are written out; the number after them is how many were left off, so five
  // maps give "+2".
  EXPECT_EQ(maps_text({"A", "B", "C", "D"}), "A, B, C +1");
  EXPECT_EQ(maps_text({"A", "B", "C", "D", "E"}), "A, B, C +2");
}

// A value of the wrong type or range falls back to its default without an error: a Repeat of 0, -2
// or 2.5 counts as 1, and "yes" or 1 is not accepted as true. The lines keep a fixed sequence of
// order, repeats, endless and skipping, whatever the order in the document.
TEST(SetPlay, reads_the_play_settings_leniently_and_tells_them_in_order) {
  struct Case {
    std::string_view document;
    std::vector<std::string> lines;
  } cases[] = {
      {R"({})", {"Arenas in a fixed order", "Each arena has to be cleared 1 time."}},
      {R"({"Repeat":0,"RandomOrder":"yes","Endless":1})", {"Arenas in a fixed order", "Each arena has to be cleared 1 time."}},
      {R"({"Repeat":-2})", {"Arenas in a fixed order", "Each arena has to be cleared 1 time."}},
      {R"({"Repeat":2.5})", {"Arenas in a fixed order", "Each arena has to be cleared 1 time."}},
      {R"({"Repeat":3,"RandomOrder":true,"Endless":true,"AutoSkipAfter":30})",
       {"Arenas in random order", "Each arena has to be cleared 3 times.", "Endless: starts again after the last arena.",
        "An arena is skipped after 30 failed attempts."}},
  };
  for (const auto& c : cases) {
    auto document = contract::json::parse(c.document);
    ASSERT_TRUE(document) << c.document;
    EXPECT_EQ(SetPlay::of(*document).lines(english()), c.lines) << c.document;
  }
}

TEST(Pager, pages_clamp_and_link_only_neighbours) {
  // Records each page number a link is built for, which shows that the pager calls the function
  // for neighbouring pages only.
  std::vector<std::uint32_t> asked;
  auto link = [&](std::uint32_t n) {
    asked.push_back(n);
    return "/p" + std::to_string(n);
  };
  // 24 entries at 24 a page fit on one page, so there is no pager and no link is requested.
  EXPECT_FALSE(Pager::build(english(), 1, 24, 24, link));
  EXPECT_TRUE(asked.empty());

  // Page 0 is raised to 1, and 25 entries at 24 a page need a second page.
  auto two = Pager::build(english(), 0, 25, 24, link);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->prev, std::nullopt);
  EXPECT_EQ(two->next, "/p2");
  EXPECT_EQ(two->label, english().tn("sets-page", {{"page", 1}, {"pages", 2}}));

  asked.clear();
  // 70 entries at 24 a page round up to 3 pages, so page 9 becomes page 3. It has a previous page
  // but no next one, and therefore one link is built.
  auto beyond = Pager::build(english(), 9, 70, 24, link);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->prev, "/p2");
  EXPECT_EQ(beyond->next, std::nullopt);
  EXPECT_EQ(asked, std::vector<std::uint32_t>{2});

  auto each = Pager::build(english(), 5, 5, 0, link);  // size 0 counts 1 a page
  ASSERT_TRUE(each);
  EXPECT_EQ(each->label, english().tn("sets-page", {{"page", 5}, {"pages", 5}}));

  // 2^40 pages do not fit in 32 bits, so the page count stops at 4294967295. The page asked for is
  // then the last one, and no next page is computed that would wrap round to 0.
  auto huge = Pager::build(english(), 4294967295u, 1ull << 40, 1, link);
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->next, std::nullopt);
  EXPECT_EQ(huge->prev, "/p4294967294");
}

// Shares appear from five votes on. 1 of 8 is 12.5 and becomes 13, while 7 of 8 is 87.5 and
// becomes 88, so the shares for and against can add up to 101.
TEST(VoteView, summary_text_rounds_half_up_from_five_votes) {
  struct Case {
    std::uint32_t up, down;
    std::string_view text;
  } cases[] = {
      {0, 0, "No votes yet"}, {3, 1, "4 votes"}, {1, 0, "1 vote"}, {3, 2, "60% · 5 votes"},
      {1, 7, "13% · 8 votes"}, {7, 1, "88% · 8 votes"}, {0, 5, "0% · 5 votes"}, {5, 0, "100% · 5 votes"},
  };
  for (const auto& c : cases) {
    VoteView view;
    view.up = c.up;
    view.down = c.down;
    EXPECT_EQ(view.result(english()), c.text) << c.up << "/" << c.down;
  }
  VoteView eight;
  eight.up = 1;
  eight.down = 7;
  EXPECT_EQ(eight.result_label(english()), "13 per cent positive, 8 votes");
}

TEST(VoteView, reasons_flags_and_addresses_follow_the_summary) {
  auto arena = fakes::samples::arena();
  arena.id = "a b/c";
  arena.owner = "765";
  arena.can_vote = false;
  arena.my_vote.reset();
  // The changed mark needs a vote to belong to; with my_vote empty it must not reach the view.
  arena.my_vote_changed = true;
  auto own = VoteView::arena(arena, "765");
  EXPECT_EQ(own.action, "/dashboard/arenas/a%20b%2Fc/vote");
  EXPECT_EQ(own.off, "vote-off-own-arena");
  EXPECT_FALSE(own.changed);
  // The same arena seen by another player gives the other reason: not played, instead of own
  // arena.
  EXPECT_EQ(VoteView::arena(arena, "766").off, "vote-off-not-played");
  arena.can_vote = true;
  // Once voting is allowed there is no reason, not even for the owner.
  EXPECT_EQ(VoteView::arena(arena, "765").off, std::nullopt);

  auto set = fakes::samples::set();
  set.owner = "765";
  set.can_vote = false;
  set.my_vote = VoteValue::up;
  set.my_vote_changed = true;
  set.team.reset();
  set.visibility = contract::arenas::ArenaVisibility::published;
  auto view = VoteView::set(set, "765");
  EXPECT_EQ(view.action, "/dashboard/sets/" + std::string(fakes::samples::kSetId) + "/vote");
  EXPECT_EQ(view.off, "vote-off-own-set");
  EXPECT_TRUE(view.changed);
  EXPECT_FALSE(view.hidden);
  // The button of the vote already cast sends "none", the other one its own value.
  EXPECT_EQ(view.up_value(), "none");
  EXPECT_EQ(view.down_value(), "down");
  EXPECT_EQ(VoteView::set(set, "1").off, "vote-off-not-played-set");
  // The set is still published, so the team alone is what hides the votes.
  set.team = contract::teams::TeamRef{fakes::samples::id(fakes::samples::kTeamId), std::nullopt};
  EXPECT_TRUE(VoteView::set(set, "765").hidden);
}

TEST(SetCard, shows_owner_team_and_author_as_the_set_is_held) {
  auto set = fakes::samples::set();
  set.maps = {"de_dust2"};
  // Five categories, of which the card shows the first three.
  set.categories = {"a", "b", "c", "d", "e"};
  set.official = false;
  set.team.reset();
  set.owner = "765";
  set.owner_name = "Owner";
  set.author_name = "Author";
  set.description = "  ";
  set.visibility = contract::arenas::ArenaVisibility::private_;
  auto card = SetCard::make(english(), set, nullptr, "765");
  EXPECT_EQ(card.categories, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(card.map, "de_dust2");
  EXPECT_EQ(card.maps, "Dust2");
  // A set outside a team names its owner and not its author; the team set further down does the
  // reverse.
  EXPECT_EQ(card.owner_name, "Owner");
  EXPECT_EQ(card.author_name, std::nullopt);
  EXPECT_EQ(card.description, std::nullopt);
  EXPECT_TRUE(card.yours);
  EXPECT_TRUE(card.editable);
  EXPECT_TRUE(card.private_);
  EXPECT_EQ(card.edit, "/dashboard/my-sets/" + card.id);

  set.official = true;
  EXPECT_EQ(SetCard::make(english(), set, nullptr, "765").owner_name, std::nullopt);

  set.official = false;
  // The card's single map is filled only when the set has exactly one, so a second map leaves it
  // empty.
  set.maps = {"de_dust2", "de_nuke"};
  // A blank team name counts as missing and gives way to the translated general title.
  set.team = contract::teams::TeamRef{fakes::samples::id(fakes::samples::kTeamId), " "};
  auto team = SetCard::make(english(), set, nullptr, "1");
  EXPECT_EQ(team.owner_name, std::nullopt);
  EXPECT_EQ(team.author_name, "Author");
  EXPECT_EQ(team.team_title, english().t("team-title"));
  // The visibility is still private here, but a set held by a team is not marked as private.
  EXPECT_FALSE(team.private_);
  EXPECT_TRUE(team.vote.hidden);
  EXPECT_EQ(team.map, std::nullopt);
}

TEST(LineupRow, labels_and_encodes_its_address) {
  auto lineup = fakes::samples::lineup();
  lineup.arena_id = "a/b";
  lineup.lineup_id = "7 x";
  // A blank lineup name makes the arena's name the title.
  lineup.name = " ";
  lineup.arena_name = "Arena";
  lineup.grenade = "smoke";
  // An official lineup hides its owner's name, although one is given below.
  lineup.official = true;
  lineup.owner_name = "Someone";
  contract::training::TrainingFilters filters;
  filters.grenades = {{"smoke", "Smoke"}};
  // The grenade gets its dictionary label; the technique has no entry in these filters and passes
  // through unchanged.
  auto row = LineupRow::make(lineup, &filters);
  EXPECT_EQ(row.href, "/dashboard/lineups/a%2Fb/7%20x");
  EXPECT_EQ(row.title, "Arena");
  EXPECT_EQ(row.grenade, "Smoke");
  EXPECT_EQ(row.technique, lineup.technique);
  EXPECT_EQ(row.owner_name, std::nullopt);
}

TEST(Posters, views_carry_ask_status_and_a_picture_only_when_ready) {
  using namespace posters;
  // The second ask repeats the first and is dropped. The third names the same arena without a
  // revision and is kept as a separate ask.
  std::vector<Ask> asks = {poster("a/1", std::nullopt, 3), poster("a/1", std::nullopt, 3),
                           poster("a/1", std::nullopt, std::nullopt), poster("x", "7", std::nullopt),
                           poster("y", "", std::nullopt)};
  auto kept = retain_first(asks);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(showcase::state::to_json(kept[0]), R"({"arena":"a/1","lineup":null,"part":"poster","revision":3})");
  EXPECT_EQ(showcase::state::to_json(kept[1]), R"({"arena":"a/1","lineup":null,"part":"poster"})");
  EXPECT_EQ(showcase::state::to_json(kept[2]), R"({"arena":"x","lineup":"7","part":"poster"})");

  using showcase::state::Status;
  auto state = [](Status status, std::string key, bool done) {
    auto s = ShowcaseState::bare("", std::nullopt, status);
    s.key = std::move(key);
    s.stills = {{"p", "view", done}};
    s.poster = "p";
    return s;
  };
  // One state for each kept ask, in the same order: "k 1" belongs to the arena with revision 3,
  // the rendering one to the arena without a revision.
  std::vector<ShowcaseState> states = {state(Status::ready, "k 1", true), state(Status::rendering, "k", false),
                                       state(Status::ready, "k", true), state(Status::ready, "k", true)};
  // From here on, posters is this object and hides the namespace of that name, though poster()
  // stays reachable.
  auto posters = Posters::pair(kept, states);
  auto ready = posters.view("arena:a/1", kept[0], "Mirage");
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->url, "/showcase/arena/a%2F1/k%201/p");
  EXPECT_EQ(ready->slot, "arena:a/1");
  EXPECT_EQ(ready->status, "ready");
  auto pending = posters.view("set:s", kept[1], "Maps");
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->url, std::nullopt);
  EXPECT_EQ(pending->status, "rendering");
  EXPECT_EQ(posters.view("l", kept[2], "")->url, "/showcase/lineup/x/7/k/p");
  // An empty lineup id builds no address with an empty segment.
  EXPECT_EQ(posters.view("l", kept[3], "")->url, std::nullopt);
  // This ask was not among the paired ones, so there is no view at all, not a view without an
  // address.
  EXPECT_FALSE(posters.view("none", poster("z", std::nullopt, std::nullopt), ""));
}

}  // namespace
}  // namespace tovrin::core::views
