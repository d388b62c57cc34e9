// What each event action does to the run, and the line it writes.
#include <algorithm>

#include <fmt/format.h>

#include "arena-format/events/action.hpp"
#include "arena-format/parts/world.hpp"
#include "cs2-render/sim/events/run.hpp"

namespace cs2_render::sim::events {
namespace {

using arena_format::events::ActionKind;

// Seconds between the throw action and the grenade leaving. It goes into the log text and delays
// nothing here.
constexpr double kThrowLead = 1.4;

// The enum's integer value is the index, so the names must stay in the enum's order and a new
// sound needs a name here.
const char* sound_name(arena_format::events::EventSound s) {
  static constexpr const char* kNames[] = {"Beep", "Ding", "Success", "Failure", "Alert", "Countdown", "Hit", "Go"};
  return kNames[static_cast<int>(s)];
}

// Adds the plus sign only, since number_text already writes the minus: 5 gives "+5", -2 gives "-2"
// and 0 gives "+0".
std::string signed_text(double x) { return (x >= 0 ? "+" : "") + number_text(x); }

}  // namespace

// Runs one action of one row at once; fire calls it directly and step calls it for delays that
// fell due. Depth is the length of the event chain so far and is handed to whatever the action
// queues, which lets drain stop rows that keep raising each other.
void Run::apply(StepContext& c, std::size_t row, std::size_t index, std::uint32_t depth) {
  const auto& entry = rows[row].do_[index];
  if (!entry.action) {
    line(5, fmt::format("{}: an action this version doesn't know is skipped", row_keys[row]));
    return;
  }
  const arena_format::events::Action action = *entry.action;
  const std::string key = row_keys[row];
  // The time is the tick count in seconds at 64 ticks a second, so tick 96 is logged as 1.5.
  applied.push(Applied{key, action.target(), arena_format::events::action_key(action.kind),
                       static_cast<double>(tick) * 0.015625});
  auto say = [&](std::uint8_t kind, const std::string& message) { line(kind, key + ": " + message); };
  auto& engine = c.pacing.engine;
  const std::string& text = action.text;
  switch (action.kind) {
    case ActionKind::Release:
      if (engine.release_now(text, false, 0, false, c.now, 0))
        say(1, fmt::format("{} comes out", text));
      else
        say(1, fmt::format("Release {}: nothing (dead, out already or not in the run)", text));
      break;
    // The variant is looked up by id to get its index. When the bot or the id isn't found, the
    // flag passed on is false and the index 0 beside it carries no meaning.
    case ActionKind::PlayVariant: {
      std::optional<std::size_t> variant;
      const auto* b = engine.get(text);
      if (b && action.with && b->bot.variants) {
        const auto& vs = *b->bot.variants;
        for (std::size_t v = 0; v < vs.size(); ++v)
          if (vs[v].id == *action.with) {
            variant = v;
            break;
          }
      }
      const std::string shown = action.with.value_or("a variant");
      // A bot already in play switches variant where it is; any other has to be released first,
      // which can fail when it is dead or not in the run.
      if (b && b->in_play()) {
        const auto at = engine.index_of(text);
        pacing::brain::play_variant(engine.bots[*at], variant.has_value(), variant.value_or(0), c.plans, c.now);
        say(1, fmt::format("{} plays {} again", text, shown));
      } else if (engine.release_now(text, variant.has_value(), variant.value_or(0), false, c.now, 0)) {
        say(1, fmt::format("{} comes out playing {}", text, shown));
      } else {
        say(1, fmt::format("PlayVariant {}: nothing (dead or not in the run)", text));
      }
      break;
    }
    // The fourth argument of release_now is true here and false for Release and PlayVariant: it
    // marks the release as a rush.
    case ActionKind::Rush: {
      const auto* b = engine.get(text);
      if (b && b->in_play())
        say(3, fmt::format("{} rushes (not modelled in the preview: it keeps its plan)", text));
      else if (engine.release_now(text, false, 0, true, c.now, 0))
        say(1, fmt::format("{} comes out at once to rush (the rush itself isn't modelled)", text));
      else
        say(1, fmt::format("Rush {}: nothing", text));
      break;
    }
    // take_out writes its own log line and queues the cleared events, so nothing is said here.
    case ActionKind::Despawn:
      take_out(c.pacing, key, text, c.now, depth);
      break;
    case ActionKind::Throw:
      if (!action.with) {
        say(3, fmt::format("{} is thrown by the hidden thrower (leaves in {:.2f} s; not drawn)", text, kThrowLead));
      } else if (const auto* b = engine.get(*action.with); b && b->alive()) {
        say(3, fmt::format("{} throws {} (leaves in {:.2f} s; not drawn in the preview)", *action.with, text,
                           kThrowLead));
      } else {
        say(3, fmt::format("Throw {}: nothing thrown ({} isn't alive)", text, *action.with));
      }
      break;
    case ActionKind::SpawnSmoke:
      say(3, fmt::format("a smoke at {} (~18 s)", text));
      break;
    case ActionKind::SpawnFire:
      say(3, fmt::format("a fire at {} (~7 s)", text));
      break;
    case ActionKind::ClearUtility:
      say(3, "every smoke, fire and grenade in flight is cleared");
      break;
    case ActionKind::Teleport:
      say(3, fmt::format("the player is moved to {} (the stand-in stays)", text));
      break;
    case ActionKind::SetCheckpoint:
      say(3, fmt::format("the checkpoint is {}", action.or_true.text.value_or("where the player stands")));
      break;
    // A weapon already carried isn't added twice, but the line is written either way.
    case ActionKind::Give:
      if (std::find(weapons.begin(), weapons.end(), text) == weapons.end()) weapons.push_back(text);
      say(1, fmt::format("the player gets {}", text));
      break;
    case ActionKind::Strip:
      std::erase_if(weapons, [](const std::string& w) { return w != "weapon_knife"; });
      say(1, "every weapon but the knife is taken");
      break;
    case ActionKind::Refill:
      say(3, "ammo and utility refilled");
      break;
    case ActionKind::SetHealth:
      health = action.health;
      say(1, fmt::format("health {}", action.health));
      break;
    case ActionKind::Enable:
    case ActionKind::Disable:
      switch_to(c, key, text, action.kind == ActionKind::Enable, depth);
      break;
    case ActionKind::Door:
      say(3, fmt::format("door {}: {}", text, arena_format::parts::debug_text(action.state)));
      break;
    case ActionKind::BreakVents:
      say(3, fmt::format("breaks {} (until the map reloads)", action.or_true.text.value_or("every vent and glass")));
      break;
    // ShowPath and HidePath store an explicit state under the path's name, which switch_to erases
    // again when the path is enabled.
    case ActionKind::ShowPath:
      path_states[text] = true;
      say(3, fmt::format("path {} shown", text));
      break;
    case ActionKind::HidePath:
      path_states[text] = false;
      say(3, fmt::format("path {} hidden", text));
      break;
    // In a verdict's fourth field 0 is a clear, 1 a fail and 2 a restart. The third says whether
    // the run ends, which a win does whatever the arena's after-fail rule is.
    case ActionKind::Win:
      verdict(c.pacing, pacing::Verdict{action.or_true.text.value_or("Win"), "Event", true, 0, c.pacing.judge.after},
              c.now);
      break;
    // A fail ends the run only under the Restart rule. Otherwise verdict asks for a reset, which
    // step carries out at its end.
    case ActionKind::Fail:
      verdict(c.pacing,
              pacing::Verdict{action.or_true.text.value_or("Fail"), "Event",
                              c.pacing.judge.after == pacing::AfterFail::Restart, 1, c.pacing.judge.after},
              c.now);
      break;
    case ActionKind::Restart:
      verdict(c.pacing, pacing::Verdict{"Restart", "Restart", true, 2, c.pacing.judge.after}, c.now);
      break;
    // A counter not set yet starts from 0 and the step defaults to 1, so the first plain Increment
    // gives 1.
    case ActionKind::Increment: {
      auto it = counters.find(text);
      const double current = it == counters.end() ? 0 : it->second;
      set_counter(key, text, current + action.amount.value_or(1), depth);
      break;
    }
    case ActionKind::Set:
      set_counter(key, text, action.number, depth);
      break;
    case ActionKind::Say:
      say(2, fmt::format("chat \u201C{}\u201D", text));
      break;
    // A new text replaces the one on screen together with its end time; step takes it down once
    // the clock reaches hud_until. The default is 3 seconds.
    case ActionKind::Hud: {
      const double s = action.amount.value_or(3);
      hud_text = text;
      hud_until = c.now + s;
      say(2, fmt::format("on screen \u201C{}\u201D for {} s", text, number_text(s)));
      break;
    }
    case ActionKind::Sound:
      say(2, fmt::format("sound {}", sound_name(action.sound)));
      break;
    case ActionKind::Mark:
      say(3, fmt::format("{} highlighted for {} s", text, number_text(action.amount.value_or(3))));
      break;
    case ActionKind::Score:
      score += action.number;
      say(1, fmt::format("score {} (event score {})", signed_text(action.number), number_text(score)));
      break;
  }
  // An action may have released a bot or changed its plan. Collecting the resulting moments now
  // queues them with this action's depth, so such chains count toward the limit too.
  collect_pacing(c.pacing, depth);
}

}  // namespace cs2_render::sim::events
