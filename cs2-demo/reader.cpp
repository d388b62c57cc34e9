// The observer that gathers a CS2 match from the parser's callbacks, and
// read(), which checks the raw bytes, runs the parser and finishes the Demo.
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>

#include "cs2-demo/bits.hpp"
#include "cs2-demo/demo.hpp"
#include "cs2-demo/parser.hpp"

namespace cs2_demo {

// ------------------------------------------------------------ records

const State* Player::state_at(Tick tick) const {
  auto it = std::upper_bound(states.begin(), states.end(), tick, [](Tick t, const State& s) { return t < s.tick; });
  if (it == states.begin()) return nullptr;
  return &*(it - 1);
}

uint32_t Demo::overtime_at(Tick tick) const {
  uint32_t out = 0;
  for (const auto& [t, n] : overtimes) {
    if (t > tick) break;
    out = n;
  }
  return out;
}

const std::string& Demo::weapon(uint16_t ref) const {
  static const std::string empty;
  return ref < weapons.size() ? weapons[ref] : empty;
}

std::string Build::text() const { return "build " + std::to_string(build) + ", version " + std::to_string(version); }
bool Build::newer_than_known() const { return build > kNewestBuild.build || version > kNewestBuild.version; }

std::string Error::message() const {
  switch (kind) {
    case Kind::NotDemo: return "not a CS2 demo (.dem)";
    case Kind::Csgo: return "this is a CS:GO demo; only CS2 demos can be imported";
    case Kind::CutOff: return "the demo is cut off: the file ends before the recording does";
    case Kind::UnknownBuild:
      return "the demo is from a game build this reader does not know (" + build.text() + "; the newest it has read is " +
             kNewestBuild.text() + "): " + text;
    case Kind::Damaged: return "the demo is damaged: " + text;
  }
  return {};
}

namespace {

// ------------------------------------------------------------ helpers

using Ent = Entity;

std::optional<double> f(const Ent& e, std::string_view path) {
  auto v = e.get(path);
  if (!v) return std::nullopt;
  switch (v->kind) {
    case Value::Kind::Bool:
    case Value::Kind::I32:
    case Value::Kind::I64: return static_cast<double>(v->i);
    case Value::Kind::U32:
    case Value::Kind::U64: return static_cast<double>(v->u);
    case Value::Kind::F32: return static_cast<double>(v->f);
    default: return std::nullopt;
  }
}

uint64_t sat_u64(double d) {
  if (!(d > 0)) return 0;
  if (d >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(d);
}

std::optional<uint64_t> u(const Ent& e, std::string_view path) {
  auto v = e.get(path);
  if (!v) return std::nullopt;
  switch (v->kind) {
    case Value::Kind::I32: return static_cast<uint64_t>(static_cast<uint32_t>(v->i));
    case Value::Kind::U32:
    case Value::Kind::U64: return v->u;
    case Value::Kind::I64: return v->i < 0 ? 0 : static_cast<uint64_t>(v->i);
    case Value::Kind::F32: return sat_u64(static_cast<double>(v->f));
    default: return std::nullopt;
  }
}

bool set(const Ent& e, std::string_view path) {
  auto v = e.get(path);
  if (!v) return false;
  auto n = f(e, path);
  return !n || *n != 0;
}

double clampd(double v, double lo, double hi) { return std::isnan(v) ? lo : std::min(hi, std::max(lo, v)); }
uint8_t u8_of(std::optional<double> v) { return v ? static_cast<uint8_t>(clampd(*v, 0, 255)) : 0; }
uint32_t u32_of(std::optional<double> v) { return v ? static_cast<uint32_t>(clampd(*v, 0, 4294967295.0)) : 0; }
int32_t i32_of(std::optional<double> v) {
  if (!v || std::isnan(*v)) return 0;
  return static_cast<int32_t>(clampd(*v, -2147483648.0, 2147483647.0));
}

std::optional<Pos> origin(const Ent& e) {
  static const char* base = "CBodyComponent.m_skeletonInstance.m_vecOrigin.";
  std::string b(base);
  auto cx = f(e, b + "m_cellX"), cy = f(e, b + "m_cellY"), cz = f(e, b + "m_cellZ");
  if (!cx || !cy || !cz) return std::nullopt;
  double ox = f(e, b + "m_vecX").value_or(0), oy = f(e, b + "m_vecY").value_or(0), oz = f(e, b + "m_vecZ").value_or(0);
  return Pos{static_cast<float>(*cx * 512 - 16384 + ox), static_cast<float>(*cy * 512 - 16384 + oy),
             static_cast<float>(*cz * 512 - 16384 + oz)};
}

constexpr uint64_t kNoHandle = 0x3FFF;
int64_t handle_index(uint64_t h) { return static_cast<int64_t>(h & 0x3FFF); }

const char* item_name(uint64_t index) {
  switch (index) {
    case 1: return "weapon_deagle";
    case 2: return "weapon_elite";
    case 3: return "weapon_fiveseven";
    case 4: return "weapon_glock";
    case 7: return "weapon_ak47";
    case 8: return "weapon_aug";
    case 9: return "weapon_awp";
    case 10: return "weapon_famas";
    case 11: return "weapon_g3sg1";
    case 13: return "weapon_galilar";
    case 14: return "weapon_m249";
    case 16: return "weapon_m4a1";
    case 17: return "weapon_mac10";
    case 19: return "weapon_p90";
    case 23: return "weapon_mp5sd";
    case 24: return "weapon_ump45";
    case 25: return "weapon_xm1014";
    case 26: return "weapon_bizon";
    case 27: return "weapon_mag7";
    case 28: return "weapon_negev";
    case 29: return "weapon_sawedoff";
    case 30: return "weapon_tec9";
    case 31: return "weapon_taser";
    case 32: return "weapon_hkp2000";
    case 33: return "weapon_mp7";
    case 34: return "weapon_mp9";
    case 35: return "weapon_nova";
    case 36: return "weapon_p250";
    case 38: return "weapon_scar20";
    case 39: return "weapon_sg556";
    case 40: return "weapon_ssg08";
    case 43: return "weapon_flashbang";
    case 44: return "weapon_hegrenade";
    case 45: return "weapon_smokegrenade";
    case 46: return "weapon_molotov";
    case 47: return "weapon_decoy";
    case 48: return "weapon_incgrenade";
    case 49: return "weapon_c4";
    case 60: return "weapon_m4a1_silencer";
    case 61: return "weapon_usp_silencer";
    case 63: return "weapon_cz75a";
    case 64: return "weapon_revolver";
    case 41: case 42: case 59: case 74: case 80: return "weapon_knife";
    default: return (index >= 500 && index <= 599) ? "weapon_knife" : "";
  }
}

uint8_t map_reason(int64_t game) {
  if (game <= 0) return 255;
  if (game == 1) return 1;
  if (game == 7) return 2;
  if (game == 8 || game == 9) return 0;
  if (game == 12 || game == 13) return 3;
  if (game == 17 || game == 18) return 4;
  return 5;
}

double dist3(const Pos& a, const Pos& b) {
  double dx = double(a[0]) - b[0], dy = double(a[1]) - b[1], dz = double(a[2]) - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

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

  void reset() {
    dropped.reset();
    plant.reset();
    pending.reset();
  }
  void pickup(Tick t, PlayerRef p, Pos pos) {
    events.push_back(BombEvent{p, t, pos, 0});
    follow.push_back(events.size() - 1);
    dropped.reset();
  }
  void drop(Tick t, PlayerRef p, Pos pos) {
    events.push_back(BombEvent{p, t, pos, 1});
    follow.push_back(events.size() - 1);
    dropped = events.size() - 1;
  }
  void lies_at(Pos pos) {
    if (!dropped) return;
    events[*dropped].pos = pos;
    follow.erase(std::remove(follow.begin(), follow.end(), *dropped), follow.end());
  }
  void planted(Tick t, PlayerRef p, Pos pos) {
    if (pending && pending->first + 1 >= t) pos = pending->second;
    dropped.reset();
    events.push_back(BombEvent{p, t, pos, 3});
    plant = PlantRec{events.size() - 1, pos, p};
  }
  void exploded(Tick t) {
    if (!plant) return;
    for (size_t i = plant->event + 1; i < events.size(); ++i)
      if (events[i].kind == 6) return;
    events.push_back(BombEvent{plant->planter, t, plant->pos, 6});
  }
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

  void close(Tick now) {
    if (state == S::None) return;
    if (!warmup) {
      Round r = open;
      r.number = 0;
      r.decided = open.decided ? open.decided : now;
      r.end = now;
      r.has_winner = state == S::Won ? 1 : 0;
      recorded.push_back(r);
    }
  }
  void open_new(Tick now) {
    open = Round{};
    open.start = now;
    open.reason = 255;
    state = S::Open;
    warmup = false;
  }
  void restart(Tick now) {
    recorded.clear();
    if (state != S::None && open.freeze_end != 0) {
      state = S::None;
      match_start = now;
    } else {
      warmup = false;
      match_start = state != S::None ? open.start : now;
    }
  }
};

struct Sample {
  size_t player;
  int64_t pawn;
  Frame frame;
  State state;
  std::string weapon;
};

class Reader : public Observer {
 public:
  Demo demo;

  void on_command(uint32_t kind, std::span<const uint8_t> payload) override {
    if (kind != DEM_FileHeader) return;
    try {
      FileHeader h = decode_file_header(payload);
      demo.map = h.map_name;
      demo.server = h.server_name;
      demo.build.build = h.build_num && *h.build_num > 0 ? static_cast<uint32_t>(*h.build_num) : 0;
      demo.build.version = h.network_protocol && *h.network_protocol > 0 ? static_cast<uint32_t>(*h.network_protocol) : 0;
    } catch (const Bad&) {
    }
  }

  void on_entity(Change c, const Entity& e, uint32_t tick) override {
    now_ = tick;
    size_t idx = static_cast<size_t>(e.index());
    if (c == Change::Created) {
      FKind kind = FKind::None;
      const std::string& cls = e.class_name();
      int grenade_kind = -1;
      if (cls == "CCSPlayerController") kind = FKind::Controller;
      else if (cls == "CCSTeam") kind = FKind::Team;
      else if (cls == "CCSGameRulesProxy") kind = FKind::Rules;
      else if (cls == "CC4") kind = FKind::CarriedBomb;
      else if (cls == "CPlantedC4") kind = FKind::PlantedBomb;
      else if (cls == "CSmokeGrenadeProjectile") grenade_kind = 0;
      else if (cls == "CFlashbangProjectile") grenade_kind = 1;
      else if (cls == "CHEGrenadeProjectile") grenade_kind = 2;
      else if (cls == "CMolotovProjectile") grenade_kind = u8_of(f(e, "m_iTeamNum")) == 3 ? 4 : 3;
      else if (cls == "CDecoyProjectile") grenade_kind = 5;
      else if (cls == "CInferno") kind = FKind::Fire;
      if (grenade_kind >= 0) kind = FKind::Grenade;
      forget(idx);
      if (followed_.size() <= idx) followed_.resize(idx + 1);
      switch (kind) {
        case FKind::Controller:
          controllers_.insert(std::upper_bound(controllers_.begin(), controllers_.end(), e.index()), e.index());
          followed_[idx] = {kind, 0};
          break;
        case FKind::Team:
          teams_.push_back(e.index());
          followed_[idx] = {kind, 0};
          break;
        case FKind::Rules:
          rules_ = e.index();
          followed_[idx] = {kind, 0};
          break;
        case FKind::CarriedBomb:
          bomb_entity_ = e.index();
          followed_[idx] = {kind, 0};
          break;
        case FKind::PlantedBomb:
          followed_[idx] = {kind, 0};
          planted_created(e);
          break;
        case FKind::Grenade:
          followed_[idx] = {kind, grenade_created(e, static_cast<uint8_t>(grenade_kind))};
          break;
        case FKind::Fire:
          fire_created(e, idx);
          break;
        case FKind::None: break;
      }
      return;
    }
    if (idx >= followed_.size()) return;
    Followed fl = followed_[idx];
    if (c == Change::Updated) {
      switch (fl.kind) {
        case FKind::Grenade:
          if (auto o = origin(e)) fly(demo.grenades[fl.grenade], tick, *o);
          break;
        case FKind::Fire: burn(demo.grenades[fl.grenade], e); break;
        case FKind::CarriedBomb:
          if (bomb_.dropped) {
            auto owner = u(e, "m_hOwnerEntity");
            bool owned = owner && list_ && list_->at(handle_index(*owner)) && (*owner & 0x3FFF) != kNoHandle;
            if (!owned) {
              if (auto o = origin(e)) bomb_.lies_at(*o);
            }
          }
          break;
        case FKind::PlantedBomb:
          if (set(e, "m_bHasExploded") && e.get("m_bHasExploded")) bomb_.exploded(tick);
          break;
        default: break;
      }
      return;
    }
    // Deleted.
    if (fl.kind == FKind::Grenade) {
      Grenade& g = demo.grenades[fl.grenade];
      if (!g.detonation && g.kind != 3 && g.kind != 4 && !g.path.empty()) g.detonation = g.path.back();
      if (!g.end && (g.kind == 1 || g.kind == 2 || g.kind == 5)) g.end = tick;
    } else if (fl.kind == FKind::Fire) {
      Grenade& g = demo.grenades[fl.grenade];
      if (!g.end) g.end = tick;
    }
    forget(idx);
  }

  void on_event(const GameEvent& ev, uint32_t tick) override;
  void on_tick_end(uint32_t tick, const EntityList& list) override;
  Demo finish();

 private:
  // Clears what an index was followed as (without the grenade and fire steps).
  void forget(size_t idx) {
    if (idx >= followed_.size()) return;
    int32_t i = static_cast<int32_t>(idx);
    switch (followed_[idx].kind) {
      case FKind::CarriedBomb:
        if (bomb_entity_ == i) bomb_entity_.reset();
        break;
      case FKind::Controller: controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), i), controllers_.end()); break;
      case FKind::Team: teams_.erase(std::remove(teams_.begin(), teams_.end(), i), teams_.end()); break;
      case FKind::Rules:
        if (rules_ == i) rules_.reset();
        break;
      default: break;
    }
    followed_[idx] = {};
  }

