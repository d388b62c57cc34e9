/*
 * Runs the bots of one round: who spawns, when each is released and who replaces the dead. create
 * fills the bots and the in-turn queue, start spawns the first ones, and tick, which does nothing
 * before start, releases from the queue and passes each living bot to the brain. Events are string
 * keys that fire remembers and matches against waiting bots. Since a release itself fires an
 * event, one call can set off a chain of releases.
 */
#include "cs2-render/sim/pacing/engine.hpp"

#include <algorithm>

namespace cs2_render::sim::pacing {
namespace {

using arena_format::arena::Respawn;
using arena_format::bot::Release;
using arena_format::bot::ReleaseWhen;

Release release_of(const Bot& bot) { return bot.release.value_or(Release{}); }

bool in_turn_release(const Bot& bot) { return release_of(bot).when == ReleaseWhen::InTurn; }

}  // namespace

// The key that fire must be given to release this bot. A bot waiting for the death of "a" has
// "died:a", the string killed builds. In-turn bots have none, as the queue handles them.
std::optional<std::string> release_key(const Bot& bot) {
  const Release r = release_of(bot);
  switch (r.when) {
    case ReleaseWhen::Start: return std::string("start");
    case ReleaseWhen::ZoneEntered: return "zone:" + r.zone.value_or("");
    case ReleaseWhen::PointSeen: return "point:" + r.point.value_or("");
    case ReleaseWhen::BotDied: return "died:" + r.bot.value_or("");
    case ReleaseWhen::BotHurt: return "hurt:" + r.bot.value_or("");
    case ReleaseWhen::BotOut: return "out:" + r.bot.value_or("");
    case ReleaseWhen::InTurn:
    case ReleaseWhen::Event: return std::nullopt;
  }
  return std::nullopt;
}

RunBot Engine::make_bot(const Bot& bot, std::size_t index, const Tuning& tuning) const {
  RunBot b;
  b.bot = bot;
  b.pacing = pacing;
  b.tuning = tuning;
  b.index = index;
  b.seed = seed;
  return b;
}

double Engine::release_delay(const Bot& bot) const {
  const Release r = release_of(bot);
  double delay = r.delay.value_or(0);
  // A release on a death also waits the pacing's pause after a kill: a delay of 0.5 with the
  // default 0.8 gives 1.3 s.
  if (r.when == ReleaseWhen::BotDied) delay += pacing.after_kill.value_or(0.8);
  return delay;
}

bool Engine::endless() const { return pacing.respawn.value_or(Respawn::Never) == Respawn::Endless; }

void Engine::leave_queue(std::size_t i) { std::erase(queue, i); }

Engine Engine::create(const std::vector<Bot>& arena_bots, const std::optional<arena_format::arena::Pacing>& pacing,
                      std::size_t spawn_count, std::uint64_t seed, const TuningOf& tuning_of) {
  Engine e;
  e.pacing = pacing.value_or(arena_format::arena::Pacing{});
  e.seed = seed;
  e.setup = RunSetup::roll(arena_bots, e.pacing, spawn_count, seed);
  // Bots are stored in the rolled order, so a position in bots is not the arena index; that is
  // kept in RunBot::index.
  for (std::size_t index : e.setup.order) e.bots.push_back(e.make_bot(arena_bots[index], index, tuning_of(arena_bots[index])));
  for (std::size_t i = 0; i < e.bots.size(); ++i) {
    const Bot& bot = e.bots[i].bot;
    if (in_turn_release(bot)) e.queue.push_back(i);
    const ReleaseWhen when = release_of(bot).when;
    if (when == ReleaseWhen::PointSeen)
      e.note("PointSeen releases: the stand-in doesn't look around, use See point on the preview bar");
    if (when == ReleaseWhen::Event) e.note("Event releases need events (v2): nothing fires them yet");
  }
  return e;
}

void Engine::start(double now) {
  spawn_initial(now);
  started = true;
  // Recorded so that a bot with a Start release that spawns later is released on spawning.
  fired.insert("start");
  if (pacing.together.value_or(false)) {
    // Together, the living in-turn bots leave the queue with one shared wait instead of their own.
    for (std::size_t i = 0; i < bots.size(); ++i)
      if (bots[i].alive() && in_turn_release(bots[i].bot)) release_bot(i, true, now, setup.together_wait);
  }
  for (std::size_t i = 0; i < bots.size(); ++i)
    if (bots[i].alive() && release_of(bots[i].bot).when == ReleaseWhen::Start)
      release_bot(i, false, now, release_delay(bots[i].bot));
}

// Spawns the first bots in rolled order, up to max_alive; unset or zero means all of them. A
// second call changes nothing once some have spawned.
void Engine::spawn_initial(double now) {
  if (!spawned.empty()) return;
  std::size_t n = bots.size();
  if (pacing.max_alive && *pacing.max_alive > 0)
    n = std::min<std::size_t>(static_cast<std::size_t>(*pacing.max_alive), bots.size());
  for (std::size_t i = 0; i < n; ++i) {
    bots[i].spawned_once = true;
    brain::spawn(bots[i], 0, now);
    spawned.push_back(bots[i].id());
  }
}

void Engine::tick(const SightOf& sight_of, Plans& plans, double now, double dt) {
  if (!started) return;
  release_in_turn(now);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    if (!bots[i].alive()) continue;
    const Sight sight = sight_of(bots[i], now);
    brain::tick(bots[i], sight, plans, now, dt);
    drain(i);
  }
  // Places may have opened while the bots ticked. Bots released here missed the loop, so they get
  // a tick with dt 0, which handles sight without letting time pass.
  for (std::size_t i : release_in_turn(now)) {
    const Sight sight = sight_of(bots[i], now);
    brain::tick(bots[i], sight, plans, now, 0);
    drain(i);
  }
}

