// Records of the match file: the header line and the round lines, with
// their compact JSON writers and lenient-but-strict readers. The same text
// goes into the match file and to the replay viewer.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "replay/json.hpp"
#include "common/try.hpp"

namespace replay::file {

// source_names() lists the texts by value index, so the order of these enumerators and the order
// of those texts have to change together.
enum class Source { faceit, valve, other };
enum class Side { ct, t };
enum class Reason { elimination, bomb, defuse, time, other };
enum class Buy { eco, force, full, pistol };
enum class GrenadeKind { smoke, flash, he, fire, decoy };
enum class BombKind { pickup, drop, plant_start, planted, defuse_start, defused, exploded };
enum class MarkerKind { untraded_death, team_flash, died_with_grenades, lost_advantage };

// Each enum above has an overload of its own, so a new enumerator also needs a text in the
// matching one.
std::string_view name_of(Source v);
std::string_view name_of(Side v);
std::string_view name_of(Reason v);
std::string_view name_of(Buy v);
std::string_view name_of(GrenadeKind v);
std::string_view name_of(BombKind v);
std::string_view name_of(MarkerKind v);
// The texts of the sources, by value index.
std::span<const std::string_view> source_names();

using TickPair = std::array<uint32_t, 2>;

// One position with its tick. GrenadeRow uses it both for the steps of the path and for the
// detonation.
struct PathPoint {
  uint32_t tick = 0;
  int32_t x = 0, y = 0, z = 0;
  bool operator==(const PathPoint&) const = default;
};

struct ThrowFrom {
  int32_t x = 0, y = 0, z = 0;
  int16_t yaw = 0, pitch = 0;
  bool operator==(const ThrowFrom&) const = default;
};

struct Point {
  int32_t x = 0, y = 0, z = 0;
  Side side = Side::ct;
  uint32_t round = 0;
  uint32_t tick = 0;  // 0: the row carries no moment
  bool operator==(const Point&) const = default;
};

struct GrenadePoint {
  // The default is a real kind and no marker for unknown, so a row whose kind was never set reads
  // as a smoke. The same holds for the other enum defaults in these records, such as Side::ct.
  GrenadeKind kind = GrenadeKind::smoke;
  int32_t x = 0, y = 0, z = 0;
  Side side = Side::ct;
  uint32_t round = 0;
  uint32_t tick = 0;
  bool operator==(const GrenadePoint&) const = default;
};

struct Takeover {
  uint32_t from = 0, until = 0;
  uint64_t bot = 0, player = 0;
  bool operator==(const Takeover&) const = default;
};

struct Shot {
  uint32_t tick = 0;
  uint64_t player = 0;
  bool operator==(const Shot&) const = default;
};

// Unlike the number columns of PlayerTrack, whose elements carry no tick, each of these rows names
// its own tick.
struct StateRow {
  uint32_t tick = 0, money = 0;
  uint8_t armor = 0;
  bool helmet = false, defuser = false, bomb = false;
  uint8_t smoke = 0, flash = 0, he = 0, fire = 0, decoy = 0;
  uint32_t equipment = 0;
  bool operator==(const StateRow&) const = default;
};

// Flag bits of PlayerTrack::f.
inline constexpr uint8_t ALIVE = 1;
// Each flag is a separate power of two, so several fit into one byte: ALIVE | SCOPED is 1 + 4 = 5,
// and 5 & DUCKED is 0. With WALKING at 32, the bits 64 and 128 have no name here.
inline constexpr uint8_t DUCKED = 2;
inline constexpr uint8_t SCOPED = 4;
inline constexpr uint8_t AIRBORNE = 8;
inline constexpr uint8_t SPOTTED = 16;
inline constexpr uint8_t WALKING = 32;

// Held as columns, one vector per value, rather than as a vector of rows. Code that adds a sample
// has to extend the columns together to keep their indices in line.
struct PlayerTrack {
  std::vector<int32_t> x, y, z;
  std::vector<int16_t> yaw;
  std::vector<uint8_t> hp;
  std::vector<uint16_t> w;
  std::vector<uint8_t> f;
  std::vector<StateRow> state;
  bool operator==(const PlayerTrack&) const = default;
};

struct KillRow {
  uint32_t tick = 0;
  uint64_t victim = 0;
  // An empty optional means that nobody is recorded. Do not use 0 for that, because an optional
  // that holds 0 compares unequal to an empty one.
  std::optional<uint64_t> attacker, assister;
  std::string weapon;
  bool headshot = false, wallbang = false, through_smoke = false, noscope = false,
       flash_assist = false, attacker_blind = false;
  bool operator==(const KillRow&) const = default;
};

struct BlindRow {
  uint32_t tick = 0;
  uint64_t victim = 0;
  std::optional<uint64_t> attacker;
  // The defaulted == compares this float exactly, so two rows that differ only in the last bit are
  // unequal, and a row with a NaN is not even equal to itself.
  float seconds = 0;
  bool operator==(const BlindRow&) const = default;
};

struct GrenadeRow {
  uint32_t index = 0;
  GrenadeKind kind = GrenadeKind::smoke;
  std::optional<uint64_t> thrower;
  uint32_t thrown = 0;
  // The origin, the detonation and the end may each be missing on their own, so test every one
  // before reading it.
  std::optional<ThrowFrom> from;
  std::vector<PathPoint> path;
  std::optional<PathPoint> detonated;
  std::optional<uint32_t> end;
  std::vector<std::array<int32_t, 2>> burn;
  bool operator==(const GrenadeRow&) const = default;
};

struct BombRow {
  uint32_t tick = 0;
  BombKind kind = BombKind::pickup;
  std::optional<uint64_t> player;
  int32_t x = 0, y = 0, z = 0;
  bool operator==(const BombRow&) const = default;
};

struct Marker {
  MarkerKind kind = MarkerKind::untraded_death;
  uint32_t round = 0;
  uint32_t tick = 0;
  uint64_t player = 0;
  bool operator==(const Marker&) const = default;
};

struct Points {
  std::vector<Point> kills, deaths;
  std::vector<GrenadePoint> grenades;
  bool operator==(const Points&) const = default;
};

// by_position() keys these by their place in the vector, counted from 0, so keep the rounds in
// order until they are handed to it.
struct RoundData {
  uint32_t t0 = 0, n = 0;
  // An entry may be empty, which is not the same as a track whose vectors are empty: the two
  // compare unequal.
  std::vector<std::optional<PlayerTrack>> players;
  std::vector<KillRow> kills;
  std::vector<BlindRow> blinds;
  std::vector<Shot> shots;
  std::vector<GrenadeRow> grenades;
  std::vector<BombRow> bomb;
  bool operator==(const RoundData&) const = default;
};

struct Player {
  std::string name;
  std::string steam_id;  // decimal digits
  uint64_t roster = 0;
  std::vector<TickPair> away;
  bool operator==(const Player&) const = default;
};

struct Roster {
  std::string name;
  bool operator==(const Roster&) const = default;
};

struct RoundHeader {
  uint32_t number = 0, from = 0, live = 0, decided = 0, to = 0;
  // Two entries, as in score, buy and MatchHeader::rosters. The defaults give the two entries
  // different sides, so code that sets one entry has to set the other as well.
  std::array<Side, 2> sides{Side::ct, Side::t};
  std::optional<uint64_t> winner;
  Reason reason = Reason::other;
  std::array<uint32_t, 2> score{0, 0};
  uint32_t time_limit = 0;
  std::array<Buy, 2> buy{Buy::pistol, Buy::pistol};
  uint32_t overtime = 0;
  std::vector<TickPair> paused;
  bool operator==(const RoundHeader&) const = default;
};

struct ScoreRow {
  uint64_t player = 0;
  uint32_t kills = 0, deaths = 0, assists = 0, damage = 0, headshots = 0;
  bool operator==(const ScoreRow&) const = default;
};

// Holds what concerns the match as a whole plus a short RoundHeader for each round. The tracks and
// event rows of a round are in its RoundData, which is written and read as a JSON text of its own.
struct MatchHeader {
  uint32_t version = 1;
  std::string map, server;
  Source source = Source::other;
  std::optional<std::string> source_match_id;
  uint32_t tick_rate = 64, step = 4;
  std::optional<uint64_t> me;
  std::vector<Player> players;
  std::array<Roster, 2> rosters;
  std::vector<std::string> weapons;
  uint32_t bomb_seconds = 40;
  std::vector<RoundHeader> rounds;
  std::vector<ScoreRow> scoreboard;
  std::vector<Marker> markers;
  Points points;
  std::vector<Takeover> takeovers;

