/*
 * Checks the map overlays at three levels: the marks and their JSON built from a match header, the
 * query parser with the link it writes back, and the overlay page with its points over HTTP. The
 * first two work on values made by hand and need no server. The page tests use the library from
 * MatchPages, which has to be in place before serve() is called.
 */
#include <gtest/gtest.h>

#include "core/routes/matches/overlay.hpp"
#include "core/routes/matches/tests/match_pages.hpp"

namespace tovrin::core::routes::matches {
namespace {

namespace file = replay::file;
using core::matches::overlay::Overlay;

// The only round is number 5, so a mark in any other round has no first tick to count from. A rate
// of 0 stands for a header without a usable tick rate.
file::MatchHeader header_at(std::uint32_t from, std::uint32_t rate) {
  file::MatchHeader h;
  h.tick_rate = rate;
  file::RoundHeader r;
  r.number = 5;
  r.from = from;
  h.rounds = {r};
  return h;
}

TEST(OverlayMarks, the_time_into_the_round_counts_from_its_first_tick_in_tenths) {
  // The round starts at tick 1000 with 64 ticks a second. Tick 1097 is 97 / 64 = 1.52, written
  // 1.5, and tick 1160 is 160 / 64 = 2.5. Ticks 0 and 999 lie before the start and round 6 is not
  // in the header, so those three have no time and are written as null.
  auto h = header_at(1000, 64);
  h.points.deaths = {{1, 2, 3, file::Side::t, 5, 1097}, {1, 2, 3, file::Side::t, 5, 1000},
                     {1, 2, 3, file::Side::t, 5, 0},    {1, 2, 3, file::Side::t, 5, 999},
                     {1, 2, 3, file::Side::t, 6, 1100}, {1, 2, 3, file::Side::ct, 5, 1160}};
  h.points.grenades = {{file::GrenadeKind::smoke, -1210, -803, -167, file::Side::t, 5, 1000 + 64 * 37 + 32}};
  Overlay overlay{"de_nuke", {}, {}, {}, {}, 2, 3};
  overlay.add("a", h);
  // In each mark the number after the side is the index of its match in the matches list, followed
  // by the round and the time in seconds.
  EXPECT_EQ(to_json(overlay),
            R"({"map":"de_nuke","matches":["a"],"skipped":2,"left_out":3,"deaths":[[1,2,3,"t",0,5,1.5],)"
            R"([1,2,3,"t",0,5,0.0],[1,2,3,"t",0,5,null],[1,2,3,"t",0,5,null],[1,2,3,"t",0,6,null],)"
            R"([1,2,3,"ct",0,5,2.5]],"kills":[],"grenades":[["smoke",-1210,-803,-167,"t",0,5,37.5]]})");
  // Without a tick rate no time can be worked out, even though tick 1100 is after the round's
  // start. The match is the second one added, so its mark has index 1.
  auto no_rate = header_at(1000, 0);
  no_rate.points.kills = {{0, 0, 0, file::Side::t, 5, 1100}};
  overlay.add("b", no_rate);
  EXPECT_FALSE(overlay.kills.at(0).t);
  EXPECT_EQ(overlay.kills.at(0).match, 1u);
  // A side keeps the matches and counts, and every mark's match.
  const auto t_only = overlay.on_side(file::Side::t);
  // Marks refer to matches by index, so taking a match out of the list here would make the
  // remaining marks point at the wrong one.
  EXPECT_EQ(t_only.matches, overlay.matches);
  // One of the six deaths is on the CT side, which leaves five.
  EXPECT_EQ(t_only.deaths.size(), 5u);
  EXPECT_EQ(t_only.kills.size(), 1u);
  EXPECT_EQ(t_only.skipped, 2u);
  EXPECT_EQ(to_json(Overlay{"x", {}, {}, {}, {}, 0, 0}),
            R"({"map":"x","matches":[],"skipped":0,"left_out":0,"deaths":[],"kills":[],"grenades":[]})");
}

TEST(OverlayQueries, refused_values_are_ignored_and_later_ones_replace) {
  struct Case {
    std::optional<std::string_view> query;
    std::string map;
    std::optional<file::Side> side;
    std::string href;
  };
  const std::string base = "/dashboard/matches/overlays";
  // Each letter is allowed by itself, so only the length of 65 can be the reason for refusing this
  // name.
  const std::string too_long = "map=" + std::string(65, 'a');
  // Each value is judged by itself. Capitals or a hyphen refuse a map, and a refused value leaves
  // an earlier good one standing: de_a followed by DE stays de_a, while de_a followed by de_b
  // becomes de_b. The link is written from the accepted values only, so refused input never comes
  // back in it.
  const Case cases[] = {
      {std::nullopt, "", std::nullopt, base},
      {"", "", std::nullopt, base},
      {"map=de_nuke&side=t", "de_nuke", file::Side::t, base + "?map=de_nuke&side=t"},
      {"map=de_nuke", "de_nuke", std::nullopt, base + "?map=de_nuke"},
      {"map=De_nuke&side=CT", "", std::nullopt, base},
      {"map=de-nuke", "", std::nullopt, base},
      {too_long, "", std::nullopt, base},
      {"map=de_a&map=de_b", "de_b", std::nullopt, base + "?map=de_b"},
      {"map=de_a&map=DE", "de_a", std::nullopt, base + "?map=de_a"},
      {"side=ct&side=x", "", file::Side::ct, base + "?side=ct"},
      {"side=t&side=ct", "", file::Side::ct, base + "?side=ct"},
  };
  for (const auto& c : cases) {
    const auto query = OverlayQuery::from_query(c.query);
    EXPECT_EQ(query.map, c.map) << c.query.value_or("(none)");
    EXPECT_EQ(query.side, c.side) << c.query.value_or("(none)");
    EXPECT_EQ(query.href(base), c.href) << c.query.value_or("(none)");
  }
}

}  // namespace
}  // namespace tovrin::core::routes::matches

