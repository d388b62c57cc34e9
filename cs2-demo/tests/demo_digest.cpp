/*
 * Hashes a whole Demo by walking its fields through one overloaded function object, Feed, which
 * passes the bytes of each plain value to a single running SHA-256. Containers and structs call
 * back into the same object for their parts until only numbers and text are left. The order of the
 * calls is part of the result, so reordering, adding or retyping a field changes the digest even
 * for the same demo.
 */
#include "cs2-demo/tests/demo_digest.hpp"

#include <cstring>
#include <type_traits>

#include "common/hex.hpp"
#include "common/sha256.hpp"

namespace cs2_demo::testing {

namespace {

using namespace cs2_demo;

// Overloads call one another through (*this), so a new struct in the demo needs just an overload
// that lists its fields.
struct Feed {
  common::Sha256 sha;
  template <typename T>
    requires std::is_arithmetic_v<T>
  void operator()(T v) {
    // The value's own bytes are hashed, so width counts: 1 as a 32-bit integer and 1 as a 64-bit
    // one feed different data, and 0.0 differs from -0.0.
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    sha.update(std::span<const uint8_t>(b, sizeof(T)));
  }
  // The length goes first, so that "ab" then "c" cannot feed the same bytes as "a" then "bc".
  void operator()(const std::string& s) {
    (*this)(s.size());
    sha.update(s);
  }
  template <typename T, size_t N>
  void operator()(const std::array<T, N>& a) {
    // No length is fed, since N is fixed by the type.
    for (const auto& v : a) (*this)(v);
  }
  template <typename T>
  void operator()(const std::optional<T>& o) {
    (*this)(o.has_value());
    // The presence flag went in before this, so an empty optional and one holding zero differ.
    if (o) (*this)(*o);
  }
  template <typename A, typename B>
  void operator()(const std::pair<A, B>& p) {
    (*this)(p.first);
    (*this)(p.second);
  }
  template <typename T, typename Alloc>
  void operator()(const std::vector<T, Alloc>& v) {
    (*this)(v.size());
    for (const auto& x : v) (*this)(x);
  }
  void operator()(const Frames& v) {
    (*this)(v.size());
    for (const auto& x : v) (*this)(x);
  }
  // Fields are fed one by one, not as a block of memory, because padding between members has no
  // defined content.
  void operator()(const Frame& f) {
    (*this)(f.tick), (*this)(f.pos), (*this)(f.yaw), (*this)(f.pitch), (*this)(f.duck), (*this)(f.weapon);
    (*this)(f.health), (*this)(f.team), (*this)(f.airborne), (*this)(f.walking), (*this)(f.alive), (*this)(f.scoped);
  }
  void operator()(const State& s) {
    (*this)(s.tick), (*this)(s.money), (*this)(s.equipment), (*this)(s.armor), (*this)(s.grenades);
    (*this)(s.helmet), (*this)(s.defuser), (*this)(s.bomb), (*this)(s.spotted);
  }
  void operator()(const Player& p) {
    (*this)(p.name), (*this)(p.frames), (*this)(p.shots), (*this)(p.jumps), (*this)(p.states), (*this)(p.away);
    (*this)(p.steam_id), (*this)(p.side);
  }
  void operator()(const Round& r) {
    (*this)(r.score), (*this)(r.number), (*this)(r.start), (*this)(r.freeze_end), (*this)(r.decided), (*this)(r.end);
    (*this)(r.time_limit), (*this)(r.reason), (*this)(r.has_winner), (*this)(r.winner);
  }
  void operator()(const Grenade& g) {
    (*this)(g.thrower), (*this)(g.path), (*this)(g.fires), (*this)(g.end), (*this)(g.detonation), (*this)(g.thrown);
    (*this)(g.kind);
  }
  void operator()(const Kill& k) {
    (*this)(k.victim), (*this)(k.attacker), (*this)(k.assister), (*this)(k.weapon), (*this)(k.tick), (*this)(k.headshot);
    (*this)(k.flash_assist), (*this)(k.through_smoke), (*this)(k.wallbang), (*this)(k.noscope), (*this)(k.attacker_blind);
  }
  void operator()(const Plant& p) { (*this)(p.tick), (*this)(p.pos), (*this)(p.player); }
  void operator()(const Hurt& h) {
    (*this)(h.victim), (*this)(h.attacker), (*this)(h.weapon), (*this)(h.tick), (*this)(h.damage), (*this)(h.armor);
    (*this)(h.hitgroup);
  }
  void operator()(const Blind& b) { (*this)(b.victim), (*this)(b.attacker), (*this)(b.tick), (*this)(b.seconds); }
  void operator()(const BombEvent& b) { (*this)(b.player), (*this)(b.tick), (*this)(b.pos), (*this)(b.kind); }
  void operator()(const TeamNames& t) { (*this)(t.tick), (*this)(t.t), (*this)(t.ct); }
  // The arithmetic overload does not accept enumerations, so a value of such a type has to be cast
  // to an integer as here.
  void operator()(const Pause& p) {
    (*this)(p.start), (*this)(p.end), (*this)(static_cast<int>(p.kind.kind)), (*this)(p.kind.team);
  }
  void operator()(const Takeover& t) { (*this)(t.bot), (*this)(t.player), (*this)(t.start), (*this)(t.end); }
};

}  // namespace

// A field added to Demo takes part only once it is named here.
std::string digest(const Demo& d) {
  Feed f;
  f(d.map), f(d.server), f(d.players), f(d.weapons), f(d.rounds), f(d.grenades), f(d.kills), f(d.plants), f(d.hurts);
  f(d.blinds), f(d.bomb), f(d.teams), f(d.pauses), f(d.overtimes), f(d.takeovers), f(d.build.build), f(d.build.version);
  f(d.tick_rate), f(d.first_tick), f(d.last_tick), f(d.bomb_seconds), f(d.match_start);
  auto out = f.sha.finish();
  // The first 16 of the 32 hash bytes give 32 digits.
  return common::hex_lower(std::span(out).first(16));
}

}  // namespace cs2_demo::testing
