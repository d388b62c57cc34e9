#include "replay/file.hpp"

#include <limits>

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

// ---------------------------------------------------------------- writing

namespace {

template <typename E>
void put_enum(Writer& w, E v) {
  w.ch('"');
  w.raw(name_of(v));
  w.ch('"');
}

void put_opt(Writer& w, const std::optional<uint64_t>& v) {
  if (v) w.u64(*v);
  else w.null();
}

template <typename T, typename F>
void put_list(Writer& w, const std::vector<T>& items, F each) {
  w.ch('[');
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) w.ch(',');
    each(items[i]);
  }
  w.ch(']');
}

template <typename T>
void put_numbers(Writer& w, const std::vector<T>& items) {
  put_list(w, items, [&](T v) {
    if constexpr (std::is_signed_v<T>) w.i64(v);
    else w.u64(v);
  });
}

void put_pair(Writer& w, const TickPair& p) {
  w.ch('[');
  w.u64(p[0]);
  w.ch(',');
  w.u64(p[1]);
  w.ch(']');
}

void put(Writer& w, const PathPoint& p) {
  w.ch('[');
  w.u64(p.tick);
  w.ch(',');
  w.i64(p.x);
  w.ch(',');
  w.i64(p.y);
  w.ch(',');
  w.i64(p.z);
  w.ch(']');
}

void put(Writer& w, const ThrowFrom& p) {
  w.ch('[');
  w.i64(p.x);
  w.ch(',');
  w.i64(p.y);
  w.ch(',');
  w.i64(p.z);
  w.ch(',');
  w.i64(p.yaw);
  w.ch(',');
  w.i64(p.pitch);
  w.ch(']');
}

void put(Writer& w, const Point& p) {
  w.ch('[');
  w.i64(p.x);
  w.ch(',');
  w.i64(p.y);
  w.ch(',');
  w.i64(p.z);
  w.ch(',');
  put_enum(w, p.side);
  w.ch(',');
  w.u64(p.round);
  w.ch(',');
  w.u64(p.tick);
  w.ch(']');
}

void put(Writer& w, const GrenadePoint& p) {
  w.ch('[');
  put_enum(w, p.kind);
  w.ch(',');
  w.i64(p.x);
  w.ch(',');
  w.i64(p.y);
  w.ch(',');
  w.i64(p.z);
  w.ch(',');
  put_enum(w, p.side);
  w.ch(',');
  w.u64(p.round);
  w.ch(',');
  w.u64(p.tick);
  w.ch(']');
}

void put(Writer& w, const Takeover& t) {
  w.ch('[');
  w.u64(t.from);
  w.ch(',');
  w.u64(t.until);
  w.ch(',');
  w.u64(t.bot);
  w.ch(',');
  w.u64(t.player);
  w.ch(']');
}

void put(Writer& w, const Shot& s) {
  w.ch('[');
  w.u64(s.tick);
  w.ch(',');
  w.u64(s.player);
  w.ch(']');
}

void put(Writer& w, const StateRow& s) {
  w.ch('[');
  w.u64(s.tick);
  w.ch(',');
  w.u64(s.money);
  w.ch(',');
  w.u64(s.armor);
  w.ch(',');
  w.boolean(s.helmet);
  w.ch(',');
  w.boolean(s.defuser);
  w.ch(',');
  w.boolean(s.bomb);
  for (uint8_t g : {s.smoke, s.flash, s.he, s.fire, s.decoy}) {
    w.ch(',');
    w.u64(g);
  }
  w.ch(',');
  w.u64(s.equipment);
  w.ch(']');
}

void put(Writer& w, const PlayerTrack& t) {
  w.key("x", true);
  put_numbers(w, t.x);
  w.key("y", false);
  put_numbers(w, t.y);
  w.key("z", false);
  put_numbers(w, t.z);
  w.key("yaw", false);
  put_numbers(w, t.yaw);
  w.key("hp", false);
  put_numbers(w, t.hp);
  w.key("w", false);
  put_numbers(w, t.w);
  w.key("f", false);
  put_numbers(w, t.f);
  w.key("state", false);
  put_list(w, t.state, [&](const StateRow& s) { put(w, s); });
}

