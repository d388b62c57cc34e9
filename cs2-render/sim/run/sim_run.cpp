/*
 * Plays an arena tick by tick and can go back in time. Advancing turns the clock into a target
 * tick; if that lies behind, the state is restored from a snapshot or built afresh, and the
 * missing ticks are played again. A tick gathers the stored inputs and the player's place, hands
 * them to the event step, which moves zones and bots, and then adds up the distance walked. A
 * reported death changes the future, so it discards the inputs and snapshots that lie after it.
 */
#include "cs2-render/sim/run/sim_run.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/sim/props.hpp"
#include "cs2-render/visibility.hpp"

namespace cs2_render::sim {
namespace {

using events::EventKind;
using events::GameEvent;

// Both stay empty without a recording or a spawn; zones are then not stepped and the bots get no
// target.
struct PlayerAt {
  std::optional<Vec3> feet;
  std::optional<Vec3> eye;
};

}  // namespace

std::expected<SimRun, std::string> SimRun::create(const nlohmann::ordered_json& document, std::uint64_t seed,
                                                  std::uint8_t choice, std::optional<Recording> recording,
                                                  bool check_sight, double elo) {
  auto read = arena_format::read_json<arena_format::arena::Arena>(document);
  if (!read) return std::unexpected("The arena doesn't read as Format 2: " + read.error().display());
  SimRun run;
  run.arena = std::move(*read);
  run.seed = seed;
  run.choice = choice;
  run.elo = elo;
  run.check_sight = check_sight;
  run.recording = std::move(recording);
  run.countdown = 1;
  if (run.arena.player && run.arena.player->countdown) {
    const double c = *run.arena.player->countdown;
    // NaN counts as 1 and shorter countdowns are raised to it: 0.2 becomes 1.
    run.countdown = std::isnan(c) ? 1 : std::max(c, 1.0);
  }
  // The smallest whole tick at or after the countdown.
  const double ticks = std::ceil((run.countdown - 1e-9) * kTicksPerSecond);
  // Anything that would not fit the integer is capped before the cast, an infinite countdown
  // included; zero, negative and NaN give 0.
  run.countdown_ticks = !(ticks > 0) ? 0 : ticks >= 1.8e19 ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(ticks);
  // Must come before the spawn lookup, which reads the spawn chosen in the new engine's setup.
  run.sim = fresh(run.arena, seed, choice, elo);
  if (run.arena.player) {
    const std::size_t i = run.arena.player->spawn_index(run.sim.pacing.engine.setup.spawn);
    const auto& spawns = run.arena.player->spawns;
    if (spawns && i < spawns->size()) {
      run.spawn_id = (*spawns)[i].id;
      const auto& p = (*spawns)[i].pos;
      run.spawn = Vec3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    }
  }
  // The bots are kept as written because the plan factory compiles from them. Entries that are not
  // objects stay in the list, so that the indices still match the document.
  if (document.is_object())
    if (auto it = document.find("Bots"); it != document.end() && it->is_array())
      for (const auto& bot : *it) run.bots.emplace_back(bot);
  return run;
}

// Used for the first start and for going back past the earliest snapshot; the same arena, seed,
// choice and elo must go in for the replay to match.
Sim SimRun::fresh(const arena_format::arena::Arena& arena, std::uint64_t seed, std::uint8_t choice, double elo) {
  Sim sim{pacing::Run::with_difficulty(arena, seed, choice, elo), events::Run::create(arena), {}, {}, 0, 0, false};
  sim.pacing.engine.spawn_initial(0);
  return sim;
}

void SimRun::advance(const Worlds& worlds) {
  const double scaled = std::floor(time * kTicksPerSecond);
  // A time inside tick k needs ticks 0 to k played, hence the 1 added. A negative or NaN time
  // gives a target of 1.
  const std::uint64_t target =
      (scaled > 0 ? (scaled >= 1.8e19 ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(scaled)) : 0) + 1;
  bool changed = false;
  if (target < sim.tick) {
    changed = true;
    const Sim* from = nullptr;
    // Snapshots are stored in rising tick order, so the last match is the latest usable one.
    for (const Sim& s : snapshots)
      if (s.tick <= target) from = &s;
    sim = from ? *from : fresh(arena, seed, choice, elo);
  }
  while (sim.tick < target) {
    run_tick(worlds);
    changed = true;
  }
  // The test for empty poses fills them on a call that plays no tick.
  if (changed || poses.empty()) update_poses();
}

void SimRun::run_tick(const Worlds& worlds) {
  const std::uint64_t k = sim.tick;
  const double now = static_cast<double>(k) / kTicksPerSecond;
  // The first tick has no length: it sets the state up at time 0.
  const double dt = k == 0 ? 0 : 1 / kTicksPerSecond;
  sim.tick = k + 1;
  std::vector<GameEvent> tick_events;
  // Inputs lie in tick order. The cursor belongs to the sim, so restoring a snapshot also rewinds
  // it and the inputs are delivered again.
  while (sim.next_input < inputs.size() && inputs[sim.next_input].first <= k) {
    tick_events.push_back(inputs[sim.next_input].second.event);
    ++sim.next_input;
  }
  PlayerAt player;
  if (recording) {
    // The recording starts when the countdown ends; before that the time is negative and gives the
    // first frame. Both ticks are cast before subtracting, since the unsigned difference would
    // wrap.
    const RecFrame p = recording->at((static_cast<double>(k) - static_cast<double>(countdown_ticks)) / kTicksPerSecond);
    player.feet = p.pos;
    player.eye = p.pos + Vec3{0, 0, p.duck ? 46.0f : 64.0f};
  } else if (spawn) {
    player.feet = *spawn;
    player.eye = *spawn + Vec3{0, 0, 64};
  }
  // Taken before the step, so that the difference afterwards is this tick's movement.
  for (const auto& b : sim.pacing.engine.bots)
    if (b.present) sim.last_pos[b.id()] = b.pos;
  std::vector<BotTuning> tunings;
  for (const auto& b : sim.pacing.engine.bots) tunings.push_back({b.index, b.tuning.can_utility, b.tuning.difficulty});
  // The factory lives for one tick with the current tunings, while the cache it fills belongs to
  // the run and outlasts it.
  PreviewPlans plans(bots, baked, std::move(tunings), worlds.world);
  events::StepContext context{sim.pacing, arena, plans, seed, now};
  if (!sim.live && now >= countdown - 1e-9) {
    sim.live = true;
    sim.events.go_live(context);
  }
  if (sim.live) {
    const bool check = check_sight;
    const Bvh* sight_world = worlds.sight;
    const pacing::SightOf sight_of = [&](const pacing::RunBot& b, double) {
      pacing::Sight s;
      if (!player.eye) return s;
      s.target = *player.eye;
      s.present = true;
      const Vec3 eye = b.pos + Vec3{0, 0, b.crouch ? 46.0f : 64.0f};
      // Without the sight check or a sight world the target is still reported as present, but not
      // as visible.
      s.visible = check && sight_world && visibility::line_of_sight(*sight_world, eye, *player.eye);
      return s;
    };
    const events::WorldStep world = [&](pacing::Run& run, pacing::Plans& factory) {
      std::vector<GameEvent> out;
      if (!run.running()) return out;
      if (player.feet) {
        // Zones are stepped before the engine ticks, so their events describe the player ahead of
        // this tick's bot movement.
        for (const auto& ze : run.zones.step(*player.feet)) {
          GameEvent e;
          switch (ze.kind) {
            case pacing::ZoneEvent::Kind::Entered:
              e.kind = EventKind::ZoneEntered;
              e.zone = ze.id;
              break;
            case pacing::ZoneEvent::Kind::Left:
              e.kind = EventKind::ZoneLeft;
              e.zone = ze.id;
              break;
            case pacing::ZoneEvent::Kind::Crossed:
              e.kind = EventKind::WallCrossed;
              e.wall = ze.id;
              break;
          }
          out.push_back(std::move(e));
        }
      }
      run.engine.tick(sight_of, factory, now, dt);
      return out;
    };
    sim.events.step(context, std::move(tick_events), world);
  }
  for (const auto& b : sim.pacing.engine.bots) {
    // A bot that first appears during the step has no earlier position and adds no distance until
    // the next tick.
    if (!b.present) continue;
    auto last = sim.last_pos.find(b.id());
    if (last == sim.last_pos.end()) continue;
    const float dx = b.pos.x - last->second.x, dy = b.pos.y - last->second.y;
    sim.walked[b.id()] += std::sqrt(dx * dx + dy * dy);
  }
  // A replay passes the same ticks again; the comparison with the last snapshot prevents
  // duplicates and keeps the order rising.
  if (sim.tick % kSnapshotEvery == 0 && (snapshots.empty() || snapshots.back().tick < sim.tick))
    snapshots.push_back(sim);
}

// Records a death for the tick about to be played and returns whether it was accepted. The bot
// must be present and not gone, and a second report for the same tick is refused.
bool SimRun::bot_died(const std::string& name, bool headshot) {
  if (!sim.pacing.running()) return false;
  const auto* b = sim.pacing.engine.get(name);
  if (!b || !b->present || b->phase == pacing::Phase::Gone) return false;
  const std::uint64_t k = sim.tick;
  for (const auto& [at, input] : inputs)
    if (at == k && input.event.kind == EventKind::BotDied && input.event.bot == name) return false;
  // Entries at k itself stay: other inputs of this tick still apply, and a snapshot at k was taken
  // before tick k was played.
  std::erase_if(inputs, [k](const auto& entry) { return entry.first > k; });
  std::erase_if(snapshots, [k](const Sim& s) { return s.tick > k; });
  GameEvent e;
  e.kind = EventKind::BotDied;
  e.bot = name;
  e.headshot = headshot;
  inputs.emplace_back(k, Input{std::move(e)});
  return true;
}

void SimRun::update_poses() {
  std::vector<BotPose> out;
  for (const auto& b : sim.pacing.engine.bots) {
    if (!b.present) continue;
    BotPose pose;
    pose.name = b.id();
    pose.index = b.index;
    pose.pos = b.pos;
    pose.look_yaw = b.look_yaw;
    pose.look_pitch = b.look_pitch;
    // Movement per tick times 64 gives units per second: 4 units become 256. Height is left out.
    if (auto last = sim.last_pos.find(b.id()); last != sim.last_pos.end())
      pose.velocity = Vec3{(b.pos.x - last->second.x) * 64, (b.pos.y - last->second.y) * 64, 0};
    if (auto w = sim.walked.find(b.id()); w != sim.walked.end()) pose.walked = w->second;
    pose.crouch = b.crouch;
    pose.phase = b.phase;
    out.push_back(std::move(pose));
  }
  poses = std::move(out);
}

void in_scene(Bvh& world, Bvh& sight, const nlohmann::ordered_json& document,
              const std::function<void(const Worlds&)>& with) {
  // Comes before the emptiness tests, which therefore see the geometry with the props handled, and
  // stays in scope until the callback returns.
  const auto propped = props::Propped::on(world, sight, document);
  // If one geometry is empty the other stands in for it, so both pointers are set in any case.
  const Bvh* walk = world.empty() ? &sight : &world;
  const Bvh* look = sight.empty() ? &world : &sight;
  with(Worlds{walk, look});
}

void advance_in_scene(SimRun& run, Bvh& world, Bvh& sight, const nlohmann::ordered_json& document) {
  in_scene(world, sight, document, [&](const Worlds& worlds) { run.advance(worlds); });
}

}  // namespace cs2_render::sim