  Pos last_pos(PlayerRef p) const {
    if (!p || *p >= demo.players.size() || demo.players[*p].frames.empty()) return Pos{};
    return demo.players[*p].frames.back().pos;
  }

  uint16_t weapon_id(const std::string& name) {
    if (name.empty()) return 0;
    if (demo.weapons.empty()) demo.weapons.push_back("");
    auto it = weapon_map_.find(name);
    if (it != weapon_map_.end()) return it->second;
    uint16_t ref = static_cast<uint16_t>(demo.weapons.size());
    demo.weapons.push_back(name);
    weapon_map_.emplace(name, ref);
    return ref;
  }

  static void fly(Grenade& g, Tick t, Pos p) {
    if (!g.path.empty() && (g.path.back().first == t || g.path.back().second == p)) return;
    g.path.emplace_back(t, p);
  }

  void burn(Grenade& g, const Entity& fire) {
    uint64_t n = sat_u64(f(fire, "m_fireCount").value_or(0));
    if (g.fires.size() >= n) return;
    std::vector<Pos> out;
    for (const auto& v : fire.array("m_firePositions", static_cast<size_t>(std::min<uint64_t>(n, 4096))))
      if (v && v->kind == Value::Kind::Vec) out.push_back(Pos{v->v[0], v->v[1], v->v[2]});
    if (out.size() > g.fires.size()) g.fires = std::move(out);
  }

