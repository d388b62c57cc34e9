/*
 * Decides when a run is won or failed and tracks the zones and walls the player passes.
 * Run::with_difficulty builds the engine, judge and tracker from an arena. The tracker turns
 * positions into zone events, zone_verdict turns those into verdicts, and rules_verdict judges
 * kills, remaining bots and time. These checks only return a verdict; the run changes when one is
 * given to apply. The tracker remembers the last position and which zones hold the player, so
 * positions must be fed in order of movement.
 */
#include "cs2-render/sim/pacing/run.hpp"

#include <cmath>

#include <fmt/format.h>

namespace cs2_render::sim::pacing {
namespace {

using arena_format::arena::FailRule;
using arena_format::arena::WinWhen;
using arena_format::parts::V3;

V3 d3(const Vec3& v) { return V3{v.x, v.y, v.z}; }

Tuning tuning_rule(std::uint8_t difficulty, double elo, const std::optional<arena_format::arena::Skill>& arena_skill,
                   const Bot& bot) {
  // Difficulty 5 selects the elo blend rather than a table row. Anything higher is treated as 4,
  // both for the row and for the stored difficulty.
  if (difficulty == 5) return tuning_smart(arena_skill, bot.skill, elo);
  return tuning_from_numbers(difficulty_row(difficulty), std::min<std::uint8_t>(difficulty, 4), arena_skill, bot.skill);
}

// A fail ends the run only when after is Restart; with other settings it is recorded and the run
// stays live.
Verdict fail_verdict(const Judge& j, const char* text, const char* code) {
  return Verdict{text, code, j.after == AfterFail::Restart, 1, j.after};
}

}  // namespace

// A bot that has not spawned yet still counts, so killing the first arrivals does not win while
// others wait. A taken-out bot never counts.
bool still_counts(const RunBot& b) { return !b.taken_out && (!b.spawned_once || b.alive()); }

Judge Judge::create(const std::optional<arena_format::arena::Rules>& rules) {
  Judge j;
  if (rules && rules->win) j.win = *rules->win;
  // Without a fail list, dying is the one fail rule. A list that is present but empty means no
  // fail rules at all.
  if (rules && rules->fail) {
    j.fails.insert(rules->fail->begin(), rules->fail->end());
  } else {
    j.fails.insert(FailRule::Died);
  }
  if (rules) {
    j.time_limit = rules->time_limit.value_or(0);
    j.after = rules->after_fail.value_or(AfterFail::Restart);
  }
  return j;
}

std::optional<Verdict> Judge::check(std::uint32_t kills, bool all_dead, double elapsed) const {
  // A missing n is 0, so Kills, Survive and TimeUp are then met at the first check with elapsed at
  // 0 or more.
  const double n = win.n.value_or(0);
  switch (win.when) {
    case WinWhen::AllBotsDead:
      if (all_dead) return Verdict{"All bots down", "AllBotsDead", true, 0, after};
      break;
    case WinWhen::Kills:
      if (kills >= n) return Verdict{fmt::format("{} kills", kills), "Kills", true, 0, after};
      break;
    case WinWhen::Survive:
      if (elapsed >= n) return Verdict{fmt::format("Survived {:.1f} s", n), "Survive", true, 0, after};
      break;
    case WinWhen::TimeUp:
      if (elapsed >= n) return Verdict{fmt::format("Time up: {} kills in {:.1f} s", kills, n), "TimeUp", true, 0, after};
      break;
    default:
      break;
  }
  // Tested after the win, so a last kill on the tick the limit is reached still wins. Survive and
  // TimeUp carry their own time in n and ignore the limit, and a limit of 0 is off. This fail ends
  // the run whatever after says.
  if (time_limit > 0 && win.when != WinWhen::Survive && win.when != WinWhen::TimeUp && elapsed >= time_limit)
    return Verdict{"Time up", "TimeUp", true, 1, after};
  return std::nullopt;
}

std::optional<Verdict> Judge::player_died() const {
  if (!fails.contains(FailRule::Died)) return std::nullopt;
  return fail_verdict(*this, "You died", "Died");
}

std::optional<Verdict> Judge::damage_taken() const {
  if (!fails.contains(FailRule::DamageTaken)) return std::nullopt;
  return fail_verdict(*this, "You took damage", "DamageTaken");
}

std::vector<ZoneEvent> ZoneTracker::step(const Vec3& pos) {
  std::vector<ZoneEvent> out;
  // A move of more than 160 counts as a jump: it can enter zones but neither leaves them nor
  // crosses walls. Moving 100 in x and 130 in y is about 164, so it is a jump. The first step has
  // no last position and is treated the same way.
  const bool continuous = last && std::sqrt(double(pos.x - last->x) * (pos.x - last->x) +
                                            double(pos.y - last->y) * (pos.y - last->y) +
                                            double(pos.z - last->z) * (pos.z - last->z)) <= 160.0;
  const Vec3 previous = last.value_or(pos);
  last = pos;
  inside.resize(zones.size(), false);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    // An unset enabled counts as on. A disabled zone is skipped with its inside flag untouched.
    if (zones[i].enabled == false) continue;
    const bool in = zones[i].contains(d3(pos));
    if (in && !inside[i]) out.push_back({zones[i].id, i, pos, ZoneEvent::Kind::Entered});
    if (continuous && !in && inside[i]) out.push_back({zones[i].id, i, pos, ZoneEvent::Kind::Left});
    // Updated after a jump too, so a zone jumped out of gives no late Left event on the next step.
    inside[i] = in;
  }
  if (continuous) {
    for (std::size_t i = 0; i < walls.size(); ++i)
      if (walls[i].enabled != false && arena_format::parts::crosses(walls[i], d3(previous), d3(pos)))
        out.push_back({walls[i].id, i, pos, ZoneEvent::Kind::Crossed});
  }
  return out;
}

