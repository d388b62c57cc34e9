// The players at the end of every tick: one sample of each controller's
// pawn, bot take-overs and absences, the team entities, and the samples
// going into the players' frames and states.
#include <cmath>

#include "cs2-demo/reader.hpp"

namespace cs2_demo {

namespace {

// Gives the weapon name for an item index. Every result is a string literal, so a view of it stays
// valid for the whole run, and samples_into_players() may compare addresses instead of text.
// Indexes from 500 to 599 all count as a knife, so 507 gives "weapon_knife"; an index not covered,
// such as 5, gives an empty string.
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

std::string_view text_of(const Entity& e, const Prop& p) {
  auto v = e.get(p);
  return v && v->kind == Value::Kind::Str ? v->s : std::string_view();
}

}  // namespace

std::optional<int64_t> Reader::bomb_carrier(const EntityList& list) {
  if (!bomb_entity_) return std::nullopt;
  // The remembered index may be empty or hold something else by now, so the entity is looked up
  // and its class checked on every call.
  auto b = list.at(*bomb_entity_);
  if (!b || !b->is(bomb_class_)) return std::nullopt;
  // The owner handle is read again only when the bomb entity's version has moved on.
  if (bomb_owner_.first != b->version()) bomb_owner_ = {b->version(), u(*b, props_.owner)};
  auto owner = bomb_owner_.second;
  // The low 14 bits of a handle are the entity index and the rest is the serial: 0x8005 is index 5
  // with serial 2. The result is the owner's entity index, which sample() compares with the pawn's
  // own index.
  if (owner && (*owner & 0x3FFF) != kNoHandle && list.at(handle_index(*owner))) return handle_index(*owner);
  return std::nullopt;
}

// Returns the player's place in demo.players, appending a new player when neither the hint, the
// Steam id nor the name finds one. Places are kept in both maps and in the per-player vectors, so
// the order of demo.players must not change while reading.
size_t Reader::player_of(uint64_t steam, std::string_view name, size_t hint) {
  std::optional<size_t> found;
  // Ids and names are kept by one player each, a name only by one without
  // an id, and neither changes: the same player as last time is found
  // without a lookup.
  if (hint < demo.players.size() && demo.players[hint].steam_id == steam && (steam || demo.players[hint].name == name)) {
    found = hint;
  } else if (steam) {
    auto it = steam_map_.find(steam);
    if (it != steam_map_.end()) found = it->second;
  } else {
    auto it = name_map_.find(name);
    if (it != name_map_.end()) found = it->second;
  }
  if (found) {
    // Only a player found by Steam id can arrive with another name, as the others are matched by
    // name. An empty name does not overwrite a known one. Raising players_changed_ makes each
    // controller view look its player up again.
    if (!name.empty() && demo.players[*found].name != name) {
      demo.players[*found].name = name;
      ++players_changed_;
    }
    return *found;
  }
  Player p;
  p.name = name;
  p.steam_id = steam;
  demo.players.push_back(std::move(p));
  ++players_changed_;
  size_t pi = demo.players.size() - 1;
  // A Steam id of 0 means there is none. Such players are keyed by name, otherwise they would all
  // fall together under id 0.
  if (steam) steam_map_[steam] = pi;
  else name_map_.emplace(std::string(name), pi);
  return pi;
}

// Reads a controller's properties again only when its version changed. The reference points into
// controller_views_, so a later call that grows the vector can leave it dangling; sample_players()
// is done with one view before it asks for the next.
ControllerView& Reader::controller_view(const Entity& c) {
  auto ci = static_cast<size_t>(c.index());
  if (controller_views_.size() <= ci) controller_views_.resize(ci + 1);
  ControllerView& v = controller_views_[ci];
  if (v.version == c.version()) return v;
  v.version = c.version();
  // Forgets that the player was looked up: the id or name may have changed with the new version,
  // so sample_players() has to call player_of() again.
  v.players_seen = 0;
  v.team = u8_of(f(c, props_.team));
  v.steam_id = u(c, props_.steam_id).value_or(0);
  v.name = text_of(c, props_.name);
  auto con = f(c, props_.connected);
  v.connected = con && *con != 0;
  auto ctl = f(c, props_.controlling_bot);
  v.controlling_bot = ctl && *ctl != 0;
  v.pawn = u(c, props_.pawn);
  v.player_pawn = u(c, props_.player_pawn);
  v.money = u32_of(f(c, props_.money));
  return v;
}

// Fills samples_, candidates_, away_now_ and both index maps for this tick. It has to run before
// takeovers_at_tick_end() and samples_into_players(), which only work on what it leaves behind.
void Reader::sample_players(Tick tick, const EntityList& list, std::optional<int64_t> carrier) {
  samples_.clear();
  candidates_.clear();
  away_now_.clear();
  for (int32_t ci : controllers_) {
    auto c = list.at(ci);
    if (!c || !c->is(controller_class_)) continue;
    ControllerView& cv = controller_view(*c);
    // Teams 2 and 3 are the T and CT sides, as in teams_at_tick_end(); controllers on any other
    // team give no sample.
    if (cv.team != 2 && cv.team != 3) continue;
    // SIZE_MAX stands for no player yet. As a hint it fails the bounds check in player_of(), which
    // then searches its maps.
    if (controller_player_.size() <= static_cast<size_t>(ci)) controller_player_.resize(static_cast<size_t>(ci) + 1, SIZE_MAX);
    size_t& last = controller_player_[static_cast<size_t>(ci)];
    // The same values give the same player while no player changed.
    if (cv.players_seen != players_changed_ || cv.player != last) {
      cv.player = player_of(cv.steam_id, cv.name, last);
      cv.players_seen = players_changed_;
    }
    size_t pi = last = cv.player;
    controller_map_.put(ci, pi);
    // The flag is true for a non-zero property value, and that is what counts as away here, so it
    // reads the opposite of its name.
    if (cv.connected) away_now_.push_back(pi);
    if (cv.controlling_bot) {
      auto h = cv.pawn;
      // Only noted for now: whose pawn this is can be told once the loop has put every sampled
      // controller's pawn into pawn_map_.
      if (h && (*h & 0x3FFF) != kNoHandle && list.at(handle_index(*h))) candidates_.emplace_back(pi, handle_index(*h));
    }
    auto ph = cv.player_pawn;
    if (!ph || (*ph & 0x3FFF) == kNoHandle) continue;
    auto pawn = list.at(handle_index(*ph));
    // An entity index is used again after a deletion, so the serial in the handle's upper bits
    // must match too. Otherwise an old handle would pick up a newer pawn at the same index.
    if (!pawn || !pawn->is(pawn_class_) || pawn->serial() != static_cast<uint32_t>(*ph >> 14)) continue;
    pawn_map_.put(pawn->index(), pi);
    Sample s;
    if (sample(cv, *pawn, list, pi, carrier, tick, s)) samples_.push_back(s);
  }
}

// One player's sample, taken from the pawn unless said otherwise; false
// when the pawn has no position. The pawn is read again only when it or
// its active weapon changed.
bool Reader::sample(const ControllerView& c, const Entity& pawn, const EntityList& list, size_t player,
                    std::optional<int64_t> carrier, Tick tick, Sample& s) {
  auto pi = static_cast<size_t>(pawn.index());
  if (pawn_views_.size() <= pi) pawn_views_.resize(pi + 1);
  PawnView& v = pawn_views_[pi];
  uint64_t changed = pawn.changed_since(v.version);
  bool same_weapon = true;
  if (v.weapon_entity >= 0) {
    auto w = list.at(v.weapon_entity);
    // A weapon missing from the list counts as version 0, the value read_pawn() stores for it, so
    // its later arrival also shows as a change.
    same_weapon = (w ? w->version() : 0) == v.weapon_version;
  }
  // A full read is needed when the weapon changed, when anything beyond motion changed, or when
  // the last read found no position. If only motion changed, read_motion() is enough, unless it
  // finds the position gone.
  if (!same_weapon || (changed & ~motion_bits_) || (changed && !(v.ok && read_motion(pawn, changed, v))))
    read_pawn(pawn, list, v);
  if (!v.ok) return false;
  s.player = player;
  s.pawn = pawn.index();
  s.frame = v.frame;
  // The view is shared between ticks, so the tick and the values from the controller go into the
  // copy. Money or team can change without the pawn changing.
  s.frame.tick = tick;
  s.frame.team = c.team;
  s.state = v.state;
  s.state.tick = tick;
  s.state.money = c.money;
  s.state.bomb = v.alive && carrier && *carrier == pawn.index();
  s.weapon = v.weapon;
  return true;
}

// The pawn's position, angles, flags and duck where `changed` has their
// bits, the rest as read before; false when it has no position.
bool Reader::read_motion(const Entity& pawn, uint64_t changed, PawnView& v) {
  Frame& fr = v.frame;
  if (changed & origin_bits_) {
    // As origin(), each part read again only where it changed.
    auto& pl = v.place;
    for (size_t i = 0; i < pl.size(); ++i)
      if (changed & place_bits_[i]) pl[i] = f(pawn, *place_props_[i]);
    // The first three parts are the cells and must be there; the last three are offsets within the
    // cell and count as 0 when absent.
    if (!pl[0] || !pl[1] || !pl[2]) return false;
    // Cells are 512 units wide and counted from -16384: cell 34 with offset 100 gives 17408 -
    // 16384 + 100 = 1124.
    fr.pos = Pos{static_cast<float>(*pl[0] * 512 - 16384 + pl[3].value_or(0)),
                 static_cast<float>(*pl[1] * 512 - 16384 + pl[4].value_or(0)),
                 static_cast<float>(*pl[2] * 512 - 16384 + pl[5].value_or(0))};
  }
  v.version = pawn.version();
  if (changed & angle_bits_) {
    float p = 0, y = 0;
    if (float ang[3]; pawn.vector(props_.eye_angles, ang)) {
      p = ang[0];
      y = ang[1];
    }
    // An angle the game has not sent is 0 on the wire, like a pitch of 0.
    double yy = std::fmod(static_cast<double>(y), 360.0);
    // Brings the angle into 0 to 360 before the shift by 180: both 270 and -90 become 270 here,
    // and a yaw of 90.
    if (yy < 0) yy += 360.0;
    fr.yaw = y == 0.0f ? 0.0f : static_cast<float>(yy - 180.0);
    // A raw pitch of 170 becomes -10, while 300 would be 120 and is held at 89.
    fr.pitch = p == 0.0f ? 0.0f : static_cast<float>(clampd(static_cast<double>(p) - 180.0, -89, 89));
  }
  if (changed & flag_bits_) {
    auto flags = f(pawn, props_.flags);
    // Bit 0 of the flags is set while the pawn stands on something. A dead pawn or one without
    // flags is not airborne, so v.alive must be up to date before this runs.
    fr.airborne = flags && !(sat_u64(*flags) & 1) && v.alive;
  }
  if (changed & duck_bits_) fr.duck = static_cast<float>(clampd(f(pawn, props_.duck).value_or(0), 0, 1));
  return true;
}

void Reader::read_pawn(const Entity& pawn, const EntityList& list, PawnView& v) {
  v.version = pawn.version();
  v.weapon_entity = -1;
  v.weapon_version = 0;
  Frame& fr = v.frame;
  fr = Frame{};
  fr.health = u8_of(f(pawn, props_.health));
  auto life = f(pawn, props_.life_state);
  bool alive = fr.health != 0 && life && *life == 0;
  fr.alive = alive;
  v.alive = alive;
  // With all bits set every motion value is read afresh. On failure the weapon and state keep old
  // values, but sample() does not use them while ok is false.
  v.ok = read_motion(pawn, ~uint64_t{0}, v);
  if (!v.ok) return;
  v.weapon = {};
  if (auto wh = u(pawn, props_.active_weapon); wh && (*wh & 0x3FFF) != kNoHandle) {
    // Kept even when the list has no such entity yet, so that sample() notices the weapon once it
    // appears.
    v.weapon_entity = handle_index(*wh);
    if (auto w = list.at(handle_index(*wh))) {
      v.weapon_version = w->version();
      if (auto def = f(*w, props_.item_index)) v.weapon = item_name(u32_of(def));
    }
  }
  State& st = v.state;
  st = State{};
  // A dead pawn keeps the default state, with no grenades or armor; sample() still fills in its
  // money.
  if (alive) {
    // The highest element used below is 17, so 18 are enough. Elements past the array's end read
    // as 0.
    size_t n = std::min<size_t>(pawn.length(props_.ammo), 18);
    auto elem = [&](size_t i) -> uint32_t {
      double d;
      if (i >= n || !pawn.element_number(props_.ammo, i, d)) return 0;
      return static_cast<uint32_t>(clampd(d, 0, 4294967295.0));
    };
    const size_t order[5] = {15, 14, 13, 16, 17};
    // Slot 0 takes ammo element 15, slot 1 element 14, and so on through the order list. A count
    // of 300 would be stored as 255 instead of wrapping to 44.
    for (int k = 0; k < 5; ++k) st.grenades[static_cast<size_t>(k)] = static_cast<uint8_t>(std::min<uint32_t>(elem(order[k]), 255));
    st.armor = u8_of(f(pawn, props_.armor));
    st.helmet = set(pawn, props_.helmet);
    st.defuser = set(pawn, props_.defuser);
    st.equipment = u32_of(f(pawn, props_.equipment));
    st.spotted = set(pawn, props_.spotted);
  }
  fr.walking = set(pawn, props_.walking);
  fr.scoped = set(pawn, props_.scoped);
}

void Reader::takeovers_at_tick_end(Tick tick) {
  pairs_.clear();
  for (const auto& [pi, pawn] : candidates_) {
    auto other = pawn_map_.find(pawn);
    // A player whose controlled pawn is their own has taken over nobody.
    if (other && *other != pi) pairs_.emplace_back(pi, *other);
  }
  // Also called without pairs while a take-over is open, so that its end is seen.
  if (!pairs_.empty() || !takeovers_.open.empty()) takeovers_.tick(pairs_, tick);
}

void Reader::teams_at_tick_end(Tick tick, const EntityList& list) {
  for (int32_t ti : teams_) {
    auto t = list.at(ti);
    if (!t || !t->is(team_class_)) continue;
    auto ti_at = static_cast<size_t>(ti);
    if (team_views_.size() <= ti_at) team_views_.resize(ti_at + 1);
    TeamView& v = team_views_[ti_at];
    if (v.version != t->version()) v = {t->version(), u8_of(f(*t, props_.team)), i32_of(f(*t, props_.score)), text_of(*t, props_.clan_name)};
    uint8_t num = v.num;
    if (num != 2 && num != 3) continue;
    int32_t score = v.score;
    std::string_view name = v.name;
    std::string& stored = num == 2 ? t_name_ : ct_name_;
    (num == 2 ? t_score_ : ct_score_) = score;
    if (name != stored) {
      stored = name;
      // Both teams can change their names on one tick, and they share one record: the first change
      // adds it, the second updates it in place.
      if (!demo.teams.empty() && demo.teams.back().tick == tick) {
        demo.teams.back().t = t_name_;
        demo.teams.back().ct = ct_name_;
      } else {
        demo.teams.push_back(TeamNames{tick, t_name_, ct_name_});
      }
    }
  }
}

void Reader::samples_into_players(Tick tick) {
  for (auto& s : samples_) {
    if (last_weapon_.size() <= s.player) last_weapon_.resize(s.player + 1, {nullptr, 0});
    auto& last = last_weapon_[s.player];
    // The id is looked up again only when the name's address changes, which works because the
    // names are literals from item_name().
    if (s.weapon.empty() || s.weapon.data() != last.first) last = {s.weapon.data(), weapon_id(s.weapon)};
    s.frame.weapon = s.weapon.empty() ? 0 : last.second;
    Player& p = demo.players[s.player];
    if (!p.frames.empty()) {
      const Frame& last = p.frames.back();
      // A jump starts when a living player leaves the ground and is higher than in the last frame;
      // walking off a ledge goes down and does not count.
      if (s.frame.airborne && !last.airborne && last.alive && last.pos[2] < s.frame.pos[2]) {
        auto it = takeoff_.find(s.player);
        // Take-offs must be more than 8 ticks apart: after one at tick 100, one at 108 is ignored
        // and one at 109 counts.
        bool counted = it == takeoff_.end() ? tick > 8 : tick - it->second > 8;
        if (counted) {
          takeoff_[s.player] = tick;
          if (p.jumps.empty() || tick - p.jumps.back() >= 9) p.jumps.push_back(tick);
        }
      }
      // One frame per tick: if two controllers lead to the same player, the first sample stays and
      // the second adds neither frame nor state.
      if (last.tick == tick) continue;
    }
    p.frames.push_back(s.frame);
    // States are stored only on a change, so a tick without its own entry is covered by the last
    // one before it, as state_at() expects.
    if (p.states.empty() || !p.states.back().same_values(s.state)) p.states.push_back(s.state);
    if (last_health_.size() <= s.player) last_health_.resize(s.player + 1, -1);
    last_health_[s.player] = s.frame.health;
  }
}

}  // namespace cs2_demo
