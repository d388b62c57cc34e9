// The write check's rules on event rows: triggers, their references and
// members, conditions and actions.
#include <array>
#include <cmath>
#include <initializer_list>

#include "arena-format/check/validate.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "arena-format/write/editor_text.hpp"

namespace arena_format::validate {
namespace {

using events::ActionKind;
using events::EventKind;

// Trigger members in the order their messages are given.
enum Member { Zone, Wall, Point, Bot, Lineup, Layout, S, Counter, Value, Headshot, Weapon, Variant, ByPlayer, Target };
// Indexed by Member, so the words must stand in the enum's order. The array's size also bounds the
// loop that looks for unused members, so a new Member needs a word here and a case in present().
constexpr std::array<std::string_view, 14> kMemberNames{"Zone",  "Wall",     "Point",   "Bot",    "Lineup",
                                                        "Layout", "S",       "Counter", "Value",  "Headshot",
                                                        "Weapon", "Variant", "ByPlayer", "Target"};

// Anything in needs must also be in uses. Otherwise a row would be told it lacks the member when
// it is absent and that the trigger doesn't use it when it is there.
struct TriggerShape {
  std::vector<Member> needs;
  std::vector<Member> uses;
};

// The first list is what must be there, the second what may be there. A CounterReached row with
// only a Counter is told it needs Value, while a BotDied row may leave out all four of its
// members.
TriggerShape shape_of(EventKind kind) {
  switch (kind) {
    case EventKind::Timer:
    case EventKind::Every: return {{S}, {S}};
    case EventKind::ZoneEntered:
    case EventKind::ZoneLeft: return {{Zone}, {Zone}};
    case EventKind::WallCrossed: return {{Wall}, {Wall}};
    case EventKind::PointSeen: return {{Point}, {Point}};
    case EventKind::CounterReached: return {{Counter, Value}, {Counter, Value}};
    case EventKind::Fired:
    case EventKind::ThrewGrenade: return {{}, {Weapon}};
    case EventKind::Damaged:
    case EventKind::BotOut:
    case EventKind::BotSpottedPlayer:
    case EventKind::BotHurt: return {{}, {Bot}};
    case EventKind::BotDied: return {{}, {Bot, Headshot, Weapon, ByPlayer}};
    case EventKind::VariantEnded: return {{}, {Bot, Variant}};
    case EventKind::GrenadeDetonated: return {{}, {Lineup, Weapon}};
    case EventKind::LayoutCleared: return {{}, {Layout}};
    case EventKind::TargetHit:
    case EventKind::TargetMissed: return {{}, {Target}};
    // A kind not listed above takes no members at all, so any member set on its row becomes an
    // error. A new kind that reads members needs its own case.
    default: return {{}, {}};
  }
}

// Tells only whether a member was given, not whether it is sensible: a blank Counter, an S of 0
// and a Headshot of false all count as present.
bool present(const events::EventWhen& w, Member m) {
  switch (m) {
    case Zone: return w.zone.has_value();
    case Wall: return w.wall.has_value();
    case Point: return w.point.has_value();
    case Bot: return w.bot.has_value();
    case Lineup: return w.lineup.has_value();
    case Layout: return w.layout.has_value();
    case S: return w.s.has_value();
    case Counter: return w.counter.has_value();
    case Value: return w.value.has_value();
    case Headshot: return w.headshot.has_value();
    case Weapon: return w.weapon.has_value();
    case Variant: return w.variant.has_value();
    case ByPlayer: return w.by_player.has_value();
    case Target: return w.target.has_value();
  }
  // Reached only by a value outside the enum. The switch has no default label, which lets
  // compilers warn about a Member without a case.
  return false;
}

// A linear search is enough, as the lists from shape_of hold at most four members.
bool contains(const std::vector<Member>& list, Member m) {
  for (Member x : list)
    if (x == m) return true;
  return false;
}

// Reports one error both for an unknown id and for an id of another kind. Only the words in
// allowed decide; kind_word is just message text, which is why Throw can pass "bot (By)" there and
// "bot" as the allowed kind.
void needs_existing(const IdKinds& ids, const std::string& label, Found& found, const std::string& id,
                    std::string_view kind_word, std::initializer_list<std::string_view> allowed) {
  auto at = ids.find(id);
  if (at != ids.end())
    for (std::string_view a : allowed)
      if (at->second == a) return;
  found.error(label + ": needs an existing " + std::string(kind_word) + " (got '" + id + "')");
}

// These words are compared with the kinds stored in the id map and must match them letter for
// letter. The list includes event rows, since Enable and Disable may target them, but not spawns;
// kMarkable is the other way round.
const std::initializer_list<std::string_view> kAnyPart = {"bot",   "zone",       "wall",       "point",
                                                              "path",  "lineup",     "route",      "world part",
                                                              "prop",  "target set", "event"};
const std::initializer_list<std::string_view> kMarkable = {"bot",   "zone",       "wall",  "point",
                                                               "path",  "lineup",     "route", "world part",
                                                               "prop",  "target set", "spawn"};

// Whether any character is a control character (below 32, or 127 to 159).
bool has_control(std::string_view text) {
  // Works on UTF-8 bytes. The characters 128 to 159 are written as C2 followed by 80 to 9F, so a
  // byte in that range counts only right after C2. In C3 89, an accented capital E, the 89 is part
  // of a letter and passes.
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c == 127) return true;
    if (c == 0xC2 && i + 1 < text.size()) {
      unsigned char next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// Both findings are warnings, so the scan is skipped when warnings are off. At most one is given:
// a text with control characters is not also reported as too long. Exactly 200 passes.
void text_check(const std::string& label, const std::string& text, Found& found) {
  if (!found.warning()) return;
  if (has_control(text)) found.warn(label + ": the text has control characters (the runtime drops them)");
  else if (utf16_length(text) > 200) found.warn(label + ": the text is over 200 characters (the runtime cuts it)");
}

// An empty list gives an empty string, so the message for an unknown action then shows empty
// brackets.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// set_params reports names in this order. Its last branch takes whatever name is left over as S,
// so a seventh modifier here needs its own branch there.
constexpr std::array<std::string_view, 6> kModifiers{"Variant", "By", "State", "Amount", "To", "S"};

bool is_modifier(std::string_view name) {
  for (std::string_view m : kModifiers)
    if (m == name) return true;
  return false;
}

// The modifier a kind takes, if any.
std::string_view own_modifier(ActionKind kind) {
  // The empty result equals no modifier name, so for a kind without a modifier the caller warns
  // about each one that is set.
  switch (kind) {
    case ActionKind::PlayVariant: return "Variant";
    case ActionKind::Throw: return "By";
    case ActionKind::Door: return "State";
    case ActionKind::Increment: return "Amount";
    case ActionKind::Set: return "To";
    case ActionKind::Hud:
    case ActionKind::Mark: return "S";
    default: return {};
  }
}

// Lists the modifiers an action carries, from two sources: the fields of the parsed action and the
// members left in kept. The caller drops the kind's own modifier and warns about the rest, so a
// Door with Amount in kept yields "Door doesn't use Amount".
std::vector<std::string> set_params(const events::EventAction& action) {
  std::vector<std::string> out;
  const events::Action* a = action.action ? &*action.action : nullptr;
  for (std::string_view name : kModifiers) {
    bool own = false;
    if (a) {
      // Door and Set count their modifier as set without testing for a value. That causes no
      // message, because own_modifier gives the same name for them and the caller skips it.
      if (name == "Variant") own = a->kind == ActionKind::PlayVariant && a->with.has_value();
      else if (name == "By") own = a->kind == ActionKind::Throw && a->with.has_value();
      else if (name == "State") own = a->kind == ActionKind::Door;
      else if (name == "Amount") own = a->kind == ActionKind::Increment && a->amount.has_value();
      else if (name == "To") own = a->kind == ActionKind::Set;
      else own = (a->kind == ActionKind::Hud || a->kind == ActionKind::Mark) && a->amount.has_value();
    }
    if (own || action.kept.contains(name)) out.emplace_back(name);
  }
  return out;
}

// With the written object at hand the names come out in the order of the document, otherwise in
// the order kept holds them. Modifiers are left out because set_params already covers them.
std::vector<std::string> unknown_fields(const events::EventAction& action, const raw::Raw* object) {
  std::vector<std::string> out;
  if (object && object->is_object()) {
    for (const auto& m : object->members)
      if (!is_modifier(m.name) && action.kept.contains(m.name)) out.push_back(m.name);
    return out;
  }
  for (const auto& item : action.kept.get().items())
    if (!is_modifier(item.key())) out.push_back(item.key());
  return out;
}

// Finds the written form of one action by position, so the document's Events and Do lists must
// line up with the parsed ones. Any mismatch gives null, and unknown_fields then falls back to
// kept. The result points into the document and lives no longer than it.
const raw::Raw* action_object(const raw::Raw* document, std::size_t row, std::size_t index) {
  if (!document) return nullptr;
  const raw::Raw* list = document->find("Events");
  if (!list || !list->is_array() || row >= list->items.size()) return nullptr;
  const raw::Raw* actions = list->items[row].find("Do");
  if (!actions || !actions->is_array() || index >= actions->items.size()) return nullptr;
  return &actions->items[index];
}

}  // namespace

// Checks each row in numbered steps, and the messages come out in that order. A bad row doesn't
// stop the check, so one mistake can give several messages. The object may be null; it only
// affects the order of unknown field names.
void events(const Document& doc, const IdKinds& ids, Found& found, const raw::Raw* object) {
  std::map<std::string, parts::WorldKind, std::less<>> world_kinds;
  // If two world parts share an id, emplace keeps the kind of the first.
  for (const auto& w : doc.world()) world_kinds.emplace(w.id, w.kind);
  auto world_kind = [&](const std::string& id) -> std::optional<parts::WorldKind> {
    auto at = world_kinds.find(id);
    if (at == world_kinds.end()) return std::nullopt;
    return at->second;
  };
  // False for an unknown bot and for a bot without variants. A PlayVariant that names a missing
  // bot and a variant therefore gets two errors, one for each.
  auto has_variant = [&](const std::string& bot_id, const std::string& variant) {
    for (const auto& b : doc.bots())
      if (b.id == bot_id && b.variants)
        for (const auto& v : *b.variants)
          if (v.id == variant) return true;
    return false;
  };

  for (std::size_t r = 0; r < doc.events().size(); ++r) {
    const events::EventRow& row = doc.events()[r];
    const events::EventWhen& when = row.when;
    const std::string label = "event " + row.key(r);
    const std::string trigger(events::debug_text(when.event));

    // 1. References of the trigger.
    const std::array<std::pair<const std::optional<std::string>*, std::string_view>, 6> refs{{
        {&when.zone, "zone"}, {&when.wall, "wall"}, {&when.point, "point"},
        {&when.bot, "bot"},   {&when.lineup, "lineup"}, {&when.target, "target set"}}};
    // The pairs hold pointers to the optionals, so one star gives the optional and two give the
    // id. Absent references are skipped here; whether the trigger needs them is decided in step 4.
    for (const auto& [ref, kind] : refs) {
      if (!*ref) continue;
      auto at = ids.find(**ref);
      if (at == ids.end() || at->second != kind)
        found.error(label + ": unknown " + std::string(kind) + " '" + **ref + "'");
    }

    // 2. A TargetMissed row whose sets never time out.
    if (when.event == EventKind::TargetMissed && found.warning()) {
      // The first flag says that some set was looked at, the second that one of them can time out.
      // Without a Target all sets count and one timed set is enough. An unknown Target leaves both
      // false, so the error from step 1 isn't followed by this warning.
      bool any = false;
      bool timed = false;
      for (const auto& set : doc.targets()) {
        if (when.target && set.id != *when.target) continue;
        any = true;
        // A Lifetime of 0 means the target stays until hit, so it counts like an absent one.
        if (set.lifetime && *set.lifetime > 0) timed = true;
      }
      if (any && !timed)
        found.warn(label + ": TargetMissed never fires: " + when.target.value_or("no target set") + " has no Lifetime");
    }

    // 3. The trigger's variant.
    if (when.variant) {
      // Stays false when Bot is absent, when no bot has that id and when the bot lacks the
      // variant; all three give the same message.
      bool ok = false;
      if (when.bot)
        for (const auto& b : doc.bots())
          if (b.id == *when.bot) {
            if (b.variants)
              for (const auto& v : *b.variants)
                if (v.id == *when.variant) ok = true;
            // Only the first bot with the id is searched.
            break;
          }
      if (!ok) found.error(label + ": Variant '" + *when.variant + "' needs Bot and must be one of its variants");
    }

    // 4. Members the trigger needs and uses.
    const TriggerShape shape = shape_of(when.event);
    // Missing members are reported before superfluous ones. A Timer row with a Zone and no S gets
    // "Timer needs S" and then "Timer doesn't use Zone".
    for (Member m : shape.needs)
      if (!present(when, m)) found.error(label + ": " + trigger + " needs " + std::string(kMemberNames[m]));
    for (std::size_t m = 0; m < kMemberNames.size(); ++m)
      if (present(when, static_cast<Member>(m)) && !contains(shape.uses, static_cast<Member>(m)))
        found.error(label + ": " + trigger + " doesn't use " + std::string(kMemberNames[m]) +
                    " (the row would never match)");

    // 5. Trigger numbers.
    if (when.event == EventKind::Timer && when.s && *when.s < 0) found.error(label + ": Timer S can't be negative");
    // The two messages exclude each other. An absent, zero, negative or NaN S gets the first; a
    // positive S under 0.015625, such as 0.01, gets the second. An absent S was also reported in
    // step 4.
    if (when.event == EventKind::Every) {
      if (!(when.s && *when.s > 0)) found.error(label + ": Every needs S > 0");
      if (when.s && *when.s > 0 && *when.s < 1.0 / 64)
        found.error(label + ": Every S must be at least one tick (1/64 s)");
    }
    // Step 4 sees only absence, so this is where a blank name is caught. An absent Counter is
    // reported by both.
    if (when.event == EventKind::CounterReached && (!when.counter || net::blank(*when.counter)))
      found.error(label + ": CounterReached needs a Counter name");

    // 6. A layout no bot is in.
    if (when.layout && found.warning()) {
      // A bot without a Layout counts as being in layout 0, so a trigger on layout 0 is fine as
      // soon as one such bot exists. With no bots every layout is reported.
      bool any = false;
      for (const auto& b : doc.bots())
        if (b.layout.value_or(0) == *when.layout) any = true;
      if (!any) found.warn(label + ": no bot is in layout " + std::to_string(*when.layout));
    }

    // 7. Chance.
    if (row.chance && (*row.chance < 0 || *row.chance > 100)) found.error(label + ": Chance is 0-100");

    // 8. Conditions.
    if (row.if_ && found.warning())
      for (const auto& c : *row.if_)
        if (!events::ConditionValue::parse(c.value) && !targets::TargetValue::parse(c.value))
          found.warn(label + ": unknown condition value '" + c.value + "' (never holds)");

    // 9. Actions.
    if (row.do_.empty()) found.error(label + ": Do needs at least one action");
    // Labels count actions from 1, while action_object takes the index from 0.
    for (std::size_t k = 0; k < row.do_.size(); ++k) {
      const events::EventAction& action = row.do_[k];
      const std::string alabel = label + " action " + std::to_string(k + 1);
      // Stands before the test for an unknown action, so a negative After is an error there too.
      if (action.after && *action.after < 0) found.error(alabel + ": After can't be negative");
      const raw::Raw* written = action_object(object, r, k);
      if (!action.action) {
        if (found.warning())
          found.warn(alabel + ": unknown action (" + joined(unknown_fields(action, written)) +
                     "), skipped by the runtime");
        // The rest of the loop reads the parsed action, which doesn't exist here.
        continue;
      }
      const events::Action& a = *action.action;
      const std::string kind(events::action_key(a.kind));
      // Messages about a known action name its kind instead of its number, so two Door actions of
      // one row share a label.
      const std::string klabel = label + " " + kind;
      if (found.warning()) {
        // Both lists serve only warnings and are not built when warnings are off.
        for (const auto& name : set_params(action))
          if (name != own_modifier(a.kind)) found.warn(klabel + ": " + kind + " doesn't use " + name);
        for (const auto& name : unknown_fields(action, written)) found.warn(klabel + ": unknown field " + name);
      }
      switch (a.kind) {
        case ActionKind::Release:
        case ActionKind::Rush:
        case ActionKind::Despawn: needs_existing(ids, klabel, found, a.text, "bot", {"bot"}); break;
        case ActionKind::PlayVariant:
          needs_existing(ids, klabel, found, a.text, "bot", {"bot"});
          // Without a variant only the bot is checked.
          if (a.with && !has_variant(a.text, *a.with))
            found.error(klabel + ": Variant '" + *a.with + "' is not a variant of bot '" + a.text + "'");
          break;
        case ActionKind::Throw: {
          needs_existing(ids, klabel, found, a.text, "lineup", {"lineup"});
          if (a.with) needs_existing(ids, klabel, found, *a.with, "bot (By)", {"bot"});
          // An unknown lineup passes through the loop silently, having been reported above. Both
          // the position and the velocity must be there; one alone is still an error.
          for (const auto& l : doc.lineups())
            if (l.id == a.text) {
              if (!l.release_pos || !l.release_velocity)
                found.error(klabel + ": lineup '" + a.text + "' has no ReleasePos / ReleaseVelocity to throw");
              break;
            }
          break;
        }
        case ActionKind::SpawnSmoke:
        case ActionKind::SpawnFire:
          needs_existing(ids, klabel, found, a.text, "point or world part", {"point", "world part"});
          break;
        case ActionKind::Teleport:
          needs_existing(ids, klabel, found, a.text, "spawn or point", {"spawn", "point"});
          break;
        case ActionKind::SetCheckpoint:
          // The value is either an id or plain true, and only an id can be looked up.
          if (a.or_true.text)
            needs_existing(ids, klabel, found, *a.or_true.text, "spawn or point", {"spawn", "point"});
          break;
        case ActionKind::Give:
          // Blank is tested first so that the second message always has a name to quote.
          if (net::blank(a.text)) found.error(klabel + ": needs a weapon class");
          else if (!give_weapon(a.text))
            found.error(klabel + ": '" + a.text + "' is not a weapon class the runtime gives");
          break;
        case ActionKind::SetHealth:
          if (a.health <= 0) found.error(klabel + ": SetHealth must be at least 1 (use Fail to end the run)");
          break;
        case ActionKind::Enable:
        case ActionKind::Disable:
          needs_existing(ids, klabel, found, a.text, "part or event row", kAnyPart);
          break;
        case ActionKind::Door: {
          // An empty optional differs from any kind, so an unknown id and a part of another kind
          // both end in this error.
          auto kind_of = world_kind(a.text);
          if (kind_of != parts::WorldKind::Door)
            found.error(klabel + ": needs an existing Door world part (got '" + a.text + "')");
          if (a.state == parts::WorldState::Intact || a.state == parts::WorldState::Broken)
            found.error(klabel + ": a door is Open, Closed or Locked (got " + std::string(parts::debug_text(a.state)) +
                        ")");
          break;
        }
        case ActionKind::BreakVents: {
          // An unknown id differs from Vent and from Glass alike, so it fails this test as well.
          // When no id is written there is nothing to look up.
          if (a.or_true.text) {
            auto kind_of = world_kind(*a.or_true.text);
            if (kind_of != parts::WorldKind::Vent && kind_of != parts::WorldKind::Glass)
              found.error(klabel + ": needs an existing Vent or Glass world part, or true (got '" + *a.or_true.text +
                          "')");
          }
          // Given for each BreakVents action, also when its part is right, because the effect
          // outlasts the run.
          found.warn(klabel + ": breaking is for good: a broken vent or glass stays broken until the map reloads");
          break;
        }
        case ActionKind::ShowPath:
        case ActionKind::HidePath: needs_existing(ids, klabel, found, a.text, "path", {"path"}); break;
        case ActionKind::Increment:
        case ActionKind::Set:
          if (net::blank(a.text)) found.error(klabel + ": needs a counter name");
          break;
        case ActionKind::Say: text_check(klabel, a.text, found); break;
        case ActionKind::Hud:
          // An absent S passes; only a written one must be above 0. Mark follows the same rule.
          if (a.amount && *a.amount <= 0) found.error(klabel + ": S must be > 0");
          text_check(klabel, a.text, found);
          break;
        case ActionKind::Mark:
          if (a.amount && *a.amount <= 0) found.error(klabel + ": S must be > 0");
          needs_existing(ids, klabel, found, a.text, "part", kMarkable);
          break;
        case ActionKind::Score:
          // Any finite score is accepted, negative ones included; NaN and infinity are not.
          if (!std::isfinite(a.number)) found.error(klabel + ": Score must be a number");
          break;
        default: break;
      }
    }
  }
}

}  // namespace arena_format::validate