// Changes the first zone with this name, and looks at walls only when no zone matches. Returns
// false when neither does.
bool ZoneTracker::set_enabled(std::string_view name, bool on) {
  inside.resize(zones.size(), false);
  for (std::size_t i = 0; i < zones.size(); ++i)
    if (zones[i].id == name) {
      zones[i].enabled = on;
      // Cleared without a Left event, so a player still standing there gets a new Entered once the
      // zone is on again.
      if (!on) inside[i] = false;
      return true;
    }
  for (auto& wall : walls)
    if (wall.id == name) {
      wall.enabled = on;
      return true;
    }
  return false;
}

std::optional<ZoneEvent> ZoneTracker::by_hand(std::string_view name, bool in) {
  inside.resize(zones.size(), false);
  for (std::size_t i = 0; i < zones.size(); ++i)
    if (zones[i].enabled != false && zones[i].id == name) {
      // The next step compares against this flag: a player really inside gets no second Entered,
      // while one outside gets a Left if the move is continuous.
      inside[i] = in;
      return ZoneEvent{zones[i].id, i, last.value_or(Vec3{}), in ? ZoneEvent::Kind::Entered : ZoneEvent::Kind::Left};
    }
  return std::nullopt;
}

std::optional<ZoneEvent> ZoneTracker::crossed_by_hand(std::string_view name) {
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (walls[i].enabled != false && walls[i].id == name)
      return ZoneEvent{walls[i].id, i, last.value_or(Vec3{}), ZoneEvent::Kind::Crossed};
  return std::nullopt;
}

Run Run::with_difficulty(const Arena& arena, std::uint64_t seed, std::uint8_t difficulty, double elo) {
  Run run;
  run.elo = elo;
  run.difficulty = difficulty;
  run.skill = arena.skill;
  const std::size_t spawns = arena.player && arena.player->spawns ? arena.player->spawns->size() : 0;
  const std::vector<Bot> no_bots;
  const auto& skill = run.skill;
  // The callback refers to locals and run.skill, so skill is set first and the callback must not
  // outlive this function. Run keeps the same inputs so that tuning_for can tune bots enabled
  // later by the same rule.
  run.engine = Engine::create(arena.bots ? *arena.bots : no_bots, arena.pacing, spawns, seed,
                              [&](const Bot& bot) { return tuning_rule(difficulty, elo, skill, bot); });
  run.judge = Judge::create(arena.rules);
  if (arena.zones) run.zones.zones = *arena.zones;
  if (arena.walls) run.zones.walls = *arena.walls;
  run.zones.inside.assign(run.zones.zones.size(), false);
  return run;
}

Tuning Run::tuning_for(const Bot& bot) const { return tuning_rule(difficulty, elo, skill, bot); }

void Run::apply(Verdict v, double now) {
  // Logged with time since the run's start. The log takes a copy, so the move into verdict has to
  // come last; verdict then holds the newest one, and live is never set back to true here.
  verdicts.emplace_back(now - started_at, v);
  if (v.ends) live = false;
  verdict = std::move(v);
}

bool Run::enable_bot(const Bot& bot, std::size_t index, double now) {
  return engine.enable_bot(bot, index, tuning_for(bot), now);
}

std::optional<Verdict> Run::zone_verdict(const ZoneEvent& event) const {
  using arena_format::parts::OnLeave;
  using arena_format::parts::ZoneRole;
  switch (event.kind) {
    case ZoneEvent::Kind::Entered: {
      // The index refers to zones for Entered and Left but to walls for Crossed, so each case
      // checks its own list.
      if (event.index >= zones.zones.size()) return std::nullopt;
      const auto role = zones.zones[event.index].role;
      if (role == ZoneRole::Fail) return fail_verdict(judge, "Entered a fail zone", "FailZone");
      if (role == ZoneRole::Finish && judge.win.when == WinWhen::Finish)
        return Verdict{"Finish", "Finish", true, 0, judge.after};
      return std::nullopt;
    }
    case ZoneEvent::Kind::Left: {
      if (event.index >= zones.zones.size()) return std::nullopt;
      const auto& zone = zones.zones[event.index];
      // A Keep zone without on_leave fails the player on leaving; Push gives no verdict.
      if (zone.role == ZoneRole::Keep && zone.on_leave.value_or(OnLeave::Fail) != OnLeave::Push)
        return fail_verdict(judge, "Left the zone", "KeepZone");
      return std::nullopt;
    }
    case ZoneEvent::Kind::Crossed:
      if (event.index >= zones.walls.size()) return std::nullopt;
      // A wall without a role is a fail wall; a Marker gives an event but no verdict.
      if (zones.walls[event.index].role.value_or(arena_format::parts::WallRole::Fail) ==
          arena_format::parts::WallRole::Marker)
        return std::nullopt;
      return fail_verdict(judge, "Crossed a fail wall", "FailWall");
  }
  return std::nullopt;
}

std::optional<Verdict> Run::rules_verdict(double now) const {
  const bool endless = engine.pacing.respawn.value_or(arena_format::arena::Respawn::Never) ==
                       arena_format::arena::Respawn::Endless;
  // Endless respawn keeps this false, so AllBotsDead cannot be met. With no bots at all, none_of
  // is true and they count as all dead.
  const bool all_dead =
      !endless && std::none_of(engine.bots.begin(), engine.bots.end(), [](const RunBot& b) { return still_counts(b); });
  return judge.check(kills, all_dead, now - started_at);
}

}  // namespace cs2_render::sim::pacing
