// The records' lookups and texts, the observer's typed property reads, its
// handling of entity changes, and the work at the end of every tick as its
// named steps.
#include "cs2-demo/reader.hpp"

#include <cmath>
#include <limits>

#include "cs2-demo/bits.hpp"

namespace cs2_demo {

// ------------------------------------------------------------ records

const State* Player::state_at(Tick tick) const {
  // Finds the first state after the tick and steps back one, so the states must be in tick order.
  // With states at 10 and 50, tick 49 gives the first, 50 the second, and 9 gives null.
  auto it = std::upper_bound(states.begin(), states.end(), tick, [](Tick t, const State& s) { return t < s.tick; });
  if (it == states.begin()) return nullptr;
  return &*(it - 1);
}

uint32_t Demo::overtime_at(Tick tick) const {
  uint32_t out = 0;
  for (const auto& [t, n] : overtimes) {
    // Relies on the overtimes being in tick order: the last one begun by this tick wins, and 0
    // means none has begun.
    if (t > tick) break;
    out = n;
  }
  return out;
}

const std::string& Demo::weapon(uint16_t ref) const {
  // Static, so that the reference returned for an unknown weapon number outlives the call.
  static const std::string empty;
  return ref < weapons.size() ? weapons[ref] : empty;
}

std::string Build::text() const { return "build " + std::to_string(build) + ", version " + std::to_string(version); }
// Either number being higher is enough. A missing number is stored as 0 and so never counts as
// newer.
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

// ------------------------------------------------------------ property reads

std::optional<uint64_t> u(const Entity& e, const Prop& p) {
  // Reads any number as unsigned. An absent property, or a value that is not a number, gives
  // nothing rather than 0, so callers can tell the two apart.
  Scalar v;
  if (!e.scalar(p, v)) return std::nullopt;
  switch (v.kind) {
    // Widened through 32 bits to keep the bit pattern: -1 becomes 4294967295, not the largest
    // 64-bit value. A negative 64-bit value becomes 0 instead.
    case Value::Kind::I32: return static_cast<uint64_t>(static_cast<uint32_t>(v.i));
    case Value::Kind::U32:
    case Value::Kind::U64: return v.u;
    case Value::Kind::I64: return v.i < 0 ? 0 : static_cast<uint64_t>(v.i);
    case Value::Kind::F32: return sat_u64(static_cast<double>(v.f));
    default: return std::nullopt;
  }
}

bool set(const Entity& e, const Prop& p) {
  Scalar v;
  // An absent property counts as not set.
  if (!e.scalar(p, v)) return false;
  switch (v.kind) {
    case Value::Kind::Bool:
    case Value::Kind::I32:
    case Value::Kind::I64: return v.i != 0;
    case Value::Kind::U32:
    case Value::Kind::U64: return v.u != 0;
    case Value::Kind::F32: return v.f != 0;
    default: return true;  // not a number counts as not 0
  }
}

// A new property needs its path added here by hand as well. The check below compares only the size
// of Props with kCount, and a list that is too short still compiles, leaving empty paths at its
// end.
std::array<std::string_view, Props::kCount> Props::paths() const {
  // A member left out of the list would lose its values.
  static_assert(sizeof(Props) == kCount * sizeof(Prop), "every property is listed");
  return {team.path(), steam_id.path(), name.path(), connected.path(), controlling_bot.path(), pawn.path(),
          player_pawn.path(), money.path(), cell_x.path(), cell_y.path(), cell_z.path(), vec_x.path(), vec_y.path(),
          vec_z.path(), eye_angles.path(), health.path(), life_state.path(), flags.path(), active_weapon.path(),
          ammo.path(), item_index.path(), armor.path(), helmet.path(), defuser.path(), equipment.path(), spotted.path(),
          duck.path(), walking.path(), scoped.path(), score.path(), clan_name.path(), warmup.path(), freeze.path(),
          rounds_played.path(), win_reason.path(), round_time.path(), technical_timeout.path(), t_timeout.path(),
          ct_timeout.path(), paused.path(), waiting_for_resume.path(), overtime.path(), owner.path(),
          has_exploded.path(), timer_length.path(), thrower.path(), fire_count.path(), fire_positions.path(),
          fire_lifetime.path()};
}

// Builds the mask that is tested against an entity's changed bits: a property at place 3 of
// prop_paths_ gives bit 3, value 8. Paths are matched by address, not by text, so prop_paths_ must
// refer to the same strings as the properties. Places from 63 on share the last bit, which also
// keeps the shift in range.
uint64_t Reader::bits_of(std::initializer_list<const Prop*> props) const {
  uint64_t out = 0;
  for (const Prop* p : props)
    for (size_t i = 0; i < prop_paths_.size(); ++i)
      if (prop_paths_[i].data() == p->path().data()) out |= uint64_t{1} << std::min<size_t>(i, 63);
  return out;
}

// Needs all three cells; a missing offset counts as 0. Cell 31 with offset 12 gives 15872 - 16384
// + 12 = -500. read_motion() works out the same sum from its stored parts, so a change here
// belongs there too.
std::optional<Pos> origin(const Entity& e, const Props& p) {
  auto cx = f(e, p.cell_x), cy = f(e, p.cell_y), cz = f(e, p.cell_z);
  if (!cx || !cy || !cz) return std::nullopt;
  double ox = f(e, p.vec_x).value_or(0), oy = f(e, p.vec_y).value_or(0), oz = f(e, p.vec_z).value_or(0);
  return Pos{static_cast<float>(*cx * 512 - 16384 + ox), static_cast<float>(*cy * 512 - 16384 + oy),
             static_cast<float>(*cz * 512 - 16384 + oz)};
}

// ------------------------------------------------------------ commands and entities

void Reader::on_command(uint32_t kind, std::span<const uint8_t> payload) {
  if (kind != DEM_FileHeader) return;
  try {
    // Decoded before anything is assigned, so a header that cannot be read leaves the demo's
    // fields as they were and does not end the parse.
    FileHeader h = decode_file_header(payload);
    demo.map = h.map_name;
    demo.server = h.server_name;
    demo.build.build = h.build_num && *h.build_num > 0 ? static_cast<uint32_t>(*h.build_num) : 0;
    demo.build.version = h.network_protocol && *h.network_protocol > 0 ? static_cast<uint32_t>(*h.network_protocol) : 0;
  } catch (const Bad&) {
  }
}

void Reader::on_entity(Change c, const Entity& e, uint32_t tick) {
  now_ = tick;
  size_t idx = static_cast<size_t>(e.index());
  if (c == Change::Created) {
    FKind kind = FKind::None;
    std::string_view cls = e.class_name();
    // Stays -1 for anything but a grenade. The molotov class covers two kinds: 4 when its team is
    // 3, otherwise 3.
    int grenade_kind = -1;
    if (cls == "CCSPlayerController") kind = FKind::Controller;
    else if (cls == "CCSTeam") kind = FKind::Team;
    else if (cls == "CCSGameRulesProxy") kind = FKind::Rules;
    else if (cls == "CC4") kind = FKind::CarriedBomb;
    else if (cls == "CPlantedC4") kind = FKind::PlantedBomb;
    else if (cls == "CSmokeGrenadeProjectile") grenade_kind = 0;
    else if (cls == "CFlashbangProjectile") grenade_kind = 1;
    else if (cls == "CHEGrenadeProjectile") grenade_kind = 2;
    else if (cls == "CMolotovProjectile") grenade_kind = u8_of(f(e, props_.team)) == 3 ? 4 : 3;
    else if (cls == "CDecoyProjectile") grenade_kind = 5;
    else if (cls == "CInferno") kind = FKind::Fire;
    if (grenade_kind >= 0) kind = FKind::Grenade;
    // An index can be created again without a deletion in between. Without this step the old
    // controller or team entry would stay in its list and could appear twice.
    forget(idx);
    if (followed_.size() <= idx) followed_.resize(idx + 1);
    switch (kind) {
      case FKind::Controller:
        // Kept sorted by index, so sample_players() visits controllers in the same order whatever
        // order they were created in.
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
      case FKind::Grenade: followed_[idx] = {kind, grenade_created(e, static_cast<uint8_t>(grenade_kind))}; break;
      // No entry is written to followed_ here, unlike for the other kinds; fire_created() is
      // handed the index instead.
      case FKind::Fire: fire_created(e, idx); break;
      case FKind::None: break;
    }
    return;
  }
  if (idx >= followed_.size()) return;
  Followed fl = followed_[idx];
  if (c == Change::Updated) {
    switch (fl.kind) {
      case FKind::Grenade:
        // An update that leaves the grenade without a readable position adds nothing to its path.
        if (auto o = origin(e, props_)) fly(demo.grenades[fl.grenade], tick, *o);
        break;
      case FKind::Fire: burn(demo.grenades[fl.grenade], e); break;
      case FKind::CarriedBomb:
      case FKind::PlantedBomb: bomb_updated(e, fl.kind, tick); break;
      default: break;
    }
    return;
  }
  // Deleted.
  if (fl.kind == FKind::Grenade) {
    Grenade& g = demo.grenades[fl.grenade];
    // A grenade removed without a recorded detonation is taken to have gone off at its last known
    // point. Kinds 3 and 4 are left out and stay without one here.
    if (!g.detonation && g.kind != 3 && g.kind != 4 && !g.path.empty()) g.detonation = g.path.back();
    // Kinds 1, 2 and 5 end with their projectile at the latest; an end already recorded is kept.
    if (!g.end && (g.kind == 1 || g.kind == 2 || g.kind == 5)) g.end = tick;
  } else if (fl.kind == FKind::Fire) {
    Grenade& g = demo.grenades[fl.grenade];
    if (!g.end) g.end = tick;
  }
  forget(idx);
}

// Clears what an index was followed as (without the grenade and fire steps).
void Reader::forget(size_t idx) {
  if (idx >= followed_.size()) return;
  int32_t i = static_cast<int32_t>(idx);
  switch (followed_[idx].kind) {
    case FKind::CarriedBomb:
      // Cleared only if this is still the current bomb: when 52 was created after 40, deleting 40
      // must leave 52 in place.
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

// ------------------------------------------------------------ tick end

void Reader::on_tick_end(uint32_t tick, const EntityList& list) {
  // A repeated call for the same tick does nothing, so samples, take-overs and scores are not
  // counted twice.
  if (last_tick_ && *last_tick_ == tick) return;
  list_ = list;
  now_ = tick;
  last_tick_ = tick;
  // 0 means not set yet, so a recording that begins at tick 0 takes its next tick instead.
  if (demo.first_tick == 0) demo.first_tick = tick;
  demo.last_tick = tick;
  // Both maps hold this tick only and are refilled by sample_players(); old entries would tie a
  // reused index to the wrong player.
  controller_map_.clear();
  pawn_map_.clear();

  // The order matters: the carrier is needed for the samples, and the samples fill the lists that
  // the take-overs, absences and player frames are made from.
  auto carrier = bomb_carrier(list);
  sample_players(tick, list, carrier);
  takeovers_at_tick_end(tick);
  // Also called with an empty list while an absence is open, so that the player's return is seen.
  if (!away_now_.empty() || !away_.open.empty()) away_.tick(away_now_, tick);
  teams_at_tick_end(tick, list);
  rules_at_tick_end(tick, list);
  samples_into_players(tick);
  follow_bomb(tick);
  // Comes after teams_at_tick_end(), which sets both scores for this tick.
  rounds_.scores(tick, t_score_, ct_score_);
}

}  // namespace cs2_demo