void put(Writer& w, const KillRow& k) {
  w.ch('{');
  w.key("tick", true);
  w.u64(k.tick);
  w.key("victim", false);
  w.u64(k.victim);
  w.key("attacker", false);
  put_opt(w, k.attacker);
  w.key("assister", false);
  put_opt(w, k.assister);
  w.key("weapon", false);
  w.str(k.weapon);
  w.key("headshot", false);
  w.boolean(k.headshot);
  w.key("wallbang", false);
  w.boolean(k.wallbang);
  w.key("through_smoke", false);
  w.boolean(k.through_smoke);
  w.key("noscope", false);
  w.boolean(k.noscope);
  w.key("flash_assist", false);
  w.boolean(k.flash_assist);
  w.key("attacker_blind", false);
  w.boolean(k.attacker_blind);
  w.ch('}');
}

void put(Writer& w, const BlindRow& b) {
  w.ch('{');
  w.key("tick", true);
  w.u64(b.tick);
  w.key("victim", false);
  w.u64(b.victim);
  w.key("attacker", false);
  put_opt(w, b.attacker);
  w.key("seconds", false);
  w.f32(b.seconds);
  w.ch('}');
}

void put(Writer& w, const GrenadeRow& g) {
  w.ch('{');
  w.key("index", true);
  w.u64(g.index);
  w.key("kind", false);
  put_enum(w, g.kind);
  w.key("thrower", false);
  put_opt(w, g.thrower);
  w.key("thrown", false);
  w.u64(g.thrown);
  w.key("from", false);
  if (g.from) put(w, *g.from);
  else w.null();
  w.key("path", false);
  put_list(w, g.path, [&](const PathPoint& p) { put(w, p); });
  w.key("detonated", false);
  if (g.detonated) put(w, *g.detonated);
  else w.null();
  w.key("end", false);
  if (g.end) w.u64(*g.end);
  else w.null();
  w.key("burn", false);
  put_list(w, g.burn, [&](const std::array<int32_t, 2>& p) {
    w.ch('[');
    w.i64(p[0]);
    w.ch(',');
    w.i64(p[1]);
    w.ch(']');
  });
  w.ch('}');
}

void put(Writer& w, const BombRow& b) {
  w.ch('{');
  w.key("tick", true);
  w.u64(b.tick);
  w.key("kind", false);
  put_enum(w, b.kind);
  w.key("player", false);
  put_opt(w, b.player);
  w.key("x", false);
  w.i64(b.x);
  w.key("y", false);
  w.i64(b.y);
  w.key("z", false);
  w.i64(b.z);
  w.ch('}');
}

void put(Writer& w, const Marker& m) {
  w.ch('{');
  w.key("kind", true);
  put_enum(w, m.kind);
  w.key("round", false);
  w.u64(m.round);
  w.key("tick", false);
  w.u64(m.tick);
  w.key("player", false);
  w.u64(m.player);
  w.ch('}');
}

void put(Writer& w, const Points& p) {
  w.ch('{');
  w.key("kills", true);
  put_list(w, p.kills, [&](const Point& x) { put(w, x); });
  w.key("deaths", false);
  put_list(w, p.deaths, [&](const Point& x) { put(w, x); });
  w.key("grenades", false);
  put_list(w, p.grenades, [&](const GrenadePoint& x) { put(w, x); });
  w.ch('}');
}

