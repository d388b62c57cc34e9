/*
 * Checks the demo reader by building small matches with the test-side writer, reading them back
 * and comparing the resulting records with the values written. The first tests cover the finished
 * demo: players, rounds, events, grenades and how bad input is classified. The Parser tests run an
 * observer directly over the message stream and check the values it sees when it names its
 * properties and when it names none. The Reading tests feed the same bytes in pieces or from
 * several threads and require the same digest or error as one whole read. Real recordings go
 * through the same checks when the test data folder has them and are skipped otherwise.
 */
#include <gtest/gtest.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <set>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <thread>

#include "tests/fakes/testdata.hpp"
#include "cs2-demo/demo.hpp"
#include "cs2-demo/parser.hpp"
#include "cs2-demo/tests/demo_digest.hpp"
#include "cs2-demo/tests/demo_writer.hpp"

namespace cs2_demo {
namespace {

using testing::kAlice;
using testing::sample_match;

// The pointer leads into d.players, so it is good only while that Demo lives and its player list
// is unchanged. The first player with the name wins, and null means that nobody has it.
const Player* by_name(const Demo& d, const std::string& n) {
  for (const auto& p : d.players)
    if (p.name == n) return &p;
  return nullptr;
}

// Matches the exact tick, not the nearest earlier one, so null also means that the player was not
// sampled in that tick. State lookups through state_at differ: they fall back to the last entry
// before the tick.
const Frame* frame_at(const Player& p, Tick t) {
  for (const auto& f : p.frames)
    if (f.tick == t) return &f;
  return nullptr;
}

// Reads one match with plain and with snappy-packed messages against a single set of expectations,
// because packing must not change what is recorded. Side 2 is the T side and side 3 the CT side
// throughout, so Alice on side 3 belongs to the Blues.
TEST(WrittenDemo, players_are_sampled_from_their_entities) {
  for (bool snappy : {false, true}) {
    auto d = read(sample_match(snappy));
    ASSERT_TRUE(d) << d.error().message();
    EXPECT_EQ(d->map, "de_sample");
    EXPECT_EQ(d->server, "Valve Sample Server");
    EXPECT_EQ(d->build.build, 10772u);
    EXPECT_EQ(d->build.version, 14155u);
    EXPECT_EQ(d->tick_rate, 64.0f);
    EXPECT_EQ(d->first_tick, 1u);
    EXPECT_EQ(d->last_tick, 130u);
    ASSERT_EQ(d->players.size(), 2u);  // the caster is not on a team
    const Player* alice = by_name(*d, "Alice");
    const Player* bob = by_name(*d, "Bob");
    ASSERT_TRUE(alice && bob);
    EXPECT_EQ(alice->steam_id, kAlice);
    EXPECT_EQ(bob->steam_id, 0u);
    EXPECT_EQ(alice->side, 3);
    EXPECT_EQ(bob->side, 2);
    // One sample for each tick from 1 to 130, the same span that first_tick and last_tick give.
    EXPECT_EQ(alice->frames.size(), 130u);
    const Frame* f = frame_at(*alice, 1);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->pos[0], 100, 0.05);
    EXPECT_NEAR(f->pos[1], 200, 0.05);
    EXPECT_NEAR(f->pos[2], 10, 0.05);
    EXPECT_NEAR(f->yaw, 90, 0.01);    // raw 270 less the offset
    EXPECT_NEAR(f->pitch, 10, 0.01);  // raw 190 less the offset
    EXPECT_EQ(f->health, 100);
    EXPECT_EQ(f->team, 3);
    EXPECT_TRUE(f->alive);
    EXPECT_FALSE(f->airborne);
    EXPECT_TRUE(f->scoped);
    EXPECT_NEAR(f->duck, 0.75, 1e-6);
    EXPECT_EQ(d->weapon(f->weapon), "weapon_ak47");
    EXPECT_NEAR(frame_at(*alice, 30)->pos[0], 200, 0.05);
    ASSERT_FALSE(alice->states.empty());
    const State& s = alice->states.front();
    EXPECT_EQ(s.money, 800u);
    EXPECT_EQ(s.armor, 100);  // from the instance baseline
    EXPECT_EQ(s.helmet, 1);
    EXPECT_EQ(s.spotted, 1);
    EXPECT_EQ(s.equipment, 4700u);
    EXPECT_EQ(s.grenades, (std::array<uint8_t, 5>{1, 2, 0, 0, 0}));
    EXPECT_EQ(bob->states.front().bomb, 1);
    EXPECT_EQ(alice->jumps, std::vector<Tick>{30});
    ASSERT_EQ(bob->shots.size(), 2u);
    EXPECT_EQ(d->weapon(bob->shots[0].second), "weapon_glock");
    EXPECT_EQ(d->weapon(bob->shots[1].second), "weapon_knife");
    // Index 0 of the weapon table stands for no weapon and gives an empty name, so a frame without
    // a weapon can be looked up without a check.
    EXPECT_EQ(d->weapon(0), "");
    ASSERT_EQ(d->teams.size(), 1u);
    EXPECT_EQ(d->teams[0].t, "Reds");
    EXPECT_EQ(d->teams[0].ct, "Blues");
  }
}

// Follows the scripted match through its two rounds. The first starts at tick 10, goes live at 20,
// is decided at 56 and ends at 70, which is also the start of the second. A decided round
// therefore stays open until the next one begins, and the last one ends at the recording's last
// tick, 130.
TEST(WrittenDemo, rounds_events_grenades_and_bomb_are_recorded) {
  auto d = read(sample_match());
  ASSERT_TRUE(d) << d.error().message();
  ASSERT_EQ(d->rounds.size(), 2u);
  const Round& r1 = d->rounds[0];
  EXPECT_EQ(r1.number, 1u);
  EXPECT_EQ(r1.start, 10u);
  EXPECT_EQ(r1.freeze_end, 20u);
  EXPECT_EQ(r1.decided, 56u);
  EXPECT_EQ(r1.end, 70u);
  EXPECT_EQ(r1.has_winner, 1);
  EXPECT_EQ(r1.winner, 3);
  EXPECT_EQ(r1.reason, 0);
  EXPECT_EQ(r1.time_limit, 115.0f);
  // The first slot counts the T side and the second the CT side: the winner of this round is side
  // 3, so the score after it is 0 to 1.
  EXPECT_EQ(r1.score, (std::array<uint32_t, 2>{0, 1}));
  const Round& r2 = d->rounds[1];
  EXPECT_EQ(r2.start, 70u);
  EXPECT_EQ(r2.freeze_end, 80u);
  EXPECT_EQ(r2.decided, 120u);
  EXPECT_EQ(r2.end, 130u);
  EXPECT_EQ(r2.winner, 2);
  EXPECT_EQ(r2.reason, 1);

  ASSERT_EQ(d->kills.size(), 1u);
  const Kill& k = d->kills[0];
  EXPECT_EQ(k.tick, 55u);
  // Victim, attacker and assister are optional indexes into d->players, not entity numbers or user
  // ids. An empty one, like the assister here, means that the event named nobody.
  EXPECT_EQ(d->players[*k.victim].name, "Bob");
  EXPECT_EQ(d->players[*k.attacker].name, "Alice");
  EXPECT_FALSE(k.assister);
  EXPECT_EQ(k.headshot, 1);
  EXPECT_EQ(k.wallbang, 1);
  EXPECT_EQ(k.weapon, "ak47");
  ASSERT_EQ(d->hurts.size(), 1u);
  EXPECT_EQ(d->hurts[0].damage, 60);  // last sampled health 100, now 40
  EXPECT_EQ(d->hurts[0].armor, 5);
  ASSERT_EQ(d->blinds.size(), 1u);
  EXPECT_NEAR(d->blinds[0].seconds, 1.234, 1e-5);

  ASSERT_EQ(d->grenades.size(), 1u);
  const Grenade& g = d->grenades[0];
  EXPECT_EQ(g.kind, 0);
  EXPECT_EQ(g.thrown, 40u);
  EXPECT_EQ(d->players[*g.thrower].name, "Alice");
  EXPECT_EQ(g.path.size(), 5u);
  ASSERT_TRUE(g.detonation);
  EXPECT_EQ(g.detonation->first, 45u);
  // No expiry event: the smoke's end is estimated, bounded by its round's end.
  ASSERT_TRUE(g.end);
  EXPECT_EQ(*g.end, 70u);

  ASSERT_EQ(d->plants.size(), 1u);
  EXPECT_EQ(d->plants[0].tick, 100u);
  std::vector<uint8_t> kinds;
  for (const auto& b : d->bomb) kinds.push_back(b.kind);
  // The kinds are compared as a whole list, so a missing, doubled or reordered bomb event fails
  // here before the positions below are read by index.
  EXPECT_EQ(kinds, (std::vector<uint8_t>{2, 3, 6}));
  // The planted bomb's own position, reported in the plant's tick.
  EXPECT_NEAR(d->bomb[1].pos[0], -310, 0.05);
  EXPECT_NEAR(d->bomb[2].pos[1], -410, 0.05);
  EXPECT_EQ(d->bomb_seconds, 40.0f);
  ASSERT_EQ(d->pauses.size(), 1u);
  EXPECT_EQ(d->pauses[0].start, 110u);
  EXPECT_EQ(d->pauses[0].end, 115u);
  EXPECT_EQ(d->pauses[0].kind, (PauseKind{PauseKind::Case::Technical, 0}));
}

// Takes a std::string rather than a character pointer so that inputs with zero bytes inside can be
// given with an explicit length and keep what follows the first zero.
std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// ZSTD_compressBound gives the largest size the output can need, so compression cannot run out of
// room. The second resize then cuts the buffer to the size actually written, since trailing bytes
// would no longer be part of the frame.
std::vector<uint8_t> zstd_of(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out(ZSTD_compressBound(in.size()));
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 1));
  return out;
}

