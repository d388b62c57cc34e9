// The end of the demo: the observer's state turned into the Demo.
#include <cmath>

#include "cs2-demo/reader.hpp"

namespace cs2_demo {

// Closes the trackers at the last tick and completes the demo. The order matters: away spans use
// the players' original indices and so precede the filter, references are renumbered after it, and
// grenade ends need the finished rounds.
Demo Reader::finish() {
  Tick last = demo.last_tick;
  // 1. Rounds.
  rounds_.finish(last, demo.rounds);
  demo.match_start = rounds_.match_start;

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
    // A tie, including a player without frames, gives side 2.
    p.side = t3 > t2 ? 3 : 2;
  }
  // 5. Player filter.
  demo.bomb = std::move(bomb_.events);
  // Maps old player indices to new ones. If player 1 of three is never alive, remap is [0, none,
  // 1]: a kill by player 2 now names 1, and one by player 1 loses its attacker.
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
    // A take-over is dropped when either side was filtered out.
    if (bot && pl) demo.takeovers.push_back(Takeover{*bot, *pl, s, e});
  }
  // 7. Grenade ends.
  for (size_t gi = 0; gi < demo.grenades.size(); ++gi) {
    Grenade& g = demo.grenades[gi];
    if (!g.detonation || g.end) continue;
    double dur;
    if (g.kind == 3 || g.kind == 4) {
      // fire_life_ is keyed by position in demo.grenades, so this must run before the grenade
      // filter shifts positions.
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
    // The end may not pass the round holding the detonation, or else the start of the next listed
    // round, or else the last tick. For kind 5 at 64 ticks, detonating at 10000, 15 s gives 10960;
    // a round ending at 10500 cuts it to 10500.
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
    // Written as a negation so that NaN becomes 0 too.
    if (!(prod > 0)) prod = 0;
    double end = static_cast<double>(det) + prod;
    g.end = static_cast<Tick>(std::min(static_cast<double>(*bound), end));
  }
  // 8. Grenade filter.
  std::erase_if(demo.grenades, [&](const Grenade& g) { return g.path.empty() || !(g.thrown > demo.first_tick); });
  // 9. Weapons.
  if (demo.weapons.empty()) demo.weapons.push_back("");
  // Moves the member out, so the reader's demo is spent after this call.
  return std::move(demo);
}

}  // namespace cs2_demo