void put(Writer& w, const RoundData& r) {
  w.ch('{');
  w.key("t0", true);
  w.u64(r.t0);
  w.key("n", false);
  w.u64(r.n);
  w.key("players", false);
  put_list(w, r.players, [&](const std::optional<PlayerTrack>& t) {
    if (!t) {
      w.null();
      return;
    }
    w.ch('{');
    put(w, *t);
    w.ch('}');
  });
  w.key("kills", false);
  put_list(w, r.kills, [&](const KillRow& x) { put(w, x); });
  w.key("blinds", false);
  put_list(w, r.blinds, [&](const BlindRow& x) { put(w, x); });
  w.key("shots", false);
  put_list(w, r.shots, [&](const Shot& x) { put(w, x); });
  w.key("grenades", false);
  put_list(w, r.grenades, [&](const GrenadeRow& x) { put(w, x); });
  w.key("bomb", false);
  put_list(w, r.bomb, [&](const BombRow& x) { put(w, x); });
  w.ch('}');
}

void put(Writer& w, const Player& p) {
  w.ch('{');
  w.key("name", true);
  w.str(p.name);
  w.key("steam_id", false);
  w.str(p.steam_id);
  w.key("roster", false);
  w.u64(p.roster);
  if (!p.away.empty()) {
    w.key("away", false);
    put_list(w, p.away, [&](const TickPair& x) { put_pair(w, x); });
  }
  w.ch('}');
}

void put(Writer& w, const RoundHeader& r) {
  w.ch('{');
  w.key("number", true);
  w.u64(r.number);
  w.key("from", false);
  w.u64(r.from);
  w.key("live", false);
  w.u64(r.live);
  w.key("decided", false);
  w.u64(r.decided);
  w.key("to", false);
  w.u64(r.to);
  w.key("sides", false);
  w.ch('[');
  put_enum(w, r.sides[0]);
  w.ch(',');
  put_enum(w, r.sides[1]);
  w.ch(']');
  w.key("winner", false);
  put_opt(w, r.winner);
  w.key("reason", false);
  put_enum(w, r.reason);
  w.key("score", false);
  put_pair(w, r.score);
  w.key("time_limit", false);
  w.u64(r.time_limit);
  w.key("buy", false);
  w.ch('[');
  put_enum(w, r.buy[0]);
  w.ch(',');
  put_enum(w, r.buy[1]);
  w.ch(']');
  if (r.overtime != 0) {
    w.key("overtime", false);
    w.u64(r.overtime);
  }
  if (!r.paused.empty()) {
    w.key("paused", false);
    put_list(w, r.paused, [&](const TickPair& x) { put_pair(w, x); });
  }
  w.ch('}');
}

void put(Writer& w, const ScoreRow& s) {
  w.ch('{');
  w.key("player", true);
  w.u64(s.player);
  w.key("kills", false);
  w.u64(s.kills);
  w.key("deaths", false);
  w.u64(s.deaths);
  w.key("assists", false);
  w.u64(s.assists);
  w.key("damage", false);
  w.u64(s.damage);
  w.key("headshots", false);
  w.u64(s.headshots);
  w.ch('}');
}

void put(Writer& w, const MatchHeader& h) {
  w.ch('{');
  w.key("version", true);
  w.u64(h.version);
  w.key("map", false);
  w.str(h.map);
  w.key("server", false);
  w.str(h.server);
  w.key("source", false);
  put_enum(w, h.source);
  w.key("source_match_id", false);
  if (h.source_match_id) w.str(*h.source_match_id);
  else w.null();
  w.key("tick_rate", false);
  w.u64(h.tick_rate);
  w.key("step", false);
  w.u64(h.step);
  w.key("me", false);
  put_opt(w, h.me);
  w.key("players", false);
  put_list(w, h.players, [&](const Player& x) { put(w, x); });
  w.key("rosters", false);
  w.raw("[{\"name\":");
  w.str(h.rosters[0].name);
  w.raw("},{\"name\":");
  w.str(h.rosters[1].name);
  w.raw("}]");
  w.key("weapons", false);
  put_list(w, h.weapons, [&](const std::string& x) { w.str(x); });
  w.key("bomb_seconds", false);
  w.u64(h.bomb_seconds);
  w.key("rounds", false);
  put_list(w, h.rounds, [&](const RoundHeader& x) { put(w, x); });
  w.key("scoreboard", false);
  put_list(w, h.scoreboard, [&](const ScoreRow& x) { put(w, x); });
  w.key("markers", false);
  put_list(w, h.markers, [&](const Marker& x) { put(w, x); });
  w.key("points", false);
  put(w, h.points);
  if (!h.takeovers.empty()) {
    w.key("takeovers", false);
    put_list(w, h.takeovers, [&](const Takeover& x) { put(w, x); });
  }
  w.ch('}');
}

}  // namespace