// Each input has to be refused with its own kind of error: not a demo at all, a demo of the older
// game, a demo that stops early, or one whose content is broken. The distinction between cut off
// and damaged matters most, because both come from files that begin correctly.
TEST(DemoBytes, are_classified_before_parsing) {
  auto good = sample_match();
  auto cut_last = good;
  // Three bytes are enough to leave the last message shorter than its stated size while everything
  // before it still follows on properly.
  cut_last.resize(cut_last.size() - 3);
  auto zstd_cut = zstd_of(good);
  zstd_cut.resize(zstd_cut.size() / 2);
  // This frame holds only the first four bytes of the magic and is then cut as well. It must be
  // called cut off, while the same four bytes uncompressed make a complete file that is no demo.
  auto pbde_cut = zstd_of(bytes("PBDE"));
  pbde_cut.resize(pbde_cut.size() - 2);
  // Garbage in the middle: the parse fails.
  auto broken = good;
  for (size_t i = 200; i < 260; ++i) broken[i] = 0xFF;
  struct Case {
    const char* what;
    std::vector<uint8_t> in;
    Error::Kind kind;
  };
  // The inputs with zero bytes inside pass their length to std::string, since a bare literal would
  // stop at the first zero. The header-only case is exactly 16 bytes: the 8-byte magic, then 8
  // bytes that hold one little-endian offset of 16 and four zeros.
  std::vector<Case> cases{
      {"empty", {}, Error::Kind::NotDemo},
      {"csgo magic", bytes("HL2DEMO"), Error::Kind::Csgo},
      {"csgo demo", bytes(std::string("HL2DEMO\0\x04\0\0\0", 12)), Error::Kind::Csgo},
      {"plain prefix", bytes("PBDE"), Error::Kind::NotDemo},
      {"zstd prefix", pbde_cut, Error::Kind::CutOff},
      {"header only", bytes(std::string("PBDEMS2\0\x10\0\0\0\0\0\0\0", 16)), Error::Kind::CutOff},
      {"last message cut", cut_last, Error::Kind::CutOff},
      {"zstd cut", zstd_cut, Error::Kind::CutOff},
      {"garbage", broken, Error::Kind::Damaged},
  };
  // The loop takes the cases by non-const reference because read is given each input by move. An
  // input is empty after its turn, so only the label and the expected kind may be used in the
  // messages.
  for (auto& c : cases) {
    auto r = read(std::move(c.in));
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().kind, c.kind) << c.what << ": " << r.error().message();
  }
  // The uncut compressed demo reads, which shows that the compressed cases above fail because of
  // the cut and not because of the compression.
  EXPECT_TRUE(read(zstd_of(good)));
}

// Changes the size of the demo's second message by one byte.
void break_chain(std::vector<uint8_t>& d) {
  // Messages begin after the 16-byte file header. Each has three varints in front of its payload:
  // the command, the tick and the payload size.
  size_t pos = 16;
  auto varint = [&](size_t& at) {
    uint32_t v = 0;
    // Decodes a little-endian base-128 number: the low seven bits of each byte are added seven
    // places further up, and a clear top bit ends it. For example 0x96 0x01 gives 0x16 + (1 << 7)
    // = 150. The position is taken by reference and is left just past the number.
    for (int s = 0;; s += 7) {
      uint8_t b = d[at++];
      v |= uint32_t(b & 0x7F) << s;
      if (!(b & 0x80)) return v;
    }
  };
  varint(pos);
  varint(pos);
  // The right side is evaluated first and moves pos past the size varint. The payload size is then
  // added to that new position, so pos lands on the first byte of the second message.
  pos += varint(pos);
  // Offset 2 is the size only while the second message's command and tick take one byte each, as
  // they do for small values. Flipping the lowest bit makes the size one larger or one smaller, so
  // the message after it is looked for in the wrong place.
  d[pos + 2] ^= 0x01;
}

// The same broken bytes get two different errors, depending on the build number in the file. Above
// the newest build the reader has read, 10955, a failure is put down to the unknown build. At or
// below it, it is damage. The full message texts are compared, so changing the wording or the
// newest known build means changing this test too.
TEST(DemoBytes, newer_builds_are_told_apart_from_damage) {
  auto newer = sample_match(false, 10956);
  EXPECT_TRUE(read(newer));  // a newer build that reads is fine
  // The first message claims more bytes than it has: the chain breaks.
  auto broken = newer;
  break_chain(broken);
  auto r = read(broken);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, Error::Kind::UnknownBuild);
  EXPECT_EQ(r.error().message(),
            "the demo is from a game build this reader does not know (build 10956, version 14155; the newest it has "
            "read is build 10955, version 14194): its messages do not follow one another");
  auto known = sample_match(false, 10955);
  break_chain(known);
  r = read(known);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "the demo is damaged: its messages do not follow one another");

  // Entity data that does not decode fails the parse.
  for (int32_t build : {10956, 10772}) {
    testing::DemoWriter w("m", "s", build, 14155);
    w.raw_message(55, testing::Proto().varint(2, 1).bytes(7, std::string("\x00\x00", 2)).str());
    w.tick(1);
    auto e = read(w.finish(1, 1));
    ASSERT_FALSE(e);
    EXPECT_EQ(e.error().kind, build > 10955 ? Error::Kind::UnknownBuild : Error::Kind::Damaged) << e.error().message();
  }
}

// A match with only the world entity is well formed, so nothing fails while it is read. For build
// 10956 the lack of players is itself taken as a sign that the format has changed, while for 10772
// the same content is a valid demo with an empty player list.
TEST(DemoBytes, no_player_in_a_newer_build_is_an_unknown_build) {
  testing::DemoWriter w("m", "s", 10956, 14155);
  w.create(1, testing::kWorld, 1, {});
  w.tick(1);
  auto r = read(w.finish(1, 1));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, Error::Kind::UnknownBuild);
  EXPECT_NE(r.error().message().find("the demo was read to its end and no player was found in it"), std::string::npos);
  testing::DemoWriter known("m", "s", 10772, 14155);
  known.create(1, testing::kWorld, 1, {});
  known.tick(1);
  auto ok = read(known.finish(1, 1));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->players.empty());
}

// Entries hold from their own tick until the next one. With entries at 100 and 200, tick 99 comes
// before the first and gives 0, and tick 150 still has the first entry's value 1. A state of tick
// 10 is found at tick 10 but not at 9.
TEST(DemoRecords, lookups_before_the_first_entry) {
  Demo d;
  d.overtimes = {{100, 1}, {200, 2}};
  EXPECT_EQ(d.overtime_at(99), 0u);
  EXPECT_EQ(d.overtime_at(150), 1u);
  EXPECT_EQ(d.weapon(0), "");
  Player p;
  p.states.push_back(State{10});
  EXPECT_EQ(p.state_at(9), nullptr);
  EXPECT_EQ(p.state_at(10)->tick, 10u);
}

// Frames across the blocks they are kept in: indexing, walking, search,
// and a copy that grows on its own.
TEST(DemoRecords, frames_across_their_blocks) {
  Frames frames;
  // Two full blocks and five frames of a third, so the walk crosses two block borders and ends
  // inside a partly filled block.
  const size_t n = 2 * Frames::kBlock + 5;
  for (size_t i = 0; i < n; ++i) {
    Frame f;
    // Ticks are three apart, which leaves gaps for the search below. The team repeats every two
    // frames and the alive flag every three, so fields taken from a neighbouring frame would not
    // match.
    f.tick = static_cast<Tick>(3 * i);
    f.team = 2 + i % 2;
    f.alive = i % 3 == 0;
    frames.push_back(f);
  }
  ASSERT_EQ(frames.size(), n);
  EXPECT_EQ(frames.back().tick, 3 * (n - 1));
  size_t i = 0;
  for (const Frame& f : frames) {
    ASSERT_EQ(f.tick, 3 * i) << i;
    ASSERT_EQ(f.team, 2 + i % 2) << i;
    ASSERT_EQ(f.alive, i % 3 == 0) << i;
    ++i;
  }
  // The targets are the first tick, a tick in a gap, both sides of a block border and one past the
  // end. The first frame at or after t has index (t + 2) / 3: tick 1 gives 1, tick 3 * kBlock - 1
  // gives kBlock, and tick 3 * n gives n, which is end().
  for (Tick t : {Tick{0}, Tick{1}, static_cast<Tick>(3 * Frames::kBlock), static_cast<Tick>(3 * Frames::kBlock - 1),
                 static_cast<Tick>(3 * n)}) {
    auto it = std::lower_bound(frames.begin(), frames.end(), t, [](const Frame& f, Tick x) { return f.tick < x; });
    EXPECT_EQ(static_cast<size_t>(it - frames.begin()), std::min<size_t>((t + 2) / 3, n)) << t;
  }
  Frames copy = frames;
  // A whole block more is pushed into the copy, so it both fills the shared-looking partial block
  // and opens a new one. The original must keep its size, and the copy must keep the frames it
  // started with.
  for (size_t k = 0; k < Frames::kBlock; ++k) copy.push_back(Frame{});
  EXPECT_EQ(copy.size(), n + Frames::kBlock);
  EXPECT_EQ(copy[n - 1].tick, frames[n - 1].tick);
  EXPECT_EQ(frames.size(), n);
}

