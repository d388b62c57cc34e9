/*
 * Plays an arena's event rows against a live preview run, one tick at a time. go_live resets the
 * state and starts the clock; each step then runs due delays and timers, gathers events from the
 * world, the caller, the targets, the bomb and the pacing engine into one queue, and drains it.
 * Draining first applies an event's own effects, then fires the rows that match it, whose actions
 * may queue more events. Verdicts are judged after the queue is empty, and the first that ends the
 * run sets outcome, after which step does nothing.
 */
#include "cs2-render/sim/events/run.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "arena-format/events/target.hpp"
#include "arena-format/movement/rng.hpp"
#include "common/ascii.hpp"
#include "common/white_space.hpp"

namespace cs2_render::sim::events {
namespace {

using arena_format::events::ConditionValue;
using arena_format::targets::TargetValue;

// (now - start) x 64 to the nearest tick, halves away from zero.
std::int64_t tick_since(double now, double start) { return arena_format::saturating_i64((now - start) * 64); }

// A filter that isn't set accepts anything, including an event without that field; a filter that
// is set needs the field present and equal.
bool same_text(const std::optional<std::string>& want, const std::optional<std::string>& have) {
  return !want || (have && *have == *want);
}

std::string trimmed_lower(std::string_view s) { return common::ascii_lower(common::trim_white_space(s)); }

// Indexed by the enum's integer value, so the order must follow EventKind. Step also relies on it
// when it maps bomb events to kinds from 25 up.
const char* kind_name(EventKind kind) {
  static constexpr const char* kNames[] = {
      "Start",       "Reset",          "Timer",        "Every",         "ZoneEntered",    "ZoneLeft",
      "WallCrossed", "PointSeen",      "Fired",        "StoppedFiring", "Damaged",        "Died",
      "Jumped",      "ThrewGrenade",   "BotOut",       "BotSpottedPlayer", "BotHurt",     "BotDied",
      "VariantEnded", "GrenadeDetonated", "CounterReached", "AllBotsDead", "LayoutCleared", "TargetHit",
      "TargetMissed", "BombPlanted",   "DefuseStarted", "DefuseAborted", "Defused",        "Exploded"};
  return kNames[static_cast<int>(kind)];
}

GameEvent only(EventKind kind) {
  GameEvent e;
  e.kind = kind;
  return e;
}

const char* on_off(bool on) { return on ? "on" : "off"; }

}  // namespace

std::string number_text(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[400];
  auto done = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, done.ptr);
}

// Case, outer white space and the class prefix don't count: " Weapon_AK47" and "ak47" both become
// "ak47". The prefix is removed after lowering, so it is found in any case.
bool same_weapon(std::string_view a, std::string_view b) {
  auto norm = [](std::string_view s) {
    std::string t = trimmed_lower(s);
    if (t.size() >= 7 && t.starts_with("weapon_")) t.erase(0, 7);
    return t;
  };
  return norm(a) == norm(b);
}

// Shows the first name that is set, in the order of the list, then the layout and the amount. For
// the log only; nothing matches on it.
std::string GameEvent::label() const {
  std::string out = kind_name(kind);
  for (const auto* name : {&zone, &wall, &point, &bot, &lineup, &counter, &target})
    if (*name) {
      out += ' ';
      out += **name;
      break;
    }
  if (layout) {
    // Layouts 0 to 25 show as A to Z and 26 as "L26". A negative one is shown as A, so the letter
    // arithmetic can't leave the alphabet.
    const std::int32_t n = std::max(*layout, 0);
    out += ' ';
    if (n < 26)
      out += static_cast<char>('A' + n);
    else
      out += fmt::format("L{}", n);
  }
  if (amount) out += fmt::format(" {:.0f}", *amount);
  return out;
}

// Tests a row's When against this event. Each filter the row sets must be met, and one the event
// has no field for fails the match.
bool GameEvent::matches(const EventWhen& w) const {
  if (w.event != kind) return false;
  // Seconds make sense only for Timer and Every, so a row that sets them on another kind never
  // matches.
  if (w.s && kind != EventKind::Timer && kind != EventKind::Every) return false;
  if (!same_text(w.zone, zone) || !same_text(w.wall, wall) || !same_text(w.point, point) ||
      !same_text(w.bot, bot) || !same_text(w.lineup, lineup))
    return false;
  if (w.layout && (!layout || *layout != *w.layout)) return false;
  if (!same_text(w.counter, counter)) return false;
  if (w.value && (!value || !(*value == *w.value))) return false;
  if (w.headshot && (!headshot || *headshot != *w.headshot)) return false;
  if (w.weapon && (!weapon || !same_weapon(*w.weapon, *weapon))) return false;
  if (!same_text(w.variant, variant)) return false;
  if (w.by_player && (!by_player || *by_player != *w.by_player)) return false;
  return w.target_matches(kind, target ? std::optional<std::string_view>(*target) : std::nullopt);
}