void write(std::string& out, const MatchHeader& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const RoundData& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const KillRow& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const BlindRow& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const GrenadeRow& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const BombRow& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const Marker& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const Point& v) {
  Writer w(out);
  put(w, v);
}
void write(std::string& out, const GrenadePoint& v) {
  Writer w(out);
  put(w, v);
}

// ---------------------------------------------------------------- reading

namespace {

using R = std::expected<void, Fault>;

constexpr uint64_t kU32 = std::numeric_limits<uint32_t>::max();
constexpr uint64_t kU64 = std::numeric_limits<uint64_t>::max();

std::expected<uint32_t, Fault> u32(const Value* v) {
  return static_cast<uint32_t>(TRY(json::as_uint(*v, kU32)));
}
std::expected<uint8_t, Fault> u8(const Value* v) { return static_cast<uint8_t>(TRY(json::as_uint(*v, 255))); }
std::expected<uint16_t, Fault> u16(const Value* v) { return static_cast<uint16_t>(TRY(json::as_uint(*v, 65535))); }
std::expected<uint64_t, Fault> idx(const Value* v) { return TRY(json::as_uint(*v, kU64)); }
std::expected<int32_t, Fault> i32(const Value* v) {
  return static_cast<int32_t>(TRY(json::as_int(*v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}
std::expected<int16_t, Fault> i16(const Value* v) {
  return static_cast<int16_t>(TRY(json::as_int(*v, -32768, 32767)));
}
bool absent(const Value* v) { return !v || v->kind == Value::Kind::Null; }
std::expected<std::optional<uint64_t>, Fault> opt_idx(const Value* v) {
  if (absent(v)) return std::optional<uint64_t>{};
  return std::optional<uint64_t>{TRY(idx(v))};
}

template <typename E>
std::expected<E, Fault> enum_of(const Value* v, std::string_view what, const std::vector<std::string_view>& names) {
  return static_cast<E>(TRY(json::as_enum(*v, what, names)));
}

// A fixed-length array record.
std::expected<const std::vector<Value>*, Fault> slots(const Value& v, std::string_view record, size_t n) {
  if (v.kind != Value::Kind::Array)
    return std::unexpected(json::fault_at(v, "invalid type, expected " + std::string(record)));
  if (v.items.size() != n)
    return std::unexpected(json::fault_at(v, "invalid length " + std::to_string(v.items.size()) + ", expected " +
                                                 std::string(record) + " with " + std::to_string(n) + " elements"));
  return &v.items;
}

template <typename T, typename F>
std::expected<std::vector<T>, Fault> list(const Value* v, F each) {
  if (v->kind != Value::Kind::Array) return std::unexpected(json::fault_at(*v, "invalid type, expected a sequence"));
  std::vector<T> out;
  out.reserve(v->items.size());
  for (const auto& item : v->items) out.push_back(TRY(each(item)));
  return out;
}

std::expected<TickPair, Fault> pair(const Value& v) {
  auto s = TRY(slots(v, "a pair", 2));
  return TickPair{TRY(u32(&(*s)[0])), TRY(u32(&(*s)[1]))};
}

std::expected<PathPoint, Fault> path_point(const Value& v) {
  auto s = TRY(slots(v, "a path point", 4));
  PathPoint p;
  p.tick = TRY(u32(&(*s)[0]));
  p.x = TRY(i32(&(*s)[1]));
  p.y = TRY(i32(&(*s)[2]));
  p.z = TRY(i32(&(*s)[3]));
  return p;
}

std::expected<ThrowFrom, Fault> throw_from(const Value& v) {
  auto s = TRY(slots(v, "a throw place", 5));
  ThrowFrom p;
  p.x = TRY(i32(&(*s)[0]));
  p.y = TRY(i32(&(*s)[1]));
  p.z = TRY(i32(&(*s)[2]));
  p.yaw = TRY(i16(&(*s)[3]));
  p.pitch = TRY(i16(&(*s)[4]));
  return p;
}

std::expected<Takeover, Fault> takeover(const Value& v) {
  auto s = TRY(slots(v, "a takeover", 4));
  Takeover t;
  t.from = TRY(u32(&(*s)[0]));
  t.until = TRY(u32(&(*s)[1]));
  t.bot = TRY(idx(&(*s)[2]));
  t.player = TRY(idx(&(*s)[3]));
  return t;
}

std::expected<Shot, Fault> shot(const Value& v) {
  auto s = TRY(slots(v, "a shot", 2));
  return Shot{TRY(u32(&(*s)[0])), TRY(idx(&(*s)[1]))};
}

std::expected<StateRow, Fault> state_row(const Value& v) {
  auto s = TRY(slots(v, "a state row", 12));
  StateRow r;
  r.tick = TRY(u32(&(*s)[0]));
  r.money = TRY(u32(&(*s)[1]));
  r.armor = TRY(u8(&(*s)[2]));
  r.helmet = TRY(json::as_bool((*s)[3]));
  r.defuser = TRY(json::as_bool((*s)[4]));
  r.bomb = TRY(json::as_bool((*s)[5]));
  r.smoke = TRY(u8(&(*s)[6]));
  r.flash = TRY(u8(&(*s)[7]));
  r.he = TRY(u8(&(*s)[8]));
  r.fire = TRY(u8(&(*s)[9]));
  r.decoy = TRY(u8(&(*s)[10]));
  r.equipment = TRY(u32(&(*s)[11]));
  return r;
}

// Point rows: the full form with the tick, else the short form without it.
std::expected<Point, Fault> point_row(const Value& v, size_t n) {
  const auto& s = v.items;
  Point p;
  p.x = TRY(i32(&s[0]));
  p.y = TRY(i32(&s[1]));
  p.z = TRY(i32(&s[2]));
  p.side = TRY(enum_of<Side>(&s[3], "a side", kSide));
  p.round = TRY(u32(&s[4]));
  if (n == 6) p.tick = TRY(u32(&s[5]));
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

std::expected<KillRow, Fault> read_kill(const Value& v) {
  static const std::vector<KeySpec> keys{
      {"tick", Presence::Required},         {"victim", Presence::Required},        {"attacker", Presence::Optional},
      {"assister", Presence::Optional},     {"weapon", Presence::Required},        {"headshot", Presence::Required},
      {"wallbang", Presence::Required},     {"through_smoke", Presence::Required}, {"noscope", Presence::Required},
      {"flash_assist", Presence::Required}, {"attacker_blind", Presence::Required}};
  auto f = TRY(json::fields(v, "struct KillRow", keys));
  KillRow k;
  k.tick = TRY(u32(f[0]));
  k.victim = TRY(idx(f[1]));
  k.attacker = TRY(opt_idx(f[2]));
  k.assister = TRY(opt_idx(f[3]));
  k.weapon = TRY(json::as_string(*f[4]));
  k.headshot = TRY(json::as_bool(*f[5]));
  k.wallbang = TRY(json::as_bool(*f[6]));
  k.through_smoke = TRY(json::as_bool(*f[7]));
  k.noscope = TRY(json::as_bool(*f[8]));
  k.flash_assist = TRY(json::as_bool(*f[9]));
  k.attacker_blind = TRY(json::as_bool(*f[10]));
  return k;
}

std::expected<BlindRow, Fault> read_blind(const Value& v) {
  static const std::vector<KeySpec> keys{{"tick", Presence::Required},
                                         {"victim", Presence::Required},
                                         {"attacker", Presence::Optional},
                                         {"seconds", Presence::Required}};
  auto f = TRY(json::fields(v, "struct BlindRow", keys));
  BlindRow b;
  b.tick = TRY(u32(f[0]));
  b.victim = TRY(idx(f[1]));
  b.attacker = TRY(opt_idx(f[2]));
  b.seconds = TRY(json::as_f32(*f[3]));
  return b;
}

std::expected<GrenadeRow, Fault> read_grenade(const Value& v) {
  static const std::vector<KeySpec> keys{
      {"index", Presence::Required}, {"kind", Presence::Required},      {"thrower", Presence::Optional},
      {"thrown", Presence::Required}, {"from", Presence::Optional},     {"path", Presence::Required},
      {"detonated", Presence::Optional}, {"end", Presence::Optional},   {"burn", Presence::Required}};
  auto f = TRY(json::fields(v, "struct GrenadeRow", keys));
  GrenadeRow g;
  g.index = TRY(u32(f[0]));
  g.kind = TRY(enum_of<GrenadeKind>(f[1], "a grenade kind", kGrenade));
  g.thrower = TRY(opt_idx(f[2]));
  g.thrown = TRY(u32(f[3]));
  if (!absent(f[4])) g.from = TRY(throw_from(*f[4]));
  g.path = TRY(list<PathPoint>(f[5], path_point));
  if (!absent(f[6])) g.detonated = TRY(path_point(*f[6]));
  if (!absent(f[7])) g.end = TRY(u32(f[7]));
  g.burn = TRY(list<std::array<int32_t, 2>>(f[8], [](const Value& item) -> std::expected<std::array<int32_t, 2>, Fault> {
    auto s = TRY(slots(item, "a burn place", 2));
    return std::array<int32_t, 2>{TRY(i32(&(*s)[0])), TRY(i32(&(*s)[1]))};
  }));
  return g;
}

std::expected<BombRow, Fault> read_bomb(const Value& v) {
  static const std::vector<KeySpec> keys{{"tick", Presence::Required}, {"kind", Presence::Required},
                                         {"player", Presence::Optional}, {"x", Presence::Required},
                                         {"y", Presence::Required},    {"z", Presence::Required}};
  auto f = TRY(json::fields(v, "struct BombRow", keys));
  BombRow b;
  b.tick = TRY(u32(f[0]));
  b.kind = TRY(enum_of<BombKind>(f[1], "a bomb kind", kBomb));
  b.player = TRY(opt_idx(f[2]));
  b.x = TRY(i32(f[3]));
  b.y = TRY(i32(f[4]));
  b.z = TRY(i32(f[5]));
  return b;
}

std::expected<Marker, Fault> read_marker(const Value& v) {
  static const std::vector<KeySpec> keys{{"kind", Presence::Required}, {"round", Presence::Required},
                                         {"tick", Presence::Required}, {"player", Presence::Required}};
  auto f = TRY(json::fields(v, "struct Marker", keys));
  Marker m;
  m.kind = TRY(enum_of<MarkerKind>(f[0], "a marker kind", kMarker));
  m.round = TRY(u32(f[1]));
  m.tick = TRY(u32(f[2]));
  m.player = TRY(idx(f[3]));
  return m;
}

std::expected<Points, Fault> read_points(const Value& v) {
  static const std::vector<KeySpec> keys{{"kills", Presence::Required}, {"deaths", Presence::Required},
                                         {"grenades", Presence::Required}};
  auto f = TRY(json::fields(v, "struct Points", keys));
  Points p;
  p.kills = TRY(list<Point>(f[0], read_point));
  p.deaths = TRY(list<Point>(f[1], read_point));
  p.grenades = TRY(list<GrenadePoint>(f[2], read_grenade_point));
  return p;
}

namespace {

std::expected<PlayerTrack, Fault> track(const Value& v) {
  static const std::vector<KeySpec> keys{{"x", Presence::Required},  {"y", Presence::Required},
                                         {"z", Presence::Required},  {"yaw", Presence::Required},
                                         {"hp", Presence::Required}, {"w", Presence::Required},
                                         {"f", Presence::Required},  {"state", Presence::Required}};
  auto f = TRY(json::fields(v, "struct PlayerTrack", keys));
  PlayerTrack t;
  auto ints = [](const Value& x) { return i32(&x); };
  t.x = TRY(list<int32_t>(f[0], ints));
  t.y = TRY(list<int32_t>(f[1], ints));
  t.z = TRY(list<int32_t>(f[2], ints));
  t.yaw = TRY(list<int16_t>(f[3], [](const Value& x) { return i16(&x); }));
  t.hp = TRY(list<uint8_t>(f[4], [](const Value& x) { return u8(&x); }));
  t.w = TRY(list<uint16_t>(f[5], [](const Value& x) { return u16(&x); }));
  t.f = TRY(list<uint8_t>(f[6], [](const Value& x) { return u8(&x); }));
  t.state = TRY(list<StateRow>(f[7], state_row));
  return t;
}

std::expected<RoundData, Fault> round_data(const Value& v) {
  static const std::vector<KeySpec> keys{{"t0", Presence::Required},      {"n", Presence::Required},
                                         {"players", Presence::Required}, {"kills", Presence::Required},
                                         {"blinds", Presence::Required},  {"shots", Presence::Required},
                                         {"grenades", Presence::Required}, {"bomb", Presence::Required}};
  auto f = TRY(json::fields(v, "struct RoundData", keys));
  RoundData r;
  r.t0 = TRY(u32(f[0]));
  r.n = TRY(u32(f[1]));
  r.players = TRY(list<std::optional<PlayerTrack>>(f[2], [](const Value& x) -> std::expected<std::optional<PlayerTrack>, Fault> {
    if (x.kind == Value::Kind::Null) return std::optional<PlayerTrack>{};
    return std::optional<PlayerTrack>{TRY(track(x))};
  }));
  r.kills = TRY(list<KillRow>(f[3], read_kill));
  r.blinds = TRY(list<BlindRow>(f[4], read_blind));
  r.shots = TRY(list<Shot>(f[5], shot));
  r.grenades = TRY(list<GrenadeRow>(f[6], read_grenade));
  r.bomb = TRY(list<BombRow>(f[7], read_bomb));
  return r;
}

std::expected<Player, Fault> player(const Value& v) {
  static const std::vector<KeySpec> keys{{"name", Presence::Required}, {"steam_id", Presence::Required},
                                         {"roster", Presence::Required}, {"away", Presence::Default}};
  auto f = TRY(json::fields(v, "struct Player", keys));
  Player p;
  p.name = TRY(json::as_string(*f[0]));
  p.steam_id = TRY(json::as_string(*f[1]));
  p.roster = TRY(idx(f[2]));
  if (f[3]) p.away = TRY(list<TickPair>(f[3], pair));
  return p;
}

std::expected<RoundHeader, Fault> round_header(const Value& v) {
  static const std::vector<KeySpec> keys{
      {"number", Presence::Required}, {"from", Presence::Required},     {"live", Presence::Required},
      {"decided", Presence::Required}, {"to", Presence::Required},      {"sides", Presence::Required},
      {"winner", Presence::Optional}, {"reason", Presence::Required},   {"score", Presence::Required},
      {"time_limit", Presence::Required}, {"buy", Presence::Required},  {"overtime", Presence::Default},
      {"paused", Presence::Default}};
  auto f = TRY(json::fields(v, "struct RoundHeader", keys));
  RoundHeader r;
  r.number = TRY(u32(f[0]));
  r.from = TRY(u32(f[1]));
  r.live = TRY(u32(f[2]));
  r.decided = TRY(u32(f[3]));
  r.to = TRY(u32(f[4]));
  {
    auto s = TRY(slots(*f[5], "a pair of sides", 2));
    r.sides = {TRY(enum_of<Side>(&(*s)[0], "a side", kSide)), TRY(enum_of<Side>(&(*s)[1], "a side", kSide))};
  }
  r.winner = TRY(opt_idx(f[6]));
  r.reason = TRY(enum_of<Reason>(f[7], "a reason", kReason));
  {
    auto s = TRY(slots(*f[8], "a pair", 2));
    r.score = {TRY(u32(&(*s)[0])), TRY(u32(&(*s)[1]))};
  }
  r.time_limit = TRY(u32(f[9]));
  {
    auto s = TRY(slots(*f[10], "a pair of buys", 2));
    r.buy = {TRY(enum_of<Buy>(&(*s)[0], "a buy", kBuy)), TRY(enum_of<Buy>(&(*s)[1], "a buy", kBuy))};
  }
  if (f[11]) r.overtime = TRY(u32(f[11]));
  if (f[12]) r.paused = TRY(list<TickPair>(f[12], pair));
  return r;
}

std::expected<ScoreRow, Fault> score_row(const Value& v) {
  static const std::vector<KeySpec> keys{{"player", Presence::Required}, {"kills", Presence::Required},
                                         {"deaths", Presence::Required}, {"assists", Presence::Required},
                                         {"damage", Presence::Required}, {"headshots", Presence::Required}};
  auto f = TRY(json::fields(v, "struct ScoreRow", keys));
  ScoreRow s;
  s.player = TRY(idx(f[0]));
  s.kills = TRY(u32(f[1]));
  s.deaths = TRY(u32(f[2]));
  s.assists = TRY(u32(f[3]));
  s.damage = TRY(u32(f[4]));
  s.headshots = TRY(u32(f[5]));
  return s;
}

std::expected<MatchHeader, Fault> header(const Value& v) {
  static const std::vector<KeySpec> keys{
      {"version", Presence::Required},   {"map", Presence::Required},        {"server", Presence::Required},
      {"source", Presence::Required},    {"source_match_id", Presence::Optional}, {"tick_rate", Presence::Required},
      {"step", Presence::Required},      {"me", Presence::Optional},         {"players", Presence::Required},
      {"rosters", Presence::Required},   {"weapons", Presence::Required},    {"bomb_seconds", Presence::Required},
      {"rounds", Presence::Required},    {"scoreboard", Presence::Required}, {"markers", Presence::Required},
      {"points", Presence::Required},    {"takeovers", Presence::Default}};
  auto f = TRY(json::fields(v, "struct MatchHeader", keys));
  MatchHeader h;
  h.version = TRY(u32(f[0]));
  h.map = TRY(json::as_string(*f[1]));
  h.server = TRY(json::as_string(*f[2]));
  h.source = TRY(enum_of<Source>(f[3], "a source", kSource));
  if (!absent(f[4])) h.source_match_id = TRY(json::as_string(*f[4]));
  h.tick_rate = TRY(u32(f[5]));
  h.step = TRY(u32(f[6]));
  h.me = TRY(opt_idx(f[7]));
  h.players = TRY(list<Player>(f[8], player));
  {
    auto s = TRY(slots(*f[9], "a pair of rosters", 2));
    static const std::vector<KeySpec> rkeys{{"name", Presence::Required}};
    for (size_t i = 0; i < 2; ++i) {
      auto rf = TRY(json::fields((*s)[i], "struct Roster", rkeys));
      h.rosters[i].name = TRY(json::as_string(*rf[0]));
    }
  }
  h.weapons = TRY(list<std::string>(f[10], [](const Value& x) { return json::as_string(x); }));
  h.bomb_seconds = TRY(u32(f[11]));
  h.rounds = TRY(list<RoundHeader>(f[12], round_header));
  h.scoreboard = TRY(list<ScoreRow>(f[13], score_row));
  h.markers = TRY(list<Marker>(f[14], read_marker));
  h.points = TRY(read_points(*f[15]));
  if (f[16]) h.takeovers = TRY(list<Takeover>(f[16], takeover));
  return h;
}

}  // namespace

std::expected<MatchHeader, Fault> read_header(std::string_view text) {
  auto v = TRY(json::parse(text));
  return header(v);
}

std::expected<RoundData, Fault> read_round(std::string_view text) {
  auto v = TRY(json::parse(text));
  return round_data(v);
}

}  // namespace replay::file