  size_t grenade_created(const Entity& e, uint8_t kind) {
    Grenade g;
    g.thrown = now_;
    g.kind = kind;
    if (auto o = origin(e)) g.path.emplace_back(now_, *o);
    auto h = u(e, "m_hThrower");
    bool found = false;
    if (h && (*h & 0x3FFF) != kNoHandle && list_ && list_->at(handle_index(*h))) {
      auto it = pawn_map_.find(handle_index(*h));
      if (it != pawn_map_.end()) {
        g.thrower = it->second;
        found = true;
      }
    }
    if (!found && !g.path.empty() && last_tick_) g.thrower = nearest_holder(kind, g.path.front().second);
    demo.grenades.push_back(std::move(g));
    return demo.grenades.size() - 1;
  }

  PlayerRef nearest_holder(uint8_t kind, Pos at) const {
    static const char* names[] = {"weapon_smokegrenade", "weapon_flashbang", "weapon_hegrenade",
                                  "weapon_molotov",      "weapon_incgrenade", "weapon_decoy"};
    PlayerRef best;
    double best_d = 0;
    for (size_t i = 0; i < demo.players.size(); ++i) {
      const auto& p = demo.players[i];
      if (p.frames.empty()) continue;
      const Frame& fr = p.frames.back();
      if (fr.tick != *last_tick_ || !fr.alive) continue;
      const std::string& w = demo.weapon(fr.weapon);
      bool holds = kind == 3 || kind == 4 ? (w == "weapon_molotov" || w == "weapon_incgrenade") : w == names[kind];
      if (!holds) continue;
      double d = dist3(fr.pos, at);
      if (d > 200) continue;
      if (!best || d < best_d) {
        best = i;
        best_d = d;
      }
    }
    return best;
  }

  void fire_created(const Entity& e, size_t idx) {
    auto o = origin(e);
    if (!o) return;
    std::optional<size_t> best;
    double best_d = 0;
    for (size_t i = 0; i < demo.grenades.size(); ++i) {
      const Grenade& g = demo.grenades[i];
      if ((g.kind != 3 && g.kind != 4) || g.end || g.path.empty()) continue;
      Tick last = g.path.back().first;
      Tick age = now_ > last ? now_ - last : 0;
      if (age > 191) continue;
      double dx = double(g.path.back().second[0]) - (*o)[0], dy = double(g.path.back().second[1]) - (*o)[1];
      double d = std::sqrt(dx * dx + dy * dy);
      if (!(d < 400)) continue;
      if (!best || d < best_d) {
        best = i;
        best_d = d;
      }
    }
    if (!best) return;
    Grenade& g = demo.grenades[*best];
    if (!g.detonation) g.detonation = std::make_pair(now_, *o);
    auto life = f(e, "m_nFireLifetime");
    if (life && *life > 0) fire_life_[*best] = static_cast<float>(*life);
    burn(g, e);
    followed_[idx] = {FKind::Fire, *best};
  }

  void planted_created(const Entity& e) {
    auto timer = f(e, "m_flTimerLength");
    if (timer && *timer > 0) demo.bomb_seconds = static_cast<float>(*timer);
    if (auto o = origin(e)) {
      bomb_.pending = std::make_pair(now_, *o);
      if (bomb_.plant) {
        bomb_.plant->pos = *o;
        bomb_.events[bomb_.plant->event].pos = *o;
      }
    }
  }

  PlayerRef event_player(const GameEvent& ev, const std::string& key) const {
    if (const EventValue* pv = ev.get(key + "_pawn"); pv && pv->kind == EventValue::Kind::I32) {
      auto it = pawn_map_.find(static_cast<int64_t>(static_cast<uint32_t>(pv->i32) & 0x3FFF));
      if (it != pawn_map_.end()) return it->second;
    }
    if (const EventValue* v = ev.get(key)) {
      std::optional<int64_t> slot;
      if (v->kind == EventValue::Kind::Byte) slot = v->byte;
      else if (v->kind == EventValue::Kind::I32 && static_cast<uint32_t>(v->i32) < 65535) slot = static_cast<uint32_t>(v->i32);
      if (slot) {
        auto it = controller_map_.find(*slot + 1);
        if (it != controller_map_.end()) return it->second;
      }
    }
    return std::nullopt;
  }