// Real recordings, when the test data is at hand.
struct RealDemo {
  const char* file;
  const char* map;
  // The protocol number is what the reader reports as the build's version; the build number is
  // separate. Two of the recordings share a build but differ in protocol.
  uint32_t build, protocol;
  // Rounds that went live (a recording that starts in play opens one), and
  // the kills and damage events inside them.
  size_t rounds = 0, kills = 0, hurts = 0;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RealDemo. Without it a failing case would be shown as raw bytes instead of its file name.
void PrintTo(const RealDemo& d, std::ostream* os) { *os << d.file; }

// The fixture carries no state of its own; it only makes the recording's expectations available
// through GetParam().
class RealDemos : public ::testing::TestWithParam<RealDemo> {};

// Holds what is common to the recordings, such as ten players, five on a side, at 64 ticks per
// second, and takes what differs from the parameter. A missing file skips the test, so a run
// without the test data still passes but proves nothing about real demos.
TEST_P(RealDemos, read_to_their_end_with_players) {
  std::filesystem::path path = std::filesystem::path(TOVRIN_TESTDATA_DIR) / "demo" / "cs2" / GetParam().file;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(path);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  // Only the read is timed, not the loading of the file. The time is stored as a property of the
  // test result and has no limit, so a slow machine does not fail the test.
  auto start = std::chrono::steady_clock::now();
  auto d = read(std::move(b));
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(d) << d.error().message();
  RecordProperty("read_ms", std::to_string(ms));
  EXPECT_EQ(d->map, GetParam().map);
  EXPECT_EQ(d->server, "Partridge");
  EXPECT_EQ(d->build.build, GetParam().build);
  EXPECT_EQ(d->build.version, GetParam().protocol);
  EXPECT_EQ(d->tick_rate, 64.0f);
  ASSERT_EQ(d->players.size(), 10u);
  int t = 0, ct = 0;
  for (const auto& p : d->players) {
    EXPECT_FALSE(p.name.empty());
    ASSERT_FALSE(p.frames.empty());
    // A player need not be sampled in every tick, but being absent for half of the recording or
    // more would mean that the link between controller and pawn was lost.
    EXPECT_GT(p.frames.size(), d->last_tick / 2);
    for (const auto& f : p.frames) {
      EXPECT_TRUE(f.team == 2 || f.team == 3);
      // Positions are sent as a cell and an offset with the origin shifted by 16384, so a value
      // outside this range points to wrongly combined parts.
      EXPECT_LT(std::fabs(f.pos[0]), 16384);
      EXPECT_LT(std::fabs(f.pos[1]), 16384);
      // Yaw is kept in a half-open range: -180 is allowed and 180 is not, so a direction has only
      // one value.
      EXPECT_GE(f.yaw, -180);
      EXPECT_LT(f.yaw, 180);
    }
    (p.side == 2 ? t : ct) += 1;
  }
  EXPECT_EQ(t, 5);
  EXPECT_EQ(ct, 5);
  EXPECT_EQ(d->players[0].name, "Partridge");
  EXPECT_EQ(d->players[0].steam_id, 76561197966986733ull);
  // Everybody moved or looked somewhere in the recording's first sample.
  EXPECT_NE(d->players[0].frames.front().pos[0], 0.0f);
  // No eye angles in a first sample is no yaw, not a yaw of -180.
  for (const auto& p : d->players) EXPECT_NE(p.frames.front().yaw, -180.0f) << p.name;
  ASSERT_EQ(d->rounds.size(), GetParam().rounds);
  size_t kills = 0, hurts = 0;
  for (const auto& r : d->rounds) {
    EXPECT_LT(r.freeze_end, r.end);
    // A comparison adds 0 or 1. Both ends of the round count, and deaths in warm-up or freeze time
    // fall outside, so the totals can be smaller than the sizes of the kill and damage lists.
    for (const auto& k : d->kills) kills += k.tick >= r.freeze_end && k.tick <= r.end;
    for (const auto& h : d->hurts) hurts += h.tick >= r.freeze_end && h.tick <= r.end;
  }
  EXPECT_EQ(kills, GetParam().kills);
  EXPECT_EQ(hurts, GetParam().hurts);
}

// The name of each instance is the first five characters of its file, because test names may not
// contain a dot. "14150_ag2.dem" becomes "14150", so a new recording whose name starts with the
// same five characters as another would clash.
INSTANTIATE_TEST_SUITE_P(
    Cs2, RealDemos,
    ::testing::Values(RealDemo{"14011.dem", "cs_italy", 10072, 14011, 1, 0, 3},
                      RealDemo{"14065.dem", "de_nuke", 10231, 14065, 1, 0, 0},
                      RealDemo{"14090.dem", "cs_italy", 10498, 14090, 1, 2, 12},
                      RealDemo{"14132.dem", "de_ancient", 10679, 14132},
                      RealDemo{"14150_ag2.dem", "de_train", 10750, 14150, 1, 0, 7},
                      RealDemo{"14155.dem", "de_dust2", 10772, 14155}, RealDemo{"14160.dem", "de_dust2", 10772, 14160}),
    [](const auto& info) { return std::string(info.param.file).substr(0, 5); });

// The parameterised tests register under the prefixed suite name Cs2/RealDemos, so this plain test
// can use the bare name. A demo of another game on the same engine reads to its end without an
// error and simply yields no players and no rounds.
TEST(RealDemos, another_games_demo_has_no_players) {
  auto path = std::filesystem::path(TOVRIN_TESTDATA_DIR) / "demo" / "other_source2_game" / "deadlock_hltv_10524.dem";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(path);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  auto d = read(std::move(b));
  ASSERT_TRUE(d) << d.error().message();
  EXPECT_TRUE(d->players.empty());
  EXPECT_TRUE(d->rounds.empty());
}

}  // namespace
}  // namespace cs2_demo

