// The observer that gathers a CS2 match from the parser's callbacks: its
// state, the property paths it reads, and the trackers of rounds, the bomb
// and stretches. Its work is spread over reader.cpp (entities and the tick
// end), players.cpp, rounds.cpp, events.cpp, bomb.cpp and assembly.cpp.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cs2-demo/demo.hpp"
#include "cs2-demo/parser.hpp"

namespace cs2_demo {

// The property paths the reader reads, each resolved once per class.
struct Props {
  Prop team{"m_iTeamNum"}, steam_id{"m_steamID"}, name{"m_iszPlayerName"}, connected{"m_iConnected"},
      controlling_bot{"m_bControllingBot"}, pawn{"m_hPawn"}, player_pawn{"m_hPlayerPawn"},
      money{"m_pInGameMoneyServices.m_iAccount"};
  Prop cell_x{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_cellX"},
      cell_y{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_cellY"},
      cell_z{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_cellZ"},
      vec_x{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_vecX"},
      vec_y{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_vecY"},
      vec_z{"CBodyComponent.m_skeletonInstance.m_vecOrigin.m_vecZ"};
  Prop eye_angles{"m_angEyeAngles"}, health{"m_iHealth"}, life_state{"m_lifeState"}, flags{"m_fFlags"},
      active_weapon{"m_pWeaponServices.m_hActiveWeapon"}, ammo{"m_pWeaponServices.m_iAmmo"},
      item_index{"m_AttributeManager.m_Item.m_iItemDefinitionIndex"}, armor{"m_ArmorValue"},
      helmet{"m_pItemServices.m_bHasHelmet"}, defuser{"m_pItemServices.m_bHasDefuser"},
      equipment{"m_unCurrentEquipmentValue"}, spotted{"m_entitySpottedState.m_bSpotted"},
      duck{"m_pMovementServices.m_flDuckAmount"}, walking{"m_bIsWalking"}, scoped{"m_bIsScoped"};
  Prop score{"m_iScore"}, clan_name{"m_szClanTeamname"};
  Prop warmup{"m_pGameRules.m_bWarmupPeriod"}, freeze{"m_pGameRules.m_bFreezePeriod"},
      rounds_played{"m_pGameRules.m_totalRoundsPlayed"}, win_reason{"m_pGameRules.m_eRoundWinReason"},
      round_time{"m_pGameRules.m_iRoundTime"}, technical_timeout{"m_pGameRules.m_bTechnicalTimeOut"},
      t_timeout{"m_pGameRules.m_bTerroristTimeOutActive"}, ct_timeout{"m_pGameRules.m_bCTTimeOutActive"},
      paused{"m_pGameRules.m_bGamePaused"}, waiting_for_resume{"m_pGameRules.m_bMatchWaitingForResume"},
      overtime{"m_pGameRules.m_nOvertimePlaying"};
  Prop owner{"m_hOwnerEntity"}, has_exploded{"m_bHasExploded"}, timer_length{"m_flTimerLength"},
      thrower{"m_hThrower"}, fire_count{"m_fireCount"}, fire_positions{"m_firePositions"},
      fire_lifetime{"m_nFireLifetime"};

  // Every path above, for the parser to keep only their values.
  static constexpr size_t kCount = 49;
  std::array<std::string_view, kCount> paths() const;
};

// Typed reads of properties, as the observer needs them.
inline std::optional<double> f(const Entity& e, const Prop& p) {
  double d;
  if (!e.number(p, d)) return std::nullopt;
  return d;
}
std::optional<uint64_t> u(const Entity& e, const Prop& p);
bool set(const Entity& e, const Prop& p);  // present and not 0
std::optional<Pos> origin(const Entity& e, const Props& props);
inline uint64_t sat_u64(double d) {
  if (!(d > 0)) return 0;
  if (d >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(d);
}
inline double clampd(double v, double lo, double hi) { return std::isnan(v) ? lo : std::min(hi, std::max(lo, v)); }
inline uint8_t u8_of(std::optional<double> v) { return v ? static_cast<uint8_t>(clampd(*v, 0, 255)) : 0; }
inline uint32_t u32_of(std::optional<double> v) { return v ? static_cast<uint32_t>(clampd(*v, 0, 4294967295.0)) : 0; }
inline int32_t i32_of(std::optional<double> v) {
  if (!v || std::isnan(*v)) return 0;
  return static_cast<int32_t>(clampd(*v, -2147483648.0, 2147483647.0));
}

inline constexpr uint64_t kNoHandle = 0x3FFF;
inline int64_t handle_index(uint64_t h) { return static_cast<int64_t>(h & 0x3FFF); }

template <typename K>
struct Stretches {
  std::vector<std::pair<K, Tick>> open;
  std::vector<std::tuple<K, Tick, Tick>> closed;

  void tick(const std::vector<K>& active, Tick now) {
    for (size_t i = 0; i < open.size();) {
      if (std::find(active.begin(), active.end(), open[i].first) == active.end()) {
        closed.emplace_back(open[i].first, open[i].second, now);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    for (const auto& k : active) {
      bool is_open = std::any_of(open.begin(), open.end(), [&](const auto& o) { return o.first == k; });
      if (!is_open) open.emplace_back(k, now);
    }
  }
  void finish(Tick last) {
    for (const auto& [k, start] : open) closed.emplace_back(k, start, std::max(last, start));
    open.clear();
    std::stable_sort(closed.begin(), closed.end(), [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
  }
};

enum class FKind { None, Grenade, Fire, CarriedBomb, PlantedBomb, Controller, Team, Rules };
struct Followed {
  FKind kind = FKind::None;
  size_t grenade = 0;
};

struct BombLife {
  std::optional<size_t> dropped;  // index of the drop event
  struct PlantRec {
    size_t event;
    Pos pos;
    PlayerRef planter;
  };
  std::optional<PlantRec> plant;
  std::vector<BombEvent> events;
  std::vector<size_t> follow;
  std::optional<std::pair<Tick, Pos>> pending;

  void reset();
  void pickup(Tick t, PlayerRef p, Pos pos);
  void drop(Tick t, PlayerRef p, Pos pos);
  void lies_at(Pos pos);
  void planted(Tick t, PlayerRef p, Pos pos);
  void exploded(Tick t);
};

struct Rounds {
  enum class S { None, Open, Won };
  S state = S::None;
  Round open;  // scores, start, freeze_end, decided, time_limit, reason, winner
  bool warmup = false;
  std::vector<Round> recorded;
  int32_t t_score = 0, ct_score = 0;
  int32_t played = 0, win_reason = 0, round_time = 0;
  bool warm = false;
  Tick match_start = 0;

  void close(Tick now);
  void open_new(Tick now);
  void restart(Tick now);
  // What the game rules said at a tick's end; `live` is set when they say
  // neither warm-up nor freeze period.
  void rules(Tick now, int32_t played, int32_t reason, int32_t time, bool warm, bool live);
  void scores(Tick now, int32_t t, int32_t ct);
  void finish(Tick last, std::vector<Round>& out);
};

// Entity index -> player index, emptied at every tick end: an entry holds
// the count of emptyings it was put after.
class IndexMap {
 public:
  void clear() { ++round_; }
  void put(int64_t k, size_t player) {
    if (k < 0 || k > 0xFFFF) return;
    if (v_.size() <= static_cast<size_t>(k)) v_.resize(static_cast<size_t>(k) + 1);
    v_[static_cast<size_t>(k)] = {round_, player};
  }
  std::optional<size_t> find(int64_t k) const {
    if (k < 0 || static_cast<size_t>(k) >= v_.size() || v_[static_cast<size_t>(k)].round != round_) return std::nullopt;
    return v_[static_cast<size_t>(k)].player;
  }

 private:
  struct Entry {
    uint64_t round = 0;
    size_t player = 0;
  };
  std::vector<Entry> v_;
  uint64_t round_ = 1;
};

// What the tick end read from an entity, kept with the entity's version:
// while the version stays the same the values are not read again.
struct ControllerView {
  uint64_t version = 0;
  uint8_t team = 0;
  uint64_t steam_id = 0;
  std::string_view name;  // valid while the version stays the same
  bool connected = false, controlling_bot = false;
  std::optional<uint64_t> pawn, player_pawn;
  uint32_t money = 0;
  // The player these values gave, while no player has been made or
  // renamed since (the reader's count of such changes then; 0 for none).
  size_t player = 0;
  uint64_t players_seen = 0;
};
struct PawnView {
  uint64_t version = 0;
  // The active weapon's entity (-1 none) and its version then (0 none).
  int64_t weapon_entity = -1;
  uint64_t weapon_version = 0;
  bool ok = false;  // the pawn has a position
  bool alive = false;
  // The parts of the position as last read: the cell on each axis, then
  // the offset within it.
  std::array<std::optional<double>, 6> place;
  Frame frame;  // without its tick, team and weapon
  State state;  // without its tick, money and bomb
  std::string_view weapon;
};
struct TeamView {
  uint64_t version = 0;
  uint8_t num = 0;
  int32_t score = 0;
  std::string_view name;
};
struct RulesView {
  uint64_t version = 0;
  bool warm = false, live = false;
  int32_t played = 0, reason = 0, time = 0;
  std::optional<PauseKind> pause;
  std::optional<double> overtime;
};

struct Sample {
  size_t player;
  int64_t pawn;
  Frame frame;
  State state;
  std::string_view weapon;
};

class Reader : public Observer {
 public:
  Demo demo;

  void on_command(uint32_t kind, std::span<const uint8_t> payload) override;
  void on_entity(Change c, const Entity& e, uint32_t tick) override;
  void on_event(const GameEvent& ev, uint32_t tick) override;
  void on_tick_end(uint32_t tick, const EntityList& list) override;
  std::span<const std::string_view> properties() const override { return prop_paths_; }
  Demo finish();

 private:
  // -- entities (reader.cpp)
  void forget(size_t idx);
  // -- tick end, in its order (players.cpp unless said otherwise)
  std::optional<int64_t> bomb_carrier(const EntityList& list);
  void sample_players(Tick tick, const EntityList& list, std::optional<int64_t> carrier);
  ControllerView& controller_view(const Entity& controller);
  bool sample(const ControllerView& controller, const Entity& pawn, const EntityList& list, size_t player,
              std::optional<int64_t> carrier, Tick tick, Sample& s);
  void read_pawn(const Entity& pawn, const EntityList& list, PawnView& v);
  bool read_motion(const Entity& pawn, uint64_t changed, PawnView& v);
  // The player of a Steam id, else of a name, made when new; `hint` is
  // the one found last for the same controller.
  size_t player_of(uint64_t steam, std::string_view name, size_t hint);
  void takeovers_at_tick_end(Tick tick);
  void teams_at_tick_end(Tick tick, const EntityList& list);
  void rules_at_tick_end(Tick tick, const EntityList& list);  // rounds.cpp
  void samples_into_players(Tick tick);
  void follow_bomb(Tick tick);  // bomb.cpp
  // -- grenades and the bomb (bomb.cpp)
  static void fly(Grenade& g, Tick t, Pos p);
  void burn(Grenade& g, const Entity& fire);
  size_t grenade_created(const Entity& e, uint8_t kind);
  PlayerRef nearest_holder(uint8_t kind, Pos at) const;
  void fire_created(const Entity& e, size_t idx);
  void planted_created(const Entity& e);
  void bomb_updated(const Entity& e, FKind kind, Tick tick);
  // -- events (events.cpp)
  PlayerRef event_player(const GameEvent& ev, std::string_view key) const;
  Pos last_pos(PlayerRef p) const;
  uint16_t weapon_id(std::string_view name);

  Props props_;
  const ClassName controller_class_{"CCSPlayerController"}, pawn_class_{"CCSPlayerPawn"}, team_class_{"CCSTeam"},
      rules_class_{"CCSGameRulesProxy"}, bomb_class_{"CC4"};
  std::array<std::string_view, Props::kCount> prop_paths_ = props_.paths();
  // The bits of properties in the parser's changes (one per path, in the
  // order of prop_paths_).
  uint64_t bits_of(std::initializer_list<const Prop*> props) const;
  // What a pawn's movement changes, read again alone when nothing else did,
  // each part when its bits are among the changes.
  uint64_t origin_bits_ = bits_of({&props_.cell_x, &props_.cell_y, &props_.cell_z, &props_.vec_x, &props_.vec_y,
                                   &props_.vec_z}),
           angle_bits_ = bits_of({&props_.eye_angles}), flag_bits_ = bits_of({&props_.flags}),
           duck_bits_ = bits_of({&props_.duck});
  uint64_t motion_bits_ = origin_bits_ | angle_bits_ | flag_bits_ | duck_bits_;
  // The parts of the position, as in PawnView::place, and their bits.
  std::array<const Prop*, 6> place_props_ = {&props_.cell_x, &props_.cell_y, &props_.cell_z,
                                             &props_.vec_x,  &props_.vec_y,  &props_.vec_z};
  std::array<uint64_t, 6> place_bits_ = {bits_of({place_props_[0]}), bits_of({place_props_[1]}),
                                         bits_of({place_props_[2]}), bits_of({place_props_[3]}),
                                         bits_of({place_props_[4]}), bits_of({place_props_[5]})};
  Tick now_ = 0;
  std::optional<EntityList> list_;  // the parser's list, valid for the whole run
  BombLife bomb_;
  Rounds rounds_;
  std::vector<Followed> followed_;
  std::vector<int32_t> controllers_, teams_;
  std::optional<int32_t> rules_, bomb_entity_;
  std::optional<Tick> last_tick_;
  std::unordered_map<uint64_t, size_t> steam_map_;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
  };
  std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> name_map_;
  uint64_t players_changed_ = 1;  // raised when a player is made or renamed
  IndexMap controller_map_, pawn_map_;
  std::vector<size_t> controller_player_;  // by controller index: the player found last there
  std::unordered_map<std::string, uint16_t, TextHash, std::equal_to<>> weapon_map_;
  // Each player's last sampled weapon name (one of item_name's texts) and
  // its id, so that the same weapon is not looked up tick after tick.
  std::vector<std::pair<const char*, uint16_t>> last_weapon_;
  std::vector<int32_t> last_health_;
  std::unordered_map<size_t, Tick> takeoff_;
  std::unordered_map<size_t, float> fire_life_;
  Stretches<PauseKind> pauses_;
  Stretches<std::pair<size_t, size_t>> takeovers_;
  Stretches<size_t> away_;
  int32_t t_score_ = 0, ct_score_ = 0;
  std::string t_name_, ct_name_;
  // The tick end's reads of controllers, pawns and teams by entity index,
  // of the game rules and of the carried bomb's owner.
  std::vector<ControllerView> controller_views_;
  std::vector<PawnView> pawn_views_;
  std::vector<TeamView> team_views_;
  RulesView rules_view_;
  std::pair<uint64_t, std::optional<uint64_t>> bomb_owner_{0, std::nullopt};
  // Reused lists of the tick end.
  std::vector<Sample> samples_;
  std::vector<std::pair<size_t, int64_t>> candidates_;
  std::vector<size_t> away_now_;
  std::vector<std::pair<size_t, size_t>> pairs_;
  std::vector<PauseKind> active_pauses_;
};

}  // namespace cs2_demo