  std::array<uint32_t, 2> final_score() const;
  // The result is optional, so check it before using it as an index. A round's number is a stored
  // field and need not equal its position.
  std::optional<size_t> round_index(uint32_t number) const;
  // Being defaulted, this compares the members in the order of their declaration and takes in new
  // ones by itself. The type of a new member therefore needs an == too, as the records above have.
  bool operator==(const MatchHeader&) const = default;
};

// The rounds by position (from 0), shared read-only once built.
std::map<size_t, std::shared_ptr<const RoundData>> by_position(std::vector<RoundData> rounds);

// Compact JSON, appended to out (no line feed).
void write(std::string& out, const MatchHeader& v);
void write(std::string& out, const RoundData& v);
void write(std::string& out, const KillRow& v);
void write(std::string& out, const BlindRow& v);
void write(std::string& out, const GrenadeRow& v);
void write(std::string& out, const BombRow& v);
void write(std::string& out, const Marker& v);
void write(std::string& out, const Point& v);
void write(std::string& out, const GrenadePoint& v);

// Picks the write overload by the type of v and lets it append to an empty string, so a type for
// which no overload is found does not compile.
template <typename T>
std::string to_json(const T& v) {
  std::string out;
  write(out, v);
  return out;
}

// Readers of one whole JSON text (surrounding whitespace allowed).
std::expected<MatchHeader, json::Fault> read_header(std::string_view text);
std::expected<RoundData, json::Fault> read_round(std::string_view text);

// Readers of a parsed value, for the row records.
std::expected<KillRow, json::Fault> read_kill(const json::Value& v);
std::expected<BlindRow, json::Fault> read_blind(const json::Value& v);
std::expected<GrenadeRow, json::Fault> read_grenade(const json::Value& v);
std::expected<BombRow, json::Fault> read_bomb(const json::Value& v);
std::expected<Marker, json::Fault> read_marker(const json::Value& v);
std::expected<Point, json::Fault> read_point(const json::Value& v);
std::expected<GrenadePoint, json::Fault> read_grenade_point(const json::Value& v);
std::expected<Points, json::Fault> read_points(const json::Value& v);
// The same reading of a round as read_round gives, from a parsed value.
std::expected<RoundData, json::Fault> read_round_value(const json::Value& v);

// Reads a whole text with a row reader (for tests and the pages).
template <typename F>
auto read_text(std::string_view text, F reader) -> decltype(reader(std::declval<const json::Value&>())) {
  // A parse fault leaves here and the reader is not called, so the reader's return type must be
  // able to carry a json::Fault.
  auto v = TRY(json::parse(text));
  // The parsed value ends with this function, so a reader has to return data of its own and no
  // references into the value.
  return reader(v);
}

}  // namespace replay::file