namespace cs2_demo {
namespace {

using testing::Cls;
using testing::DemoWriter;
using testing::Props;

// Packs an entity reference as the demo stores it: the index in the low 14 bits and the serial
// above them. handle(10, 5) is 10 + 5 * 16384 = 81930. The serial tells a new entity from an
// earlier one that used the same index.
uint64_t handle(int index, uint32_t serial) { return static_cast<uint64_t>(index) | (uint64_t{serial} << 14); }

// Gives the smallest set of properties for a living pawn at (x, 0, 0). Coordinates are split into
// cells of 512 units after a shift of 16384: x = 10 becomes 16394, which is cell 32 and offset 10.
// Cell 32 without an offset is 0 for y and z. The value must not be below -16384, since the cell
// is unsigned. Team, flags, armour and eye angles are left out on purpose, so tests can see what
// happens when they are not sent.
Props pawn_at(double x) {
  double shifted = x + 16384;
  uint64_t cell = static_cast<uint64_t>(shifted / 512);
  return Props{{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_cellX", cell},
               {"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_vecX", shifted - double(cell) * 512},
               {"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_cellY", uint64_t{32}},
               {"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_cellZ", uint64_t{32}},
               {"m_iHealth", int64_t{100}},
               {"m_lifeState", uint64_t{0}}};
}

// Covers the ways in which the link between a player and a body changes during a match: a
// reconnect under a new controller, a pawn index used again with another serial, and a human
// taking over a bot. Two players must come out of three controllers.
TEST(WrittenDemo, controllers_and_pawns_are_matched_by_handle) {
  DemoWriter w;
  w.create(1, testing::kController, 1,
           Props{{"m_iTeamNum", uint64_t{3}}, {"m_steamID", uint64_t{42}}, {"m_iszPlayerName", std::string("A")},
                 {"m_hPlayerPawn", handle(10, 5)}});
  w.create(2, testing::kController, 1,
           Props{{"m_iTeamNum", uint64_t{2}}, {"m_iszPlayerName", std::string("Bot")}, {"m_hPlayerPawn", handle(11, 6)}});
  w.create(10, testing::kPawn, 5, pawn_at(10));
  w.create(11, testing::kPawn, 6, pawn_at(20));
  w.tick(1);
  for (uint32_t t = 2; t <= 24; ++t) {
    if (t == 5) {
      // The player reconnects under another controller and name.
      w.remove(1);
      w.create(3, testing::kController, 2,
               Props{{"m_iTeamNum", uint64_t{3}}, {"m_steamID", uint64_t{42}}, {"m_iszPlayerName", std::string("A2")},
                     {"m_hPlayerPawn", handle(10, 5)}});
    }
    if (t == 8) w.create(11, testing::kPawn, 7, pawn_at(30));  // a recycled index
    // Between ticks 8 and 10 the bot's controller still names serial 6 while index 11 holds serial
    // 7. The stale handle must not match, so the bot has no samples in ticks 8 and 9, which leaves
    // 24 - 2 = 22.
    if (t == 10) w.update(2, Props{{"m_hPlayerPawn", handle(11, 7)}});
    if (t == 12) w.update(3, Props{{"m_bControllingBot", true}, {"m_hPawn", handle(11, 7)}});
    if (t == 20) w.update(3, Props{{"m_bControllingBot", false}});
    w.tick(t);
  }
  // The writer is given the playback time and the tick count together, and their ratio is the tick
  // rate: 24 ticks in 24 / 64 seconds make 64 a second.
  auto d = read(w.finish(24.0f / 64, 24));
  ASSERT_TRUE(d) << d.error().message();
  ASSERT_EQ(d->players.size(), 2u);
  const Player* a = by_name(*d, "A2");
  const Player* bot = by_name(*d, "Bot");
  ASSERT_TRUE(a && bot);
  EXPECT_EQ(a->frames.size(), 24u);
  std::vector<Tick> bot_ticks;
  for (const auto& f : bot->frames) bot_ticks.push_back(f.tick);
  EXPECT_EQ(std::count(bot_ticks.begin(), bot_ticks.end(), 8u), 0);
  EXPECT_EQ(std::count(bot_ticks.begin(), bot_ticks.end(), 9u), 0);
  EXPECT_EQ(bot_ticks.size(), 22u);
  ASSERT_EQ(d->takeovers.size(), 1u);
  // The takeover holds indexes, while by_name returned pointers into the same vector, so equal
  // addresses mean the same player.
  EXPECT_EQ(&d->players[d->takeovers[0].bot], bot);
  EXPECT_EQ(&d->players[d->takeovers[0].player], a);
  EXPECT_EQ(d->takeovers[0].start, 12u);
  EXPECT_EQ(d->takeovers[0].end, 20u);
}

}  // namespace
}  // namespace cs2_demo

namespace cs2_demo {
namespace {

using testing::DemoWriter;
using testing::EventKey;
using testing::Props;

// Appends the second list after the first and leaves both copies of a property that is in each, so
// the lists joined here should not overlap.
Props operator+(Props a, const Props& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Two players and the game rules, with the freeze and warm-up flags the
// rules carry from tick 1; `script` writes each tick's changes.
std::vector<uint8_t> rules_match(const Props& rules, uint32_t ticks,
                                 const std::function<void(DemoWriter&, uint32_t)>& script) {
  // The entity numbers are fixed, and the scripts rely on them: controllers 1 and 2, their pawns
  // 10 and 11, and the game rules 30.
  DemoWriter w;
  w.create(1, testing::kController, 1,
           Props{{"m_iTeamNum", uint64_t{3}}, {"m_steamID", uint64_t{42}}, {"m_iszPlayerName", std::string("A")},
                 {"m_hPlayerPawn", handle(10, 1)}});
  w.create(2, testing::kController, 1,
           Props{{"m_iTeamNum", uint64_t{2}}, {"m_iszPlayerName", std::string("B")}, {"m_hPlayerPawn", handle(11, 1)}});
  w.create(10, testing::kPawn, 1, pawn_at(10));
  w.create(11, testing::kPawn, 1, pawn_at(20));
  w.create(30, testing::kRules, 1, rules);
  w.tick(1);
  for (uint32_t t = 2; t <= ticks; ++t) {
    // The script runs before the tick is closed, so what it writes belongs to tick t. It is first
    // called for tick 2; the state at tick 1 can be set only through `rules`.
    script(w, t);
    w.tick(t);
  }
  return w.finish(static_cast<float>(ticks) / 64, static_cast<int32_t>(ticks));
}

// Events name a player by a number one below the index of the controller entity, so who("userid",
// 2) writes 1. The entity numbers used elsewhere in a test can thus be passed in unchanged.
EventKey who(const char* key, int controller) { return EventKey{key, 4, int64_t{controller - 1}}; }

// A recording may start in the middle of a round, with no event to tell when it began. These cases
// fix when the game rules alone open a round: neither freeze time nor warm-up may be on. They also
// fix how later events take over from such a round.
TEST(WrittenDemo, a_recording_in_play_opens_a_live_round) {
  Props live{{"m_pGameRules.m_bFreezePeriod", false}, {"m_pGameRules.m_bWarmupPeriod", false}};
  Props frozen{{"m_pGameRules.m_bFreezePeriod", true}, {"m_pGameRules.m_bWarmupPeriod", false}};
  Props warmup{{"m_pGameRules.m_bFreezePeriod", false}, {"m_pGameRules.m_bWarmupPeriod", true}};
  auto nothing = [](DemoWriter&, uint32_t) {};
  auto kill_at_40 = [](DemoWriter& w, uint32_t t) {
    if (t == 40) w.event("player_death", {who("userid", 2), who("attacker", 1)});
  };
  auto thaw_at_20 = [](DemoWriter& w, uint32_t t) {
    if (t == 20) w.update(30, Props{{"m_pGameRules.m_bFreezePeriod", false}});
  };
  auto restart_at_30 = [](DemoWriter& w, uint32_t t) {
    if (t == 30) w.event("begin_new_match", {});
    if (t == 40) w.event("player_death", {who("userid", 2), who("attacker", 1)});
  };
  auto events_after = [](DemoWriter& w, uint32_t t) {
    // Play from the first tick, then rounds from their events.
    if (t == 20) w.event("round_end", {{"winner", 5, uint64_t{3}}});
    if (t == 30) {
      w.update(30, Props{{"m_pGameRules.m_bFreezePeriod", true}});
      w.event("round_prestart", {});
    }
    if (t == 40) {
      w.update(30, Props{{"m_pGameRules.m_bFreezePeriod", false}});
      w.event("round_freeze_end", {});
    }
  };
  struct Case {
    const char* what;
    Props rules;
    std::function<void(DemoWriter&, uint32_t)> script;
    std::vector<std::array<Tick, 3>> rounds;  // start, freeze end, end
    size_t kills_in_play;
  };
  // A round opened by the rules has the same start and freeze end, such as {1, 1, 60}, and runs to
  // the last tick if nothing closes it. The restart at tick 30 discards the round from tick 1 and
  // opens a new one. In the last case round_end at 20 only decides the round; it ends at 30, when
  // the next one starts.
  std::vector<Case> cases{
      {"in play throughout", live, kill_at_40, {{1, 1, 60}}, 1},
      {"freeze time throughout", frozen, kill_at_40, {}, 0},
      {"warm-up throughout", warmup, nothing, {}, 0},
      {"freeze time ends without its event", frozen, thaw_at_20, {{20, 20, 60}}, 0},
      {"a restart in play", live, restart_at_30, {{30, 30, 60}}, 1},
      {"events take over", live, events_after, {{1, 1, 30}, {30, 40, 60}}, 0},
  };
  for (const auto& c : cases) {
    auto d = read(rules_match(c.rules, 60, c.script));
    ASSERT_TRUE(d) << c.what << ": " << d.error().message();
    // Only the three ticks are compared, as one list for each case, so a surplus or missing round
    // shows up together with its times.
    std::vector<std::array<Tick, 3>> got;
    for (const auto& r : d->rounds) got.push_back({r.start, r.freeze_end, r.end});
    EXPECT_EQ(got, c.rounds) << c.what;
    size_t in_play = 0;
    for (const auto& k : d->kills)
      for (const auto& r : d->rounds)
        if (k.tick >= r.freeze_end && k.tick <= r.end) ++in_play;
    EXPECT_EQ(in_play, c.kills_in_play) << c.what;
  }
}

// A value that was never sent must be told apart from a raw zero, because the reader takes 180 off
// the yaw. Tick 1 has no angles and must give 0, not -180. Raw 270 then gives 90, and raw 90 gives
// -90, while a raw pitch of 0 stays 0.
TEST(WrittenDemo, eye_angles_never_sent_give_no_yaw) {
  DemoWriter w;
  w.create(1, testing::kController, 1,
           Props{{"m_iTeamNum", uint64_t{3}}, {"m_steamID", uint64_t{42}}, {"m_iszPlayerName", std::string("A")},
                 {"m_hPlayerPawn", handle(10, 1)}});
  w.create(10, testing::kPawn, 1, pawn_at(10));
  w.tick(1);
  w.update(10, Props{{"m_angEyeAngles", std::array<float, 3>{190, 270, 0}}});
  w.tick(2);
  w.update(10, Props{{"m_angEyeAngles", std::array<float, 3>{0, 90, 0}}});
  w.tick(3);
  auto d = read(w.finish(3.0f / 64, 3));
  ASSERT_TRUE(d) << d.error().message();
  ASSERT_EQ(d->players.size(), 1u);
  const auto& frames = d->players[0].frames;
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].yaw, 0.0f);
  EXPECT_EQ(frames[0].pitch, 0.0f);
  EXPECT_NEAR(frames[1].yaw, 90, 0.01);
  EXPECT_NEAR(frames[1].pitch, 10, 0.01);
  EXPECT_NEAR(frames[2].yaw, -90, 0.01);
  EXPECT_EQ(frames[2].pitch, 0.0f);
}

// The transform itself is not recorded. It is there because fields are packed bit by bit: if it
// were read with the wrong width, the fields decoded after it would be wrong or the parse would
// fail. The health, armour and position sent along with it show whether the reader stayed in step.
TEST(WrittenDemo, transform_fields_keep_the_stream_in_step) {
  DemoWriter w;
  w.create(1, testing::kController, 1,
           Props{{"m_iTeamNum", uint64_t{3}}, {"m_steamID", uint64_t{42}}, {"m_iszPlayerName", std::string("A")},
                 {"m_hPlayerPawn", handle(10, 1)}});
  w.create(10, testing::kPawn, 1,
           pawn_at(10) + Props{{"m_xRagdollTransform", std::array<float, 3>{1, 2, 3}}, {"m_fFlags", uint64_t{1}}});
  w.tick(1);
  w.update(10, Props{{"m_xRagdollTransform", std::array<float, 3>{4, 5, 6}}, {"m_iHealth", int64_t{57}},
                     {"m_ArmorValue", int64_t{33}}});
  w.tick(2);
  auto d = read(w.finish(2.0f / 64, 2));
  ASSERT_TRUE(d) << d.error().message();
  ASSERT_EQ(d->players.size(), 1u);
  const auto& p = d->players[0];
  ASSERT_EQ(p.frames.size(), 2u);
  EXPECT_EQ(p.frames[1].health, 57);
  EXPECT_EQ(p.states.back().armor, 33);
  EXPECT_NEAR(p.frames[1].pos[0], 10, 0.05);
}


// An observer that writes down, at every entity change, the values of the
// properties it reads, naming them to the parser or not.
class Recorder : public Observer {
 public:
  // The properties are built from reads_ and not from the parameter, which has been moved from by
  // then. Hexadecimal floats make the log exact, so two logs are equal only if the values are
  // equal to the last bit.
  Recorder(std::vector<std::string_view> reads, bool named) : reads_(std::move(reads)), named_(named) {
    for (auto p : reads_) props_.emplace_back(p);
    out_ << std::hexfloat;
  }
  // An empty list tells the parser to keep every value. The two modes should then differ in what
  // is stored but not in what is read through these properties.
  std::span<const std::string_view> properties() const override {
    return named_ ? std::span<const std::string_view>(reads_) : std::span<const std::string_view>();
  }
  void on_entity(Change c, const Entity& e, uint32_t tick) override {
    // A deleted entity has no values to write down. Creations and updates are both logged.
    if (c == Change::Deleted) return;
    out_ << tick << " " << e.index() << ":";
    for (const auto& p : props_) {
      // A property with a length is an array and is written element by element after its count. A
      // length of 0 takes the other branch, so an empty array and a plain value are both written
      // through get().
      if (size_t n = e.length(p)) {
        out_ << " [" << n << "]";
        for (size_t i = 0; i < n; ++i) put(e.element(p, i));
      } else {
        put(e.get(p));
      }
    }
    out_ << "\n";
  }
  std::string log() const { return out_.str(); }