// Releases queued bots while fewer than at_once are in play and the pause after the last kill is
// over. Each release shortens the queue, so the loop ends.
std::vector<std::size_t> Engine::release_in_turn(double now) {
  std::vector<std::size_t> out;
  const std::int64_t at_once = std::max<std::int64_t>(pacing.at_once.value_or(1), 0);
  for (;;) {
    const auto busy = std::count_if(bots.begin(), bots.end(), [](const RunBot& b) { return b.in_play(); });
    if (busy >= at_once) break;
    // The small tolerance keeps rounding from holding a release back a tick when now falls on the
    // end of the pause.
    if (last_kill && now < *last_kill + pacing.after_kill.value_or(0.8) - 1e-9) break;
    // Bots not yet spawned are passed over and keep their place in the queue.
    auto next = std::find_if(queue.begin(), queue.end(),
                             [&](std::size_t i) { return bots[i].present && bots[i].phase == Phase::Idle; });
    if (next == queue.end()) break;
    const std::size_t i = *next;
    release_bot(i, true, now, bots[i].rolls ? bots[i].rolls->start_delay : 0);
    out.push_back(i);
  }
  return out;
}

// Releases an Idle bot and ignores others, so repeated events do no harm. At time 5 with delay 1
// and start_extra 0.2, release_at is 6.2.
void Engine::release_bot(std::size_t i, bool in_turn, double now, double delay) {
  RunBot& b = bots[i];
  if (!b.present || b.phase != Phase::Idle) return;
  if (in_turn) leave_queue(i);
  b.released = true;
  b.in_turn = in_turn;
  b.release_at = now + std::max(delay, 0.0) + (b.rolls ? b.rolls->start_extra : 0);
  b.phase = Phase::Released;
  b.phase_since = now;
  b.moments.push_back({now, MomentKind::Released, b.variant});
  // Must come last: draining fires the "out:" event, and two bots waiting on each other would
  // recurse without end if this one were still Idle.
  drain(i);
}

void Engine::drain(std::size_t i) {
  std::vector<BotMoment> taken;
  // The list is emptied before it is walked, because fire can release bots and call drain again.
  taken.swap(bots[i].moments);
  for (const BotMoment& m : taken) {
    moments.push_back({m.variant, bots[i].id(), m.at, bots[i].index, m.kind});
    if (m.kind == MomentKind::Released) fire("out:" + bots[i].id(), m.at);
  }
}

void Engine::fire(const std::string& key, double now) {
  fired.insert(key);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    const RunBot& b = bots[i];
    if (b.present && b.phase == Phase::Idle && release_key(b.bot) == key)
      release_bot(i, false, now, release_delay(b.bot));
  }
}

void Engine::hurt(std::string_view id, double now) {
  if (auto at = index_of(id)) {
    RunBot& b = bots[*at];
    // Damage wakes a waiting bot at once, without its release delay.
    if (pacing.wake_on_damage.value_or(true) && b.present && b.phase == Phase::Idle) release_bot(*at, false, now, 0);
  }
  fire("hurt:" + std::string(id), now);
}

// Ends a living bot's life, fires its event and brings in a replacement. Unknown or already dead
// bots are ignored.
void Engine::killed(std::string_view id, double now) {
  const auto at = index_of(id);
  if (!at || !bots[*at].alive()) return;
  const std::size_t i = *at;
  brain::kill(bots[i], now);
  drain(i);
  last_kill = now;
  fire("died:" + std::string(id), now);
  if (endless()) {
    std::vector<std::size_t> candidates;
    for (std::size_t j = 0; j < bots.size(); ++j)
      if (!bots[j].taken_out && (!bots[j].present || bots[j].phase == Phase::Gone)) candidates.push_back(j);
    // Sorting by arena index makes the pick independent of the rolled order. The bot just killed
    // is left out unless it is the sole candidate.
    if (candidates.size() > 1) {
      std::stable_sort(candidates.begin(), candidates.end(),
                       [&](std::size_t a, std::size_t b) { return bots[a].index < bots[b].index; });
      std::erase(candidates, i);
    }
    if (!candidates.empty()) {
      Rng rng = Rng::stream(seed, "respawn", respawns);
      ++respawns;
      const auto n = static_cast<double>(candidates.size());
      const auto pick = std::clamp<std::int64_t>(rng.range_int(0, n - 1), 0, static_cast<std::int64_t>(n) - 1);
      const std::size_t c = candidates[static_cast<std::size_t>(pick)];
      // The first spawn is activation 0 and later ones count up, so a returning bot gets fresh
      // rolls.
      const std::uint64_t activation =
          !bots[c].spawned_once ? 0 : (bots[c].rolls ? bots[c].rolls->activation + 1 : 1);
      // Removed first so it cannot stand in the queue twice, then placed at the back.
      if (in_turn_release(bots[c].bot)) {
        leave_queue(c);
        queue.push_back(c);
      }
      spawn_bot(c, activation, now);
    }
    return;
  }
  // With limited lives, a death lets in the first bot that has not spawned yet.
  if (pacing.max_alive && *pacing.max_alive > 0) {
    for (std::size_t j = 0; j < bots.size(); ++j)
      if (!bots[j].taken_out && !bots[j].spawned_once) {
        spawn_bot(j, 0, now);
        break;
      }
  }
}

