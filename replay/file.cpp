#include "replay/file.hpp"

#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/try.hpp"

namespace replay::file {

using json::Fault;
using json::KeySpec;
using json::Presence;
using json::Value;
using json::Writer;

namespace {

const std::vector<std::string_view> kSource{"faceit", "valve", "other"};
const std::vector<std::string_view> kSide{"ct", "t"};
const std::vector<std::string_view> kReason{"elimination", "bomb", "defuse", "time", "other"};
const std::vector<std::string_view> kBuy{"eco", "force", "full", "pistol"};
const std::vector<std::string_view> kGrenade{"smoke", "flash", "he", "fire", "decoy"};
const std::vector<std::string_view> kBomb{"pickup", "drop", "plant_start", "planted",
                                          "defuse_start", "defused", "exploded"};
const std::vector<std::string_view> kMarker{"untraded_death", "team_flash", "died_with_grenades",
                                            "lost_advantage"};

}  // namespace

std::string_view name_of(Source v) { return kSource[static_cast<size_t>(v)]; }
std::string_view name_of(Side v) { return kSide[static_cast<size_t>(v)]; }
std::string_view name_of(Reason v) { return kReason[static_cast<size_t>(v)]; }
std::string_view name_of(Buy v) { return kBuy[static_cast<size_t>(v)]; }
std::string_view name_of(GrenadeKind v) { return kGrenade[static_cast<size_t>(v)]; }
std::string_view name_of(BombKind v) { return kBomb[static_cast<size_t>(v)]; }
std::string_view name_of(MarkerKind v) { return kMarker[static_cast<size_t>(v)]; }

std::array<uint32_t, 2> MatchHeader::final_score() const {
  if (rounds.empty()) return {0, 0};
  return rounds.back().score;
}

std::optional<size_t> MatchHeader::round_index(uint32_t number) const {
  for (size_t i = 0; i < rounds.size(); ++i)
    if (rounds[i].number == number) return i;
  return std::nullopt;
}

std::map<size_t, std::shared_ptr<const RoundData>> by_position(std::vector<RoundData> rounds) {
  std::map<size_t, std::shared_ptr<const RoundData>> out;
  for (size_t i = 0; i < rounds.size(); ++i) out.emplace(i, std::make_shared<const RoundData>(std::move(rounds[i])));
  return out;
}

// ---------------------------------------------------------------- record shapes

// Each record is described once, by its members in file order; the writer
// and the reader below both walk that description. Rows are JSON arrays,
// objects carry their keys. A member's C++ type picks its JSON form.

namespace {

struct EnumNames {
  std::string_view what;
  const std::vector<std::string_view>& names;
};

EnumNames names_of(Source) { return {"a source", kSource}; }
EnumNames names_of(Side) { return {"a side", kSide}; }
EnumNames names_of(Reason) { return {"a reason", kReason}; }
EnumNames names_of(Buy) { return {"a buy", kBuy}; }
EnumNames names_of(GrenadeKind) { return {"a grenade kind", kGrenade}; }
EnumNames names_of(BombKind) { return {"a bomb kind", kBomb}; }
EnumNames names_of(MarkerKind) { return {"a marker kind", kMarker}; }

// What a fault calls a two-element array of this element type.
std::string_view pair_name(std::type_identity<uint32_t>) { return "a pair"; }
std::string_view pair_name(std::type_identity<int32_t>) { return "a burn place"; }
std::string_view pair_name(std::type_identity<Side>) { return "a pair of sides"; }
std::string_view pair_name(std::type_identity<Buy>) { return "a pair of buys"; }
std::string_view pair_name(std::type_identity<Roster>) { return "a pair of rosters"; }

template <typename... M>
struct Row {
  std::string_view name;  // as faults name the record
  std::tuple<M...> members;
};

template <typename... M>
constexpr Row<M...> row(std::string_view name, M... members) {
  return {name, {members...}};
}

template <typename M>
struct Field {
  std::string_view key;
  Presence presence;  // Default keys are left out when they hold their default
  M member;
};

template <typename M>
constexpr Field<M> req(std::string_view key, M member) { return {key, Presence::Required, member}; }
template <typename M>
constexpr Field<M> opt(std::string_view key, M member) { return {key, Presence::Optional, member}; }
template <typename M>
constexpr Field<M> def(std::string_view key, M member) { return {key, Presence::Default, member}; }

template <typename... F>
struct Object {
  std::string_view name;
  std::tuple<F...> fields;
};

template <typename... F>
constexpr Object<F...> object(std::string_view name, F... fields) {
  return {name, {fields...}};
}

template <typename T>
constexpr auto shape_of = std::type_identity<T>{};

constexpr auto shape(std::type_identity<PathPoint>) {
  return row("a path point", &PathPoint::tick, &PathPoint::x, &PathPoint::y, &PathPoint::z);
}

constexpr auto shape(std::type_identity<ThrowFrom>) {
  return row("a throw place", &ThrowFrom::x, &ThrowFrom::y, &ThrowFrom::z, &ThrowFrom::yaw, &ThrowFrom::pitch);
}

// Point rows are read by read_point, which also takes the short form.
constexpr auto shape(std::type_identity<Point>) {
  return row("a point", &Point::x, &Point::y, &Point::z, &Point::side, &Point::round, &Point::tick);
}

constexpr auto shape(std::type_identity<GrenadePoint>) {
  return row("a grenade point", &GrenadePoint::kind, &GrenadePoint::x, &GrenadePoint::y, &GrenadePoint::z,
             &GrenadePoint::side, &GrenadePoint::round, &GrenadePoint::tick);
}

constexpr auto shape(std::type_identity<Takeover>) {
  return row("a takeover", &Takeover::from, &Takeover::until, &Takeover::bot, &Takeover::player);
}

constexpr auto shape(std::type_identity<Shot>) { return row("a shot", &Shot::tick, &Shot::player); }

constexpr auto shape(std::type_identity<StateRow>) {
  return row("a state row", &StateRow::tick, &StateRow::money, &StateRow::armor, &StateRow::helmet,
             &StateRow::defuser, &StateRow::bomb, &StateRow::smoke, &StateRow::flash, &StateRow::he,
             &StateRow::fire, &StateRow::decoy, &StateRow::equipment);
}

constexpr auto shape(std::type_identity<PlayerTrack>) {
  return object("struct PlayerTrack", req("x", &PlayerTrack::x), req("y", &PlayerTrack::y),
                req("z", &PlayerTrack::z), req("yaw", &PlayerTrack::yaw), req("hp", &PlayerTrack::hp),
                req("w", &PlayerTrack::w), req("f", &PlayerTrack::f), req("state", &PlayerTrack::state));
}

constexpr auto shape(std::type_identity<KillRow>) {
  return object("struct KillRow", req("tick", &KillRow::tick), req("victim", &KillRow::victim),
                opt("attacker", &KillRow::attacker), opt("assister", &KillRow::assister),
                req("weapon", &KillRow::weapon), req("headshot", &KillRow::headshot),
                req("wallbang", &KillRow::wallbang), req("through_smoke", &KillRow::through_smoke),
                req("noscope", &KillRow::noscope), req("flash_assist", &KillRow::flash_assist),
                req("attacker_blind", &KillRow::attacker_blind));
}

constexpr auto shape(std::type_identity<BlindRow>) {
  return object("struct BlindRow", req("tick", &BlindRow::tick), req("victim", &BlindRow::victim),
                opt("attacker", &BlindRow::attacker), req("seconds", &BlindRow::seconds));
}

constexpr auto shape(std::type_identity<GrenadeRow>) {
  return object("struct GrenadeRow", req("index", &GrenadeRow::index), req("kind", &GrenadeRow::kind),
                opt("thrower", &GrenadeRow::thrower), req("thrown", &GrenadeRow::thrown),
                opt("from", &GrenadeRow::from), req("path", &GrenadeRow::path),
                opt("detonated", &GrenadeRow::detonated), opt("end", &GrenadeRow::end),
                req("burn", &GrenadeRow::burn));
}

constexpr auto shape(std::type_identity<BombRow>) {
  return object("struct BombRow", req("tick", &BombRow::tick), req("kind", &BombRow::kind),
                opt("player", &BombRow::player), req("x", &BombRow::x), req("y", &BombRow::y),
                req("z", &BombRow::z));
}

constexpr auto shape(std::type_identity<Marker>) {
  return object("struct Marker", req("kind", &Marker::kind), req("round", &Marker::round),
                req("tick", &Marker::tick), req("player", &Marker::player));
}

constexpr auto shape(std::type_identity<Points>) {
  return object("struct Points", req("kills", &Points::kills), req("deaths", &Points::deaths),
                req("grenades", &Points::grenades));
}

constexpr auto shape(std::type_identity<RoundData>) {
  return object("struct RoundData", req("t0", &RoundData::t0), req("n", &RoundData::n),
                req("players", &RoundData::players), req("kills", &RoundData::kills),
                req("blinds", &RoundData::blinds), req("shots", &RoundData::shots),
                req("grenades", &RoundData::grenades), req("bomb", &RoundData::bomb));
}

constexpr auto shape(std::type_identity<Player>) {
  return object("struct Player", req("name", &Player::name), req("steam_id", &Player::steam_id),
                req("roster", &Player::roster), def("away", &Player::away));
}

constexpr auto shape(std::type_identity<Roster>) { return object("struct Roster", req("name", &Roster::name)); }

constexpr auto shape(std::type_identity<RoundHeader>) {
  return object("struct RoundHeader", req("number", &RoundHeader::number), req("from", &RoundHeader::from),
                req("live", &RoundHeader::live), req("decided", &RoundHeader::decided),
                req("to", &RoundHeader::to), req("sides", &RoundHeader::sides),
                opt("winner", &RoundHeader::winner), req("reason", &RoundHeader::reason),
                req("score", &RoundHeader::score), req("time_limit", &RoundHeader::time_limit),
                req("buy", &RoundHeader::buy), def("overtime", &RoundHeader::overtime),
                def("paused", &RoundHeader::paused));
}

constexpr auto shape(std::type_identity<ScoreRow>) {
  return object("struct ScoreRow", req("player", &ScoreRow::player), req("kills", &ScoreRow::kills),
                req("deaths", &ScoreRow::deaths), req("assists", &ScoreRow::assists),
                req("damage", &ScoreRow::damage), req("headshots", &ScoreRow::headshots));
}

constexpr auto shape(std::type_identity<MatchHeader>) {
  return object("struct MatchHeader", req("version", &MatchHeader::version), req("map", &MatchHeader::map),
                req("server", &MatchHeader::server), req("source", &MatchHeader::source),
                opt("source_match_id", &MatchHeader::source_match_id),
                req("tick_rate", &MatchHeader::tick_rate), req("step", &MatchHeader::step),
                opt("me", &MatchHeader::me), req("players", &MatchHeader::players),
                req("rosters", &MatchHeader::rosters), req("weapons", &MatchHeader::weapons),
                req("bomb_seconds", &MatchHeader::bomb_seconds), req("rounds", &MatchHeader::rounds),
                req("scoreboard", &MatchHeader::scoreboard), req("markers", &MatchHeader::markers),
                req("points", &MatchHeader::points), def("takeovers", &MatchHeader::takeovers));
}

template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {};
template <typename T>
struct is_vector : std::false_type {};
template <typename T>
struct is_vector<std::vector<T>> : std::true_type {};
template <typename T>
struct is_array : std::false_type {};
template <typename T, size_t N>
struct is_array<std::array<T, N>> : std::true_type {};

template <typename T>
struct is_row : std::false_type {};
template <typename... M>
struct is_row<Row<M...>> : std::true_type {};

}  // namespace

// ---------------------------------------------------------------- writing

namespace {

template <typename T>
void put_value(Writer& w, const T& v);

template <typename Range>
void put_list(Writer& w, const Range& items) {
  w.ch('[');
  bool first = true;
  for (const auto& item : items) {
    if (!first) w.ch(',');
    first = false;
    put_value(w, item);
  }
  w.ch(']');
}

template <typename T, typename... M>
void put_row(Writer& w, const T& x, const Row<M...>& r) {
  w.ch('[');
  bool first = true;
  auto one = [&](auto member) {
    if (!first) w.ch(',');
    first = false;
    put_value(w, x.*member);
  };
  std::apply([&](auto... m) { (one(m), ...); }, r.members);
  w.ch(']');
}

template <typename T, typename... F>
void put_object(Writer& w, const T& x, const Object<F...>& o) {
  w.ch('{');
  bool first = true;
  auto one = [&](const auto& f) {
    const auto& v = x.*f.member;
    if (f.presence == Presence::Default && v == std::remove_cvref_t<decltype(v)>{}) return;
    w.key(f.key, first);
    first = false;
    put_value(w, v);
  };
  std::apply([&](const auto&... f) { (one(f), ...); }, o.fields);
  w.ch('}');
}

template <typename T>
void put_value(Writer& w, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    w.boolean(v);
  } else if constexpr (std::is_enum_v<T>) {
    w.ch('"');
    w.raw(name_of(v));
    w.ch('"');
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    w.i64(v);
  } else if constexpr (std::is_integral_v<T>) {
    w.u64(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.f32(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.str(v);
  } else if constexpr (is_optional<T>::value) {
    if (v) put_value(w, *v);
    else w.null();
  } else if constexpr (is_vector<T>::value || is_array<T>::value) {
    put_list(w, v);
  } else {
    constexpr auto s = shape(shape_of<T>);
    if constexpr (is_row<std::remove_cv_t<decltype(s)>>::value) put_row(w, v, s);
    else put_object(w, v, s);
  }
}

}  // namespace

void write(std::string& out, const MatchHeader& v) {
  Writer w(out);
  put_value(w, v);
}
void write(std::string& out, const RoundData& v) {
  Writer w(out);
  put_value(w, v);
}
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

using R = std::expected<void, Fault>;

bool absent(const Value* v) { return !v || v->kind == Value::Kind::Null; }

// A fixed-length array record.
std::expected<const std::vector<Value>*, Fault> slots(const Value& v, std::string_view record, size_t n) {
  if (v.kind != Value::Kind::Array)
    return std::unexpected(json::fault_at(v, "invalid type, expected " + std::string(record)));
  if (v.items.size() != n)
    return std::unexpected(json::fault_at(v, "invalid length " + std::to_string(v.items.size()) + ", expected " +
                                                 std::string(record) + " with " + std::to_string(n) + " elements"));
  return &v.items;
}

// Point rows: the full form with the tick, else the short form without it.
std::expected<Point, Fault> point_row(const Value& v, size_t n);

template <typename T>
R get(const Value& v, T& out);

template <typename T, typename... M>
R get_row(const Value& v, T& out, const Row<M...>& r) {
  auto s = TRY(slots(v, r.name, sizeof...(M)));
  size_t i = 0;
  R ok;
  std::apply([&](auto... m) { ((ok = get((*s)[i++], out.*m)) && ...); }, r.members);
  return ok;
}

template <typename T, typename... F>
R get_object(const Value& v, T& out, const Object<F...>& o) {
  static const std::vector<KeySpec> keys = std::apply(
      [](const auto&... f) { return std::vector<KeySpec>{{f.key, f.presence}...}; }, o.fields);
  auto f = TRY(json::fields(v, o.name, keys));
  size_t i = 0;
  R ok;
  // A missing key leaves the member at its default.
  auto one = [&](const auto& field) {
    const Value* item = f[i++];
    return item ? get(*item, out.*field.member) : R{};
  };
  std::apply([&](const auto&... field) { ((ok = one(field)) && ...); }, o.fields);
  return ok;
}

template <typename T>
R get(const Value& v, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    out = TRY(json::as_bool(v));
  } else if constexpr (std::is_enum_v<T>) {
    auto n = names_of(T{});
    out = static_cast<T>(TRY(json::as_enum(v, n.what, n.names)));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out = static_cast<T>(TRY(json::as_int(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())));
  } else if constexpr (std::is_integral_v<T>) {
    out = static_cast<T>(TRY(json::as_uint(v, std::numeric_limits<T>::max())));
  } else if constexpr (std::is_same_v<T, float>) {
    out = TRY(json::as_f32(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = TRY(json::as_string(v));
  } else if constexpr (is_optional<T>::value) {
    if (absent(&v)) {
      out.reset();
    } else {
      typename T::value_type x{};
      TRY(get(v, x));
      out = std::move(x);
    }
  } else if constexpr (is_vector<T>::value) {
    if (v.kind != Value::Kind::Array) return std::unexpected(json::fault_at(v, "invalid type, expected a sequence"));
    T items;
    items.reserve(v.items.size());
    for (const auto& item : v.items) TRY(get(item, items.emplace_back()));
    out = std::move(items);
  } else if constexpr (is_array<T>::value) {
    auto s = TRY(slots(v, pair_name(std::type_identity<typename T::value_type>{}), out.size()));
    for (size_t i = 0; i < out.size(); ++i) TRY(get((*s)[i], out[i]));
  } else if constexpr (std::is_same_v<T, Point>) {
    out = TRY(read_point(v));
  } else if constexpr (std::is_same_v<T, GrenadePoint>) {
    out = TRY(read_grenade_point(v));
  } else {
    constexpr auto s = shape(shape_of<T>);
    if constexpr (is_row<std::remove_cv_t<decltype(s)>>::value) return get_row(v, out, s);
    else return get_object(v, out, s);
  }
  return {};
}

template <typename T>
std::expected<T, Fault> read_as(const Value& v) {
  T out;
  TRY(get(v, out));
  return out;
}

std::expected<Point, Fault> point_row(const Value& v, size_t n) {
  const auto& s = v.items;
  Point p;
  TRY(get(s[0], p.x));
  TRY(get(s[1], p.y));
  TRY(get(s[2], p.z));
  TRY(get(s[3], p.side));
  TRY(get(s[4], p.round));
  if (n == 6) TRY(get(s[5], p.tick));
  return p;
}

const char* kUntagged = "data did not match any variant of untagged enum Row";

}  // namespace

std::expected<Point, Fault> read_point(const Value& v) {
  if (v.kind == Value::Kind::Array && (v.items.size() == 6 || v.items.size() == 5)) {
    auto p = point_row(v, v.items.size());
    if (p) return p;
  }
  return std::unexpected(json::fault_at(v, kUntagged));
}

std::expected<GrenadePoint, Fault> read_grenade_point(const Value& v) {
  if (v.kind == Value::Kind::Array && (v.items.size() == 7 || v.items.size() == 6)) {
    auto kind = json::as_enum(v.items[0], "a grenade kind", kGrenade);
    if (kind) {
      Value rest;
      rest.kind = Value::Kind::Array;
      rest.pos = v.pos;
      rest.items.assign(v.items.begin() + 1, v.items.end());
      auto p = point_row(rest, rest.items.size());
      if (p) {
        return GrenadePoint{static_cast<GrenadeKind>(*kind), p->x, p->y, p->z, p->side, p->round, p->tick};
      }
    }
  }
  return std::unexpected(json::fault_at(v, kUntagged));
}

std::expected<KillRow, Fault> read_kill(const Value& v) { return read_as<KillRow>(v); }
std::expected<BlindRow, Fault> read_blind(const Value& v) { return read_as<BlindRow>(v); }
std::expected<GrenadeRow, Fault> read_grenade(const Value& v) { return read_as<GrenadeRow>(v); }
std::expected<BombRow, Fault> read_bomb(const Value& v) { return read_as<BombRow>(v); }
std::expected<Marker, Fault> read_marker(const Value& v) { return read_as<Marker>(v); }
std::expected<Points, Fault> read_points(const Value& v) { return read_as<Points>(v); }

std::expected<MatchHeader, Fault> read_header(std::string_view text) {
  auto v = TRY(json::parse(text));
  return read_as<MatchHeader>(v);
}

std::expected<RoundData, Fault> read_round(std::string_view text) {
  auto v = TRY(json::parse(text));
  return read_as<RoundData>(v);
}

}  // namespace replay::file