// ---- state ------------------------------------------------------------------

Run Run::create(const Arena& arena) {
  // The rows have to be in place before new_run, which sizes its per-row lists from them. Keys are
  // made once here and outlast each new run.
  Run run;
  if (arena.events) run.rows = *arena.events;
  for (std::size_t i = 0; i < run.rows.size(); ++i) run.row_keys.push_back(run.rows[i].key(i));
  run.new_run(arena);
  return run;
}

// Puts the per-run state back to its start while keeping rows and keys. The live flag, the clock
// and the pacing cursor are left to go_live.
void Run::new_run(const Arena& arena) {
  const std::size_t n = rows.size();
  enabled.assign(n, true);
  for (std::size_t i = 0; i < n; ++i) enabled[i] = rows[i].enabled.value_or(true);
  spent.assign(n, false);
  checks.assign(n, 0);
  generation.assign(n, 0);
  weapons.clear();
  if (arena.player && arena.player->loadout) {
    const auto& l = *arena.player->loadout;
    if (l.primary) weapons.push_back(*l.primary);
    if (l.secondary) weapons.push_back(*l.secondary);
    if (l.utility) weapons.insert(weapons.end(), l.utility->begin(), l.utility->end());
  }
  // The knife is added whatever the loadout says, so it is there for Strip to leave behind.
  weapons.emplace_back("weapon_knife");
  pending.clear();
  queue.clear();
  verdicts.clear();
  cleared_layouts.clear();
  bots_out.clear();
  targets.reset();
  bomb.reset();
  outcome.reset();
  hud_text.reset();
  hud_until = 0;
  disabled.clear();
  path_states.clear();
  counters.clear();
  score = 0;
  health = max_health = arena.player && arena.player->health ? *arena.player->health : 100;
  target_hits.clear();
  target_misses.clear();
  kills = deaths = hits = headshot_kills = targets_hit = targets_missed = 0;
  all_dead_raised = false;
  start_pending = false;
  player_died = false;
  target_log.restart();
  check_log.restart();
  applied.restart();
  lines.restart();
}

// Starts a run at the context's time. new_run comes first because it clears targets and bomb,
// which are then built from the arena below. The Start event is only noted here and raised by the
// first step.
void Run::go_live(StepContext& c) {
  new_run(c.arena);
  live = true;
  start_time = now = c.now;
  tick = 0;
  pacing_started = false;
  // Skips moments the engine recorded before this run, which would otherwise be queued as events
  // of the new one.
  pacing_cursor = c.pacing.engine.moments.size();
  c.pacing.live = true;
  c.pacing.started_at = c.now;
  std::fill(c.pacing.zones.inside.begin(), c.pacing.zones.inside.end(), false);
  c.pacing.zones.last.reset();
  start_pending = true;
  static const std::vector<arena_format::targets::TargetSet> kNoTargets;
  static const std::vector<arena_format::parts::Zone> kNoZones;
  targets = arena_format::targets::TargetRun::create(c.arena.targets ? *c.arena.targets : kNoTargets,
                                                     c.arena.zones ? *c.arena.zones : kNoZones, rows, c.seed);
  static const std::vector<arena_format::parts::Route> kNoRoutes;
  static const std::vector<arena_format::parts::Lineup> kNoLineups;
  auto made = arena_format::course::CourseRun::create(c.arena.routes ? *c.arena.routes : kNoRoutes,
                                                      c.arena.lineups ? *c.arena.lineups : kNoLineups);
  // A course with neither routes nor lineups is dropped, so step has no course to ask about a win.
  if (!made.routes.empty() || !made.lineups.empty())
    course = std::move(made);
  else
    course.reset();
  if (c.arena.bomb)
    bomb.emplace(*c.arena.bomb);
  else
    bomb.reset();
}

// Stamps the text with the step's time. Kind 0 is a row firing, 2 is chat, screen and sound, 4 a
// verdict, and 5 something dropped, skipped or ignored.
void Run::line(std::uint8_t kind, std::string text) { lines.push(LogLine{std::move(text), now, kind}); }

// ---- step -------------------------------------------------------------------