void Engine::spawn_bot(std::size_t i, std::uint64_t activation, double now) {
  RunBot& b = bots[i];
  b.spawned_once = true;
  brain::spawn(b, activation, now);
  // Before the start it stays Idle, as start does the releasing. Afterwards an event that has
  // already fired releases it here, because fire will not look back.
  if (!started) return;
  const auto key = release_key(b.bot);
  if (key && fired.contains(*key)) {
    release_bot(i, false, now, release_delay(b.bot));
  } else if (in_turn_release(b.bot) && pacing.together.value_or(false)) {
    release_bot(i, true, now, b.rolls ? b.rolls->start_delay : 0);
  }
}

// Releases a bot by hand, spawning it first if needed without regard to max_alive. False when it
// is unknown, taken out, dead or already released.
bool Engine::release_now(std::string_view id, bool named, std::size_t named_index, bool use_delay, double now,
                         double delay) {
  const auto at = index_of(id);
  if (!at || bots[*at].taken_out) return false;
  const std::size_t i = *at;
  RunBot& b = bots[i];
  if (b.spawned_once) {
    if (!b.alive()) return false;
  } else {
    b.spawned_once = true;
    brain::spawn(b, 0, now);
  }
  if (b.phase != Phase::Idle) return false;
  // The variant has to be named before the release, as name_variant accepts Idle bots alone.
  if (named) brain::name_variant(b, named_index, now);
  if (!use_delay) delay = release_of(b.bot).delay.value_or(0);
  leave_queue(i);
  release_bot(i, false, now, delay);
  return true;
}

bool Engine::take_out(std::string_view id, double now) {
  const auto at = index_of(id);
  if (!at || bots[*at].taken_out) return false;
  const std::size_t i = *at;
  RunBot& b = bots[i];
  // Read before the phase becomes Gone, which would hide whether a place was freed.
  const bool was_alive = b.alive();
  // A bot already dead gives false, yet it is still marked and can no longer respawn.
  const bool result = !b.spawned_once || was_alive;
  b.taken_out = true;
  b.plan.reset();
  b.throw_aim.reset();
  b.seen = false;
  b.phase = Phase::Gone;
  b.phase_since = now;
  leave_queue(i);
  if (was_alive && pacing.max_alive && *pacing.max_alive > 0 && !endless()) {
    for (std::size_t j = 0; j < bots.size(); ++j)
      if (!bots[j].taken_out && !bots[j].spawned_once) {
        spawn_bot(j, 0, now);
        break;
      }
  }
  return result;
}

// Adds a bot during a run; false when the id is taken. If max_alive is reached it still returns
// true, and the bot waits unspawned for a place.
bool Engine::enable_bot(const Bot& bot, std::size_t index, const Tuning& tuning, double now) {
  if (index_of(bot.id)) return false;
  bots.push_back(make_bot(bot, index, tuning));
  const std::size_t i = bots.size() - 1;
  if (in_turn_release(bot)) queue.push_back(i);
  if (pacing.max_alive && *pacing.max_alive >= 1) {
    const auto alive = std::count_if(bots.begin(), bots.end(), [](const RunBot& b) { return b.alive(); });
    if (alive >= *pacing.max_alive) return true;
  }
  bots[i].spawned_once = true;
  brain::spawn(bots[i], 0, now);
  if (started) {
    const auto key = release_key(bot);
    if (key && fired.contains(*key)) release_bot(i, false, now, release_delay(bot));
  }
  return true;
}

void Engine::note(std::string text) {
  if (std::find(notes.begin(), notes.end(), text) == notes.end()) notes.push_back(std::move(text));
}

// Points into the bots vector, so it must not be kept across enable_bot, which may move the
// elements. Null when the id is unknown.
RunBot* Engine::get(std::string_view id) {
  auto at = index_of(id);
  return at ? &bots[*at] : nullptr;
}

std::optional<std::size_t> Engine::index_of(std::string_view id) const {
  for (std::size_t i = 0; i < bots.size(); ++i)
    if (bots[i].id() == id) return i;
  return std::nullopt;
}

}  // namespace cs2_render::sim::pacing