 private:
  void put(const std::optional<Value>& v) {
    // A missing value gets its own mark, so one that was dropped cannot pass for a zero.
    if (!v) {
      out_ << " -";
      return;
    }
    // Every member of the value is written, whatever its kind, so a leftover in a member that the
    // kind does not use shows as a difference too.
    out_ << " " << static_cast<int>(v->kind) << "/" << v->i << "/" << v->u << "/" << v->f << "/" << v->s;
    for (uint8_t k = 0; k < v->n; ++k) out_ << "/" << v->v[k];
  }
  std::ostringstream out_;
  std::vector<std::string_view> reads_;
  bool named_;
  // A deque does not move its elements when one is added at the end, so a Prop can be built in
  // place and stays at its address.
  std::deque<Prop> props_;
};

// Uses EXPECT and an early return because ASSERT works only in functions that return void. The
// empty log it then gives is caught by the caller's own checks.
std::string record(const std::vector<uint8_t>& bytes, std::vector<std::string_view> reads, bool named) {
  auto parser = Parser::create(bytes);
  EXPECT_TRUE(parser);
  if (!parser) return {};
  Recorder r(std::move(reads), named);
  auto run = (*parser)->run(r);
  EXPECT_TRUE(run) << run.error();
  return r.log();
}

TEST(Parser, keeps_the_values_of_the_properties_its_observer_names) {
  // Plain fields, fields of tables, a fixed array, a variable array, text
  // and vectors.
  std::vector<std::string_view> named = {"m_iHealth", "CBodyComponent.m_skeletonInstance.m_vecOrigin.m_vecX",
                                         "m_pWeaponServices.m_iAmmo", "m_vecExtras", "m_iszPlayerName",
                                         "m_angEyeAngles", "m_pGameRules.m_totalRoundsPlayed"};
  std::vector<std::vector<uint8_t>> demos = {testing::sample_match(), testing::sample_match(true)};
  auto real = std::filesystem::path(TOVRIN_TESTDATA_DIR) / "demo" / "cs2" / "14090.dem";
  if (std::filesystem::exists(real)) {
    std::ifstream in(real, std::ios::binary);
    demos.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (const auto& bytes : demos) {
    // The same properties are read in both runs, and only what the parser is told differs. The
    // check that the log is not empty keeps two runs that saw nothing from passing as equal.
    std::string all = record(bytes, named, false), kept = record(bytes, named, true);
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(kept, all);
  }
  // A property left out is not kept: the armour every pawn's baseline has,
  // read by an observer that names only the health.
  struct Naming : Recorder {
    using Recorder::Recorder;
    // Overrides what Recorder tells the parser: the armour is read, but only the health is named.
    std::span<const std::string_view> properties() const override { return names; }
    std::vector<std::string_view> names = {"m_iHealth"};
  };
  auto bytes = testing::sample_match();
  // The full read comes first to show that the armour is in the demo as "/100/", one integer
  // between two separators. Only then does its absence from the second log mean that the parser
  // left it out.
  EXPECT_NE(record(bytes, {"m_ArmorValue"}, false).find("/100/"), std::string::npos);
  Naming without({"m_ArmorValue"}, false);
  auto parser = Parser::create(bytes);
  ASSERT_TRUE(parser);
  ASSERT_TRUE((*parser)->run(without));
  EXPECT_FALSE(without.log().empty());
  EXPECT_EQ(without.log().find("/100/"), std::string::npos) << without.log();
}

// A Prop may remember where it found its property in one class. Going back and forth between a
// controller, a pawn and a team would then show a position carried over to the wrong class, so the
// order of the reads is part of the test.
TEST(Parser, one_property_read_from_entities_of_several_classes_gives_each_its_own_value) {
  // The team sits at another place in each of these classes; one Prop reads
  // it from them in turn, back and forth, before and after a change.
  DemoWriter w;
  w.create(1, testing::kController, 1, Props{{"m_iTeamNum", uint64_t{3}}});
  w.create(10, testing::kPawn, 1, pawn_at(10) + Props{{"m_iTeamNum", uint64_t{2}}});
  w.create(20, testing::kTeam, 1, Props{{"m_iTeamNum", uint64_t{1}}});
  w.tick(1);
  w.update(10, Props{{"m_iTeamNum", uint64_t{3}}});
  w.tick(2);
  struct Teams : Observer {
    Prop team{"m_iTeamNum"};
    std::string seen;
    void on_tick_end(uint32_t tick, const EntityList& list) override {
      seen += std::to_string(tick) + ":";
      // Both ways of reading are tried for each entity and written as a pair. On tick 1 the order
      // 1, 10, 20, 10, 1, 20 gives 3, 2, 1, 2, 3, 1; on tick 2 the pawn's values become 3 and the
      // other two stay.
      for (int i : {1, 10, 20, 10, 1, 20}) {
        auto e = list.at(i);
        double d = 0;
        Scalar s;
        seen += " " + (e && e->number(team, d) ? std::to_string(static_cast<int>(d)) : std::string("-")) + "/" +
                (e && e->scalar(team, s) ? std::to_string(s.u) : std::string("-"));
      }
      seen += "\n";
    }
  };
  auto bytes = w.finish(2.0f / 64, 2);
  auto parser = Parser::create(bytes);
  ASSERT_TRUE(parser);
  Teams teams;
  ASSERT_TRUE((*parser)->run(teams));
  EXPECT_EQ(teams.seen, "1: 3/3 2/2 1/1 2/2 3/3 1/1\n2: 3/3 3/3 1/1 3/3 3/3 1/1\n");
}

TEST(Parser, updates_that_change_the_same_fields_again_give_each_their_own_values) {
  // Most updates of a class change the fields an update before changed,
  // and are read again as that one was: on every tick two pawns change
  // their health and flags, one its armour too on every third tick, and a
  // controller its name on every fifth; each value read is the one written,
  // whether the observer keeps every value or only those it names.
  auto health = [](uint32_t t, int i) { return int64_t{(t * 7 + static_cast<uint32_t>(i) * 13) % 100 + 1}; };
  auto name = [](uint32_t t) { return "name " + std::to_string(t / 5); };
  DemoWriter w;
  w.create(1, testing::kController, 1, Props{{"m_iTeamNum", uint64_t{3}}, {"m_iszPlayerName", name(1)}});
  w.create(10, testing::kPawn, 1, pawn_at(10));
  w.create(11, testing::kPawn, 1, pawn_at(20));
  w.tick(1);
  constexpr uint32_t kTicks = 60;
  for (uint32_t t = 2; t <= kTicks; ++t) {
    if (t % 5 == 0) w.update(1, Props{{"m_iszPlayerName", name(t)}});
    for (int i : {10, 11}) {
      Props p{{"m_iHealth", health(t, i)}, {"m_fFlags", uint64_t{t % 4}}};
      // The extra field gives pawn 11 a second shape of update every third tick. A reader that
      // reuses the layout of the previous update must notice the switch and later go back.
      if (i == 11 && t % 3 == 0) p.emplace_back("m_ArmorValue", int64_t{t});
      w.update(i, p);
    }
    w.tick(t);
  }
  struct Reads : Observer {
    explicit Reads(bool named) : named(named) {}
    std::span<const std::string_view> properties() const override {
      return named ? std::span<const std::string_view>(paths) : std::span<const std::string_view>();
    }
    void on_tick_end(uint32_t tick, const EntityList& list) override {
      auto at = [&](int i, const Prop& p) {
        auto e = list.at(i);
        auto v = e ? e->get(p) : std::nullopt;
        // A number sits in either the signed or the unsigned member and the other is zero, so the
        // sum gives the value without looking at its kind.
        return !v ? std::string("-") : v->kind == Value::Kind::Str ? std::string(v->s) : std::to_string(v->i + static_cast<int64_t>(v->u));
      };
      seen += std::to_string(tick) + ": " + at(10, health) + " " + at(10, flags) + " " + at(11, health) + " " + at(11, flags) +
              " " + at(11, armour) + " " + at(1, name) + "\n";
    }
    bool named;
    std::vector<std::string_view> paths = {"m_iHealth", "m_fFlags", "m_ArmorValue", "m_iszPlayerName"};
    Prop health{"m_iHealth"}, flags{"m_fFlags"}, armour{"m_ArmorValue"}, name{"m_iszPlayerName"};
    std::string seen;
  };
  std::string expected;
  int64_t armour = 0;
  for (uint32_t t = 1; t <= kTicks; ++t) {
    // Tick 1 shows what the entities were created with: health 100 from pawn_at and no flags,
    // since those are first sent at tick 2. Armour stays missing until tick 3. The name is the one
    // from the last multiple of five, so tick 7 expects name(5), which is "name 1".
    auto h = [&](int i) { return t == 1 ? int64_t{100} : health(t, i); };
    auto f = [&] { return t == 1 ? std::string("-") : std::to_string(t % 4); };
    if (t % 3 == 0 && t > 1) armour = t;
    expected += std::to_string(t) + ": " + std::to_string(h(10)) + " " + f() + " " + std::to_string(h(11)) + " " + f() + " " +
                (armour ? std::to_string(armour) : std::string("-")) + " " + name(t < 5 ? 1 : t - t % 5) + "\n";
  }
  auto bytes = w.finish(kTicks / 64.0f, static_cast<int32_t>(kTicks));
  for (bool named : {false, true}) {
    auto parser = Parser::create(bytes);
    ASSERT_TRUE(parser);
    Reads reads(named);
    ASSERT_TRUE((*parser)->run(reads));
    EXPECT_EQ(reads.seen, expected) << (named ? "named" : "every value");
  }
}

TEST(Parser, updates_of_many_sets_of_fields_give_each_their_own_values) {
  // Updates that change many different sets of a class's fields, most of
  // them beginning with the same fields and so with the same bits, each
  // read again many times: on every tick three pawns change a set of eight
  // fields that moves through all of them; each value read is the one
  // written last, whether the observer keeps every value or only those it
  // names.
  const std::vector<std::string_view> fields = {"m_iHealth", "m_ArmorValue", "m_fFlags", "m_unCurrentEquipmentValue",
                                                "m_lifeState", "m_iTeamNum", "m_bIsWalking", "m_bIsScoped"};
  // The type of the value must fit the field, as the writer encodes by it: signed for the first
  // two fields, bool for the last two and unsigned for those between. Fields 4 and 5 are kept
  // below 4, the others below 200 before they are turned into their type.
  auto value = [](size_t f, uint32_t t, int i) -> testing::PropValue {
    uint64_t v = (t * 31 + static_cast<uint32_t>(i) * 7 + f * 3) % (f == 4 || f == 5 ? 4 : 200);
    if (f >= 6) return v % 2 == 1;
    if (f <= 1) return static_cast<int64_t>(v);
    return v;
  };
  auto text = [](const testing::PropValue& v) {
    if (auto b = std::get_if<bool>(&v)) return std::to_string(*b ? 1 : 0);
    if (auto n = std::get_if<int64_t>(&v)) return std::to_string(*n);
    return std::to_string(std::get<uint64_t>(v));
  };
  const std::vector<int> pawns = {10, 11, 12};
  DemoWriter w;
  for (int i : pawns) w.create(i, testing::kPawn, 1, pawn_at(i));
  w.tick(1);
  constexpr uint32_t kTicks = 400;
  std::map<std::pair<int, size_t>, std::string> last;
  std::string expected;
  for (uint32_t t = 2; t <= kTicks; ++t) {
    for (int i : pawns) {
      // The sets of a pawn go through all 255, scattered.
      uint32_t set = (t * 97 + static_cast<uint32_t>(i) * 41) % 255 + 1;
      Props p;
      for (size_t f = 0; f < fields.size(); ++f) {
        if (!(set >> f & 1)) continue;
        p.emplace_back(std::string(fields[f]), value(f, t, i));
        last[{i, f}] = text(value(f, t, i));
      }
      w.update(i, p);
    }
    w.tick(t);
    expected += std::to_string(t) + ":";
    for (int i : pawns)
      for (size_t f = 0; f < fields.size(); ++f) {
        auto it = last.find({i, f});
        // Until a field is first updated, it has what pawn_at gave it: health 100 and life state
        // 0. The other six were not sent and count as missing.
        expected += " " + (it != last.end() ? it->second : f == 0 ? std::string("100") : f == 4 ? std::string("0") : std::string("-"));
      }
    expected += "\n";
  }
  struct Reads : Observer {
    Reads(bool named, const std::vector<std::string_view>& fields, std::vector<int> pawns)
        : named(named), paths(fields), pawns(std::move(pawns)) {
      for (auto f : fields) props.emplace_back(f);
    }
    std::span<const std::string_view> properties() const override {
      return named ? std::span<const std::string_view>(paths) : std::span<const std::string_view>();
    }
    void on_tick_end(uint32_t tick, const EntityList& list) override {
      // The expected text begins at tick 2, the first tick with updates.
      if (tick < 2) return;
      seen += std::to_string(tick) + ":";
      for (int i : pawns)
        for (const Prop& p : props) {
          auto e = list.at(i);
          auto v = e ? e->get(p) : std::nullopt;
          seen += " " + (!v ? std::string("-") : std::to_string(v->i + static_cast<int64_t>(v->u)));
        }
      seen += "\n";
    }
    bool named;
    std::vector<std::string_view> paths;
    std::vector<int> pawns;
    std::deque<Prop> props;
    std::string seen;
  };
  auto bytes = w.finish(kTicks / 64.0f, static_cast<int32_t>(kTicks));
  for (bool named : {false, true}) {
    auto parser = Parser::create(bytes);
    ASSERT_TRUE(parser);
    Reads reads(named, fields, pawns);
    ASSERT_TRUE((*parser)->run(reads));
    EXPECT_EQ(reads.seen, expected) << (named ? "named" : "every value");
  }
}

TEST(Parser, elements_passed_over_together_leave_the_values_after_them_in_place) {
  // The elements of a variable array that the observer does not read are
  // passed over as one step: here runs of varints (m_vecExtras) and of
  // 32-bit floats (a vector added to the controller), then the length of
  // m_vecStats, which is read. Most updates take the same shape (read by
  // it after the first), others lengths between; the values of varints
  // take from one to five bytes.
  DemoWriter::Schema schema = DemoWriter::base_schema();
  // Works on a copy of the writer's schema. The reference leads into that copy, so the fields must
  // be changed before the schema is handed to a writer.
  auto& fields = std::find_if(schema.sers.begin(), schema.sers.end(), [](const auto& s) { return s.name == "CCSPlayerController"; })->fields;
  DemoWriter::Field weights;
  weights.type = "CNetworkUtlVectorBase< float32 >";
  weights.name = "m_vecWeights";
  // Places the new array directly in front of m_vecStats. The position matters: the value that is
  // read must come after the arrays that are passed over, or a mistake in passing over them would
  // not show.
  fields.insert(std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.name == "m_vecStats"; }), weights);
  auto update = [](uint32_t t, uint64_t n) {
    Props p{{"m_vecExtras", n}, {"m_vecWeights", n}, {"m_vecStats", uint64_t{t % 5}}};
    for (uint64_t i = 0; i < n; ++i) {
      // The remainder is taken before the shift, so the values run from bit 0 to bit 31. At tick 2
      // element 0 is 1 << 6 and takes one byte, and element 5 is 1 << 31 and takes five.
      p.emplace_back("m_vecExtras#" + std::to_string(i), uint64_t{1} << (t * 3 + i * 5) % 32);
      p.emplace_back("m_vecWeights#" + std::to_string(i), 0.5 * static_cast<double>(t + i));
    }
    return p;
  };
  struct Stats : Observer {
    explicit Stats(bool named) : named(named) {}
    std::span<const std::string_view> properties() const override {
      return named ? std::span<const std::string_view>(names) : std::span<const std::string_view>();
    }
    void on_tick_end(uint32_t tick, const EntityList& list) override {
      auto e = list.at(1);
      auto v = e ? e->get(stats) : std::nullopt;
      seen += std::to_string(tick) + ":" + (v ? std::to_string(v->i + static_cast<int64_t>(v->u)) : std::string("-")) + " ";
    }
    bool named;
    std::vector<std::string_view> names = {"m_vecStats"};
    Prop stats{"m_vecStats"};
    std::string seen;
  };

