// The game events the reader takes: kills, damage, blindings, shots and
// jumps, the bomb's events, grenade detonations and ends, and the round
// events that drive the round tracker.
#include <cmath>
#include <cstring>

#include "cs2-demo/reader.hpp"

namespace cs2_demo {

namespace {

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

std::string_view ev_s(const GameEvent& ev) {
  const EventValue* v = ev.get("weapon");
  return v && v->kind == EventValue::Kind::Text ? v->text : std::string_view();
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

}  // namespace

Pos Reader::last_pos(PlayerRef p) const {
  if (!p || *p >= demo.players.size() || demo.players[*p].frames.empty()) return Pos{};
  return demo.players[*p].frames.back().pos;
}

uint16_t Reader::weapon_id(std::string_view name) {
  if (name.empty()) return 0;
  if (demo.weapons.empty()) demo.weapons.push_back("");
  auto it = weapon_map_.find(name);
  if (it != weapon_map_.end()) return it->second;
  uint16_t ref = static_cast<uint16_t>(demo.weapons.size());
  demo.weapons.emplace_back(name);
  weapon_map_.emplace(std::string(name), ref);
  return ref;
}

PlayerRef Reader::event_player(const GameEvent& ev, std::string_view key) const {
  char pawn_key[64];
  if (key.size() + 5 < sizeof pawn_key) {
    std::memcpy(pawn_key, key.data(), key.size());
    std::memcpy(pawn_key + key.size(), "_pawn", 5);
    const EventValue* pv = ev.get(std::string_view(pawn_key, key.size() + 5));
    if (pv && pv->kind == EventValue::Kind::I32)
      if (auto p = pawn_map_.find(static_cast<int64_t>(static_cast<uint32_t>(pv->i32) & 0x3FFF))) return p;
  }
  if (const EventValue* v = ev.get(key)) {
    std::optional<int64_t> slot;
    if (v->kind == EventValue::Kind::Byte) slot = v->byte;
    else if (v->kind == EventValue::Kind::I32 && static_cast<uint32_t>(v->i32) < 65535) slot = static_cast<uint32_t>(v->i32);
    if (slot) {
      if (auto p = controller_map_.find(*slot + 1)) return p;
    }
  }
  return std::nullopt;
}


void Reader::on_event(const GameEvent& ev, uint32_t now) {
  now_ = now;
  std::string_view n = ev.name;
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
    k.weapon = std::string(ev_s(ev));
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
    hu.weapon = std::string(ev_s(ev));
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
      std::string_view w = ev_s(ev);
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

}  // namespace cs2_demo
