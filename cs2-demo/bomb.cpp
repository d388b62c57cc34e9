// Grenades, fires and the bomb as their entities show them, and the bomb
// tracker that the bomb's events feed.
#include <cmath>

#include "cs2-demo/reader.hpp"

namespace cs2_demo {

namespace {

double dist3(const Pos& a, const Pos& b) {
  double dx = double(a[0]) - b[0], dy = double(a[1]) - b[1], dz = double(a[2]) - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Leaves `events` and `follow` alone, so the indices queued in `follow` still point at their
// events.
void BombLife::reset() {
  dropped.reset();
  plant.reset();
  pending.reset();
}
// The given place is provisional: the event's index goes into `follow`, and follow_bomb later puts
// the player's sampled position over it.
void BombLife::pickup(Tick t, PlayerRef p, Pos pos) {
  events.push_back(BombEvent{p, t, pos, 0});
  follow.push_back(events.size() - 1);
  dropped.reset();
}
void BombLife::drop(Tick t, PlayerRef p, Pos pos) {
  events.push_back(BombEvent{p, t, pos, 1});
  follow.push_back(events.size() - 1);
  dropped = events.size() - 1;
}
// Once the bomb's own place is known it wins over the player's: the drop leaves `follow`, or
// follow_bomb would overwrite it.
void BombLife::lies_at(Pos pos) {
  if (!dropped) return;
  events[*dropped].pos = pos;
  follow.erase(std::remove(follow.begin(), follow.end(), *dropped), follow.end());
}
void BombLife::planted(Tick t, PlayerRef p, Pos pos) {
  // The place noted by planted_created counts if it is at most one tick old: one noted at tick
  // 1000 serves a plant at 1000 or 1001, not at 1002.
  if (pending && pending->first + 1 >= t) pos = pending->second;
  dropped.reset();
  events.push_back(BombEvent{p, t, pos, 3});
  plant = PlantRec{events.size() - 1, pos, p};
}
void BombLife::exploded(Tick t) {
  if (!plant) return;
  // Only events after this plant are searched, so repeated reports of one explosion add a single
  // event, while an earlier plant's explosion does not block it.
  for (size_t i = plant->event + 1; i < events.size(); ++i)
    if (events[i].kind == 6) return;
  events.push_back(BombEvent{plant->planter, t, plant->pos, 6});
}

void Reader::fly(Grenade& g, Tick t, Pos p) {
  // A grenade at rest adds nothing, so the last entry's tick tells when it reached that place, not
  // when it was last updated; fire_created measures its age from there.
  if (!g.path.empty() && (g.path.back().first == t || g.path.back().second == p)) return;
  g.path.emplace_back(t, p);
}

// The list of fires only grows: a lower or equal count returns early, and flames that go out later
// are not removed.
void Reader::burn(Grenade& g, const Entity& fire) {
  uint64_t n = sat_u64(f(fire, props_.fire_count).value_or(0));
  if (g.fires.size() >= n) return;
  size_t count = std::min<size_t>(fire.length(props_.fire_positions), static_cast<size_t>(std::min<uint64_t>(n, 4096)));
  std::vector<Pos> out;
  for (size_t i = 0; i < count; ++i)
    if (auto v = fire.element(props_.fire_positions, i); v && v->kind == Value::Kind::Vec)
      out.push_back(Pos{v->v[0], v->v[1], v->v[2]});
  // Elements that are missing or not vectors were skipped, so `out` can be shorter than the count
  // and is compared again.
  if (out.size() > g.fires.size()) g.fires = std::move(out);
}

size_t Reader::grenade_created(const Entity& e, uint8_t kind) {
  Grenade g;
  g.thrown = now_;
  g.kind = kind;
  if (auto o = origin(e, props_)) g.path.emplace_back(now_, *o);
  auto h = u(e, props_.thrower);
  bool found = false;
  if (h && (*h & 0x3FFF) != kNoHandle && list_ && list_->at(handle_index(*h))) {
    if (auto p = pawn_map_.find(handle_index(*h))) {
      g.thrower = p;
      found = true;
    }
  }
  // nearest_holder dereferences `last_tick_`, so it must be set here.
  if (!found && !g.path.empty() && last_tick_) g.thrower = nearest_holder(kind, g.path.front().second);
  demo.grenades.push_back(std::move(g));
  // An index rather than a reference, since `demo.grenades` may move its elements as it grows.
  return demo.grenades.size() - 1;
}

PlayerRef Reader::nearest_holder(uint8_t kind, Pos at) const {
  static const char* names[] = {"weapon_smokegrenade", "weapon_flashbang", "weapon_hegrenade",
                                "weapon_molotov",      "weapon_incgrenade", "weapon_decoy"};
  PlayerRef best;
  double best_d = 0;
  for (size_t i = 0; i < demo.players.size(); ++i) {
    const auto& p = demo.players[i];
    if (p.frames.empty()) continue;
    const Frame& fr = p.frames.back();
    // A player whose newest frame is from another tick has a stale position and weapon.
    if (fr.tick != *last_tick_ || !fr.alive) continue;
    const std::string& w = demo.weapon(fr.weapon);
    // Either fire grenade matches kinds 3 and 4; other kinds index `names`, so `kind` must be
    // below 6.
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

void Reader::fire_created(const Entity& e, size_t idx) {
  auto o = origin(e, props_);
  if (!o) return;
  std::optional<size_t> best;
  double best_d = 0;
  for (size_t i = 0; i < demo.grenades.size(); ++i) {
    const Grenade& g = demo.grenades[i];
    if ((g.kind != 3 && g.kind != 4) || g.end || g.path.empty()) continue;
    Tick last = g.path.back().first;
    // Ticks are unsigned, so a path ending after `now_` is given age 0 instead of wrapping round.
    Tick age = now_ > last ? now_ - last : 0;
    if (age > 191) continue;
    // Height is left out: only the horizontal distance between the path's end and the fire counts.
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
  auto life = f(e, props_.fire_lifetime);
  if (life && *life > 0) fire_life_[*best] = static_cast<float>(*life);
  burn(g, e);
  followed_[idx] = {FKind::Fire, *best};
}

void Reader::planted_created(const Entity& e) {
  auto timer = f(e, props_.timer_length);
  if (timer && *timer > 0) demo.bomb_seconds = static_cast<float>(*timer);
  if (auto o = origin(e, props_)) {
    bomb_.pending = std::make_pair(now_, *o);
    // The plant event may come before or after this entity. If it came first, both its event and
    // the copy that exploded() uses are corrected here; otherwise planted() picks up `pending`.
    if (bomb_.plant) {
      bomb_.plant->pos = *o;
      bomb_.events[bomb_.plant->event].pos = *o;
    }
  }
}


void Reader::bomb_updated(const Entity& e, FKind kind, Tick tick) {
  if (kind == FKind::CarriedBomb) {
    if (!bomb_.dropped) return;
    auto owner = u(e, props_.owner);
    bool owned = owner && list_ && list_->at(handle_index(*owner)) && (*owner & 0x3FFF) != kNoHandle;
    if (!owned)
      if (auto o = origin(e, props_)) bomb_.lies_at(*o);
  } else if (set(e, props_.has_exploded) && e.scalar(props_.has_exploded)) {
    bomb_.exploded(tick);
  }
}

// The followed bomb events take the position of their player's sample.
void Reader::follow_bomb(Tick tick) {
  for (size_t ei : bomb_.follow) {
    BombEvent& be = bomb_.events[ei];
    if (!be.player || *be.player >= demo.players.size()) continue;
    const auto& frames = demo.players[*be.player].frames;
    // Needs this tick's frames to be stored already; without one the event keeps the place it was
    // made with, and the queue is emptied all the same.
    if (!frames.empty() && frames.back().tick == tick) be.pos = frames.back().pos;
  }
  bomb_.follow.clear();
}

}  // namespace cs2_demo