  void rules_at_tick_end(Tick now, int32_t played, int32_t reason, int32_t time, bool warm);
  void scores_at_tick_end(Tick now, int32_t t, int32_t ct);

  Tick now_ = 0;
  std::optional<EntityList> list_;  // the parser's list, valid for the whole run
  BombLife bomb_;
  Rounds rounds_;
  std::vector<Followed> followed_;
  std::vector<int32_t> controllers_, teams_;
  std::optional<int32_t> rules_, bomb_entity_;
  std::optional<Tick> last_tick_;
  std::unordered_map<uint64_t, size_t> steam_map_;
  std::unordered_map<std::string, size_t> name_map_;
  std::unordered_map<int64_t, size_t> controller_map_, pawn_map_;
  std::unordered_map<std::string, uint16_t> weapon_map_;
  std::vector<int32_t> last_health_;
  std::unordered_map<size_t, Tick> takeoff_;
  std::unordered_map<size_t, float> fire_life_;
  Stretches<PauseKind> pauses_;
  Stretches<std::pair<size_t, size_t>> takeovers_;
  Stretches<size_t> away_;
  int32_t t_score_ = 0, ct_score_ = 0;
  std::string t_name_, ct_name_;

};

void Reader::on_tick_end(uint32_t tick, const EntityList& list) {
  if (last_tick_ && *last_tick_ == tick) return;
  list_ = list;
  now_ = tick;
  last_tick_ = tick;
  if (demo.first_tick == 0) demo.first_tick = tick;
  demo.last_tick = tick;
  controller_map_.clear();
  pawn_map_.clear();

  // 2. The bomb carrier.
  std::optional<int64_t> carrier;
  if (bomb_entity_) {
    auto b = list.at(*bomb_entity_);
    if (b && b->class_name() == "CC4") {
      auto owner = u(*b, "m_hOwnerEntity");
      if (owner && (*owner & 0x3FFF) != kNoHandle && list.at(handle_index(*owner))) carrier = handle_index(*owner);
    }
  }

  // 3. Players.
  std::vector<Sample> samples;
  std::vector<std::pair<size_t, int64_t>> candidates;
  std::vector<size_t> away_now;
  for (int32_t ci : controllers_) {
    auto c = list.at(ci);
    if (!c || c->class_name() != "CCSPlayerController") continue;
    uint8_t team = u8_of(f(*c, "m_iTeamNum"));
    if (team != 2 && team != 3) continue;
    uint64_t steam = u(*c, "m_steamID").value_or(0);
    std::string name;
    if (auto n = c->get("m_iszPlayerName"); n && n->kind == Value::Kind::Str) name = n->s;
    size_t pi;
    std::optional<size_t> found;
    if (steam) {
      auto it = steam_map_.find(steam);
      if (it != steam_map_.end()) found = it->second;
    } else {
      auto it = name_map_.find(name);
      if (it != name_map_.end()) found = it->second;
    }
    if (found) {
      pi = *found;
      if (!name.empty() && demo.players[pi].name != name) demo.players[pi].name = name;
    } else {
      Player p;
      p.name = name;
      p.steam_id = steam;
      demo.players.push_back(std::move(p));
      pi = demo.players.size() - 1;
      if (steam) steam_map_[steam] = pi;
      else name_map_[name] = pi;
    }
    controller_map_[ci] = pi;
    if (auto con = f(*c, "m_iConnected"); con && *con != 0) away_now.push_back(pi);
    if (auto ctl = f(*c, "m_bControllingBot"); ctl && *ctl != 0) {
      auto h = u(*c, "m_hPawn");
      if (h && (*h & 0x3FFF) != kNoHandle && list.at(handle_index(*h))) candidates.emplace_back(pi, handle_index(*h));
    }
    auto ph = u(*c, "m_hPlayerPawn");
    if (!ph || (*ph & 0x3FFF) == kNoHandle) continue;
    auto pawn = list.at(handle_index(*ph));
    if (!pawn || pawn->class_name() != "CCSPlayerPawn" || pawn->serial() != static_cast<uint32_t>(*ph >> 14)) continue;
    pawn_map_[pawn->index()] = pi;
    auto o = origin(*pawn);
    if (!o) continue;
    Sample s;
    s.player = pi;
    s.pawn = pawn->index();
    Frame& fr = s.frame;
    fr.tick = tick;
    fr.pos = *o;
    float p = 0, y = 0;
    if (auto ang = pawn->get("m_angEyeAngles"); ang && ang->kind == Value::Kind::Vec) {
      p = ang->v[0];
      y = ang->v[1];
    }
    double yy = std::fmod(static_cast<double>(y), 360.0);
    if (yy < 0) yy += 360.0;
    fr.yaw = static_cast<float>(yy - 180.0);
    fr.pitch = p == 0.0f ? 0.0f : static_cast<float>(clampd(static_cast<double>(p) - 180.0, -89, 89));
    fr.health = u8_of(f(*pawn, "m_iHealth"));
    auto life = f(*pawn, "m_lifeState");
    bool alive = fr.health != 0 && life && *life == 0;
    fr.alive = alive;
    auto flags = f(*pawn, "m_fFlags");
    fr.airborne = flags && !(static_cast<uint64_t>(sat_u64(*flags)) & 1) && alive;
    if (auto wh = u(*pawn, "m_pWeaponServices.m_hActiveWeapon"); wh && (*wh & 0x3FFF) != kNoHandle) {
      if (auto w = list.at(handle_index(*wh))) {
        auto def = f(*w, "m_AttributeManager.m_Item.m_iItemDefinitionIndex");
        if (def) s.weapon = item_name(u32_of(def));
      }
    }
    State& st = s.state;
    st.tick = tick;
    st.money = u32_of(f(*c, "m_pInGameMoneyServices.m_iAccount"));
    if (alive) {
      auto ammo = pawn->array("m_pWeaponServices.m_iAmmo", 18);
      auto elem = [&](size_t i) -> uint32_t {
        if (i >= ammo.size() || !ammo[i]) return 0;
        const Value& v = *ammo[i];
        double d = v.kind == Value::Kind::F32 ? v.f : (v.kind == Value::Kind::U32 || v.kind == Value::Kind::U64) ? double(v.u) : double(v.i);
        if (v.kind == Value::Kind::Str || v.kind == Value::Kind::Vec) return 0;
        return static_cast<uint32_t>(clampd(d, 0, 4294967295.0));
      };
      const size_t order[5] = {15, 14, 13, 16, 17};
      for (int k = 0; k < 5; ++k) st.grenades[static_cast<size_t>(k)] = static_cast<uint8_t>(std::min<uint32_t>(elem(order[k]), 255));
      st.armor = u8_of(f(*pawn, "m_ArmorValue"));
      st.helmet = set(*pawn, "m_pItemServices.m_bHasHelmet");
      st.defuser = set(*pawn, "m_pItemServices.m_bHasDefuser");
      st.bomb = carrier && *carrier == pawn->index();
      st.equipment = u32_of(f(*pawn, "m_unCurrentEquipmentValue"));
      st.spotted = set(*pawn, "m_entitySpottedState.m_bSpotted");
    }
    fr.duck = static_cast<float>(clampd(f(*pawn, "m_pMovementServices.m_flDuckAmount").value_or(0), 0, 1));
    fr.walking = set(*pawn, "m_bIsWalking");
    fr.scoped = set(*pawn, "m_bIsScoped");
    fr.team = team;
    samples.push_back(std::move(s));
  }

  // 4. Take-overs.
  std::vector<std::pair<size_t, size_t>> pairs;
  for (const auto& [pi, pawn] : candidates) {
    auto it = pawn_map_.find(pawn);
    if (it != pawn_map_.end() && it->second != pi) pairs.emplace_back(pi, it->second);
  }
  if (!pairs.empty() || !takeovers_.open.empty()) takeovers_.tick(pairs, tick);
  // 5. Away.
  if (!away_now.empty() || !away_.open.empty()) away_.tick(away_now, tick);

  // 6. Teams.
  bool team_scores = false;
  for (int32_t ti : teams_) {
    auto t = list.at(ti);
    if (!t || t->class_name() != "CCSTeam") continue;
    uint8_t num = u8_of(f(*t, "m_iTeamNum"));
    if (num != 2 && num != 3) continue;
    int32_t score = i32_of(f(*t, "m_iScore"));
    std::string name;
    if (auto n = t->get("m_szClanTeamname"); n && n->kind == Value::Kind::Str) name = n->s;
    std::string& stored = num == 2 ? t_name_ : ct_name_;
    (num == 2 ? t_score_ : ct_score_) = score;
    team_scores = true;
    if (name != stored) {
      stored = name;
      if (!demo.teams.empty() && demo.teams.back().tick == tick) {
        demo.teams.back().t = t_name_;
        demo.teams.back().ct = ct_name_;
      } else {
        demo.teams.push_back(TeamNames{tick, t_name_, ct_name_});
      }
    }
  }
  (void)team_scores;

  // 7. Game rules.
  if (rules_) {
    auto r = list.at(*rules_);
    if (r && r->class_name() == "CCSGameRulesProxy") {
      bool warm = set(*r, "m_pGameRules.m_bWarmupPeriod");
      int32_t played = i32_of(f(*r, "m_pGameRules.m_totalRoundsPlayed"));
      int32_t reason = i32_of(f(*r, "m_pGameRules.m_eRoundWinReason"));
      int32_t time = i32_of(f(*r, "m_pGameRules.m_iRoundTime"));
      rules_at_tick_end(tick, played, reason, time, warm);
      std::optional<PauseKind> pk;
      if (set(*r, "m_pGameRules.m_bTechnicalTimeOut")) pk = PauseKind{PauseKind::Case::Technical, 0};
      else if (set(*r, "m_pGameRules.m_bTerroristTimeOutActive")) pk = PauseKind{PauseKind::Case::Timeout, 2};
      else if (set(*r, "m_pGameRules.m_bCTTimeOutActive")) pk = PauseKind{PauseKind::Case::Timeout, 3};
      else if (set(*r, "m_pGameRules.m_bGamePaused") || set(*r, "m_pGameRules.m_bMatchWaitingForResume"))
        pk = PauseKind{PauseKind::Case::Paused, 0};
      if (pk || !pauses_.open.empty()) {
        std::vector<PauseKind> active;
        if (pk) active.push_back(*pk);
        pauses_.tick(active, tick);
      }
      auto ot = f(*r, "m_pGameRules.m_nOvertimePlaying");
      if (ot && *ot > 0) {
        uint32_t n = u32_of(ot);
        if (demo.overtimes.empty() || demo.overtimes.back().second != n) demo.overtimes.emplace_back(tick, n);
      }
    }
  }

  // 8, 9. Samples into players.
  for (auto& s : samples) {
    s.frame.weapon = weapon_id(s.weapon);
    Player& p = demo.players[s.player];
    if (!p.frames.empty()) {
      const Frame& last = p.frames.back();
      if (s.frame.airborne && !last.airborne && last.alive && last.pos[2] < s.frame.pos[2]) {
        auto it = takeoff_.find(s.player);
        bool counted = it == takeoff_.end() ? tick > 8 : tick - it->second > 8;
        if (counted) {
          takeoff_[s.player] = tick;
          if (p.jumps.empty() || tick - p.jumps.back() >= 9) p.jumps.push_back(tick);
        }
      }
      if (last.tick == tick) continue;
    }
    p.frames.push_back(s.frame);
    if (p.states.empty() || !p.states.back().same_values(s.state)) p.states.push_back(s.state);
    if (last_health_.size() <= s.player) last_health_.resize(s.player + 1, -1);
    last_health_[s.player] = s.frame.health;
  }

  // 10. Bomb follow list.
  for (size_t ei : bomb_.follow) {
    BombEvent& be = bomb_.events[ei];
    if (!be.player || *be.player >= demo.players.size()) continue;
    const auto& frames = demo.players[*be.player].frames;
    if (!frames.empty() && frames.back().tick == tick) be.pos = frames.back().pos;
  }
  bomb_.follow.clear();

  // 11. Scores.
  scores_at_tick_end(tick, t_score_, ct_score_);
}

