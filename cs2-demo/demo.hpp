// What the demo reader gathers from one CS2 demo: players with a sample on
// every tick, rounds, kills, damage, blindings, grenades, the bomb's life,
// pauses, overtimes and bot take-overs. Made by read(), read by the
// conversion into a match file.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/huge_pages.hpp"

namespace cs2_demo {

using Tick = uint32_t;
using Pos = std::array<float, 3>;
using PlayerRef = std::optional<size_t>;

struct Frame {
  Tick tick = 0;
  Pos pos{};
  float yaw = 0, pitch = 0, duck = 0;
  uint16_t weapon = 0;
  uint8_t health = 0, team = 0, airborne = 0, walking = 0, alive = 0, scoped = 0;
};

struct State {
  Tick tick = 0;
  uint32_t money = 0, equipment = 0;
  uint8_t armor = 0;
  std::array<uint8_t, 5> grenades{};  // smoke, flashbang, HE, fire, decoy
  uint8_t helmet = 0, defuser = 0, bomb = 0, spotted = 0;
  bool same_values(const State& o) const {
    return money == o.money && equipment == o.equipment && armor == o.armor && grenades == o.grenades &&
           helmet == o.helmet && defuser == o.defuser && bomb == o.bomb && spotted == o.spotted;
  }
};

struct Player {
  std::string name;
  std::vector<Frame, common::HugePageAllocator<Frame>> frames;  // a full match's are tens of MiB
  std::vector<std::pair<Tick, uint16_t>> shots;
  std::vector<Tick> jumps;
  std::vector<State> states;
  std::vector<std::pair<Tick, Tick>> away;
  uint64_t steam_id = 0;
  uint8_t side = 2;

  const State* state_at(Tick tick) const;
};

struct Round {
  std::array<uint32_t, 2> score{};  // T, CT
  uint32_t number = 0;
  Tick start = 0, freeze_end = 0, decided = 0, end = 0;
  float time_limit = 0;
  uint8_t reason = 255;
  uint8_t has_winner = 0;
  uint8_t winner = 0;
};

struct Grenade {
  PlayerRef thrower;
  std::vector<std::pair<Tick, Pos>> path;
  std::vector<Pos> fires;
  std::optional<Tick> end;
  std::optional<std::pair<Tick, Pos>> detonation;
  Tick thrown = 0;
  uint8_t kind = 0;  // 0 smoke, 1 flashbang, 2 HE, 3 molotov, 4 incendiary, 5 decoy
};

struct Kill {
  PlayerRef victim, attacker, assister;
  std::string weapon;
  Tick tick = 0;
  uint8_t headshot = 0, flash_assist = 0, through_smoke = 0, wallbang = 0, noscope = 0, attacker_blind = 0;
};

struct Plant {
  Tick tick = 0;
  Pos pos{};
  PlayerRef player;
};

struct Hurt {
  PlayerRef victim, attacker;
  std::string weapon;
  Tick tick = 0;
  uint8_t damage = 0, armor = 0, hitgroup = 0;
};

struct Blind {
  PlayerRef victim, attacker;
  Tick tick = 0;
  float seconds = 0;
};

struct BombEvent {
  PlayerRef player;
  Tick tick = 0;
  Pos pos{};
  uint8_t kind = 0;  // pickup, drop, plant start, planted, defuse start, defused, exploded
};

struct TeamNames {
  Tick tick = 0;
  std::string t, ct;
};

struct PauseKind {
  enum class Case { Timeout, Technical, Paused };
  Case kind = Case::Paused;
  uint8_t team = 0;  // Timeout only
  bool operator==(const PauseKind& o) const {
    return kind == o.kind && (kind != Case::Timeout || team == o.team);
  }
};

struct Pause {
  Tick start = 0, end = 0;
  PauseKind kind;
};

struct Takeover {
  size_t bot = 0, player = 0;
  Tick start = 0, end = 0;
};

struct Build {
  uint32_t build = 0, version = 0;
  std::string text() const;
  bool newer_than_known() const;
};

inline constexpr Build kNewestBuild{10955, 14194};

struct Demo {
  std::string map, server;
  std::vector<Player> players;
  std::vector<std::string> weapons;
  std::vector<Round> rounds;
  std::vector<Grenade> grenades;
  std::vector<Kill> kills;
  std::vector<Plant> plants;
  std::vector<Hurt> hurts;
  std::vector<Blind> blinds;
  std::vector<BombEvent> bomb;
  std::vector<TeamNames> teams;
  std::vector<Pause> pauses;
  std::vector<std::pair<Tick, uint32_t>> overtimes;
  std::vector<Takeover> takeovers;
  Build build;
  float tick_rate = 64;
  Tick first_tick = 0, last_tick = 0;
  float bomb_seconds = 40;
  Tick match_start = 0;

  uint32_t overtime_at(Tick tick) const;
  const std::string& weapon(uint16_t ref) const;
};

struct Error {
  enum class Kind { NotDemo, Csgo, CutOff, UnknownBuild, Damaged };
  Kind kind;
  std::string text;  // UnknownBuild, Damaged
  Build build;       // UnknownBuild
  std::string message() const;
};

// Reads a whole demo file, plain or one zstd stream.
std::expected<Demo, Error> read(std::vector<uint8_t> bytes);

// Reads a plain demo file given piece by piece, in the file's order and in
// pieces of any size, keeping no more of it than the command being read:
// the same demo or error as read() of the whole file. The length of the
// file need not be known before its end.
class Reading {
 public:
  Reading();
  ~Reading();
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  // How many ticks the recording holds, when known beforehand: each
  // player's frames are made ready for them.
  void expect_ticks(size_t ticks);
  // The next bytes of the file.
  void feed(std::span<const uint8_t> piece);
  // The file ends here. `cut` when the bytes came unpacked from a stream
  // that ended before its end.
  std::expected<Demo, Error> finish(bool cut = false);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace cs2_demo