  DemoWriter w(schema, "de_test", "Test Server", 10772, 14155);
  w.create(1, testing::kController, 1, Props{{"m_iTeamNum", uint64_t{3}}});
  w.tick(1);
  std::string expected = "1:- ";
  for (uint32_t t = 2; t <= 40; ++t) {
    // The arrays have 30 elements except on every sixth tick, where their length is the tick
    // itself: 6, 12 and so on. The repeated shape is thus broken and taken up again several times.
    w.update(1, update(t, t % 6 ? 30 : t));
    w.tick(t);
    expected += std::to_string(t) + ":" + std::to_string(t % 5) + " ";
  }
  auto bytes = w.finish(40.0f / 64, 40);
  for (bool named : {true, false}) {
    auto parser = Parser::create(bytes);
    ASSERT_TRUE(parser);
    Stats stats(named);
    ASSERT_TRUE((*parser)->run(stats));
    EXPECT_EQ(stats.seen, expected) << (named ? "the stats named" : "every value");
  }

  // An element past the largest index after a run is refused as alone.
  DemoWriter bad(schema, "de_test", "Test Server", 10772, 14155);
  bad.create(1, testing::kController, 1, Props{{"m_iTeamNum", uint64_t{3}}});
  bad.tick(1);
  // The array claims 20000 elements, so index 16384 lies within its stated length and is refused
  // for the limit on indexes. The eight ordinary elements before it form a run, and the jump has
  // to be checked although the observer does not read this array.
  Props past{{"m_vecExtras", uint64_t{20000}}};
  for (int i = 0; i < 8; ++i) past.emplace_back("m_vecExtras#" + std::to_string(i), uint64_t{1});
  past.emplace_back("m_vecExtras#16384", uint64_t{1});
  bad.update(1, past);
  bad.tick(2);
  auto damaged = bad.finish(2.0f / 64, 2);
  auto parser = Parser::create(damaged);
  ASSERT_TRUE(parser);
  Stats stats(true);
  auto run = (*parser)->run(stats);
  ASSERT_FALSE(run);
  EXPECT_NE(run.error().find("indexes past an array"), std::string::npos) << run.error();
}

TEST(Reading, demos_of_several_builds_read_at_once_give_what_each_gives_alone) {
  // Each build's send tables are read once and their schema shared by the
  // reads of every thread: demos of more builds than are kept, read side by
  // side on several threads, each give what they gave read one at a time.
  std::vector<std::vector<uint8_t>> demos;
  // Each of the seven builds gets a class of its own, so their send tables really differ. The
  // position and health depend on the build as well, for example 100 - 3 - 8 = 89 for build 3 at
  // the last tick, so a demo read with mixed-up data gives another digest.
  for (int build = 0; build < 7; ++build) {
    auto schema = DemoWriter::base_schema();
    DemoWriter::Field only;
    only.type = "int32";
    only.name = "m_nOnly" + std::to_string(build);
    schema.sers.push_back({"CBuildOnly" + std::to_string(build), {only}});
    DemoWriter w(schema, "de_test", "Test Server", 10772 - build, 14155);
    w.create(1, testing::kController, 1,
             Props{{"m_iTeamNum", uint64_t{2}}, {"m_steamID", uint64_t{42}}, {"m_iszPlayerName", std::string("A")},
                   {"m_hPlayerPawn", handle(10, 1)}});
    w.create(10, testing::kPawn, 1, pawn_at(10 * build));
    w.tick(1);
    for (uint32_t t = 2; t <= 8; ++t) {
      w.update(10, Props{{"m_iHealth", int64_t{100 - build - static_cast<int>(t)}}});
      w.tick(t);
    }
    demos.push_back(w.finish(8.0f / 64, 8));
  }
  demos.push_back(testing::full_match(200));
  demos.push_back(sample_match(true));
  std::vector<std::string> alone;
  for (const auto& bytes : demos) {
    auto d = read(bytes);
    ASSERT_TRUE(d) << d.error().message();
    alone.push_back(testing::digest(*d));
  }
  // The nine digests must all differ. If two were equal, a thread that got the wrong demo's result
  // could go unnoticed.
  EXPECT_EQ(std::set<std::string>(alone.begin(), alone.end()).size(), demos.size());
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (size_t k = 0; k < 6; ++k)
    threads.emplace_back([&, k] {
      for (size_t n = 0; n < 2 * demos.size(); ++n) {
        // With nine demos each thread goes round three of them: thread 1 reads 5, 8, 2 and then 5
        // again. The six threads together cover all nine, and each demo is read by two threads, so
        // reads of the same and of different schemas overlap.
        size_t i = (k * 5 + n * 3) % demos.size();
        auto d = read(demos[i]);
        if (!d || testing::digest(*d) != alone[i]) ++wrong;
      }
    });
  // The threads must end before the count is read and before the demos they refer to go away.
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Lets an observer skip entities that have not changed in anything it keeps. Version 0 is reserved
// in this test for an entity that is not there, so a living one must have another number.
TEST(Parser, an_entity_version_changes_with_its_kept_values_only) {
  // The observer keeps the health and the armour: an update of the scope
  // flag leaves the version, one of the armour or the health raises it and
  // tells which of the two changed, and an entity made in a deleted one's
  // storage never has a version seen before.
  DemoWriter w;
  w.create(10, testing::kPawn, 1, pawn_at(10));
  w.create(11, testing::kPawn, 1, pawn_at(20));
  w.tick(1);
  w.update(10, Props{{"m_bIsScoped", true}});
  w.tick(2);
  w.update(10, Props{{"m_ArmorValue", int64_t{50}}});
  w.tick(3);
  w.update(10, Props{{"m_iHealth", int64_t{60}}});
  w.tick(4);
  w.remove(11);
  w.tick(5);
  w.create(12, testing::kPawn, 1, pawn_at(30));
  w.tick(6);
  struct Versions : Observer {
    std::vector<std::string_view> names = {"m_iHealth", "m_ArmorValue"};
    std::span<const std::string_view> properties() const override { return names; }
    std::vector<std::array<uint64_t, 3>> seen;  // of entities 10, 11 and 12 at each tick's end (0 none)
    std::vector<uint64_t> changed;  // entity 10's since the tick before, and at the end since tick 2
    void on_tick_end(uint32_t, const EntityList& list) override {
      std::array<uint64_t, 3> v{};
      for (int i = 0; i < 3; ++i)
        if (auto e = list.at(10 + i)) v[static_cast<size_t>(i)] = e->version();
      auto e = list.at(10);
      // Asks what changed since the version seen at the end of the tick before, so this has to
      // come before the new versions are stored. At the first tick there is no earlier version and
      // 0 is passed.
      changed.push_back(e->changed_since(seen.empty() ? 0 : seen.back()[0]));
      // At the sixth tick it also asks about the version of tick 2, which is two kept changes old.
      if (seen.size() == 5) changed.push_back(e->changed_since(seen[1][0]));
      seen.push_back(v);
    }
  };
  auto bytes = w.finish(6.0f / 64, 6);
  auto parser = Parser::create(bytes);
  ASSERT_TRUE(parser);
  Versions v;
  ASSERT_TRUE((*parser)->run(v));
  ASSERT_EQ(v.seen.size(), 6u);
  EXPECT_NE(v.seen[0][0], 0u);
  EXPECT_NE(v.seen[0][0], v.seen[0][1]);
  EXPECT_EQ(v.seen[1][0], v.seen[0][0]);  // the scope flag only
  EXPECT_NE(v.seen[2][0], v.seen[1][0]);  // the armour
  EXPECT_NE(v.seen[3][0], v.seen[2][0]);  // the health
  EXPECT_EQ(v.seen[4][1], 0u);
  // Entity 12 is made after 11 was removed and may take over its storage. Its version is compared
  // with earlier ones of both entities, since an observer that remembered one of them would
  // otherwise take the new pawn for an unchanged old one.
  for (uint64_t old : {v.seen[0][0], v.seen[0][1], v.seen[2][0], v.seen[3][0]}) EXPECT_NE(v.seen[5][2], old);
  EXPECT_NE(v.seen[5][2], 0u);
  // Nothing known at first, then none, the armour, the health, none, none;
  // two changes back, not known.
  EXPECT_EQ(v.changed, (std::vector<uint64_t>{~uint64_t{0}, 0, 2, 1, 0, 0, ~uint64_t{0}}));
}

// Players, teams and rules that stay the same for some ticks but for one
// property of one entity on tick 5: what the reader records of it shows
// the new value from there on, and the old one before.
TEST(WrittenDemo, one_property_changed_on_one_tick_is_seen) {
  // Each case has one change and one way to look at its result. The expected texts are the values
  // before tick 5 and from tick 5 on.
  struct Case {
    const char* name;
    std::function<void(DemoWriter&)> change;
    std::function<std::string(const Demo&, Tick)> seen;  // of player A or the match at a tick
    std::string before, after;
  };
  auto frame = [](const Demo& d, Tick t) -> const Frame* {
    const Player* a = by_name(d, "A");
    return a ? frame_at(*a, t) : nullptr;
  };
  // Money, armour and grenades are found by the last entry at or before the tick, so a tick
  // without an entry of its own still has a value.
  auto state = [](const Demo& d, Tick t) -> const State* {
    const Player* a = by_name(d, "A");
    return a ? a->state_at(t) : nullptr;
  };
  auto num = [](auto v) { return std::to_string(v); };
  // The cases go through the entities a player's record is put together from: pawn, controller,
  // weapon, team and rules. If the reader skips entities that look unchanged, each of these
  // sources has to wake it on its own. A few values pass through a conversion: raw yaw 270 becomes
  // 90, and ammunition slot 15 becomes the first grenade count.
  const std::vector<Case> cases = {
      {"pawn health", [](DemoWriter& w) { w.update(10, Props{{"m_iHealth", int64_t{40}}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? num(f->health) : "-"; }, "100", "40"},
      {"pawn position", [](DemoWriter& w) { w.update(10, Props{{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_vecX", 200.0}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? num(static_cast<int>(f->pos[0])) : "-"; }, "10", "200"},
      {"pawn angles", [](DemoWriter& w) { w.update(10, Props{{"m_angEyeAngles", std::array<float, 3>{10, 270, 0}}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? num(static_cast<int>(f->yaw)) : "-"; }, "0", "90"},
      {"pawn off the ground", [](DemoWriter& w) { w.update(10, Props{{"m_fFlags", uint64_t{0}}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? num(f->airborne) : "-"; }, "0", "1"},
      {"pawn ducking", [](DemoWriter& w) { w.update(10, Props{{"m_pMovementServices.m_flDuckAmount", 1.0}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? num(static_cast<int>(f->duck)) : "-"; }, "0", "1"},
      {"pawn scoped", [](DemoWriter& w) { w.update(10, Props{{"m_bIsScoped", true}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? num(f->scoped) : "-"; }, "0", "1"},
      {"pawn armour", [](DemoWriter& w) { w.update(10, Props{{"m_ArmorValue", int64_t{30}}}); },
       [&](const Demo& d, Tick t) { auto s = state(d, t); return s ? num(s->armor) : "-"; }, "100", "30"},
      {"pawn grenades", [](DemoWriter& w) { w.update(10, Props{{"m_pWeaponServices.m_iAmmo#15", uint64_t{1}}}); },
       [&](const Demo& d, Tick t) { auto s = state(d, t); return s ? num(s->grenades[0]) : "-"; }, "0", "1"},
      {"controller money", [](DemoWriter& w) { w.update(1, Props{{"m_pInGameMoneyServices.m_iAccount", int64_t{1000}}}); },
       [&](const Demo& d, Tick t) { auto s = state(d, t); return s ? num(s->money) : "-"; }, "800", "1000"},
      {"active weapon's item", [](DemoWriter& w) { w.update(40, Props{{"m_AttributeManager.m_Item.m_iItemDefinitionIndex", uint64_t{9}}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? d.weapon(f->weapon) : "-"; }, "weapon_ak47", "weapon_awp"},
      {"active weapon made", [](DemoWriter& w) { w.create(41, testing::kAk47, 1, Props{{"m_AttributeManager.m_Item.m_iItemDefinitionIndex", uint64_t{1}}}); },
       [&](const Demo& d, Tick t) { auto f = frame(d, t); return f ? d.weapon(f->weapon) : "-"; }, "", "weapon_deagle"},
      {"team name", [](DemoWriter& w) { w.update(21, Props{{"m_szClanTeamname", std::string("Greens")}}); },
       [](const Demo& d, Tick t) {
         std::string ct = "-";
         // There is no early exit, so the last entry not later than the tick wins. This relies on
         // the team names being in order of time.
         for (const auto& n : d.teams)
           if (n.tick <= t) ct = n.ct;
         return ct;
       },
       "Blues", "Greens"},
      {"rules overtime", [](DemoWriter& w) { w.update(30, Props{{"m_pGameRules.m_nOvertimePlaying", int64_t{1}}}); },
       [](const Demo& d, Tick t) { return std::to_string(d.overtime_at(t)); }, "0", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DemoWriter w;
    w.create(1, testing::kController, 1,
             Props{{"m_iTeamNum", uint64_t{3}}, {"m_steamID", uint64_t{42}}, {"m_iszPlayerName", std::string("A")},
                   {"m_hPlayerPawn", handle(10, 1)}, {"m_pInGameMoneyServices.m_iAccount", int64_t{800}}});
    w.create(2, testing::kController, 1,
             Props{{"m_iTeamNum", uint64_t{2}}, {"m_iszPlayerName", std::string("B")}, {"m_hPlayerPawn", handle(11, 1)}});
    // The weapon of the "made" case is not there until its tick.
    uint64_t weapon = std::string(c.name) == "active weapon made" ? handle(41, 1) : handle(40, 1);
    // The pawn holds the handle of weapon 40, or of weapon 41 in the case where that entity is
    // made only on tick 5. Until then the handle leads nowhere and the weapon's name is empty,
    // although the pawn itself does not change when the weapon appears.
    w.create(10, testing::kPawn, 1,
             pawn_at(10) + Props{{"m_ArmorValue", int64_t{100}}, {"m_fFlags", uint64_t{1}},
                                 {"m_pWeaponServices.m_hActiveWeapon", weapon}});
    w.create(11, testing::kPawn, 1, pawn_at(20));
    w.create(20, testing::kTeam, 1, Props{{"m_iTeamNum", uint64_t{2}}, {"m_szClanTeamname", std::string("Reds")}});
    w.create(21, testing::kTeam, 1, Props{{"m_iTeamNum", uint64_t{3}}, {"m_szClanTeamname", std::string("Blues")}});
    w.create(30, testing::kRules, 1, Props{{"m_pGameRules.m_bWarmupPeriod", false}});
    w.create(40, testing::kAk47, 1, Props{{"m_AttributeManager.m_Item.m_iItemDefinitionIndex", uint64_t{7}}});
    w.tick(1);
    for (uint32_t t = 2; t <= 8; ++t) {
      // The change is written before the tick is closed, so tick 5 is the first to show it and
      // tick 4 the last with the old value. Three more ticks without changes check that the new
      // value stays.
      if (t == 5) c.change(w);
      w.tick(t);
    }
    auto d = read(w.finish(8.0f / 64, 8));
    ASSERT_TRUE(d) << d.error().message();
    for (Tick t = 1; t <= 8; ++t) EXPECT_EQ(c.seen(*d, t), t < 5 ? c.before : c.after) << "tick " << t;
  }
}

}  // namespace
}  // namespace cs2_demo

namespace cs2_demo {
namespace {

// What a read gave: the digest of the demo, or the error.
std::string outcome(const std::expected<Demo, Error>& r) {
  if (r) return "demo " + testing::digest(*r);
  return "error " + std::to_string(static_cast<int>(r.error().kind)) + ": " + r.error().message();
}

// Gives the bytes to a Reading in pieces of the sizes `next` tells, each
// from its own buffer, scribbled over and gone before the next one comes.
std::expected<Demo, Error> read_in_pieces(const std::vector<uint8_t>& b, const std::function<size_t()>& next,
                                          bool cut = false) {
  Reading reading;
  for (size_t at = 0; at < b.size();) {
    // A size of 0 is raised to 1, because otherwise the loop would not move on, and the last piece
    // is cut to the bytes that are left.
    size_t n = std::min(std::max<size_t>(next(), 1), b.size() - at);
    auto piece = std::make_unique<uint8_t[]>(n);
    std::memcpy(piece.get(), b.data() + at, n);
    reading.feed({piece.get(), n});
    // A reader that kept a pointer into the piece instead of copying what it still needs would now
    // find changed bytes, and freed memory once the piece is gone.
    std::memset(piece.get(), 0xA5, n);
    at += n;
  }
  // Tells the reading whether the source itself ended early; the bytes alone cannot always show
  // that.
  return reading.finish(cut);
}

std::function<size_t()> pieces_of(size_t n) {
  return [n] { return n; };
}

// Covers the different ways a demo can be laid out: plain, packed, from a build above the newest
// known one, very short, and with a large sign-on. None of them needs the test data folder.
std::vector<std::pair<std::string, std::vector<uint8_t>>> small_demos() {
  return {{"sample", testing::sample_match()},
          {"snappy", testing::sample_match(true)},
          {"newer build", testing::sample_match(false, 10956)},
          {"light match", testing::light_match(64)},
          {"full match", testing::full_match(64)}};
}

TEST(Reading, pieces_of_any_size_give_what_the_whole_file_gives) {
  for (const auto& [what, b] : small_demos()) {
    std::string whole = outcome(read(b));
    // Makes sure that the whole read succeeds. Two equal errors would otherwise satisfy the
    // comparisons below.
    ASSERT_TRUE(whole.starts_with("demo ")) << what << ": " << whole;
    // Byte by byte only where the file is small: the sign-on of the full
    // match alone is a hundred thousand bytes.
    bool small = b.size() < 64 * 1024;
    // The sizes 15, 16 and 17 lie around the 16-byte file header, which is then incomplete, exact
    // or followed by one more byte in the first piece. Sizes 1 and 2 also split the varints in
    // front of a message.
    for (size_t n : {1, 2, 15, 16, 17, 4096}) {
      if (n < 15 && !small) continue;
      EXPECT_EQ(outcome(read_in_pieces(b, pieces_of(n))), whole) << what << " in pieces of " << n;
    }
    std::mt19937 rng(7);
    // A small demo is read twice, with pieces of up to 20 and up to 5000 bytes. A large one goes
    // straight to the second round. The generator has a fixed seed, so a failure can be repeated.
    for (int round = small ? 0 : 1; round < 2; ++round) {
      std::uniform_int_distribution<size_t> size(1, round == 0 ? 20 : 5000);
      EXPECT_EQ(outcome(read_in_pieces(b, [&] { return size(rng); })), whole) << what << " in pieces at random";
    }
  }
}

// The ends are dense where the verdict can change from byte to byte, in the first and the last 64
// bytes, and 97 apart between them. The last end is the full size, so the uncut file is compared
// as well. The whole read sets the expected answer; this test does not say itself what each cut
// should be called.
TEST(Reading, a_file_cut_anywhere_is_called_what_it_is_when_read_whole) {
  auto b = testing::sample_match();
  std::vector<size_t> ends;
  for (size_t n = 0; n < 64; ++n) ends.push_back(n);
  for (size_t n = 64; n < b.size(); n += 97) ends.push_back(n);
  for (size_t n = b.size() - std::min<size_t>(b.size(), 64); n <= b.size(); ++n) ends.push_back(n);
  for (size_t end : ends) {
    std::vector<uint8_t> cut(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(end));
    std::string whole = outcome(read(cut));
    EXPECT_EQ(outcome(read_in_pieces(cut, pieces_of(7))), whole) << "cut at " << end;
    EXPECT_EQ(outcome(read_in_pieces(cut, pieces_of(4096))), whole) << "cut at " << end;
  }
}

TEST(Reading, damaged_files_are_called_what_they_are_when_read_whole) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  for (int32_t build : {10772, 10956}) {
    auto b = testing::sample_match(false, build);
    // The break is applied to one build below the newest known and one above it, so the choice
    // between damage and unknown build must also come out the same in pieces.
    break_chain(b);
    files.emplace_back("chain broken, build " + std::to_string(build), std::move(b));
  }
  auto good = testing::sample_match();
  auto garbage = good;
  for (size_t i = 200; i < 260; ++i) garbage[i] = 0xFF;
  files.emplace_back("garbage", std::move(garbage));
  files.emplace_back("csgo", bytes(std::string("HL2DEMO\0\x04\0\0\0 and more than the head of a demo", 40)));
  files.emplace_back("not a demo", bytes("PBDEMS1 and more than the head of a demo"));
  // Bytes changed here and there: some still read, some break the chain,
  // some the parse.
  std::mt19937 rng(11);
  std::uniform_int_distribution<size_t> at(0, good.size() - 1);
  for (int i = 0; i < 60; ++i) {
    auto b = good;
    size_t p = at(rng);
    // The value combined with the byte is between 1 and 255, never 0, so the byte really changes.
    b[p] ^= static_cast<uint8_t>(1 + rng() % 255);
    files.emplace_back("byte " + std::to_string(p) + " changed", std::move(b));
  }
  for (const auto& [what, b] : files) {
    std::string whole = outcome(read(b));
    // Nothing is demanded of the outcome itself, since a changed byte may do no harm. It only has
    // to be the same in pieces, down to the wording of the message.
    for (size_t n : {1, 13, 4096}) EXPECT_EQ(outcome(read_in_pieces(b, pieces_of(n))), whole) << what << ", pieces of " << n;
  }
}

// The flag given to finish outranks what the bytes look like: a complete demo is still called cut
// off. The four bytes "PBDE" are no demo when they are a whole file, but from a broken stream they
// may be the start of one. A reading that was given nothing and ended normally is not a demo.
TEST(Reading, what_came_from_a_stream_that_ended_early_is_cut_off) {
  auto good = testing::sample_match();
  auto r = read_in_pieces(good, pieces_of(1000), true);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, Error::Kind::CutOff);
  r = read_in_pieces(bytes("PBDE"), pieces_of(1), true);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, Error::Kind::CutOff);
  Reading nothing;
  r = nothing.finish();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, Error::Kind::NotDemo);
}

// A file information that tells no length: the recording reads all the
// same, at the tick rate a demo has when it says none.
TEST(Reading, a_recording_of_unknown_length_reads) {
  auto good = testing::sample_match();
  auto b = good;
  // The header holds the place of the file information as a little-endian number in bytes 8 to 11.
  // Cutting there drops the information from the end of the file and keeps the messages in front
  // of it.
  uint32_t info_at = uint32_t(b[8]) | uint32_t(b[9]) << 8 | uint32_t(b[10]) << 16 | uint32_t(b[11]) << 24;
  b.resize(info_at);
  for (uint8_t c : {2, 0, 0}) b.push_back(c);  // file information, tick 0, no payload
  auto known = read(good);
  auto r = read_in_pieces(b, pieces_of(100));
  ASSERT_TRUE(known);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(outcome(r), outcome(read(b)));
  EXPECT_EQ(r->tick_rate, 64.0f);
  ASSERT_EQ(r->players.size(), known->players.size());
  // The sample counts are compared with those of the unchanged match, so the missing length may
  // not cost any frames.
  for (size_t i = 0; i < r->players.size(); ++i) EXPECT_EQ(r->players[i].frames.size(), known->players[i].frames.size());
}

// The real recordings give the same in the pieces a file is read in.
TEST_P(RealDemos, read_in_pieces_as_when_read_whole) {
  std::filesystem::path path = std::filesystem::path(TOVRIN_TESTDATA_DIR) / "demo" / "cs2" / GetParam().file;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(path);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  std::string whole = outcome(read(b));
  ASSERT_TRUE(whole.starts_with("demo ")) << whole;
  EXPECT_EQ(outcome(read_in_pieces(b, pieces_of(64 * 1024))), whole);
  std::mt19937 rng(3);
  std::uniform_int_distribution<size_t> size(1, 3000);
  EXPECT_EQ(outcome(read_in_pieces(b, [&] { return size(rng); })), whole);
}

}  // namespace
}  // namespace cs2_demo