void Reader::rules_at_tick_end(Tick now, int32_t played, int32_t reason, int32_t time, bool warm) {
  Rounds& R = rounds_;
  if (played < R.played) R.restart(now);
  if (R.state != Rounds::S::None && R.open.freeze_end == now) R.warmup = warm;
  if (R.state != Rounds::S::None && R.open.freeze_end != 0) {
    if (reason != R.win_reason && R.open.reason == 255) R.open.reason = map_reason(reason);
    if (R.open.time_limit == 0) R.open.time_limit = static_cast<float>(std::max(0, time));
  }
  R.played = played;
  R.win_reason = reason;
  R.round_time = time;
  R.warm = warm;
}

void Reader::scores_at_tick_end(Tick now, int32_t t, int32_t ct) {
  Rounds& R = rounds_;
  auto set_scores = [&] {
    if (R.state != Rounds::S::None) R.open.score = {static_cast<uint32_t>(std::max(0, t)), static_cast<uint32_t>(std::max(0, ct))};
  };
  if (t == R.t_score && ct == R.ct_score) {
    set_scores();
  } else if (R.state != Rounds::S::None && R.open.freeze_end != 0 && (t > R.t_score || ct > R.ct_score)) {
    if (R.open.decided == 0) R.open.decided = now;
    bool had = R.state == Rounds::S::Won;
    R.state = Rounds::S::Won;
    if (!had) R.open.winner = t > R.t_score ? 2 : 3;
    R.t_score = t;
    R.ct_score = ct;
    set_scores();
  } else {
    R.t_score = t;
    R.ct_score = ct;
    set_scores();
  }
}

