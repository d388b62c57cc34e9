/*
 * Turns a parsed CS2 demo into a match file: player tracks sampled at a fixed step, the events of
 * each round, and a header with scores, points and markers. Control runs from convert(), which
 * first works out the round windows, then from them the rosters, then from those the players'
 * numbers in the file. Game carries these results to the functions that build the rows. Players
 * who never get a roster are left out, so the file's player numbers differ from the demo's.
 * Markers come last, because they are read from the finished rounds and header.
 */
#include "replay/convert.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace replay::convert {

using cs2_demo::Demo;
using cs2_demo::Frame;
using file::Side;

// Rounds to the nearest integer, halves away from zero, and stops at the ends of the range: -3
// gives 0 and 5e9 gives 4294967295. The tests come before the cast because casting a NaN or a
// double outside the type's range is undefined.
uint32_t to_u32(double v) {
  if (std::isnan(v)) return 0;
  double r = std::round(v);
  if (r <= 0) return 0;
  if (r >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(r);
}

// As to_u32, but with a limit at both ends; infinities land on the limits and NaN gives 0.
int32_t to_i32(double v) {
  if (std::isnan(v)) return 0;
  double r = std::round(v);
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

// Unlike the two conversions above, a value out of range gives 0 and not the nearest limit:
// 32767.4 rounds to 32767 and stays, 32768 becomes 0.
int16_t to_i16(double v) {
  if (std::isnan(v)) return 0;
  double r = std::round(v);
  if (r < -32768.0 || r > 32767.0) return 0;
  return static_cast<int16_t>(r);
}

namespace {

// Checked before a round's sample count is narrowed to 32 bits and used to reserve buffers.
constexpr uint64_t kMaxRoundSamples = 62401;
// Compared with the samples of all rounds times the players who have a number in the file.
constexpr uint64_t kMaxSamples = 8000000;
// Applies to a flight as recorded, before thin(), whose work can grow with the square of the
// number of points.
constexpr size_t kMaxFlight = 3840;

// Last frame with tick <= t, or null.
const Frame* frame_at(const cs2_demo::Player& p, uint32_t t) {
  // Finds the first frame after t and steps back one, so frames must be sorted by tick. With ticks
  // 10, 20 and 30, t = 25 gives 20 and t = 5 gives null; of several frames on one tick the last
  // wins.
  auto it = std::upper_bound(p.frames.begin(), p.frames.end(), t, [](uint32_t x, const Frame& f) { return x < f.tick; });
  if (it == p.frames.begin()) return nullptr;
  return &*(it - 1);
}

// The frame at the live tick: the last at or before it, at most s ticks old.
const Frame* frame_at_live(const cs2_demo::Player& p, uint32_t live, uint32_t s) {
  const Frame* f = frame_at(p, live);
  // The subtraction cannot wrap, since frame_at returns no frame later than live. Callers pass one
  // second of ticks, so a player whose frames stopped earlier counts as absent.
  if (!f || live - f->tick > s) return nullptr;
  return f;
}

// Searches the whole round, both ends included, so it also finds players who were not there at the
// live tick.
const Frame* first_living(const cs2_demo::Player& p, const Window& w) {
  auto it = std::lower_bound(p.frames.begin(), p.frames.end(), w.start, [](const Frame& f, uint32_t x) { return f.tick < x; });
  for (; it != p.frames.end() && it->tick <= w.end; ++it)
    if (it->alive) return &*it;
  return nullptr;
}

std::string strip_weapon(const std::string& name) {
  if (name.size() > 6 && name.starts_with("weapon_")) return name.substr(7);
  return name;
}

Side opposite(Side s) { return s == Side::ct ? Side::t : Side::ct; }

struct Rosters {
  // By the demo's player index: roster 0 or 1, or nothing for someone who never played. Once set,
  // it does not change.
  std::vector<std::optional<uint64_t>> roster_of;
  // By round, then by roster: the side that roster played. The two entries are always opposite.
  std::vector<std::array<Side, 2>> sides;
};

// Roster 0 is whoever is CT (team 3) when the first round goes live, roster 1 whoever is T (team
// 2). In each round the living members then vote on which side their roster plays, and players not
// yet placed join the roster that holds their side.
Rosters make_rosters(const Demo& demo, const std::vector<Window>& windows, uint32_t s) {
  Rosters r;
  r.roster_of.assign(demo.players.size(), std::nullopt);
  auto plays = [&](const cs2_demo::Player& p) {
    // A player counts as playing if, in some round, their first living frame is on team 2 or 3.
    // Spectators and people who never spawn thus stay out of the rosters.
    for (const auto& w : windows) {
      const Frame* f = first_living(p, w);
      if (f && (f->team == 2 || f->team == 3)) return true;
    }
    return false;
  };
  std::vector<bool> playing(demo.players.size());
  for (size_t i = 0; i < demo.players.size(); ++i) playing[i] = plays(demo.players[i]);
  if (!windows.empty()) {
    for (size_t i = 0; i < demo.players.size(); ++i) {
      if (!playing[i]) continue;
      const Frame* f = frame_at_live(demo.players[i], windows[0].live, s);
      if (!f) continue;
      if (f->team == 3) r.roster_of[i] = 0;
      else if (f->team == 2) r.roster_of[i] = 1;
    }
  }
  // Matches the way the rosters were just filled, so a first round without a clear vote still gets
  // the right sides.
  std::array<Side, 2> prev{Side::ct, Side::t};
  for (const auto& w : windows) {
    int t[2] = {0, 0}, ct[2] = {0, 0};
    for (size_t i = 0; i < demo.players.size(); ++i) {
      if (!r.roster_of[i]) continue;
      const Frame* f = frame_at_live(demo.players[i], w.live, s);
      // Someone dead or without a recent frame at the live tick has no vote.
      if (!f || !f->alive) continue;
      if (f->team == 2) ++t[*r.roster_of[i]];
      else if (f->team == 3) ++ct[*r.roster_of[i]];
    }
    // A tie leaves a roster without a majority.
    std::optional<Side> maj[2];
    for (int k = 0; k < 2; ++k) {
      if (t[k] > ct[k]) maj[k] = Side::t;
      else if (ct[k] > t[k]) maj[k] = Side::ct;
    }
    // The last round's sides stand unless the votes decide otherwise. If only one roster has a
    // majority, the other gets the opposite side; if both claim the same side, nothing changes.
    std::array<Side, 2> sides = prev;
    if (maj[0] && maj[1]) {
      if (*maj[0] != *maj[1]) sides = {*maj[0], *maj[1]};
    } else if (maj[0]) {
      sides = {*maj[0], opposite(*maj[0])};
    } else if (maj[1]) {
      sides = {opposite(*maj[1]), *maj[1]};
    }
    // Late joiners.
    for (size_t i = 0; i < demo.players.size(); ++i) {
      // Runs after the vote because it needs this round's sides, so someone who joins now first
      // votes in the next round.
      if (r.roster_of[i] || !playing[i]) continue;
      const Frame* f = first_living(demo.players[i], w);
      if (!f || (f->team != 2 && f->team != 3)) continue;
      Side side = f->team == 2 ? Side::t : Side::ct;
      // With sides T and CT for rosters 0 and 1, a CT joiner goes to roster 1. The entries are
      // opposite, so a player who is not on roster 1's side is on roster 0's.
      r.roster_of[i] = sides[1] == side ? 1 : 0;
    }
    // One entry for each window, so a round's index serves both lists.
    r.sides.push_back(sides);
    prev = sides;
  }
  return r;
}

struct Game {
  // A reference, so the demo must outlive the Game.
  const Demo& demo;
  std::vector<Window> windows;
  Rosters rosters;
  // From the demo's player index to the player's position in the file; empty for players without a
  // roster.
  std::vector<std::optional<uint64_t>> match_index;
  uint32_t tps = 64;

  // A reference that is empty or past the end of the list gives nothing, so callers drop the row
  // or leave the field empty and never read out of bounds.
  std::optional<uint64_t> mapped(const cs2_demo::PlayerRef& ref) const {
    if (!ref || *ref >= match_index.size()) return std::nullopt;
    return match_index[*ref];
  }
  std::optional<uint64_t> roster(const cs2_demo::PlayerRef& ref) const {
    if (!ref || *ref >= rosters.roster_of.size()) return std::nullopt;
    return rosters.roster_of[*ref];
  }
  // The window of the last round whose start <= t, when t lies in it.
  std::optional<size_t> round_of(uint32_t t) const {
    // Needs the windows in order of start. With windows 100-199 and 250-400, t = 150 gives 0 and t
    // = 220 gives nothing, as it lies past the end of the first.
    auto it = std::upper_bound(windows.begin(), windows.end(), t, [](uint32_t x, const Window& w) { return x < w.start; });
    if (it == windows.begin()) return std::nullopt;
    size_t i = static_cast<size_t>(it - windows.begin()) - 1;
    if (t > windows[i].end) return std::nullopt;
    return i;
  }
};

file::PathPoint path_point(uint32_t tick, const cs2_demo::Pos& p) {
  return file::PathPoint{tick, to_i32(p[0]), to_i32(p[1]), to_i32(p[2])};
}

file::GrenadeKind grenade_kind(uint8_t k) {
  switch (k) {
    case 0: return file::GrenadeKind::smoke;
    case 1: return file::GrenadeKind::flash;
    case 2: return file::GrenadeKind::he;
    case 3:
    case 4: return file::GrenadeKind::fire;
    default: return file::GrenadeKind::decoy;
  }
}

// Tests the recorded part of a round, from and to included. round_of tests the wider span from
// start to end, which the scoreboard and points use.
bool in_round(uint32_t t, const Window& w) { return w.from <= t && t <= w.to; }

std::vector<file::KillRow> kills(const Game& g, const Window& w) {
  std::vector<file::KillRow> out;
  for (const auto& k : g.demo.kills) {
    if (!in_round(k.tick, w)) continue;
    auto victim = g.mapped(k.victim);
    // A kill without a known victim is dropped, whereas the attacker and assister may stay empty.
    if (!victim) continue;
    file::KillRow r;
    r.tick = k.tick;
    r.victim = *victim;
    r.attacker = g.mapped(k.attacker);
    r.assister = g.mapped(k.assister);
    r.weapon = strip_weapon(k.weapon);
    r.headshot = k.headshot;
    r.wallbang = k.wallbang;
    r.through_smoke = k.through_smoke;
    r.noscope = k.noscope;
    r.flash_assist = k.flash_assist;
    r.attacker_blind = k.attacker_blind;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<file::BlindRow> blinds(const Game& g, const Window& w) {
  std::vector<file::BlindRow> out;
  for (const auto& b : g.demo.blinds) {
    // An infinite or NaN duration would survive the rounding below, so the row is dropped here.
    if (!in_round(b.tick, w) || !std::isfinite(b.seconds)) continue;
    auto victim = g.mapped(b.victim);
    if (!victim) continue;
    // Keeps hundredths: 2.3456 becomes 2.35.
    float secs = static_cast<float>(std::round(static_cast<double>(b.seconds) * 100.0) / 100.0);
    if (secs < 0) secs = 0;
    out.push_back(file::BlindRow{b.tick, *victim, g.mapped(b.attacker), secs});
  }
  return out;
}

std::vector<file::Shot> shots(const Game& g, const Window& w) {
  static const char* skip[] = {"molotov", "incgrenade", "hegrenade", "flashbang", "smokegrenade", "decoy", "knife"};
  std::vector<file::Shot> out;
  for (size_t i = 0; i < g.demo.players.size(); ++i) {
    auto m = g.match_index[i];
    if (!m) continue;
    for (const auto& [tick, ref] : g.demo.players[i].shots) {
      if (!in_round(tick, w)) continue;
      std::string name = g.demo.weapon(ref);
      if (name.starts_with("weapon_")) name = name.substr(7);
      // Grenade throws and knife swings are recorded as shots too but are left out, as is a weapon
      // without a name.
      if (name.empty() || std::find(std::begin(skip), std::end(skip), name) != std::end(skip)) continue;
      out.push_back(file::Shot{tick, *m});
    }
  }
  // Shots were gathered player by player, so they have to be put in order of time; shots on one
  // tick go by player number.
  std::stable_sort(out.begin(), out.end(), [](const file::Shot& a, const file::Shot& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.player < b.player;
  });
  return out;
}

std::vector<file::GrenadeRow> grenades(const Game& g, const Window& w) {
  std::vector<file::GrenadeRow> out;
  for (size_t i = 0; i < g.demo.grenades.size(); ++i) {
    const auto& gr = g.demo.grenades[i];
    uint32_t t = gr.thrown;
    if (t < w.start || t > w.to) continue;
    // A grenade thrown before the recorded part stays only if it still matters when that part
    // begins. Its last known tick is its end, else its detonation, else its last path point, else
    // the throw. With from = 1000, a grenade thrown at 900 that ends at 1100 is kept; one that
    // ends at 950 is not.
    if (t < w.from) {
      uint32_t last = gr.end ? *gr.end : gr.detonation ? gr.detonation->first : !gr.path.empty() ? gr.path.back().first : t;
      if (last < w.from) continue;
    }
    file::GrenadeRow r;
    r.index = i > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(i);
    r.kind = grenade_kind(gr.kind);
    r.thrower = g.mapped(gr.thrower);
    r.thrown = t;
    if (gr.thrower && *gr.thrower < g.demo.players.size()) {
      const Frame* f = frame_at(g.demo.players[*gr.thrower], t);
      // The thrower's position is given only if their frame is at most one second older than the
      // throw.
      if (f && t - f->tick <= g.tps)
        r.from = file::ThrowFrom{to_i32(f->pos[0]), to_i32(f->pos[1]), to_i32(f->pos[2]), to_i16(f->yaw), to_i16(f->pitch)};
    }
    r.path = thin(gr.path);
    if (gr.detonation) r.detonated = path_point(gr.detonation->first, gr.detonation->second);
    r.end = gr.end;
    for (const auto& p : gr.fires) r.burn.push_back({to_i32(p[0]), to_i32(p[1])});
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<file::BombRow> bomb(const Game& g, const Window& w) {
  std::vector<file::BombRow> out;
  // The last bomb event in the list before the recorded part begins.
  const cs2_demo::BombEvent* lead = nullptr;
  for (const auto& e : g.demo.bomb)
    if (e.tick < w.from) lead = &e;
  // If the bomb already lay dropped by then, a drop row is added at the first recorded tick, so
  // the round does not open without it. An event from before this round's start is ignored.
  if (lead && lead->tick >= w.start && lead->kind == 1) {
    out.push_back(file::BombRow{w.from, file::BombKind::drop, g.mapped(lead->player), to_i32(lead->pos[0]),
                                to_i32(lead->pos[1]), to_i32(lead->pos[2])});
  }
  for (const auto& e : g.demo.bomb) {
    if (!in_round(e.tick, w)) continue;
    // Kinds above 6 are cut to 6 before the cast to the enum.
    out.push_back(file::BombRow{e.tick, static_cast<file::BombKind>(std::min<uint8_t>(e.kind, 6)), g.mapped(e.player),
                                to_i32(e.pos[0]), to_i32(e.pos[1]), to_i32(e.pos[2])});
  }
  return out;
}

std::vector<file::ScoreRow> scoreboard(const Game& g) {
  std::vector<file::ScoreRow> rows;
  // Maps demo players to rows; SIZE_MAX marks a player without one.
  std::vector<size_t> row_of(g.demo.players.size(), SIZE_MAX);
  for (size_t i = 0; i < g.demo.players.size(); ++i) {
    if (!g.match_index[i]) continue;
    row_of[i] = rows.size();
    rows.push_back(file::ScoreRow{*g.match_index[i], 0, 0, 0, 0, 0});
  }
  // Events outside all rounds do not count. Those in a round but outside its recorded part do, so
  // the totals can exceed the rows stored in the rounds.
  auto counted = [&](uint32_t t) { return g.round_of(t).has_value(); };
  auto row = [&](const cs2_demo::PlayerRef& p) -> file::ScoreRow* {
    if (!p || *p >= row_of.size() || row_of[*p] == SIZE_MAX) return nullptr;
    return &rows[row_of[*p]];
  };
  // False when either roster is unknown or both are the same. A suicide or team kill therefore
  // adds a death but no kill, headshot or assist, and team damage is not added.
  auto enemies = [&](const cs2_demo::PlayerRef& a, const cs2_demo::PlayerRef& b) {
    auto ra = g.roster(a), rb = g.roster(b);
    return ra && rb && *ra != *rb;
  };
  for (const auto& k : g.demo.kills) {
    if (!counted(k.tick)) continue;
    if (auto* v = row(k.victim)) ++v->deaths;
    if (enemies(k.attacker, k.victim))
      if (auto* a = row(k.attacker)) {
        ++a->kills;
        if (k.headshot) ++a->headshots;
      }
    if (enemies(k.assister, k.victim))
      if (auto* a = row(k.assister)) ++a->assists;
  }
  for (const auto& h : g.demo.hurts) {
    if (!counted(h.tick) || !enemies(h.attacker, h.victim)) continue;
    if (auto* a = row(h.attacker)) a->damage += h.damage;
  }
  return rows;
}

// me is the demo's player index, not the number in the file. my_roster is dereferenced below
// without a check, which holds because me_found is true only for a player with a roster.
file::Points points(const Game& g, bool me_found, size_t me) {
  file::Points out;
  if (!me_found) return out;
  auto my_roster = g.rosters.roster_of[me];
  for (const auto& k : g.demo.kills) {
    if (!k.victim) continue;
    bool my_death = *k.victim == me;
    // A suicide counts as a death only.
    bool my_kill = k.attacker && *k.attacker == me && !my_death;
    if (!my_death && !my_kill) continue;
    if (my_kill) {
      auto vr = g.roster(k.victim);
      // Team kills, and kills of someone without a roster, are left out.
      if (!vr || vr == my_roster) continue;
    }
    auto ri = g.round_of(k.tick);
    if (!ri || *k.victim >= g.demo.players.size()) continue;
    // The point is where the victim stood, for kills as well as deaths, and needs a frame at most
    // one second old.
    const Frame* f = frame_at(g.demo.players[*k.victim], k.tick);
    if (!f || k.tick - f->tick > g.tps) continue;
    file::Point p{to_i32(f->pos[0]), to_i32(f->pos[1]), to_i32(f->pos[2]), g.rosters.sides[*ri][*my_roster],
                  g.demo.rounds[*ri].number, k.tick};
    (my_death ? out.deaths : out.kills).push_back(p);
  }
  for (const auto& gr : g.demo.grenades) {
    if (!gr.thrower || *gr.thrower != me || !gr.detonation) continue;
    // The throw decides the round and thus the side, while the point carries the detonation's
    // tick.
    auto ri = g.round_of(gr.thrown);
    if (!ri) continue;
    const auto& d = gr.detonation->second;
    out.grenades.push_back(file::GrenadePoint{grenade_kind(gr.kind), to_i32(d[0]), to_i32(d[1]), to_i32(d[2]),
                                              g.rosters.sides[*ri][*my_roster], g.demo.rounds[*ri].number,
                                              gr.detonation->first});
  }
  return out;
}

std::vector<file::Takeover> takeovers(const Game& g) {
  std::vector<file::Takeover> out;
  for (const auto& t : g.demo.takeovers) {
    // Drops takeovers that were over by the start of the match and those that last no time.
    if (!(t.end > g.demo.match_start) || !(t.start < t.end)) continue;
    auto bot = g.mapped(t.bot), pl = g.mapped(t.player);
    if (bot && pl) out.push_back(file::Takeover{t.start, t.end, *bot, *pl});
  }
  return out;
}

// Reads only the finished header and rounds, so player numbers here are those of the file. h.me,
// h.step, h.tick_rate, h.players and h.rounds must be set before the call.
std::vector<file::Marker> markers(const file::MatchHeader& h, const std::vector<file::RoundData>& rounds) {
  std::vector<file::Marker> out;
  if (!h.me || *h.me >= h.players.size()) return out;
  uint64_t me = *h.me;
  uint64_t mine = h.players[me].roster;
  // mine is used as an index into a pair below, so it must be 0 or 1.
  if (mine > 1) return out;
  auto roster_of = [&](std::optional<uint64_t> p) -> std::optional<uint64_t> {
    if (!p || *p >= h.players.size()) return std::nullopt;
    return h.players[*p].roster;
  };
  for (size_t ri = 0; ri < h.rounds.size() && ri < rounds.size(); ++ri) {
    const auto& rh = h.rounds[ri];
    const auto& rd = rounds[ri];
    // A round in which the player has no track gets no markers.
    if (me >= rd.players.size() || !rd.players[me]) continue;
    const auto& my_track = *rd.players[me];
    auto mark = [&](file::MarkerKind k, uint32_t tick) { out.push_back(file::Marker{k, rh.number, tick, me}); };
    const file::KillRow* death = nullptr;
    for (const auto& k : rd.kills)
      if (k.victim == me) {
        death = &k;
        break;
      }
    if (death) {
      auto ar = roster_of(death->attacker);
      // Only a death at an enemy's hands can be traded; a suicide, a team kill or a death without
      // an attacker gets no such marker.
      if (ar && *ar != mine) {
        uint32_t T = death->tick;
        // A teammate has five seconds to kill the killer. At 64 ticks a second, a death at 1000
        // can be traded up to and including 1320. The sum is made in 64 bits so that it cannot
        // wrap.
        uint64_t e = uint64_t{T} + 5ull * h.tick_rate;
        uint32_t E = e > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(e);
        bool traded = false;
        for (const auto& k : rd.kills)
          if (k.victim == *death->attacker && k.tick >= T && k.tick <= E && roster_of(k.attacker) == mine) traded = true;
        if (!traded) mark(file::MarkerKind::untraded_death, T);
      }
      // Takes the last state strictly before the death, so a row stamped with the death tick
      // itself does not count.
      const file::StateRow* last = nullptr;
      for (const auto& s : my_track.state)
        if (s.tick < death->tick) last = &s;
      if (last && uint32_t{last->smoke} + last->flash + last->he + last->fire + last->decoy >= 2)
        mark(file::MarkerKind::died_with_grenades, death->tick);
    }
    // Keeps the divisions below from dividing by zero.
    uint32_t step = h.step ? h.step : 1;
    std::optional<uint32_t> prev_flash;
    for (const auto& b : rd.blinds) {
      // Looks for a teammate, not the player, blinded for at least a second. Written as a negated
      // >=, the last test also turns away a NaN.
      if (!b.attacker || *b.attacker != me || b.victim == me || roster_of(b.victim) != mine || !(b.seconds >= 1.0f)) continue;
      if (b.victim >= rd.players.size() || !rd.players[b.victim]) continue;
      // The sample at or before the flash: with t0 = 1000 and step 4, tick 1010 is sample 2. The
      // victim must be alive in it.
      uint64_t idx = (b.tick > rd.t0 ? b.tick - rd.t0 : 0) / step;
      const auto& vt = *rd.players[b.victim];
      if (idx >= vt.f.size() || !(vt.f[idx] & file::ALIVE)) continue;
      // One flash that blinds several teammates gives rows with the same tick and is marked once.
      if (prev_flash && *prev_flash == b.tick) continue;
      prev_flash = b.tick;
      mark(file::MarkerKind::team_flash, b.tick);
    }
    if (rh.winner && *rh.winner != mine) {
      uint64_t off = rh.live > rd.t0 ? rh.live - rd.t0 : 0;
      // Starts at the first sample not before the live tick by rounding up: 10 ticks after t0 at
      // step 4 give (10 + 3) / 4 = 3, the sample at 12.
      for (uint64_t idx = (off + step - 1) / step; idx < rd.n; ++idx) {
        uint64_t hh = uint64_t{rd.t0} + uint64_t{step} * idx;
        if (hh > rh.decided) break;
        int alive[2] = {0, 0};
        size_t np = std::min(h.players.size(), rd.players.size());
        for (size_t p = 0; p < np; ++p) {
          if (!rd.players[p] || h.players[p].roster > 1) continue;
          const auto& t = *rd.players[p];
          if (idx < t.f.size() && (t.f[idx] & file::ALIVE)) ++alive[h.players[p].roster];
        }
        // A lead of two or more living players in a round that was then lost, such as four against
        // two.
        if (alive[mine] >= alive[1 - mine] + 2) {
          uint32_t H = static_cast<uint32_t>(hh);
          // The samples are step ticks apart, so the kill that made the lead lies after the
          // previous sample: at H = 1012 and step 4, from 1009 to 1012. The marker goes to the
          // latest enemy death there, or to the sample itself if there is none.
          uint32_t lo = std::max<uint32_t>(rh.live, H >= step - 1 ? H - step + 1 : 0);
          std::optional<uint32_t> tick;
          for (const auto& k : rd.kills) {
            auto vr = roster_of(k.victim);
            if (k.tick >= lo && k.tick <= H && vr && *vr != mine) tick = std::max(tick.value_or(0), k.tick);
          }
          mark(file::MarkerKind::lost_advantage, tick.value_or(H));
          // The first such lead is enough, so a round has at most one of these markers.
          break;
        }
      }
    }
  }
  // The sort is stable, so markers on the same tick stay in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](const file::Marker& a, const file::Marker& b) {
    return a.round != b.round ? a.round < b.round : a.tick < b.tick;
  });
  return out;
}

}  // namespace

// Gives start <= from <= live <= decided <= to <= end, whatever the demo says. The steps must keep
// their order: std::clamp needs its lower limit at or below its upper one, and each step secures
// that for the next.
Window window_of(const cs2_demo::Round& r, const Demo& demo, double rate) {
  Window w;
  uint32_t end = r.end;
  // The end tick is given up unless the demo stops there, so a following round that starts on it
  // does not share it.
  if (r.end < demo.last_tick && end > 0) end -= 1;
  end = std::max(end, r.start);
  w.start = r.start;
  w.live = std::clamp(r.freeze_end, r.start, end);
  w.decided = std::clamp(r.decided, w.live, end);
  // The recorded part starts five seconds before live and runs ten seconds past the decision. At
  // 64 ticks a second, live 2000 gives from 1680 and decided 5000 gives to 5640, each kept within
  // the round.
  uint32_t before = to_u32(5 * rate);
  w.from = std::max(r.start, w.live > before ? w.live - before : 0);
  uint64_t to = uint64_t{w.decided} + to_u32(10 * rate);
  w.to = to > end ? end : static_cast<uint32_t>(to);
  w.end = end;
  return w;
}

// Samples one player n times from w.from on, each time taking the last frame at or before the
// sample. Returns nothing when no frame lies in the recorded part. Frames and states must be
// sorted by tick.
std::optional<file::PlayerTrack> track(const cs2_demo::Player& player, const Window& w, uint32_t step, uint32_t n,
                                       uint32_t tps) {
  const auto& fr = player.frames;
  auto first = std::lower_bound(fr.begin(), fr.end(), w.from, [](const Frame& f, uint32_t x) { return f.tick < x; });
  if (first == fr.end() || first->tick > w.to) return std::nullopt;
  file::PlayerTrack out;
  out.x.reserve(n);
  out.y.reserve(n);
  out.z.reserve(n);
  out.yaw.reserve(n);
  out.hp.reserve(n);
  out.w.reserve(n);
  out.f.reserve(n);
  // Cursor: the last frame with tick <= the sample tick.
  auto cur = std::upper_bound(fr.begin(), fr.end(), w.from, [](uint32_t x, const Frame& f) { return x < f.tick; });
  size_t si = 0;
  const auto& st = player.states;
  for (uint32_t i = 0; i < n; ++i) {
    uint64_t tt = uint64_t{w.from} + uint64_t{step} * i;
    uint32_t t = tt > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(tt);
    while (cur != fr.end() && cur->tick <= t) ++cur;
    bool has_before = cur != fr.begin();
    // Before the player's first frame, that frame's position is used, but the sample is not live,
    // so health, weapon and flags are zero.
    const Frame& S = has_before ? *(cur - 1) : *first;
    // A frame more than a second old keeps its position but no longer counts as alive. has_before
    // is tested first, because t - S.tick would wrap for a later frame.
    bool live = has_before && t - S.tick <= tps && S.alive;
    out.x.push_back(to_i32(S.pos[0]));
    out.y.push_back(to_i32(S.pos[1]));
    out.z.push_back(to_i32(S.pos[2]));
    out.yaw.push_back(to_i16(S.yaw));
    out.hp.push_back(live ? S.health : 0);
    out.w.push_back(live ? S.weapon : 0);
    uint8_t f = 0;
    if (live) {
      f |= file::ALIVE;
      if (S.duck >= 0.5f) f |= file::DUCKED;
      if (S.scoped) f |= file::SCOPED;
      if (S.airborne) f |= file::AIRBORNE;
      if (S.walking) f |= file::WALKING;
      while (si < st.size() && st[si].tick <= t) ++si;
      // The state index moves only during live samples and catches up at the next one, as it
      // passes all states up to t.
      if (si > 0 && st[si - 1].spotted) f |= file::SPOTTED;
    }
    out.f.push_back(f);
  }
  auto row = [](const cs2_demo::State& s, uint32_t tick) {
    return file::StateRow{tick,           s.money,        s.armor,        s.helmet != 0,  s.defuser != 0,
                          s.bomb != 0,    s.grenades[0],  s.grenades[1],  s.grenades[2],  s.grenades[3],
                          s.grenades[4],  s.equipment};
  };
  // Compares two rows in everything but the tick.
  auto same = [](const file::StateRow& a, const file::StateRow& b) {
    file::StateRow x = a;
    x.tick = b.tick;
    return x == b;
  };
  auto after = std::upper_bound(st.begin(), st.end(), w.from, [](uint32_t x, const cs2_demo::State& s) { return x < s.tick; });
  auto it = st.begin();
  // The state in force when the recorded part begins opens the list, stamped with w.from. Without
  // one, the first state within the part opens it at its own tick; failing that, the list stays
  // empty.
  if (after != st.begin()) {
    out.state.push_back(row(*(after - 1), w.from));
    it = after;
  } else if (!st.empty() && st.front().tick <= w.to) {
    out.state.push_back(row(st.front(), st.front().tick));
    it = st.begin() + 1;
  } else {
    it = st.end();
  }
  for (; it != st.end() && it->tick <= w.to; ++it) {
    file::StateRow r = row(*it, it->tick);
    // Only changes are stored. back() is valid here, because the loop runs only after one of the
    // branches above has added a row.
    if (!same(r, out.state.back())) out.state.push_back(r);
  }
  return out;
}

// Drops points that a steady straight flight between two kept points would nearly pass through. It
// is Ramer-Douglas-Peucker measured in time: a point is compared with the place reached at its own
// tick, so a change of speed on a straight line is kept too. Order stays, and so do both ends.
std::vector<file::PathPoint> thin(const std::vector<std::pair<uint32_t, std::array<float, 3>>>& pts) {
  std::vector<file::PathPoint> out;
  size_t k = pts.size();
  if (k == 0) return out;
  std::vector<bool> keep(k, false);
  // With one point both ends are the same, and the single range is popped at once.
  keep[0] = keep[k - 1] = true;
  // The ranges still to be checked are kept in a vector, so a long flight does not deepen the call
  // stack.
  std::vector<std::pair<size_t, size_t>> stack{{0, k - 1}};
  while (!stack.empty()) {
    // Copies the pair, because stack.back() is overwritten below while a and b are still needed.
    auto [a, b] = stack.back();
    if (b <= a + 1) {
      stack.pop_back();
      continue;
    }
    double best = -1;
    size_t m = a + 1;
    const auto& A = pts[a];
    const auto& B = pts[b];
    for (size_t j = a + 1; j < b; ++j) {
      double u = 0;
      // u is the share of the time between the ends: with A at tick 0 and B at 10, a point at 5
      // has u = 0.5. If both ends share a tick, u stays 0, which avoids dividing by zero and
      // measures from A.
      if (A.first < B.first) {
        double num = pts[j].first > A.first ? double(pts[j].first - A.first) : 0.0;
        u = num / double(B.first - A.first);
      }
      double d2 = 0;
      for (int c = 0; c < 3; ++c) {
        double ref = double(A.second[c]) + u * (double(B.second[c]) - double(A.second[c]));
        double diff = double(pts[j].second[c]) - ref;
        d2 += diff * diff;
      }
      double d = std::sqrt(d2);
      if (!(d < best)) {  // the later point wins a tie
        best = d;
        m = j;
      }
    }
    // A point more than 4 units off is kept and splits the range in two; otherwise all points
    // between the ends are dropped.
    if (best > 4.0) {
      keep[m] = true;
      stack.back() = {a, m};
      stack.emplace_back(m, b);
    } else {
      stack.pop_back();
    }
  }
  for (size_t i = 0; i < k; ++i)
    if (keep[i]) out.push_back(path_point(pts[i].first, pts[i].second));
  return out;
}

// Fails with NoRounds if the demo has no rounds or nobody who played, and with Unreadable if a
// limit on samples or flight points is passed. These checks come before the tracks are built, so
// an oversized demo costs little.
std::expected<MatchFile, ReadError> convert(const Demo& demo, std::optional<uint64_t> me, const NameHint& hint) {
  using K = ReadError::Kind;
  if (demo.rounds.empty()) return std::unexpected(ReadError{K::NoRounds, {}});
  // A rate that is not finite or is below 1 is replaced by 64.
  double rate = std::isfinite(demo.tick_rate) && demo.tick_rate >= 1.0f ? demo.tick_rate : 64.0;
  Game g{demo, {}, {}, {}, 64};
  g.windows.reserve(demo.rounds.size());
  for (const auto& r : demo.rounds) g.windows.push_back(window_of(r, demo, rate));
  g.tps = to_u32(rate);
  g.rosters = make_rosters(demo, g.windows, g.tps);
  uint64_t next = 0;
  g.match_index.resize(demo.players.size());
  // Numbers the players without gaps, in the demo's order. The tracks, header players and
  // scoreboard rows are filled in that same order, so one number finds a player in all three.
  for (size_t i = 0; i < demo.players.size(); ++i)
    if (g.rosters.roster_of[i]) g.match_index[i] = next++;
  if (next == 0) return std::unexpected(ReadError{K::NoRounds, {}});
  // A sixteenth of a second: 4 ticks at 64, 8 at 128. At very low rates it would round to 0, hence
  // the minimum of one tick.
  uint32_t step = to_u32(rate * 0.0625);
  if (step == 0) step = 1;

  std::vector<uint32_t> samples;
  uint64_t total = 0;
  for (size_t i = 0; i < g.windows.size(); ++i) {
    // The + 1 counts the sample at from itself: from 1680 to 5640 at step 4 gives 991.
    uint64_t n = (g.windows[i].to - g.windows[i].from) / step + 1;
    if (n > kMaxRoundSamples)
      return std::unexpected(ReadError{K::Unreadable, "round " + std::to_string(i + 1) + " has " + std::to_string(n) +
                                                          " samples, more than the " + std::to_string(kMaxRoundSamples) +
                                                          " of the longest round"});
    samples.push_back(static_cast<uint32_t>(n));
    total += n * next;
  }
  if (total > kMaxSamples)
    return std::unexpected(ReadError{K::Unreadable, std::to_string(total) + " samples in all, more than the " +
                                                        std::to_string(kMaxSamples) + " of the longest match"});
  size_t longest = 0;
  for (const auto& gr : demo.grenades) longest = std::max(longest, gr.path.size());
  if (longest > kMaxFlight)
    return std::unexpected(ReadError{K::Unreadable, "a grenade's flight has " + std::to_string(longest) +
                                                        " points, more than the " + std::to_string(kMaxFlight) +
                                                        " of the longest flight"});

  bool me_found = false;
  size_t me_pos = 0;
  std::optional<uint64_t> me_index;
  // An id of 0 counts as none given.
  if (me && *me != 0) {
    for (size_t i = 0; i < demo.players.size(); ++i)
      if (demo.players[i].steam_id == *me) {
        me_pos = i;
        // A player in the demo without a roster counts as not found, which keeps points() from
        // reading an empty roster.
        me_found = g.rosters.roster_of[i].has_value();
        if (me_found) me_index = g.match_index[i];
        break;
      }
  }

  MatchFile out;
  out.rounds.reserve(g.windows.size());
  for (size_t i = 0; i < g.windows.size(); ++i) {
    const Window& w = g.windows[i];
    file::RoundData rd;
    rd.t0 = w.from;
    rd.n = samples[i];
    rd.players.reserve(next);
    // A player absent from the round still gets an empty entry; leaving it out would shift the
    // numbers of those after.
    for (size_t p = 0; p < demo.players.size(); ++p)
      if (g.match_index[p]) rd.players.push_back(track(demo.players[p], w, step, rd.n, g.tps));
    rd.kills = kills(g, w);
    rd.blinds = blinds(g, w);
    rd.shots = shots(g, w);
    rd.grenades = grenades(g, w);
    rd.bomb = bomb(g, w);
    out.rounds.push_back(std::move(rd));
  }

  file::MatchHeader& h = out.header;
  h.map = demo.map;
  h.server = demo.server;
  // What the server's name shows goes before the caller's hint, which is used only if the name
  // settles nothing.
  if (demo.server.starts_with(kFaceitDomain)) h.source = file::Source::faceit;
  else if (demo.server.find("Valve") != std::string::npos) h.source = file::Source::valve;
  else if (hint.source) h.source = *hint.source;
  else h.source = file::Source::other;
  h.source_match_id = hint.match_id;
  for (size_t i = 0; i < demo.players.size(); ++i) {
    if (!g.rosters.roster_of[i]) continue;
    file::Player p;
    p.name = demo.players[i].name;
    p.steam_id = std::to_string(demo.players[i].steam_id);
    p.roster = *g.rosters.roster_of[i];
    for (const auto& [s, e] : demo.players[i].away)
      if (e > demo.match_start && s < e) p.away.push_back({s, e});
    h.players.push_back(std::move(p));
  }
  // Looks for the first round with team names set by its live tick. The names belong to sides, so
  // that round's sides tell which roster bears which. If both names are empty, the next round is
  // tried.
  for (size_t i = 0; i < g.windows.size(); ++i) {
    const cs2_demo::TeamNames* last = nullptr;
    for (const auto& t : demo.teams)
      if (t.tick <= g.windows[i].live) last = &t;
    if (!last || (last->t.empty() && last->ct.empty())) continue;
    for (int r = 0; r < 2; ++r) h.rosters[static_cast<size_t>(r)].name = g.rosters.sides[i][static_cast<size_t>(r)] == Side::t ? last->t : last->ct;
    break;
  }
  for (const auto& w : demo.weapons) h.weapons.push_back(strip_weapon(w));

  // Round headers.
  std::optional<size_t> half;
  // The first round whose sides differ from the round before. Later switches are not looked for.
  for (size_t i = 1; i < g.windows.size(); ++i)
    if (g.rosters.sides[i] != g.rosters.sides[i - 1]) {
      half = i;
      break;
    }
  std::array<uint32_t, 2> score{0, 0};
  for (size_t i = 0; i < g.windows.size(); ++i) {
    const auto& r = demo.rounds[i];
    const Window& w = g.windows[i];
    file::RoundHeader rh;
    rh.number = r.number;
    rh.from = w.from;
    rh.live = w.live;
    rh.decided = w.decided;
    rh.to = w.to;
    rh.sides = g.rosters.sides[i];
    // The demo names the winning side; the round's sides turn it into a roster. A round without a
    // winner on team 2 or 3 leaves the score as it was.
    if (r.has_winner && (r.winner == 2 || r.winner == 3)) {
      Side won = r.winner == 2 ? Side::t : Side::ct;
      if (rh.sides[0] == won) rh.winner = 0;
      else if (rh.sides[1] == won) rh.winner = 1;
      if (rh.winner) ++score[*rh.winner];
    }
    // The score after this round, its own point included.
    rh.score = score;
    switch (r.reason) {
      case 0: rh.reason = file::Reason::elimination; break;
      case 1: rh.reason = file::Reason::bomb; break;
      case 2: rh.reason = file::Reason::defuse; break;
      case 3: rh.reason = file::Reason::time; break;
      default: rh.reason = file::Reason::other;
    }
    rh.time_limit = to_u32(r.time_limit);
    // The opening round and the first one after the switch are pistol rounds whatever the
    // equipment is worth.
    if (i == 0 || (half && i == *half)) {
      rh.buy = {file::Buy::pistol, file::Buy::pistol};
    } else {
      uint64_t sum[2] = {0, 0}, count[2] = {0, 0};
      for (size_t p = 0; p < demo.players.size(); ++p) {
        auto ro = g.rosters.roster_of[p];
        if (!ro) continue;
        const Frame* f = frame_at_live(demo.players[p], w.live, g.tps);
        if (!f || !f->alive) continue;
        const auto* s = demo.players[p].state_at(w.live);
        // A living player without a state adds nothing to the sum but still counts in the average.
        sum[*ro] += s ? s->equipment : 0;
        ++count[*ro];
      }
      for (int k = 0; k < 2; ++k) {
        uint64_t avg = count[k] ? sum[k] / count[k] : 0;
        if (avg > 0xFFFFFFFFull) avg = 0xFFFFFFFFull;
        // Judged by the average for each living player: 16000 over five is 3200, a force buy;
        // exactly 3500 is already full. A roster with nobody alive averages 0 and counts as eco.
        rh.buy[static_cast<size_t>(k)] = avg < 1000 ? file::Buy::eco : avg < 3500 ? file::Buy::force : file::Buy::full;
      }
    }
    rh.overtime = demo.overtime_at(r.freeze_end);
    std::vector<file::TickPair> ps;
    for (const auto& p : demo.pauses) {
      // Cuts each pause to the time from live to decided; what lies wholly outside leaves s >= e
      // and is dropped.
      uint32_t s = std::max(p.start, w.live), e = std::min(p.end, w.decided);
      if (s < e) ps.push_back({s, e});
    }
    std::sort(ps.begin(), ps.end());
    for (const auto& p : ps) {
      // Joins pauses that overlap or touch, which works only because they were just sorted by
      // start: 100-200 and 150-300 become 100-300.
      if (!rh.paused.empty() && p[0] <= rh.paused.back()[1]) rh.paused.back()[1] = std::max(rh.paused.back()[1], p[1]);
      else rh.paused.push_back(p);
    }
    h.rounds.push_back(std::move(rh));
  }
  h.scoreboard = scoreboard(g);
  h.points = points(g, me_found, me_pos);
  h.takeovers = takeovers(g);
  h.version = 1;
  h.tick_rate = to_u32(rate);
  h.step = step;
  h.me = me_index;
  h.bomb_seconds = to_u32(demo.bomb_seconds);
  // Must stay after the fields above it, since markers() reads the player, step and tick rate from
  // the header.
  h.markers = markers(h, out.rounds);
  return out;
}

}  // namespace replay::convert
