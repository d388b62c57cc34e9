/*
 * Turns match headers, rounds and single event rows into JSON text and reads them back. The
 * describe overloads list the members of each record, and put_value and get hand those lists to
 * the record library together with Forms, so writing and reading follow one description. Points
 * are the exception on the way in: they have hand-written readers because they come in two
 * lengths. Readers return either the value or a Fault. A whole round is first tried straight from
 * its text and falls back to a parsed Value tree, while a header always goes through the tree.
 */
#include "replay/file.hpp"

#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/record.hpp"
#include "common/try.hpp"
#include "replay/record_dialect.hpp"
#include "replay/record_direct.hpp"

namespace replay::file {

using json::Fault;
using json::Value;
using json::Writer;

using common::record::Tag;

// The names of each enumeration, and what faults call it.
constexpr auto describe(Tag<Source>) {
  // source_names hands out these same texts, so a change here also reaches its callers.
  constexpr std::string_view names[] = {"faceit", "valve", "other"};
  return common::record::enum_table<Source>("a source", names);
}
constexpr auto describe(Tag<Side>) {
  constexpr std::string_view names[] = {"ct", "t"};
  return common::record::enum_table<Side>("a side", names);
}
constexpr auto describe(Tag<Reason>) {
  // demo-info prints these words as each round's reason, so scripts that read its summary depend
  // on them too.
  constexpr std::string_view names[] = {"elimination", "bomb", "defuse", "time", "other"};
  return common::record::enum_table<Reason>("a reason", names);
}
constexpr auto describe(Tag<Buy>) {
  constexpr std::string_view names[] = {"eco", "force", "full", "pistol"};
  return common::record::enum_table<Buy>("a buy", names);
}
constexpr auto describe(Tag<GrenadeKind>) {
  constexpr std::string_view names[] = {"smoke", "flash", "he", "fire", "decoy"};
  return common::record::enum_table<GrenadeKind>("a grenade kind", names);
}
constexpr auto describe(Tag<BombKind>) {
  constexpr std::string_view names[] = {"pickup",       "drop",    "plant_start", "planted",
                                        "defuse_start", "defused", "exploded"};
  return common::record::enum_table<BombKind>("a bomb kind", names);
}
constexpr auto describe(Tag<MarkerKind>) {
  constexpr std::string_view names[] = {"untraded_death", "team_flash", "died_with_grenades", "lost_advantage"};
  return common::record::enum_table<MarkerKind>("a marker kind", names);
}

// One overload per enumeration, each looking its text up in the table its describe overload
// builds; a new enumeration needs both.
std::string_view name_of(Source v) { return common::record::text_of(v); }
std::string_view name_of(Side v) { return common::record::text_of(v); }
std::string_view name_of(Reason v) { return common::record::text_of(v); }
std::string_view name_of(Buy v) { return common::record::text_of(v); }
std::string_view name_of(GrenadeKind v) { return common::record::text_of(v); }
std::string_view name_of(BombKind v) { return common::record::text_of(v); }
std::string_view name_of(MarkerKind v) { return common::record::text_of(v); }

// Returns a view of the table's texts, not a copy.
std::span<const std::string_view> source_names() { return common::record::table_of<Source>.texts; }

// Takes the score stored with the last round instead of counting wins, so it relies on rounds
// being in playing order and on each score being the running total. The check for no rounds is
// needed because back() on an empty vector is undefined.
std::array<uint32_t, 2> MatchHeader::final_score() const {
  if (rounds.empty()) return {0, 0};
  return rounds.back().score;
}

// Turns a round's number into its position in rounds. The two need not agree: with rounds numbered
// 1, 2, 3, number 3 gives position 2. If a number occurred twice the first would win, and an
// unknown number gives nullopt.
std::optional<size_t> MatchHeader::round_index(uint32_t number) const {
  for (size_t i = 0; i < rounds.size(); ++i)
    if (rounds[i].number == number) return i;
  return std::nullopt;
}

// Keys are positions counted from 0, the kind round_index returns, not round numbers. The vector
// is taken by value so that each round can be moved into its shared, read-only holder instead of
// copying its tracks.
std::map<size_t, std::shared_ptr<const RoundData>> by_position(std::vector<RoundData> rounds) {
  std::map<size_t, std::shared_ptr<const RoundData>> out;
  for (size_t i = 0; i < rounds.size(); ++i) out.emplace(i, std::make_shared<const RoundData>(std::move(rounds[i])));
  return out;
}

// ---------------------------------------------------------------- record shapes

// Each record is described once, by its members in file order; the writer
// and the reader below both walk that description (common/record.hpp). Rows
// are JSON arrays, objects carry their keys; a key marked sparse is left out
// while it holds its default. A member's C++ type picks its JSON form.

using common::record::opt;
using common::record::req;
using common::record::row;
using common::record::sparse;
using common::record::table;

// Here the tick comes first, unlike in Point and GrenadePoint, where it comes last so that a short
// row can drop it. Values in a row are told apart only by their place, so reordering the members
// changes the file's format.
constexpr auto describe(Tag<PathPoint>) {
  return row("a path point", &PathPoint::tick, &PathPoint::x, &PathPoint::y, &PathPoint::z);
}

constexpr auto describe(Tag<ThrowFrom>) {
  return row("a throw place", &ThrowFrom::x, &ThrowFrom::y, &ThrowFrom::z, &ThrowFrom::yaw, &ThrowFrom::pitch);
}

// Point rows are read by read_point, which also takes the short form.
constexpr auto describe(Tag<Point>) {
  // The order must match the indexes in point_row, which reads these values by hand. The tick has
  // to stay last, since the short form is simply the first five values.
  return row("a point", &Point::x, &Point::y, &Point::z, &Point::side, &Point::round, &Point::tick);
}

constexpr auto describe(Tag<GrenadePoint>) {
  // After the kind, the members follow Point's order exactly. read_grenade_point depends on this:
  // it takes the kind off and reads what remains as a point.
  return row("a grenade point", &GrenadePoint::kind, &GrenadePoint::x, &GrenadePoint::y, &GrenadePoint::z,
             &GrenadePoint::side, &GrenadePoint::round, &GrenadePoint::tick);
}

constexpr auto describe(Tag<Takeover>) {
  return row("a takeover", &Takeover::from, &Takeover::until, &Takeover::bot, &Takeover::player);
}

constexpr auto describe(Tag<Shot>) { return row("a shot", &Shot::tick, &Shot::player); }

constexpr auto describe(Tag<StateRow>) {
  // Twelve values per row, for which room_for allows 56 bytes; a member added here calls for a
  // larger allowance there.
  return row("a state row", &StateRow::tick, &StateRow::money, &StateRow::armor, &StateRow::helmet,
             &StateRow::defuser, &StateRow::bomb, &StateRow::smoke, &StateRow::flash, &StateRow::he,
             &StateRow::fire, &StateRow::decoy, &StateRow::equipment);
}

constexpr auto describe(Tag<PlayerTrack>) {
  // The samples are kept as one list per quantity, not one object per sample, so the keys are
  // written once per track. Only state is a list of rows.
  return table("PlayerTrack", req("x", &PlayerTrack::x), req("y", &PlayerTrack::y),
               req("z", &PlayerTrack::z), req("yaw", &PlayerTrack::yaw), req("hp", &PlayerTrack::hp),
               req("w", &PlayerTrack::w), req("f", &PlayerTrack::f), req("state", &PlayerTrack::state));
}

constexpr auto describe(Tag<KillRow>) {
  // The victim is required, but attacker and assister are optional, so a death without either can
  // still be recorded.
  return table("KillRow", req("tick", &KillRow::tick), req("victim", &KillRow::victim),
               opt("attacker", &KillRow::attacker), opt("assister", &KillRow::assister),
               req("weapon", &KillRow::weapon), req("headshot", &KillRow::headshot),
               req("wallbang", &KillRow::wallbang), req("through_smoke", &KillRow::through_smoke),
               req("noscope", &KillRow::noscope), req("flash_assist", &KillRow::flash_assist),
               req("attacker_blind", &KillRow::attacker_blind));
}

constexpr auto describe(Tag<BlindRow>) {
  return table("BlindRow", req("tick", &BlindRow::tick), req("victim", &BlindRow::victim),
               opt("attacker", &BlindRow::attacker), req("seconds", &BlindRow::seconds));
}

constexpr auto describe(Tag<GrenadeRow>) {
  // Thrower, throw place, detonation and end may each be missing, while path and burn are required
  // keys.
  return table("GrenadeRow", req("index", &GrenadeRow::index), req("kind", &GrenadeRow::kind),
               opt("thrower", &GrenadeRow::thrower), req("thrown", &GrenadeRow::thrown),
               opt("from", &GrenadeRow::from), req("path", &GrenadeRow::path),
               opt("detonated", &GrenadeRow::detonated), opt("end", &GrenadeRow::end),
               req("burn", &GrenadeRow::burn));
}

constexpr auto describe(Tag<BombRow>) {
  return table("BombRow", req("tick", &BombRow::tick), req("kind", &BombRow::kind),
               opt("player", &BombRow::player), req("x", &BombRow::x), req("y", &BombRow::y),
               req("z", &BombRow::z));
}

constexpr auto describe(Tag<Marker>) {
  return table("Marker", req("kind", &Marker::kind), req("round", &Marker::round),
               req("tick", &Marker::tick), req("player", &Marker::player));
}

constexpr auto describe(Tag<Points>) {
  return table("Points", req("kills", &Points::kills), req("deaths", &Points::deaths),
               req("grenades", &Points::grenades));
}

constexpr auto describe(Tag<RoundData>) {
  // An entry of players can be empty, which room_for has to allow for.
  return table("RoundData", req("t0", &RoundData::t0), req("n", &RoundData::n),
               req("players", &RoundData::players), req("kills", &RoundData::kills),
               req("blinds", &RoundData::blinds), req("shots", &RoundData::shots),
               req("grenades", &RoundData::grenades), req("bomb", &RoundData::bomb));
}

constexpr auto describe(Tag<Player>) {
  return table("Player", req("name", &Player::name), req("steam_id", &Player::steam_id),
               req("roster", &Player::roster), sparse("away", &Player::away));
}

constexpr auto describe(Tag<Roster>) { return table("Roster", req("name", &Roster::name)); }

constexpr auto describe(Tag<RoundHeader>) {
  // sides holds one entry per roster and is indexed by a player's roster number, as demo-info does
  // to find a player's first side.
  return table("RoundHeader", req("number", &RoundHeader::number), req("from", &RoundHeader::from),
               req("live", &RoundHeader::live), req("decided", &RoundHeader::decided),
               req("to", &RoundHeader::to), req("sides", &RoundHeader::sides),
               opt("winner", &RoundHeader::winner), req("reason", &RoundHeader::reason),
               req("score", &RoundHeader::score), req("time_limit", &RoundHeader::time_limit),
               req("buy", &RoundHeader::buy), sparse("overtime", &RoundHeader::overtime),
               sparse("paused", &RoundHeader::paused));
}

constexpr auto describe(Tag<ScoreRow>) {
  return table("ScoreRow", req("player", &ScoreRow::player), req("kills", &ScoreRow::kills),
               req("deaths", &ScoreRow::deaths), req("assists", &ScoreRow::assists),
               req("damage", &ScoreRow::damage), req("headshots", &ScoreRow::headshots));
}

constexpr auto describe(Tag<MatchHeader>) {
  return table("MatchHeader", req("version", &MatchHeader::version), req("map", &MatchHeader::map),
               req("server", &MatchHeader::server), req("source", &MatchHeader::source),
               opt("source_match_id", &MatchHeader::source_match_id),
               req("tick_rate", &MatchHeader::tick_rate), req("step", &MatchHeader::step),
               opt("me", &MatchHeader::me), req("players", &MatchHeader::players),
               req("rosters", &MatchHeader::rosters), req("weapons", &MatchHeader::weapons),
               req("bomb_seconds", &MatchHeader::bomb_seconds), req("rounds", &MatchHeader::rounds),
               req("scoreboard", &MatchHeader::scoreboard), req("markers", &MatchHeader::markers),
               req("points", &MatchHeader::points), sparse("takeovers", &MatchHeader::takeovers));
}

namespace {

using R = std::expected<void, Fault>;

// The match file's own forms over the library's dialect
// (replay/record_dialect.hpp): points read through read_point, and what a
// fault calls a two-element array of each element type.
struct Forms {
  // These overloads send points through the hand-written readers, so the short form is accepted
  // wherever a record holds points. When the reader fails, TRY returns its fault before out is
  // assigned.
  static R read(const Value& v, Point& out) {
    out = TRY(read_point(v));
    return {};
  }
  static R read(const Value& v, GrenadePoint& out) {
    out = TRY(read_grenade_point(v));
    return {};
  }
  // The argument carries no value and only selects the overload by element type. The name
  // therefore depends on the type alone: a pair of uint32_t is called "a pair" whichever member
  // holds it.
  static std::string_view pair_name(std::type_identity<uint32_t>) { return "a pair"; }
  static std::string_view pair_name(std::type_identity<int32_t>) { return "a burn place"; }
  static std::string_view pair_name(std::type_identity<Side>) { return "a pair of sides"; }
  static std::string_view pair_name(std::type_identity<Buy>) { return "a pair of buys"; }
  static std::string_view pair_name(std::type_identity<Roster>) { return "a pair of rosters"; }
};

// Binds Forms in one place, so that the write overloads below cannot differ in the forms they use.
template <typename T>
void put_value(Writer& w, const T& v) {
  replay::record::put<Forms>(w, v);
}

template <typename T>
R get(const Value& v, T& out) {
  return replay::record::get<Forms>(v, out);
}

}  // namespace

void write(std::string& out, const MatchHeader& v) {
  Writer w(out);
  put_value(w, v);
}
namespace {

// Somewhat more than the round's text takes, so that it is written into
// one buffer without growing it: bytes per value at their usual widths
// (coordinates of four or five digits, a comma after each value).
size_t room_for(const RoundData& v) {
  // The fixed 64 bytes stand for the round's own keys and brackets.
  size_t n = 64;
  for (const auto& track : v.players) {
    if (!track) {
      // Five bytes cover the word null and a comma, for a player without a track.
      n += 5;
      continue;
    }
    // A coordinate gets six bytes, five characters and a comma. With 100 samples in each column
    // and 2 state rows the sum is 64 + 1800 + 500 + 400 + 600 + 112 = 3476 bytes.
    n += 64 + 6 * (track->x.size() + track->y.size() + track->z.size()) + 5 * track->yaw.size() +
         4 * track->hp.size() + 3 * (track->w.size() + track->f.size()) + 56 * track->state.size();
  }
  // These rows hold a fixed set of fields, so a flat size per row is enough; a kill gets the most
  // because it spells out eleven keys.
  n += 240 * v.kills.size() + 100 * v.blinds.size() + 30 * v.shots.size() + 100 * v.bomb.size();
  // Grenades vary with their flight: one with 10 path points and no burn places counts as 200 +
  // 360 = 560 bytes.
  for (const auto& g : v.grenades) n += 200 + 36 * g.path.size() + 24 * g.burn.size();
  return n;
}

}  // namespace

void write(std::string& out, const RoundData& v) {
  // Text already in out counts towards the capacity, hence out.size() in the sum. The estimate
  // affects only speed: if it is too low, the string grows as usual and the result is the same.
  out.reserve(out.size() + room_for(v));
  Writer w(out);
  put_value(w, v);
}
// The overloads from here on write one row by itself, from the same description that is used when
// the row sits inside a round or header.
void write(std::string& out, const KillRow& v) {
  Writer w(out);
  put_value(w, v);
}
void write(std::string& out, const BlindRow& v) {
  Writer w(out);
  put_value(w, v);
}
void write(std::string& out, const GrenadeRow& v) {
  Writer w(out);
  put_value(w, v);
}
void write(std::string& out, const BombRow& v) {
  Writer w(out);
  put_value(w, v);
}
void write(std::string& out, const Marker& v) {
  Writer w(out);
  put_value(w, v);
}
void write(std::string& out, const Point& v) {
  Writer w(out);
  put_value(w, v);
}
void write(std::string& out, const GrenadePoint& v) {
  Writer w(out);
  put_value(w, v);
}

// ---------------------------------------------------------------- reading

namespace {

// Point rows: the full form with the tick, else the short form without it.
std::expected<Point, Fault> point_row(const Value& v, size_t n);

// Builds a default T and lets get fill it, so T must be default constructible. On a fault TRY
// returns early and the partly filled value is dropped.
template <typename T>
std::expected<T, Fault> read_as(const Value& v) {
  T out;
  TRY(get(v, out));
  return out;
}

// The caller must have checked that v holds n items and that n is 5 or 6, because the items are
// indexed without a check. It reads member by member on purpose: calling get for a whole Point
// would go through Forms back to read_point and never end.
std::expected<Point, Fault> point_row(const Value& v, size_t n) {
  const auto& s = v.items;
  Point p;
  TRY(get(s[0], p.x));
  TRY(get(s[1], p.y));
  TRY(get(s[2], p.z));
  TRY(get(s[3], p.side));
  TRY(get(s[4], p.round));
  // In the short form the tick keeps the default that Point gives it.
  if (n == 6) TRY(get(s[5], p.tick));
  return p;
}

// The one message for every bad point row, whether its length or one of its values is wrong; the
// more exact fault from point_row is discarded.
const char* kUntagged = "data did not match any variant of untagged enum Row";

}  // namespace

// The number of items alone picks the form. A row of six whose tick cannot be read is a fault and
// is not tried again as a row of five.
std::expected<Point, Fault> read_point(const Value& v) {
  if (v.kind == Value::Kind::Array && (v.items.size() == 6 || v.items.size() == 5)) {
    auto p = point_row(v, v.items.size());
    if (p) return p;
  }
  return std::unexpected(json::fault_at(v, kUntagged));
}

// Lengths are one more than for a point, because the kind comes first. A row of six is thus the
// short form here, while for read_point six is the full one.
std::expected<GrenadePoint, Fault> read_grenade_point(const Value& v) {
  if (v.kind == Value::Kind::Array && (v.items.size() == 7 || v.items.size() == 6)) {
    GrenadeKind kind{};
    if (get(v.items[0], kind)) {
      Value rest;
      rest.kind = Value::Kind::Array;
      rest.pos = v.pos;
      // Copies everything after the kind, so that item 1, the x, lands at index 0 where point_row
      // expects it. Seven items leave six, with the tick; six leave five, without it.
      rest.items.assign(v.items.begin() + 1, v.items.end());
      auto p = point_row(rest, rest.items.size());
      if (p) {
        // The values are matched to members by position, so this list must follow the order in
        // which GrenadePoint declares them.
        return GrenadePoint{kind, p->x, p->y, p->z, p->side, p->round, p->tick};
      }
    }
  }
  return std::unexpected(json::fault_at(v, kUntagged));
}

// These readers take a value that is already parsed, for rows that arrive inside other JSON.
std::expected<KillRow, Fault> read_kill(const Value& v) { return read_as<KillRow>(v); }
std::expected<BlindRow, Fault> read_blind(const Value& v) { return read_as<BlindRow>(v); }
std::expected<GrenadeRow, Fault> read_grenade(const Value& v) { return read_as<GrenadeRow>(v); }
std::expected<BombRow, Fault> read_bomb(const Value& v) { return read_as<BombRow>(v); }
std::expected<Marker, Fault> read_marker(const Value& v) { return read_as<Marker>(v); }
std::expected<Points, Fault> read_points(const Value& v) { return read_as<Points>(v); }

// Text that is not valid JSON returns the parser's fault; valid JSON of the wrong shape returns
// the one from get.
std::expected<MatchHeader, Fault> read_header(std::string_view text) {
  auto v = TRY(json::parse(text));
  return read_as<MatchHeader>(v);
}

std::expected<RoundData, Fault> read_round(std::string_view text) {
  // The writer's own form needs no tree; any other is read through one,
  // which also words the fault.
  RoundData direct;
  // A failed direct read is not yet an error. Whatever it left in direct is ignored, and the text
  // is read again from the start into a fresh RoundData.
  if (replay::record::direct::read_text<Forms>(text, direct)) return direct;
  auto v = TRY(json::parse(text));
  return read_as<RoundData>(v);
}

// For a round already held as a parsed value; it goes directly to the tree reader, with no text to
// try first.
std::expected<RoundData, Fault> read_round_value(const Value& v) { return read_as<RoundData>(v); }

}  // namespace replay::file