std::optional<int64_t> ev_i(const GameEvent& ev, std::string_view key) {
  const EventValue* v = ev.get(key);
  if (!v) return std::nullopt;
  switch (v->kind) {
    case EventValue::Kind::I32: return v->i32;
    case EventValue::Kind::Byte: return v->byte;
    case EventValue::Kind::U64: return static_cast<int64_t>(v->u64);
    default: return std::nullopt;
  }
}

std::string ev_s(const GameEvent& ev) {
  const EventValue* v = ev.get("weapon");
  return v && v->kind == EventValue::Kind::Text ? v->text : std::string();
}

uint8_t flag(const GameEvent& ev, std::string_view key) {
  const EventValue* v = ev.get(key);
  return v && v->kind == EventValue::Kind::Bool && v->b ? 1 : 0;
}

float coord(const GameEvent& ev, std::string_view key) {
  const EventValue* v = ev.get(key);
  if (!v) return 0;
  if (v->kind == EventValue::Kind::I32) return static_cast<float>(v->i32);
  if (v->kind == EventValue::Kind::Float) return v->f;
  return 0;
}

std::optional<int64_t> entity_number(const GameEvent& ev) {
  const EventValue* v = ev.get("entityid");
  if (!v) return std::nullopt;
  if (v->kind == EventValue::Kind::I32) return static_cast<int64_t>(static_cast<uint32_t>(v->i32));
  if (v->kind == EventValue::Kind::U64) return static_cast<int64_t>(v->u64 & 0xFFFFFFFFu);
  if (v->kind == EventValue::Kind::Byte) return v->byte;
  return std::nullopt;
}

void Reader::on_event(const GameEvent& ev, uint32_t now) {
  now_ = now;
  const std::string& n = ev.name;
  auto followed_as = [&](FKind k) -> std::optional<size_t> {
    auto id = entity_number(ev);
    if (!id || *id < 0 || static_cast<size_t>(*id) >= followed_.size()) return std::nullopt;
    const Followed& fl = followed_[static_cast<size_t>(*id)];
    if (fl.kind != k) return std::nullopt;
    return fl.grenade;
  };
  if (n == "player_death") {
    Kill k;
    k.victim = event_player(ev, "userid");
    k.attacker = event_player(ev, "attacker");
    k.assister = event_player(ev, "assister");
    k.weapon = ev_s(ev);
    k.tick = now;
    k.headshot = flag(ev, "headshot");
    k.flash_assist = flag(ev, "assistedflash");
    k.through_smoke = flag(ev, "thrusmoke");
    k.wallbang = ev_i(ev, "penetrated").value_or(0) > 0;
    k.noscope = flag(ev, "noscope");
    k.attacker_blind = flag(ev, "attackerblind");
    demo.kills.push_back(std::move(k));
  } else if (n == "player_hurt") {
    PlayerRef victim = event_player(ev, "userid");
    int64_t h = ev_i(ev, "health").value_or(0);
    int64_t d = ev_i(ev, "dmg_health").value_or(0);
    int64_t damage = d;
    if (victim && *victim < last_health_.size()) {
      int32_t last = last_health_[*victim];
      if (last >= 0 && last > h) damage = last - h;
      last_health_[*victim] = static_cast<int32_t>(std::clamp<int64_t>(h, -1, 1 << 30));
    }
    Hurt hu;
    hu.victim = victim;
    hu.attacker = event_player(ev, "attacker");
    hu.weapon = ev_s(ev);
    hu.tick = now;
    hu.damage = static_cast<uint8_t>(std::clamp<int64_t>(damage, 0, 100));
    hu.armor = static_cast<uint8_t>(std::clamp<int64_t>(ev_i(ev, "dmg_armor").value_or(0), 0, 100));
    hu.hitgroup = static_cast<uint8_t>(std::clamp<int64_t>(ev_i(ev, "hitgroup").value_or(0), 0, 255));
    demo.hurts.push_back(std::move(hu));
  } else if (n == "player_blind") {
    demo.blinds.push_back(Blind{event_player(ev, "userid"), event_player(ev, "attacker"), now, coord(ev, "blind_duration")});
  } else if (n == "weapon_fire") {
    PlayerRef p = event_player(ev, "userid");
    if (p) {
      std::string w = ev_s(ev);
      if (w.starts_with("weapon_knife") || w.starts_with("weapon_bayonet")) w = "weapon_knife";
      uint16_t ref = weapon_id(w);
      demo.players[*p].shots.emplace_back(now, ref);
    }
  } else if (n == "player_jump") {
    PlayerRef p = event_player(ev, "userid");
    if (p) demo.players[*p].jumps.push_back(now);
  } else if (n == "bomb_pickup") {
    PlayerRef p = event_player(ev, "userid");
    bomb_.pickup(now, p, last_pos(p));
  } else if (n == "bomb_dropped") {
    PlayerRef p = event_player(ev, "userid");
    bomb_.drop(now, p, last_pos(p));
  } else if (n == "bomb_beginplant") {
    PlayerRef p = event_player(ev, "userid");
    bomb_.events.push_back(BombEvent{p, now, last_pos(p), 2});
    bomb_.follow.push_back(bomb_.events.size() - 1);
  } else if (n == "bomb_planted") {
    PlayerRef p = event_player(ev, "userid");
    demo.plants.push_back(Plant{now, last_pos(p), p});
    bomb_.planted(now, p, last_pos(p));
  } else if (n == "bomb_begindefuse" || n == "bomb_defused") {
    PlayerRef p = event_player(ev, "userid");
    Pos pos = bomb_.plant ? bomb_.plant->pos : last_pos(p);
    bomb_.events.push_back(BombEvent{p, now, pos, static_cast<uint8_t>(n == "bomb_begindefuse" ? 4 : 5)});
  } else if (n == "bomb_exploded") {
    bomb_.exploded(now);
  } else if (n == "flashbang_detonate" || n == "hegrenade_detonate" || n == "smokegrenade_detonate" || n == "decoy_started") {
    if (auto gi = followed_as(FKind::Grenade)) {
      Grenade& g = demo.grenades[*gi];
      g.detonation = std::make_pair(now, Pos{coord(ev, "x"), coord(ev, "y"), coord(ev, "z")});
      if (n != "smokegrenade_detonate" && n != "decoy_started") g.end = now;
    }
  } else if (n == "decoy_detonate" || n == "smokegrenade_expired") {
    if (auto gi = followed_as(FKind::Grenade)) {
      demo.grenades[*gi].end = now;
    } else {
      float x = coord(ev, "x"), y = coord(ev, "y");
      for (size_t i = demo.grenades.size(); i-- > 0;) {
        Grenade& g = demo.grenades[i];
        if (g.end || !g.detonation) continue;
        if (std::fabs(g.detonation->second[0] - x) < 2 && std::fabs(g.detonation->second[1] - y) < 2) {
          g.end = now;
          break;
        }
      }
    }
  } else if (n == "inferno_expire") {
    if (auto gi = followed_as(FKind::Fire)) demo.grenades[*gi].end = now;
  } else if (n == "round_start" || n == "round_prestart") {
    Rounds& R = rounds_;
    if (n == "round_start" && R.state != Rounds::S::None && R.open.freeze_end == 0) return;
    R.close(now);
    R.open_new(now);
    bomb_.reset();
  } else if (n == "round_freeze_end") {
    if (rounds_.state == Rounds::S::None) rounds_.open_new(now);
    rounds_.open.freeze_end = now;
  } else if (n == "round_end") {
    std::optional<uint8_t> winner;
    if (const EventValue* v = ev.get("winner")) {
      if (v->kind == EventValue::Kind::U64) winner = static_cast<uint8_t>(v->u64 & 0xFF);
      else if (v->kind == EventValue::Kind::Byte) winner = v->byte;
      else if (v->kind == EventValue::Kind::I32) winner = static_cast<uint8_t>(v->i32 & 0xFF);
    }
    Rounds& R = rounds_;
    if (R.state != Rounds::S::None && R.open.decided == 0) {
      R.open.decided = now;
      if (winner && (*winner == 2 || *winner == 3)) R.state = Rounds::S::Won;
      R.open.winner = winner.value_or(0);
    }
  } else if (n == "begin_new_match") {
    rounds_.restart(now);
  }
}

