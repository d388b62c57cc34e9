/*
 * Checks the demo conversion with Google Test, both end to end and in its small parts. One source
 * of input is the written sample match, parsed by cs2_demo::read before convert sees it; the other
 * is Demo values filled in by hand, which let a test place single ticks exactly. Results are
 * compared as MatchFile values: the header carries the round list, tables, points and markers, and
 * the rows of each round sit at the same position in a second vector. The number, window and path
 * helpers are called directly at their limits, and one test sends a converted match through the
 * store and back.
 */
#include "replay/convert.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "cs2-demo/tests/demo_writer.hpp"

namespace replay::convert {
namespace {

using file::Side;

// Parses and converts the sample afresh on each call, so one test can ask for it with and without
// a player. The checks are EXPECT because the ASSERT macros return without a value and do not
// compile in a function that returns one.
MatchFile converted(std::optional<uint64_t> me = cs2_demo::testing::kAlice) {
  auto demo = cs2_demo::read(cs2_demo::testing::sample_match());
  EXPECT_TRUE(demo) << demo.error().message();
  auto m = convert(*demo, me, NameHint{std::string("3"), file::Source::faceit});
  EXPECT_TRUE(m) << m.error().message();
  return *m;
}

TEST(Conversion, a_written_demo_becomes_rounds_with_their_rows) {
  MatchFile m = converted();
  const auto& h = m.header;
  EXPECT_EQ(h.map, "de_sample");
  EXPECT_EQ(h.source, file::Source::valve);  // the server name tells it, over the file name
  EXPECT_EQ(h.source_match_id, "3");
  EXPECT_EQ(h.tick_rate, 64u);
  EXPECT_EQ(h.step, 4u);
  EXPECT_EQ(h.bomb_seconds, 40u);
  // The Steam id passed in comes out as a place in players, 0 for Alice. Rows name victims,
  // attackers and throwers by the same places, so the order of players must not change once rows
  // exist.
  EXPECT_EQ(h.me, 0u);
  ASSERT_EQ(h.players.size(), 2u);
  EXPECT_EQ(h.players[0], (file::Player{"Alice", "76561198000000001", 0, {}}));
  EXPECT_EQ(h.players[1], (file::Player{"Bob", "0", 1, {}}));
  EXPECT_EQ(h.rosters[0].name, "Blues");
  EXPECT_EQ(h.rosters[1].name, "Reds");
  EXPECT_EQ(h.weapons, (std::vector<std::string>{"", "ak47", "glock", "knife"}));

  ASSERT_EQ(h.rounds.size(), 2u);
  file::RoundHeader r1;
  r1.number = 1;
  r1.from = 10;
  r1.live = 20;
  r1.decided = 56;
  r1.to = 69;  // the next round opened at 70
  r1.sides = {Side::ct, Side::t};
  r1.winner = 0;
  r1.reason = file::Reason::elimination;
  r1.score = {1, 0};
  r1.time_limit = 115;
  r1.buy = {file::Buy::pistol, file::Buy::pistol};
  EXPECT_EQ(h.rounds[0], r1);
  const auto& r2 = h.rounds[1];
  EXPECT_EQ(r2.from, 70u);
  EXPECT_EQ(r2.to, 130u);  // the last round keeps the demo's last tick
  EXPECT_EQ(r2.winner, 1u);
  EXPECT_EQ(r2.reason, file::Reason::bomb);
  EXPECT_EQ(r2.score, (std::array<uint32_t, 2>{1, 1}));
  EXPECT_EQ(r2.buy, (std::array<file::Buy, 2>{file::Buy::full, file::Buy::eco}));
  EXPECT_EQ(r2.paused, (std::vector<file::TickPair>{{110, 115}}));

  ASSERT_EQ(m.rounds.size(), 2u);
  const auto& d1 = m.rounds[0];
  EXPECT_EQ(d1.t0, 10u);
  // One sample every 4 ticks, counting the one at t0: 59 / 4 is 14, plus 1 gives 15 samples, at
  // ticks 10, 14 and so on up to 66.
  EXPECT_EQ(d1.n, (69u - 10u) / 4 + 1);
  ASSERT_EQ(d1.players.size(), 2u);
  ASSERT_TRUE(d1.players[0]);
  EXPECT_EQ(d1.players[0]->x.size(), d1.n);
  EXPECT_EQ(d1.players[0]->x[0], 100);
  EXPECT_EQ(d1.players[0]->yaw[0], 90);
  EXPECT_EQ(d1.players[0]->hp[0], 100);
  EXPECT_EQ(d1.players[0]->f[0], file::ALIVE | file::DUCKED | file::SCOPED | file::SPOTTED);
  // The samples hold places in the header's weapon table, so a round's weapons can be named only
  // with its header at hand.
  EXPECT_EQ(h.weapons[d1.players[0]->w[0]], "ak47");
  // Bob died at 55: his samples after it are not alive.
  size_t after = (56 - 10) / 4 + 1;
  // The index is 46 / 4 + 1 = 12, which is the sample at tick 58. Index 11 would be tick 54, one
  // tick before the death, when Bob still counts as alive.
  EXPECT_EQ(d1.players[1]->hp[after], 0);
  EXPECT_EQ(d1.players[1]->f[after], 0);
  ASSERT_EQ(d1.kills.size(), 1u);
  file::KillRow k;
  k.tick = 55;
  k.victim = 1;
  k.attacker = 0;
  k.weapon = "ak47";
  k.headshot = true;
  k.wallbang = true;
  EXPECT_EQ(d1.kills[0], k);
  ASSERT_EQ(d1.blinds.size(), 1u);
  // Compared as JSON text, so the float need only print as 1.23 and not match a literal bit for
  // bit.
  EXPECT_EQ(file::to_json(d1.blinds[0]), "{\"tick\":51,\"victim\":1,\"attacker\":0,\"seconds\":1.23}");
  EXPECT_EQ(d1.shots, (std::vector<file::Shot>{{30, 1}}));  // the knife is no shot
  ASSERT_EQ(d1.grenades.size(), 1u);
  const auto& g = d1.grenades[0];
  EXPECT_EQ(g.kind, file::GrenadeKind::smoke);
  EXPECT_EQ(g.thrower, 0u);
  EXPECT_EQ(g.thrown, 40u);
  ASSERT_TRUE(g.from);
  EXPECT_EQ(g.from->x, 200);
  EXPECT_EQ(g.path.front().tick, 40u);
  EXPECT_EQ(g.path.back().tick, 44u);
  ASSERT_TRUE(g.detonated);
  EXPECT_EQ(*g.detonated, (file::PathPoint{45, 400, 280, 60}));
  // The grenade's end at 70 lies past the round's last tick, 69: the row stays with the round of
  // the throw and its end is not cut to the round.
  EXPECT_EQ(g.end, 70u);
  EXPECT_TRUE(m.rounds[1].kills.empty());
  std::vector<file::BombKind> kinds;
  for (const auto& b : m.rounds[1].bomb) kinds.push_back(b.kind);
  EXPECT_EQ(kinds, (std::vector<file::BombKind>{file::BombKind::plant_start, file::BombKind::planted, file::BombKind::exploded}));
  EXPECT_EQ(m.rounds[1].bomb[1], (file::BombRow{100, file::BombKind::planted, 1, -310, -410, 5}));

  ASSERT_EQ(h.scoreboard.size(), 2u);
  EXPECT_EQ(h.scoreboard[0], (file::ScoreRow{0, 1, 0, 0, 60, 1}));
  EXPECT_EQ(h.scoreboard[1], (file::ScoreRow{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(h.points.kills, (std::vector<file::Point>{{-300, -400, 0, Side::ct, 1, 55}}));
  EXPECT_TRUE(h.points.deaths.empty());
  // The point repeats the place and tick of the detonation above, 400, 280, 60 at 45, and not the
  // place of the throw.
  EXPECT_EQ(h.points.grenades, (std::vector<file::GrenadePoint>{{file::GrenadeKind::smoke, 400, 280, 60, Side::ct, 1, 45}}));

  // Without the player's Steam id there are no points and no markers.
  MatchFile anon = converted(std::nullopt);
  EXPECT_EQ(anon.header.me, std::nullopt);
  EXPECT_TRUE(anon.header.points.kills.empty());
  EXPECT_TRUE(anon.header.markers.empty());
}

TEST(Conversion, refuses_demos_without_rounds_or_players) {
  cs2_demo::Demo d;
  EXPECT_EQ(convert(d, std::nullopt, {}).error().code(), "demo.no_rounds");
  d.rounds.push_back(cs2_demo::Round{{0, 0}, 1, 0, 10, 20, 30, 0, 255, 0, 0});
  d.players.push_back(cs2_demo::Player{});
  d.last_tick = 30;
  // An entry in rounds is not enough by itself: with one round and a default player the answer is
  // still demo.no_rounds.
  EXPECT_EQ(convert(d, std::nullopt, {}).error().code(), "demo.no_rounds");
}

TEST(Conversion, numbers_round_halves_away_and_saturate) {
  EXPECT_EQ(to_i32(12.5), 13);
  EXPECT_EQ(to_i32(-12.5), -13);
  EXPECT_EQ(to_i32(3.0e9), 2147483647);
  EXPECT_EQ(to_i32(std::nan("")), 0);
  EXPECT_EQ(to_u32(-3), 0u);
  // Out of range means 0 here, unlike to_i32, which stops at its largest value: 40000 does not fit
  // in 16 bits and becomes 0, not 32767.
  EXPECT_EQ(to_i16(40000), 0);
  EXPECT_EQ(to_i16(-180.4), -180);
}

TEST(Conversion, windows_follow_the_round_and_the_rate) {
  cs2_demo::Demo d;
  d.last_tick = 5000;
  // At 64 ticks a second, from is 5 seconds before the freeze end, 900 - 320 = 580, and to is 10
  // seconds after the decision, 1000 + 640 = 1640. The end is one tick short of 2000, so that the
  // tick belongs to what follows.
  auto w = window_of(cs2_demo::Round{{}, 1, 100, 900, 1000, 2000, 0, 0, 0, 0}, d, 64);
  EXPECT_EQ(w.start, 100u);
  EXPECT_EQ(w.from, 580u);
  EXPECT_EQ(w.live, 900u);
  EXPECT_EQ(w.to, 1640u);
  EXPECT_EQ(w.end, 1999u);
  // A freeze end after the end: everything collapses onto the end.
  w = window_of(cs2_demo::Round{{}, 1, 100, 3000, 3000, 200, 0, 0, 0, 0}, d, 64);
  EXPECT_EQ(w.live, 199u);
  EXPECT_EQ(w.decided, 199u);
  EXPECT_EQ(w.to, 199u);
}

TEST(Conversion, flights_are_thinned_by_time) {
  using P = std::pair<uint32_t, std::array<float, 3>>;
  EXPECT_EQ(thin({}).size(), 0u);
  EXPECT_EQ(thin({P{1, {1, 2, 3}}}), (std::vector<file::PathPoint>{{1, 1, 2, 3}}));
  EXPECT_EQ(thin({P{1, {0, 0, 0}}, P{2, {5, 0, 0}}}).size(), 2u);
  // A point 4.0 off the timed line is dropped, 4.01 is kept.
  EXPECT_EQ(thin({P{0, {0, 0, 0}}, P{5, {50, 4.0f, 0}}, P{10, {100, 0, 0}}}).size(), 2u);
  // Halfway in time between the ends, at tick 5, the line is at (50, 0, 0), so the middle point is
  // off by its y alone. The limit itself still counts as on the line.
  EXPECT_EQ(thin({P{0, {0, 0, 0}}, P{5, {50, 4.01f, 0}}, P{10, {100, 0, 0}}}).size(), 3u);
}

TEST(Conversion, the_match_file_round_trips) {
  MatchFile m = converted();
  std::string path = ::testing::TempDir() + "/converted.json.zst";
  ASSERT_TRUE(store::write(path, m));
  auto h = store::read_header(path);
  ASSERT_TRUE(h) << h.error().message();
  EXPECT_EQ(*h, m.header);
  // Position 1 is the second round, since the store counts places from 0 while round numbers start
  // at 1.
  auto r = store::read_round(path, 1);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(*r, m.rounds[1]);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace replay::convert

namespace replay::convert {
namespace {

// Builds a player with a frame on every tick from 0 to 1000, whose x equals the tick. Health and
// the alive flag drop together at dies, so a value above 1000 means the player survives all
// frames.
cs2_demo::Player player(std::string name, uint64_t steam, uint8_t team, uint32_t dies) {
  cs2_demo::Player p;
  p.name = std::move(name);
  p.steam_id = steam;
  for (uint32_t t = 0; t <= 1000; ++t) {
    cs2_demo::Frame f;
    f.tick = t;
    f.pos = {float(t), 0, 0};
    f.health = t < dies ? 100 : 0;
    f.alive = t < dies;
    f.team = team;
    p.frames.push_back(f);
  }
  p.states.push_back(cs2_demo::State{0, 800, 1000, 100, {1, 1, 0, 0, 0}, 1, 0, 0, 0});
  return p;
}

TEST(Conversion, markers_name_the_moments_to_review) {
  cs2_demo::Demo d;
  d.tick_rate = 64;
  d.last_tick = 2000;
  d.weapons = {""};
  // The places matter, because kills and blinds refer to them: 0 is me, 1 and 2 are the mates on
  // team 3, and 3 and 4 are the enemies on team 2.
  d.players = {player("me", 1, 3, 200), player("mate1", 2, 3, 5000), player("mate2", 3, 3, 5000),
               player("e1", 4, 2, 600), player("e2", 5, 2, 150)};
  d.rounds.push_back(cs2_demo::Round{{1, 0}, 1, 0, 100, 1000, 2000, 115, 0, 1, 2});
  auto kill = [](size_t victim, size_t attacker, uint32_t tick) {
    cs2_demo::Kill k;
    k.victim = victim;
    k.attacker = attacker;
    k.tick = tick;
    k.weapon = "weapon_ak47";
    return k;
  };
  // At 150 mate1 kills e2, which turns 3 against 2 into 3 against 1; lost_advantage carries that
  // tick. At 200 e1 kills me, and e1 falls only at 600, 400 ticks or 6.25 seconds later, too late
  // for a trade.
  d.kills = {kill(4, 1, 150), kill(0, 3, 200), kill(3, 1, 600)};
  // The two entries at 150 give a single team_flash marker. The one that pairs me with myself at
  // 160 and the 0.99 second one at 170 give none.
  d.blinds = {cs2_demo::Blind{1, 0, 150, 1.0f}, cs2_demo::Blind{2, 0, 150, 1.5f}, cs2_demo::Blind{0, 0, 160, 3.0f},
              cs2_demo::Blind{1, 0, 170, 0.99f}};
  auto m = convert(d, 1, {});
  ASSERT_TRUE(m) << m.error().message();
  using K = file::MarkerKind;
  EXPECT_EQ(m->header.markers, (std::vector<file::Marker>{{K::team_flash, 1, 150, 0},
                                                          {K::lost_advantage, 1, 150, 0},
                                                          {K::untraded_death, 1, 200, 0},
                                                          {K::died_with_grenades, 1, 200, 0}}));
  EXPECT_EQ(m->header.rounds[0].winner, 1u);
  EXPECT_EQ(m->rounds[0].kills[0].weapon, "ak47");
  // A trade within five seconds takes the untraded death away.
  d.kills[2].tick = 200 + 5 * 64;
  // Five seconds at 64 ticks are 320, so a kill at 520 is the last that counts as a trade. Only
  // the kill has moved; e1's frames still show him alive until 600, so the trade is judged by kill
  // ticks.
  m = convert(d, 1, {});
  ASSERT_TRUE(m);
  for (const auto& mk : m->header.markers) EXPECT_NE(mk.kind, K::untraded_death);
  // At 521, one tick past the limit, the untraded death is back and the marker count is four
  // again.
  d.kills[2].tick = 200 + 5 * 64 + 1;
  m = convert(d, 1, {});
  ASSERT_TRUE(m);
  EXPECT_EQ(m->header.markers.size(), 4u);
}

}  // namespace
}  // namespace replay::convert