namespace tovrin::core::test_pages {
namespace {

class OverlaysPages : public MatchPages {};

TEST_F(OverlaysPages, the_points_of_a_map_with_the_time_into_the_round) {
  serve();
  const auto points = get("/dashboard/matches/overlays/points.json?map=de_dust2");
  ASSERT_EQ(points.status, 200) << points.body;
  EXPECT_EQ(points.header("cache-control"), "no-store");
  EXPECT_EQ(points.body, R"({"map":"de_dust2","matches":[")" + id +
                             R"("],"skipped":0,"left_out":0,"deaths":[[-400,300,0,"ct",0,1,2.5]],)"
                             R"("kills":[[500,-200,0,"ct",0,2,20.0]],"grenades":[["smoke",100,100,0,"ct",0,3,10.0]]})");
  // The three sample marks are all CT, so side T empties each list while the map is still found.
  const auto t_side = get("/dashboard/matches/overlays/points.json?map=de_dust2&side=t");
  EXPECT_NE(t_side.body.find("\"deaths\":[],\"kills\":[],\"grenades\":[]"), std::string::npos);
  // The points have no map to fall back on: a missing map, one the library does not hold, a
  // refused name and a side alone all give 404.
  for (const char* bad : {"", "?map=de_nuke", "?map=DE_DUST2", "?side=t"}) {
    const auto answer = get(std::string("/dashboard/matches/overlays/points.json") + bad);
    EXPECT_EQ(answer.status, 404) << bad;
    EXPECT_EQ(answer.header("cache-control"), "no-store") << bad;
  }
  state->session->clear();
  EXPECT_EQ(get("/dashboard/matches/overlays/points.json?map=de_dust2").status, 401);
}

TEST_F(OverlaysPages, the_page_shows_the_first_map_when_the_query_names_none_of_them) {
  serve();
  // The library has no match on de_nuke, so the page falls back to de_dust2 but keeps the side
  // that was asked for.
  const auto page = get("/dashboard/matches/overlays?map=de_nuke&side=t");
  ASSERT_EQ(page.status, 200) << page.body;
  EXPECT_NE(page.body.find("data-overlays data-map=\"de_dust2\" data-points=\"/dashboard/matches/overlays/"
                           "points.json?map=de_dust2&#38;side=t\" data-replay-url=\"/dashboard/matches/\" data-texts="),
            std::string::npos);
  EXPECT_NE(page.body.find("class=\"chip chip-active\" aria-current=\"true\">Dust2</a>"), std::string::npos);
  // Seven layers; on side T every one is empty, so disabled, and the view says so.
  std::size_t layers = 0, disabled = 0;
  // Stepping one past each hit lets the next search move on. The search for the disabled attribute
  // stops at the end of the same tag, so one on a later element is not counted.
  for (std::size_t at = 0; (at = page.body.find("data-overlay-layer=", at)) != std::string::npos; ++at) {
    ++layers;
    disabled += page.body.substr(at, page.body.find('>', at) - at).find(" disabled") != std::string::npos;
  }
  EXPECT_EQ(layers, 7u);
  EXPECT_EQ(disabled, 7u);
  EXPECT_EQ(page.body.find("data-overlay-loading"), std::string::npos);
  EXPECT_NE(page.body.find("/assets/js/replay/overlays.js"), std::string::npos);
  // With both sides shown there are marks to fetch, so the loading note is back.
  const auto both = get("/dashboard/matches/overlays");
  EXPECT_NE(both.body.find("data-overlay-loading"), std::string::npos);
}

TEST_F(OverlaysPages, an_empty_library_shows_the_empty_state) {
  // SetUp has already put a match in the first folder, so the library is opened again over a new
  // one, before the server starts.
  data = folder.path() / "empty";
  open_library();
  serve();
  const auto page = get("/dashboard/matches/overlays");
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("class=\"empty-state\""), std::string::npos);
  EXPECT_EQ(page.body.find("overlays.js"), std::string::npos);
  EXPECT_EQ(get("/dashboard/matches/overlays/points.json?map=de_dust2").status, 404);
}

}  // namespace
}  // namespace tovrin::core::test_pages