Demo Reader::finish() {
  Tick last = demo.last_tick;
  // 1. Rounds.
  Rounds& R = rounds_;
  if (R.state != Rounds::S::None && !R.warmup) {
    Round r = R.open;
    r.decided = R.open.decided ? R.open.decided : last;
    r.end = last;
    r.has_winner = R.state == Rounds::S::Won ? 1 : 0;
    R.recorded.push_back(r);
  }
  R.state = Rounds::S::None;
  demo.rounds.clear();
  for (auto& r : R.recorded)
    if (r.freeze_end != 0 && r.freeze_end < r.end) demo.rounds.push_back(r);
  for (size_t i = 0; i < demo.rounds.size(); ++i) demo.rounds[i].number = static_cast<uint32_t>(i + 1);
  demo.match_start = R.match_start;

  // 2. Pauses.
  pauses_.finish(last);
  for (const auto& [k, s, e] : pauses_.closed) demo.pauses.push_back(Pause{s, e, k});
  // 3. Away.
  away_.finish(last);
  for (const auto& [p, s, e] : away_.closed)
    if (p < demo.players.size()) demo.players[p].away.emplace_back(s, e);
  // 4. Sides.
  for (auto& p : demo.players) {
    size_t t3 = 0, t2 = 0;
    for (const auto& fr : p.frames) {
      if (fr.team == 3) ++t3;
      else if (fr.team == 2) ++t2;
    }
    p.side = t3 > t2 ? 3 : 2;
  }
  // 5. Player filter.
  demo.bomb = std::move(bomb_.events);
  std::vector<std::optional<size_t>> remap(demo.players.size());
  std::vector<Player> kept;
  for (size_t i = 0; i < demo.players.size(); ++i) {
    bool alive = std::any_of(demo.players[i].frames.begin(), demo.players[i].frames.end(), [](const Frame& fr) { return fr.alive; });
    if (alive) {
      remap[i] = kept.size();
      kept.push_back(std::move(demo.players[i]));
    }
  }
  demo.players = std::move(kept);
  auto rw = [&](PlayerRef& r) {
    if (r) r = *r < remap.size() ? remap[*r] : std::nullopt;
  };
  for (auto& g : demo.grenades) rw(g.thrower);
  for (auto& k : demo.kills) {
    rw(k.victim);
    rw(k.attacker);
    rw(k.assister);
  }
  for (auto& p : demo.plants) rw(p.player);
  for (auto& h : demo.hurts) {
    rw(h.victim);
    rw(h.attacker);
  }
  for (auto& b : demo.blinds) {
    rw(b.victim);
    rw(b.attacker);
  }
  for (auto& b : demo.bomb) rw(b.player);
  // 6. Take-overs.
  takeovers_.finish(last);
  for (const auto& [k, s, e] : takeovers_.closed) {
    auto bot = k.second < remap.size() ? remap[k.second] : std::nullopt;
    auto pl = k.first < remap.size() ? remap[k.first] : std::nullopt;
    if (bot && pl) demo.takeovers.push_back(Takeover{*bot, *pl, s, e});
  }
  // 7. Grenade ends.
  for (size_t gi = 0; gi < demo.grenades.size(); ++gi) {
    Grenade& g = demo.grenades[gi];
    if (!g.detonation || g.end) continue;
    double dur;
    if (g.kind == 3 || g.kind == 4) {
      auto it = fire_life_.find(gi);
      dur = it != fire_life_.end() ? it->second : 7.0;
    } else if (g.kind == 5) {
      dur = 15;
    } else if (g.kind == 0) {
      dur = 22.0625;
    } else {
      continue;
    }
    Tick det = g.detonation->first;
    std::optional<Tick> bound;
    for (const auto& r : demo.rounds)
      if (r.start <= det && det < r.end) {
        bound = r.end;
        break;
      }
    if (!bound) {
      for (const auto& r : demo.rounds)
        if (r.start > det) {
          bound = r.start;
          break;
        }
      if (!bound) bound = last;
      bound = std::max(*bound, det);
    }
    double prod = std::round(dur * static_cast<double>(demo.tick_rate));
    if (!(prod > 0)) prod = 0;
    double end = static_cast<double>(det) + prod;
    g.end = static_cast<Tick>(std::min(static_cast<double>(*bound), end));
  }
  // 8. Grenade filter.
  std::erase_if(demo.grenades, [&](const Grenade& g) { return g.path.empty() || !(g.thrown > demo.first_tick); });
  // 9. Weapons.
  if (demo.weapons.empty()) demo.weapons.push_back("");
  return std::move(demo);
}

// ------------------------------------------------------------ read

constexpr uint8_t kZstdMagic[4] = {0x28, 0xB5, 0x2F, 0xFD};