void Run::step(StepContext& c, std::vector<GameEvent> events, const WorldStep& world) {
  // Once there is an outcome the state stays frozen until go_live clears it.
  if (!live || outcome) return;
  now = c.now;
  // Taken from the clock rather than counted, so rounding errors don't pile up: 1.5 s after the
  // start is tick 96.
  tick = tick_since(now, start_time);
  failed_this_step = reset_requested = player_died = false;
  handled_this_step = 0;
  capped_this_step = false;
  auto finish = [&] {
    if (hud_text && now >= hud_until) hud_text.reset();
  };
  // Start is drained by itself before delays and timers, so what its rows switch or set already
  // holds for the rest of the first step.
  if (start_pending) {
    start_pending = false;
    queue_back(only(EventKind::Start), 0);
    drain(c);
  }
  // Delays that fell due.
  std::vector<Pending> due;
  // The due delays are taken out and the rest put back before any action runs. An action could
  // otherwise change pending, as a verdict that ends the run does, while it is being walked.
  std::vector<Pending> later;
  for (auto& p : pending) (p.due <= tick ? due : later).push_back(p);
  pending = std::move(later);
  // Earlier ticks go first, and equal ticks keep the order in which they were queued: due 10 with
  // seq 7 runs before due 12 with seq 3.
  std::stable_sort(due.begin(), due.end(),
                   [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (const Pending& p : due) {
    if (outcome) break;
    // Disabling a row raises its generation, so delays queued before that are dropped even if the
    // row has been enabled again since.
    if (generation[p.row] == p.generation) {
      apply(c, p.row, p.action, 0);
    } else {
      const auto key = rows[p.row].do_[p.action].action_key();
      line(5, fmt::format("{}: a pending {} is dropped (the row was disabled)", row_keys[p.row],
                          key ? std::string(*key) : std::string("action")));
    }
  }
  if (outcome) return finish();
  // Timer and Every rows.
  for (std::size_t i = 0; i < rows.size() && !outcome; ++i) {
    const auto& when = rows[i].when;
    // A row without a finite time can't be scheduled, and converting such a value to a tick would
    // be meaningless.
    if (!when.s || !std::isfinite(*when.s)) continue;
    const GameEvent e = only(when.event);
    if (when.event == EventKind::Timer && *when.s >= 0) {
      // A Timer is compared for equality with the current tick, so its row fires on that tick and
      // not on later ones.
      if (arena_format::targets::tick_of(*when.s) == tick && enabled[i] && !spent[i] && e.matches(when))
        fire(c, i, e, 0);
    } else if (when.event == EventKind::Every && *when.s > 0) {
      fire_every(c, i, e);
    }
  }
  if (outcome) return finish();
  // The pacing engine starts after the first step's Start rows, delays and timers have run, and
  // not at all if one of them ended the run.
  if (!pacing_started) {
    pacing_started = true;
    c.pacing.engine.start(now);
  }
  // Events raised so far by delays and timers are set aside and put back at the end, so this
  // tick's events from the world, the caller, the targets and the bomb are handled ahead of them.
  std::deque<std::pair<GameEvent, std::uint32_t>> side;
  side.swap(queue);
  std::vector<GameEvent> misses;
  if (targets) {
    for (const auto& te : targets->update(tick, {})) {
      target_log.push({tick, te});
      if (te.kind == arena_format::targets::TargetEvent::Kind::Missed) {
        GameEvent e = only(EventKind::TargetMissed);
        // The update reports a set by index while rows name sets by id. An index outside the
        // arena's list leaves the target unset.
        if (c.arena.targets && te.set < c.arena.targets->size()) e.target = (*c.arena.targets)[te.set].id;
        misses.push_back(std::move(e));
      }
    }
  }
  // The order of these loops is the order of handling within a tick: world, caller, missed
  // targets, bomb, pacing moments, then the events set aside above.
  for (auto& e : world(c.pacing, c.plans)) queue_back(std::move(e), 0);
  for (auto& e : events) queue_back(std::move(e), 0);
  for (auto& e : misses) queue_back(std::move(e), 0);
  if (bomb) {
    bomb->simulate(static_cast<double>(tick) / 64);
    // Bomb kinds are laid over EventKind from 25: kind 0 becomes BombPlanted and kind 4 Exploded.
    // Both enums must keep their order for this to hold.
    for (const auto& be : bomb->take_events())
      queue_back(only(static_cast<EventKind>(25 + static_cast<int>(be.kind))), 0);
  }
  collect_pacing(c.pacing, 0);
  for (auto& entry : side) queue.push_back(std::move(entry));
  drain(c);
  // Judging.
  if (!outcome) {
    // side_effects only collects verdicts, so rows reacting to the same tick run before any is
    // judged. The list is swapped out first, and those after the one that ends the run are
    // discarded.
    std::vector<pacing::Verdict> taken;
    taken.swap(verdicts);
    for (auto& v : taken) {
      if (outcome) break;
      verdict(c.pacing, std::move(v), now);
    }
  }
  const auto after = c.pacing.judge.after;
  if (!outcome && bomb && bomb->outcome) {
    verdict(c.pacing,
            pacing::Verdict{bomb->outcome->message, bomb->outcome->reason, true,
                            static_cast<std::uint8_t>(bomb->outcome->failed ? 1 : 0), after},
            now);
  }
  const auto& win = c.pacing.judge.win;
  if (!outcome && win.when == arena_format::arena::WinWhen::TargetsHit) {
    // A goal that isn't given counts as 0 and is met at once. Hits are tested before running out,
    // so hitting the goal with the last target is a clear and not a fail.
    const double goal = win.n.value_or(0);
    const double hit = targets ? static_cast<double>(targets->hits) : 0;
    if (hit >= goal) {
      verdict(c.pacing, pacing::Verdict{fmt::format("{} targets hit", number_text(goal)), "TargetsHit", true, 0, after},
              now);
    } else if (!targets || targets->out_of_targets()) {
      verdict(c.pacing,
              pacing::Verdict{fmt::format("Out of targets: {} of {} hit", number_text(hit), number_text(goal)),
                              "TargetsOut", true, 1, after},
              now);
    }
  }
  if (!outcome && course && course->won(win.when, win.n)) {
    if (win.when == arena_format::arena::WinWhen::RoutesPassed) {
      verdict(c.pacing,
              pacing::Verdict{fmt::format("{} of {} routes passed", course->routes_passed(), course->routes_needed()),
                              "RoutesPassed", true, 0, after},
              now);
    } else {
      verdict(c.pacing,
              pacing::Verdict{
                  fmt::format("{} of {} lineups landed", course->lineups_landed(), course->lineups_needed()),
                  "LineupsLanded", true, 0, after},
              now);
    }
  }
  // The pacing rules come last, so a bomb, target or course result on the same tick takes
  // precedence.
  if (!outcome) {
    if (auto v = c.pacing.rules_verdict(now)) verdict(c.pacing, std::move(*v), now);
  }
  // Carries out a fail that doesn't end the run. Health is refilled only after a death, then the
  // Reset rows run. failed_this_step is still set, so a Fail from one of those rows is ignored.
  if (!outcome && reset_requested) {
    if (player_died) health = max_health;
    queue_back(only(EventKind::Reset), 0);
    drain(c);
  }
  finish();
}

// Fires an Every row once for each multiple of its period that lands on this tick, the first at
// one period and not at 0. With 0.5 s the period is 32 ticks: at tick 64, a is 1 and b is 2, the
// loop tries 1, 2 and 3, and only 2 x 0.5 s falls on tick 64.
void Run::fire_every(StepContext& c, std::size_t i, const GameEvent& e) {
  const double s = *rows[i].when.s;
  const double p = s * 64;
  // The small addend keeps a multiple that division puts just under a whole number from being
  // floored to the one before.
  const double a = std::floor((static_cast<double>(tick - 1) + 1e-9) / p);
  const double b = std::floor((static_cast<double>(tick) + 1e-9) / p);
  // Far above this limit, adding 1 to a double no longer changes it, and the loop below steps by
  // adding 1.
  if (b > 1e15 || !std::isfinite(b)) return;
  const double lo = std::max(a + 1, 1.0);
  if (!std::isfinite(lo) || lo > b + 1) return;
  auto as_count = [](double x) { return x <= 0 ? std::uint64_t{0} : static_cast<std::uint64_t>(x); };
  // Counts the periods due so that a tiny one can be reported. Every 0.0001 s is 0.0064 ticks, so
  // at tick 1 b is 156 and 156 are due, of which 64 fire.
  const std::uint64_t hi_count = as_count(b) + 1, lo_count = as_count(lo);
  const std::uint64_t count = hi_count > lo_count ? hi_count - lo_count : 0;
  if (count > 64)
    line(5, fmt::format("{}: every {} s is due {} times in one tick; only the first {} match", row_keys[i],
                        number_text(s), count, 64));
  int fired = 0;
  // The range is widened by one on both sides because tick_of may round a multiple onto a
  // neighbouring tick; the comparison inside decides.
  for (double k = std::max(lo - 1, 1.0); k <= b + 1; k += 1) {
    const auto at = arena_format::targets::tick_of(k * s);
    if (at > tick) break;
    if (at < tick) continue;
    // Tested again before each firing, since the one before may have spent or disabled the row or
    // ended the run.
    if (!enabled[i] || spent[i] || outcome || !e.matches(rows[i].when)) break;
    fire(c, i, e, 0);
    if (++fired == 64) break;
  }
}

// ---- queue ------------------------------------------------------------------

void Run::drain(StepContext& c) {
  // Handles events in order until none is left, including those added along the way.
  while (!queue.empty()) {
    if (outcome) {
      queue.clear();
      return;
    }
    // The count covers all drains of a step, so rows that keep feeding the queue can't hang it.
    // The drop is logged once per step.
    if (handled_this_step >= kMaxEventsPerStep) {
      if (!capped_this_step) {
        capped_this_step = true;
        line(5, fmt::format("{} events dropped: more than {} in one tick (a row raises its own When?)", queue.size(),
                            kMaxEventsPerStep));
      }
      queue.clear();
      return;
    }
    ++handled_this_step;
    auto [e, depth] = std::move(queue.front());
    queue.pop_front();
    // An event this deep comes from rows raising each other. It alone is dropped; the others in
    // the queue go on.
    if (depth > kMaxDepth) {
      line(5, fmt::format("{} dropped: an event chain deeper than {} (a row raises its own When?)", e.label(),
                          kMaxDepth));
      continue;
    }
    // False means the event didn't really happen, such as a hit on a dead bot or a zone that is
    // switched off, so no row gets to see it.
    if (!side_effects(c, e, depth)) continue;
    collect_pacing(c.pacing, depth);
    for (std::size_t i = 0; i < rows.size() && !outcome; ++i)
      if (enabled[i] && !spent[i] && e.matches(rows[i].when)) fire(c, i, e, depth);
  }
}

// Applies what an event does to the run before its rows fire, so their conditions see the new
// counts and health. Verdicts are stored for step to judge.
bool Run::side_effects(StepContext& c, const GameEvent& e, std::uint32_t depth) {
  auto& engine = c.pacing.engine;
  switch (e.kind) {
    case EventKind::ZoneEntered:
    case EventKind::ZoneLeft:
    case EventKind::WallCrossed: {
      const std::string name = e.zone ? *e.zone : e.wall.value_or("");
      if (disabled.contains(name)) return false;
      auto& zones = c.pacing.zones;
      if (e.kind == EventKind::ZoneEntered) {
        // The engine is told of the entry whether or not the pacing zones know the name, since a
        // release may wait on any zone's name.
        if (auto ze = zones.by_hand(name, true)) {
          engine.fire("zone:" + name, now);
          if (auto v = c.pacing.zone_verdict(*ze)) verdicts.push_back(std::move(*v));
        } else {
          engine.fire("zone:" + name, now);
        }
      } else if (e.kind == EventKind::ZoneLeft) {
        if (auto ze = zones.by_hand(name, false))
          if (auto v = c.pacing.zone_verdict(*ze)) verdicts.push_back(std::move(*v));
      } else if (auto ze = zones.crossed_by_hand(name)) {
        if (auto v = c.pacing.zone_verdict(*ze)) verdicts.push_back(std::move(*v));
      }
      return true;
    }
    case EventKind::PointSeen: {
      const std::string name = e.point.value_or("");
      if (disabled.contains(name)) return false;
      engine.fire("point:" + name, now);
      return true;
    }
    case EventKind::Damaged:
      // Health stops at 0 and a missing amount takes nothing. Reaching 0 raises no death here;
      // that comes as its own Died event.
      health = std::max(health - e.amount.value_or(0), 0.0);
      if (auto v = c.pacing.judge.damage_taken()) verdicts.push_back(std::move(*v));
      return true;
    case EventKind::Died:
      ++deaths;
      player_died = true;
      health = 0;
      if (auto v = c.pacing.judge.player_died()) verdicts.push_back(std::move(*v));
      return true;
    case EventKind::BotOut: {
      const std::string id = e.bot.value_or("");
      // Each id is kept once, since the BotsOut condition is the length of this list. A bot leaves
      // it when it dies or is taken out.
      if (std::find(bots_out.begin(), bots_out.end(), id) == bots_out.end()) bots_out.push_back(id);
      return true;
    }
    case EventKind::BotHurt: {
      const std::string id = e.bot.value_or("");
      const auto* b = engine.get(id);
      if (!b || !b->in_play()) return false;
      ++hits;
      engine.hurt(id, now);
      return true;
    }
    case EventKind::BotDied: {
      const std::string id = e.bot.value_or("");
      // A death with no killer given counts as the player's, and one with no headshot flag as a
      // body shot.
      const bool by_player = e.by_player.value_or(true);
      const bool headshot = e.headshot.value_or(false);
      const auto* b = engine.get(id);
      if (!c.pacing.running() || !b || !b->in_play()) return false;
      if (by_player) ++c.pacing.kills;
      engine.killed(id, now);
      std::erase(bots_out, id);
      if (by_player) {
        ++kills;
        // A kill counts as a hit too, so the killing shot needs no BotHurt beside it.
        ++hits;
        if (headshot) ++headshot_kills;
      }
      auto cleared = cleared_events(c.pacing);
      // Pushed to the front in reverse to keep their order: AllBotsDead then LayoutCleared end up
      // as the next two events, ahead of what was already queued but after this death's own rows.
      for (auto it = cleared.rbegin(); it != cleared.rend(); ++it) queue.emplace_front(std::move(*it), depth);
      return true;
    }
    case EventKind::TargetHit:
      ++targets_hit;
      ++target_hits[e.target.value_or("")];
      return true;
    case EventKind::TargetMissed:
      ++targets_missed;
      ++target_misses[e.target.value_or("")];
      return true;
    default:
      return true;
  }
}

// Turns a condition's text into the number it is compared with. Target texts are tried first, then
// the general ones; text that is neither gives nothing, which fire treats as a failed condition.
std::optional<double> Run::condition_value(const pacing::Run& pacing, std::string_view text) const {
  if (auto tv = TargetValue::parse(text)) {
    return std::visit(
        [&](const auto& v) -> double {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, TargetValue::AllHit>) {
            return targets_hit;
          } else if constexpr (std::is_same_v<V, TargetValue::AllMissed>) {
            return targets_missed;
          } else if constexpr (std::is_same_v<V, TargetValue::SetHit>) {
            auto it = target_hits.find(v.set);
            return it == target_hits.end() ? 0 : it->second;
          } else {
            auto it = target_misses.find(v.set);
            return it == target_misses.end() ? 0 : it->second;
          }
        },
        tv->value);
  }
  auto cv = ConditionValue::parse(text);
  if (!cv) return std::nullopt;
  using K = ConditionValue::Kind;
  switch (cv->kind) {
    case K::Kills: return kills;
    case K::Deaths: return deaths;
    case K::Time: return static_cast<double>(tick) / 64;
    case K::Hits: return hits;
    case K::Headshots: return headshot_kills;
    case K::BotsLeft:
      return static_cast<double>(std::count_if(pacing.engine.bots.begin(), pacing.engine.bots.end(),
                                               [](const pacing::RunBot& b) { return pacing::still_counts(b); }));
    case K::BotsOut: return static_cast<double>(bots_out.size());
    case K::Health: return health;
    case K::Score: return score;
    case K::Counter: {
      // A counter nothing has set reads as 0, the same start that Increment and set_counter use.
      auto it = counters.find(cv->counter);
      return it == counters.end() ? 0 : it->second;
    }
  }
  return std::nullopt;
}

// Decides whether a matching row passes its chance and conditions, logs the check either way, then
// runs or schedules its actions.
void Run::fire(StepContext& c, std::size_t i, const GameEvent& e, std::uint32_t depth) {
  const EventRow& row = rows[i];
  // The check number goes up even when the row doesn't pass. Each roll depends only on the seed,
  // the row's key and this number, so the same run replays the same and other rows don't disturb
  // it.
  const std::uint64_t n = checks[i]++;
  const double roll = 100 * arena_format::Rng::stream(c.seed, row.stream_key(i), n).unit();
  // With a chance of 25, a roll of 24.9 passes and 25 doesn't. No chance given means 100.
  bool passed = row.chance.value_or(100) > roll;
  if (passed && row.if_) {
    for (const auto& cond : *row.if_) {
      const auto value = condition_value(c.pacing, cond.value);
      if (!value || !arena_format::events::compare(cond.op, *value, cond.than)) {
        passed = false;
        break;
      }
    }
  }
  check_log.push(RowCheck{row_keys[i], static_cast<double>(tick) / 64, passed, row.when.event});
  if (!passed) return;
  if (row.once.value_or(false)) spent[i] = true;
  line(0, fmt::format("{} fires on {}", row_keys[i], e.label()));
  // Timed rows start a new chain at depth 0, while a row fired by an event goes one deeper than
  // that event.
  const bool timed = row.when.event == EventKind::Timer || row.when.event == EventKind::Every;
  const std::uint32_t action_depth = timed ? 0 : depth + 1;
  for (std::size_t a = 0; a < row.do_.size() && !outcome; ++a) {
    const auto& after = row.do_[a].after;
    // The delay is added to the current time before it is turned into a tick: 0.5 s at tick 64 is
    // due at tick 96. The row's generation is kept with it so that disabling the row cancels it. A
    // delay of zero or less runs at once.
    if (after && *after > 0) {
      ++pending_seq;
      pending.push_back(Pending{arena_format::targets::tick_of(*after + static_cast<double>(tick) / 64), pending_seq, i,
                                a, generation[i]});
    } else {
      apply(c, i, a, action_depth);
    }
  }
}

// ---- counters, pacing moments, verdicts ------------------------------------

void Run::collect_pacing(pacing::Run& pacing, std::uint32_t depth) {
  // Turns the engine's new moments into events. The cursor remembers how far the list has been
  // read, so calling this after each action or event queues no moment twice.
  auto& moments = pacing.engine.moments;
  for (; pacing_cursor < moments.size(); ++pacing_cursor) {
    const pacing::Moment m = moments[pacing_cursor];
    GameEvent e;
    switch (m.kind) {
      case pacing::MomentKind::Released:
        e.kind = EventKind::BotOut;
        break;
      case pacing::MomentKind::Spotted:
        e.kind = EventKind::BotSpottedPlayer;
        break;
      case pacing::MomentKind::Held: {
        e.kind = EventKind::VariantEnded;
        const auto* b = pacing.engine.get(m.bot);
        // The variant's id is filled in only when the index still points into the bot's list;
        // otherwise a row that asks for a variant won't match.
        if (m.variant && b && b->bot.variants && *m.variant < b->bot.variants->size())
          e.variant = (*b->bot.variants)[*m.variant].id;
        break;
      }
      default:
        continue;
    }
    e.bot = m.bot;
    queue_back(std::move(e), depth);
  }
}

// Works out which cleared events a bot's leaving brings about, each raised at most once per run.
// With bots in layouts 0, 0 and 1, losing both of layout 0 gives LayoutCleared 0; losing the third
// gives AllBotsDead, then LayoutCleared 1.
std::vector<GameEvent> Run::cleared_events(pacing::Run& pacing) {
  std::vector<GameEvent> out;
  const auto& bots = pacing.engine.bots;
  // With endless respawns nothing is ever cleared, and an arena without bots mustn't count as
  // cleared from the start.
  if (bots.empty() ||
      pacing.engine.pacing.respawn.value_or(arena_format::arena::Respawn::Never) == arena_format::arena::Respawn::Endless)
    return out;
  if (!all_dead_raised && std::none_of(bots.begin(), bots.end(), pacing::still_counts)) {
    all_dead_raised = true;
    out.push_back(only(EventKind::AllBotsDead));
  }
  std::vector<std::int32_t> layouts;
  // A bot without a layout belongs to layout 0. Sorting before unique is needed because unique
  // drops only neighbouring duplicates.
  for (const auto& b : bots) layouts.push_back(b.bot.layout.value_or(0));
  std::sort(layouts.begin(), layouts.end());
  layouts.erase(std::unique(layouts.begin(), layouts.end()), layouts.end());
  for (std::int32_t layout : layouts) {
    if (std::find(cleared_layouts.begin(), cleared_layouts.end(), layout) != cleared_layouts.end()) continue;
    const bool left = std::any_of(bots.begin(), bots.end(), [&](const pacing::RunBot& b) {
      return b.bot.layout.value_or(0) == layout && pacing::still_counts(b);
    });
    if (left) continue;
    cleared_layouts.push_back(layout);
    GameEvent e = only(EventKind::LayoutCleared);
    e.layout = layout;
    out.push_back(std::move(e));
  }
  return out;
}

// Stores the value and raises CounterReached only when it changed. An unset counter counts as 0,
// so setting a new one to 0 logs a line but raises nothing.
void Run::set_counter(const std::string& label, const std::string& name, double value, std::uint32_t depth) {
  double previous = 0;
  if (auto it = counters.find(name); it != counters.end()) previous = it->second;
  counters[name] = value;
  line(1, fmt::format("{}: {} = {}", label, name, number_text(value)));
  if (!(value == previous)) {
    GameEvent e = only(EventKind::CounterReached);
    e.value = value;
    e.counter = name;
    queue_back(std::move(e), depth);
  }
}

// The single way a result takes effect: it is logged, passed to the pacing run, and then either
// ends the run or asks for a reset.
void Run::verdict(pacing::Run& pacing, pacing::Verdict v, double at) {
  std::string word;
  if (v.failed == 1) {
    // Several causes can fail the player on one tick, such as a death and a forbidden zone; the
    // first counts and the rest are logged.
    if (failed_this_step) {
      line(5, fmt::format("Fail ({}) ignored: one fail per moment", v.text));
      return;
    }
    failed_this_step = true;
    word = v.ends ? "Failed"
                  : (v.after == pacing::AfterFail::Continue ? "Failed, the run carries on" : "Failed, back to the checkpoint");
  } else {
    word = v.failed == 2 ? "Restarted (a new run would start)" : "Cleared";
  }
  line(4, fmt::format("{}: {}", word, v.text));
  pacing.apply(v, at);
  if (v.ends) {
    // Results from a Win or Fail action carry the code "Event", which says little, so their text
    // becomes the outcome's code instead.
    outcome = Outcome{v.code == "Event" ? v.text : v.code, v.text, static_cast<double>(tick) / 64, v.failed};
    // Nothing may run after the end, so queued events and delays go too. Loops that are under way
    // check outcome for the same reason.
    queue.clear();
    pending.clear();
    hud_text.reset();
  } else if (v.failed == 1) {
    reset_requested = true;
  }
}

// ---- switching --------------------------------------------------------------

void Run::switch_to(StepContext& c, const std::string& label, const std::string& name, bool on, std::uint32_t depth) {
  // Names are looked up in rows, bots, target sets and then zones, routes and paths. The first
  // match takes the switch, so an id shared by a row and a bot switches the row.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].id || *rows[i].id != name) continue;
    std::string suffix;
    if (on) {
      enabled[i] = true;
      if (spent[i]) suffix = " (spent: Once rows stay spent)";
    } else {
      // Raised only when the row was enabled, which cancels its waiting delays. Enabling doesn't
      // clear spent, so a Once row that has fired stays quiet.
      if (enabled[i]) ++generation[i];
      enabled[i] = false;
    }
    line(1, fmt::format("{}: row {} {}{}", label, name, on_off(on), suffix));
    return;
  }
  if (c.arena.bots) {
    const auto& bots = *c.arena.bots;
    for (std::size_t i = 0; i < bots.size(); ++i) {
      if (bots[i].id != name) continue;
      if (!on) {
        take_out(c.pacing, label, name, c.now, depth);
        return;
      }
      // Only a bot written as disabled can join; for others enable_bot isn't even called.
      const bool joined = bots[i].enabled == false && c.pacing.enable_bot(bots[i], i, c.now);
      line(1, joined ? fmt::format("{}: {} joins the run", label, name)
                     : fmt::format("{}: Enable {}: nothing (enabled already, or not in this run)", label, name));
      return;
    }
  }
  if (c.arena.targets) {
    const auto& sets = *c.arena.targets;
    for (std::size_t s = 0; s < sets.size(); ++s) {
      if (sets[s].id != name) continue;
      if (targets && s < targets->sets.size() && targets->sets[s].enabled != on) {
        auto& run = targets->sets[s];
        run.enabled = on;
        // Live targets are emptied when the set is switched and come due after the respawn time: 2
        // s at tick 64 gives tick 192. When switching on, a slot with no due time gets the current
        // tick.
        const auto due = arena_format::targets::tick_of(static_cast<double>(tick) / 64 + sets[s].respawn.value_or(0));
        for (auto& slot : run.slots) {
          if (std::holds_alternative<arena_format::targets::LiveSlot>(slot)) {
            slot = arena_format::targets::EmptySlot{due};
          } else if (on) {
            auto& empty = std::get<arena_format::targets::EmptySlot>(slot);
            if (!empty.ready) empty.ready = tick;
          }
        }
      }
      line(1, fmt::format("{}: targets {} {}", label, name, on_off(on)));
      return;
    }
  }
  // Kept for any name that gets this far, since side_effects looks here to ignore zones, walls and
  // points that are switched off.
  if (on)
    disabled.erase(name);
  else
    disabled.insert(name);
  if (course && course->set_enabled(name, on)) {
    line(1, fmt::format("{}: {} {}", label, name, on_off(on)));
  } else if (c.pacing.zones.set_enabled(name, on)) {
    line(1, fmt::format("{}: {} {}", label, name, on_off(on)));
  } else if (c.arena.paths && std::any_of(c.arena.paths->begin(), c.arena.paths->end(),
                                          [&](const auto& p) { return p.id == name; })) {
    // Enabling removes the stored state rather than setting true, so the path is no longer
    // overridden; disabling forces it hidden.
    if (on)
      path_states.erase(name);
    else
      path_states[name] = false;
    line(3, fmt::format("{}: path {} {}", label, name, on_off(on)));
  } else {
    line(3, fmt::format("{}: {} {}", label, name, on_off(on)));
  }
}

void Run::take_out(pacing::Run& pacing, const std::string& label, const std::string& id, double at,
                   std::uint32_t depth) {
  // A bot that wasn't in the run changes nothing but the log. One that was may have been the last
  // of its layout, so the cleared events follow, at the back of the queue.
  const bool was_in = pacing.engine.take_out(id, at);
  std::erase(bots_out, id);
  line(1, fmt::format("{}: {} {}", label, id, was_in ? "leaves the run" : "is not in the run: nothing"));
  if (was_in)
    for (auto& e : cleared_events(pacing)) queue_back(std::move(e), depth);
}

}  // namespace cs2_render::sim::events
