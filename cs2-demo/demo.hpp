// What the demo reader gathers from one CS2 demo: players with a sample on
// every tick, rounds, kills, damage, blindings, grenades, the bomb's life,
// pauses, overtimes and bot take-overs. Made by read(), read by the
// conversion into a match file.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "common/pages.hpp"


namespace cs2_demo {

using Tick = uint32_t;
using Pos = std::array<float, 3>;
using PlayerRef = std::optional<size_t>;

struct Frame {
  Tick tick = 0;
  Pos pos{};
  float yaw = 0, pitch = 0, duck = 0;
  uint16_t weapon = 0;
  uint8_t health = 0;
  // The side (2 or 3: only players on a side are sampled) and the flags,
  // in one byte, so that a frame takes 32.
  uint8_t team : 4 = 0, airborne : 1 = 0, walking : 1 = 0, alive : 1 = 0, scoped : 1 = 0;
};

// A player's frames, in blocks that stay where they are: the list grows
// without moving what it holds, takes memory only as it fills, and gives
// it back to the system when it goes.
class Frames {
 public:
  static constexpr size_t kBlockBits = 13;  // 8192 frames, 256 KiB
  static constexpr size_t kBlock = size_t{1} << kBlockBits;

  template <typename F>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = Frame;
    using difference_type = std::ptrdiff_t;
    using pointer = F*;
    using reference = F&;
    using List = std::conditional_t<std::is_const_v<F>, const Frames, Frames>;

    Iter() = default;
    Iter(List* list, size_t i) : list_(list), i_(i) {}
    operator Iter<const Frame>() const { return {list_, i_}; }
    F& operator*() const { return (*list_)[i_]; }
    F* operator->() const { return &(*list_)[i_]; }
    F& operator[](difference_type n) const { return (*list_)[static_cast<size_t>(static_cast<difference_type>(i_) + n)]; }
    Iter& operator++() { return ++i_, *this; }
    Iter operator++(int) { return {list_, i_++}; }
    Iter& operator--() { return --i_, *this; }
    Iter operator--(int) { return {list_, i_--}; }
    Iter& operator+=(difference_type n) { return i_ = static_cast<size_t>(static_cast<difference_type>(i_) + n), *this; }
    Iter& operator-=(difference_type n) { return *this += -n; }
    friend Iter operator+(Iter a, difference_type n) { return a += n; }
    friend Iter operator+(difference_type n, Iter a) { return a += n; }
    friend Iter operator-(Iter a, difference_type n) { return a -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }

   private:
    List* list_ = nullptr;
    size_t i_ = 0;
  };
  using iterator = Iter<Frame>;
  using const_iterator = Iter<const Frame>;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Frame& operator[](size_t i) { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }
  const Frame& operator[](size_t i) const { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }
  Frame& front() { return (*this)[0]; }
  const Frame& front() const { return (*this)[0]; }
  Frame& back() { return (*this)[size_ - 1]; }
  const Frame& back() const { return (*this)[size_ - 1]; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }
  // Inlined where it is used (a frame a player a tick), which clang does
  // not choose by itself; a new block is made out of line.
  [[gnu::always_inline]] void push_back(const Frame& f) {
    if ((size_ & (kBlock - 1)) == 0) add_block();
    blocks_.back().push_back(f);
    ++size_;
  }

 private:
  [[gnu::noinline]] void add_block() { blocks_.emplace_back().reserve(kBlock); }
  std::vector<std::vector<Frame, common::PageAllocator<Frame>>> blocks_;  // all full but the last
  size_t size_ = 0;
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
  Frames frames;  // a full match's are tens of MiB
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