bool varint_at(const std::vector<uint8_t>& b, size_t& pos, uint32_t& out) {
  uint32_t v = 0;
  for (int i = 0; i < 5; ++i) {
    if (pos >= b.size()) return false;
    uint8_t c = b[pos++];
    v |= uint32_t(c & 0x7F) << (7 * i);
    if (!(c & 0x80)) {
      out = v;
      return true;
    }
  }
  out = v;
  return true;
}

struct Head {
  uint32_t kind = 0, tick = 0, size = 0;
  size_t payload = 0;
};

bool head_at(const std::vector<uint8_t>& b, size_t pos, Head& h) {
  if (!varint_at(b, pos, h.kind) || !varint_at(b, pos, h.tick) || !varint_at(b, pos, h.size)) return false;
  h.kind &= ~0x40u;
  h.payload = pos;
  return true;
}

}  // namespace

std::expected<Demo, Error> read_as(std::vector<uint8_t> bytes, bool refuse_cut) {
  using K = Error::Kind;
  bool cut = false;
  // 1. Decompression.
  if (bytes.size() >= 4 && std::equal(kZstdMagic, kZstdMagic + 4, bytes.begin())) {
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> ds(ZSTD_createDStream(), ZSTD_freeDStream);
    if (!ds) return std::unexpected(Error{K::Damaged, "zstd: cannot create a decoder", {}});
    std::vector<uint8_t> out;
    std::vector<uint8_t> chunk(ZSTD_DStreamOutSize());
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    size_t last = 0;
    for (;;) {
      ZSTD_outBuffer o{chunk.data(), chunk.size(), 0};
      last = ZSTD_decompressStream(ds.get(), &o, &in);
      if (ZSTD_isError(last)) return std::unexpected(Error{K::Damaged, std::string("zstd: ") + ZSTD_getErrorName(last), {}});
      out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(o.pos));
      if (out.size() > (size_t{1} << 30)) return std::unexpected(Error{K::Damaged, "zstd: it unpacks to more than any demo holds", {}});
      if (in.pos == in.size && o.pos < o.size) break;
    }
    if (last != 0) cut = true;
    bytes = std::move(out);
  }
  // 2. Recognition.
  static const char kMagic[8] = {'P', 'B', 'D', 'E', 'M', 'S', '2', 0};
  if (bytes.size() < 8 || !std::equal(kMagic, kMagic + 8, bytes.begin())) {
    if (bytes.size() >= 7 && std::memcmp(bytes.data(), "HL2DEMO", 7) == 0) return std::unexpected(Error{K::Csgo, {}, {}});
    if (cut && bytes.size() < 8 && std::equal(bytes.begin(), bytes.end(), kMagic))
      return std::unexpected(Error{K::CutOff, {}, {}});
    return std::unexpected(Error{K::NotDemo, {}, {}});
  }
  uint32_t info_at = bytes.size() >= 12 ? (uint32_t(bytes[8]) | uint32_t(bytes[9]) << 8 | uint32_t(bytes[10]) << 16 |
                                           uint32_t(bytes[11]) << 24)
                                        : 0;
  // 3. Header build.
  Build header_build;
  bool header_known = false;
  if (bytes.size() > 16) {
    size_t pos = 16;
    uint32_t kind = 0;
    if (varint_at(bytes, pos, kind) && kind == 1) {
      Head h;
      if (head_at(bytes, 16, h) && h.size <= bytes.size() - h.payload) {
        try {
          FileHeader fh = decode_file_header({bytes.data() + h.payload, h.size});
          header_build.build = fh.build_num && *fh.build_num > 0 ? static_cast<uint32_t>(*fh.build_num) : 0;
          header_build.version = fh.network_protocol && *fh.network_protocol > 0 ? static_cast<uint32_t>(*fh.network_protocol) : 0;
          header_known = true;
        } catch (const Bad&) {
        }
      }
    }
  }
  // 4. Message chain.
  {
    size_t pos = 16;
    bool met_info = false, at_end = false;
    Head h;
    while (pos < bytes.size() && head_at(bytes, pos, h) && h.size <= bytes.size() - h.payload) {
      if (pos == info_at && h.kind == 2) met_info = true;
      pos = h.payload + h.size;
      if (pos == bytes.size()) {
        at_end = true;
        break;
      }
    }
    if (bytes.size() == 16) at_end = false;
    if (!(at_end && met_info)) {
      Head ih;
      if (info_at >= 16 && info_at < bytes.size() && head_at(bytes, info_at, ih) && ih.kind == 2 &&
          ih.size <= bytes.size() - ih.payload && ih.payload + ih.size == bytes.size()) {
        std::string text = "its messages do not follow one another";
        if (header_known && header_build.newer_than_known()) return std::unexpected(Error{K::UnknownBuild, text, header_build});
        return std::unexpected(Error{K::Damaged, text, {}});
      }
      return std::unexpected(Error{K::CutOff, {}, {}});
    }
    if (cut && refuse_cut) return std::unexpected(Error{K::CutOff, {}, {}});
  }
  // 5. Parsing.
  auto fail = [&](std::string text) -> std::unexpected<Error> {
    if (cut) return std::unexpected(Error{K::CutOff, {}, {}});
    if (header_known && header_build.newer_than_known()) return std::unexpected(Error{K::UnknownBuild, text, header_build});
    return std::unexpected(Error{K::Damaged, std::move(text), {}});
  };
  auto reader = std::make_unique<Reader>();
  FileInfo info;
  try {
    auto parser = Parser::create({bytes.data(), bytes.size()});
    if (!parser) return fail(parser.error());
    info = (*parser)->file_info();
    auto run = (*parser)->run(*reader);
    if (!run) return fail(run.error());
  } catch (const std::exception& e) {
    std::string what = e.what();
    return fail("the parser panicked: " + (what.empty() ? std::string("no message") : what));
  } catch (...) {
    return fail("the parser panicked: no message");
  }
  // 6. Tick rate.
  float rate = 64;
  if (info.playback_time && *info.playback_time > 0) {
    double ticks = info.playback_ticks ? std::max<int32_t>(*info.playback_ticks, 1) : 1;
    float r = static_cast<float>(std::round(ticks / static_cast<double>(*info.playback_time)));
    rate = std::isnormal(r) && r > 0 ? r : 64;
  }
  reader->demo.tick_rate = rate;
  // 7, 8.
  Demo demo = reader->finish();
  if (demo.players.empty() && demo.build.newer_than_known())
    return std::unexpected(Error{K::UnknownBuild, "the demo was read to its end and no player was found in it", demo.build});
  return demo;
}

std::expected<Demo, Error> read(std::vector<uint8_t> bytes) { return read_as(std::move(bytes), true); }

}  // namespace cs2_demo
