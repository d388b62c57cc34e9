/*
 * Checks how arena rows, lineup rows and set cards come by their poster pictures. asks() lists
 * what to request, retain_first() drops repeats, Posters::pair() joins the remaining asks with the
 * answered states by position, and hand_out() writes a view into each row or card. Because the
 * pairing goes by index, the states in a test must stand in the order of the kept asks. The last
 * test runs the whole path through fill() and shows when nothing is asked at all.
 */
#include <gtest/gtest.h>

#include "core/app/state.hpp"
#include "core/ports/ports.hpp"
#include "core/runtime/runtime.hpp"
#include "core/showcase/showcase.hpp"
#include "core/state/app_state.hpp"
#include "core/views/poster_fill.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::views::posters {
namespace {

// The revision becomes part of the ask, so rows with the same id but different revisions count as
// different asks.
ArenaRow arena_row(std::string id, std::int32_t revision) {
  ArenaRow row;
  row.id = std::move(id);
  row.revision = revision;
  row.map = "Mirage";
  return row;
}
LineupRow lineup_row(std::string arena, std::string lineup) {
  LineupRow row;
  row.arena_id = std::move(arena);
  row.lineup_id = std::move(lineup);
  row.map = "Inferno";
  return row;
}
// A set without a first arena produces no ask and ends up without a poster.
SetCard set_card(std::string id, std::optional<std::string> first) {
  SetCard card;
  card.id = std::move(id);
  card.first_arena = std::move(first);
  card.maps = "Mirage, Inferno";
  return card;
}
using showcase::state::Status;

// The one still is named "p1", and the poster field says which still to show. Passing no poster
// gives a state that can be ready and yet has no picture address.
ShowcaseState state(Status status, std::string key, bool done, std::optional<std::string> poster = "p1") {
  auto s = ShowcaseState::bare("", std::nullopt, status);
  s.key = std::move(key);
  s.stills = {{"p1", "view", done}};
  s.poster = std::move(poster);
  return s;
}
ShowcaseState ready(std::string key) { return state(Status::ready, std::move(key), true); }

TEST(PosterFill, asks_go_arenas_lineups_cards_with_leads_first) {
  std::vector<ArenaRow> arenas{arena_row("a", 1), arena_row("b", 2), arena_row("a", 1)};
  std::vector<LineupRow> lineups{lineup_row("a", "7")};
  std::vector<SetCard> cards{set_card("s1", "a"), set_card("s2", std::nullopt)};
  // The 2 makes the first two arena rows lead asks; the third arena row is an ordinary poster ask.
  auto made = asks(arenas, 2, lineups, cards);
  std::vector<Ask> expected{{"a", std::nullopt, 1, Part::lead},
                            {"b", std::nullopt, 2, Part::lead},
                            {"a", std::nullopt, 1, Part::poster},
                            {"a", "7", std::nullopt, Part::poster},
                            {"a", std::nullopt, std::nullopt, Part::poster}};
  // The loop below indexes both lists, so a differing size has to end the test here.
  ASSERT_EQ(made.size(), expected.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].key(), expected[i].key()) << i;
    EXPECT_EQ(made[i].part, expected[i].part) << i;
  }
  // The repeated arena row is asked once, the card's arena (no revision) apart.
  auto kept = retain_first(made);
  // Five asks become four: the third has the same arena and revision as the first, and the part
  // does not tell them apart. The earlier one stays, which is why the kept ask is still a lead.
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].part, Part::lead);
  EXPECT_TRUE(asks({}, 0, {}, {set_card("s", std::nullopt)}).empty());
}

TEST(PosterFill, every_card_and_row_gets_its_own_view_of_the_shared_states) {
  // The id holds a space, a slash and a non-ASCII letter: slot and ask carry it as it is, while
  // the picture address must percent-encode it.
  std::vector<ArenaRow> arenas{arena_row("a b/é", 1), arena_row("a b/é", 1)};
  std::vector<LineupRow> lineups{lineup_row("a b/é", "7"), lineup_row("z", "9")};
  std::vector<SetCard> cards{set_card("s1", "a b/é"), set_card("s2", std::nullopt)};
  // Gives the card without an arena an old poster, to show that hand_out() clears it and does not
  // merely skip the card.
  cards[1].poster = PosterView{"old", "{}", "ready", std::nullopt, ""};
  auto kept = retain_first(asks(arenas, 1, lineups, cards));
  // Listed in the order of the kept asks: k1 for the arena asked by both rows, k2 for lineup 7, k4
  // for lineup 9 and k3 for the card's arena. The repeated arena row has no state of its own and
  // shares k1.
  std::vector<ShowcaseState> states{ready("k1"), ready("k2"), state(Status::ready, "k4", true, std::nullopt),
                                    state(Status::rendering, "k3", false)};
  hand_out(Posters::pair(kept, states), cards, arenas, lineups);

  ASSERT_TRUE(arenas[0].poster && arenas[1].poster);
  EXPECT_EQ(arenas[0].poster->slot, "arena:a b/é");
  EXPECT_EQ(arenas[0].poster->ask, R"({"arena":"a b/é","lineup":null,"part":"poster","revision":1})")
      << "a lead row's view still says poster";
  EXPECT_EQ(arenas[0].poster->url, "/showcase/arena/a%20b%2F%C3%A9/k1/p1");
  EXPECT_EQ(arenas[0].poster->tile, "Mirage");
  EXPECT_EQ(arenas[1].poster->ask, arenas[0].poster->ask);

  ASSERT_TRUE(lineups[0].poster);
  EXPECT_EQ(lineups[0].poster->slot, "lineup:a b/é:7");
  // A missing revision is left out of the text, whereas a missing lineup is written as null.
  EXPECT_EQ(lineups[0].poster->ask, R"({"arena":"a b/é","lineup":"7","part":"poster"})");
  EXPECT_EQ(lineups[0].poster->url, "/showcase/lineup/a%20b%2F%C3%A9/7/k2/p1");
  ASSERT_TRUE(lineups[1].poster);
  EXPECT_EQ(lineups[1].poster->status, "ready");
  EXPECT_FALSE(lineups[1].poster->url) << "ready, but no poster still";

  ASSERT_TRUE(cards[0].poster);
  EXPECT_EQ(cards[0].poster->slot, "set:s1");
  EXPECT_EQ(cards[0].poster->status, "rendering");
  EXPECT_FALSE(cards[0].poster->url) << "the poster still is not done";
  EXPECT_EQ(cards[0].poster->tile, "Mirage, Inferno");
  EXPECT_FALSE(cards[1].poster) << "a set without arenas has no poster";

  // No state answered: no poster, the one held before replaced.
  hand_out(Posters::pair(kept, {}), cards, arenas, lineups);
  EXPECT_FALSE(arenas[0].poster);
  EXPECT_FALSE(lineups[0].poster);
  EXPECT_FALSE(cards[0].poster);
}

// A render helper that reports a version, for the can-render test.
class VersionedHelper final : public ports::RenderHelper {
 public:
  // A helper with a version is one of the two things can_render() needs; the other is a folder.
  std::optional<std::uint32_t> render_version() const override { return 3; }
  std::shared_ptr<ports::HelperProcess> start() override { return nullptr; }
};

TEST(PosterFill, without_a_picture_service_nothing_is_asked_and_no_poster_given) {
  Runtime runtime{Runtime::Options{.workers = 1, .blocking_threads = 1}};
  contract::RequestContext ctx;
  // A token marks the request as signed in; fill() asks nothing without one.
  ctx.token = "token";
  std::vector<ArenaRow> arenas{arena_row("a", 1)};
  std::vector<LineupRow> lineups{lineup_row("a", "7")};
  std::vector<SetCard> cards{set_card("s1", "a")};

  AppState plain = app::default_state();
  EXPECT_FALSE(can_render(plain));
  EXPECT_FALSE(runtime.run(fill(plain, ctx, cards, arenas, lineups)));

  // Declared ahead of the states that use its path, so it is destroyed after them.
  fakes::files::TempDir folder;
  // Inside the lambda, folder is the optional path passed in and hides the temporary folder of the
  // same name.
  auto with_showcase = [](std::shared_ptr<ports::RenderHelper> helper, std::optional<std::filesystem::path> folder) {
    return app::default_state().with_showcase(
        showcase::Showcase::create(std::move(helper), std::make_shared<ports::NoGameWatch>(), std::move(folder)));
  };
  AppState versioned = with_showcase(std::make_shared<VersionedHelper>(), std::nullopt);
  EXPECT_FALSE(can_render(versioned)) << "no folder";
  AppState with_folder = with_showcase(std::make_shared<ports::NoRenderHelper>(), folder.path());
  EXPECT_FALSE(can_render(with_folder)) << "no render version";
  AppState both = with_showcase(std::make_shared<VersionedHelper>(), folder.path());
  EXPECT_TRUE(can_render(both));
  // The earlier fill() returned false and must have left the rows untouched.
  EXPECT_FALSE(arenas[0].poster);
  // Asked, but without a game installation every poster is unavailable.
  EXPECT_TRUE(runtime.run(fill(both, ctx, cards, arenas, lineups)));
  ASSERT_TRUE(arenas[0].poster && lineups[0].poster && cards[0].poster);
  EXPECT_EQ(arenas[0].poster->status, "unavailable");
  EXPECT_EQ(cards[0].poster->status, "unavailable");
  ctx.token.reset();
  EXPECT_FALSE(runtime.run(fill(both, ctx, cards, arenas, lineups))) << "signed out: nothing is asked";
}

}  // namespace
}  // namespace tovrin::core::views::posters
