/*
 * Converts one event action between its flat JSON record, where every possible key is an optional
 * field, and a model that holds at most one action. Reading goes from the codecs at the end
 * through ActionJson into try_from, which enforces the one-key rule and sets aside modifiers the
 * action has no use for. Writing runs the other way through to_action_json, which puts those
 * modifiers back in their fields. Both directions share the member lookup helpers, so a kind's
 * key, its storage and its value type have to agree in all of them.
 */
#include "arena-format/events/action.hpp"

#include <cmath>
#include <utility>

#include "arena-format/records/ordered_json.hpp"
#include "common/try.hpp"

namespace arena_format::events {
namespace {

// Same order as EventSound, because target() indexes this table with the enum value.
constexpr std::string_view kSound[] = {"Beep", "Ding", "Success", "Failure", "Alert", "Countdown", "Hit", "Go"};

// Same order as ActionKind: action_key() indexes by the enum value, and try_from casts indexes of
// this table back to kinds. A new kind needs its name at the same position here.
constexpr std::string_view kKinds[] = {
    "Release", "PlayVariant", "Rush",     "Despawn",  "Throw",     "SpawnSmoke", "SpawnFire", "ClearUtility",
    "Teleport", "SetCheckpoint", "Give",  "Strip",    "SetHealth", "Refill",     "Enable",    "Disable",
    "Door",    "BreakVents",  "ShowPath", "HidePath", "Win",       "Fail",       "Restart",   "Increment",
    "Set",     "Say",         "Hud",      "Sound",    "Mark",      "Score"};
constexpr std::size_t kKindCount = std::size(kKinds);

using A = ActionJson;
// Action keys and modifiers such as Variant, By or S are equal fields at this level. Which
// modifier belongs to which key is settled later, in try_from. The member throw_ has its
// underscore because throw is a C++ keyword.
constexpr FieldDesc kAction[] = {
    field<&A::release>("Release"),      field<&A::play_variant>("PlayVariant"), field<&A::variant>("Variant"),
    field<&A::rush>("Rush"),            field<&A::despawn>("Despawn"),          field<&A::throw_>("Throw"),
    field<&A::by>("By"),                field<&A::spawn_smoke>("SpawnSmoke"),   field<&A::spawn_fire>("SpawnFire"),
    field<&A::clear_utility>("ClearUtility"), field<&A::teleport>("Teleport"),  field<&A::set_checkpoint>("SetCheckpoint"),
    field<&A::give>("Give"),            field<&A::strip>("Strip"),              field<&A::refill>("Refill"),
    field<&A::set_health>("SetHealth"), field<&A::enable>("Enable"),            field<&A::disable>("Disable"),
    field<&A::door>("Door"),            field<&A::state>("State"),              field<&A::break_vents>("BreakVents"),
    field<&A::show_path>("ShowPath"),   field<&A::hide_path>("HidePath"),       field<&A::win>("Win"),
    field<&A::fail>("Fail"),            field<&A::restart>("Restart"),          field<&A::increment>("Increment"),
    field<&A::amount>("Amount"),        field<&A::set>("Set"),                  field<&A::to>("To"),
    field<&A::say>("Say"),              field<&A::hud>("Hud"),                  field<&A::s>("S"),
    field<&A::sound>("Sound"),          field<&A::mark>("Mark"),                field<&A::score>("Score"),
    field<&A::after>("After"),
};

constexpr std::string_view kFalseOrTrue = "false is not a value here: use true or a string";

// The text member of each kind that carries a text; nullptr for the others.
std::optional<std::string> ActionJson::* text_member(ActionKind kind) {
  // A kind listed here is handled by present, try_from, to_action_json and target without further
  // code. A kind should appear in only one of the three lookup functions, since those callers try
  // them in turn.
  switch (kind) {
    case ActionKind::Release: return &A::release;
    case ActionKind::PlayVariant: return &A::play_variant;
    case ActionKind::Rush: return &A::rush;
    case ActionKind::Despawn: return &A::despawn;
    case ActionKind::Throw: return &A::throw_;
    case ActionKind::SpawnSmoke: return &A::spawn_smoke;
    case ActionKind::SpawnFire: return &A::spawn_fire;
    case ActionKind::Teleport: return &A::teleport;
    case ActionKind::Give: return &A::give;
    case ActionKind::Enable: return &A::enable;
    case ActionKind::Disable: return &A::disable;
    case ActionKind::Door: return &A::door;
    case ActionKind::ShowPath: return &A::show_path;
    case ActionKind::HidePath: return &A::hide_path;
    case ActionKind::Increment: return &A::increment;
    case ActionKind::Set: return &A::set;
    case ActionKind::Say: return &A::say;
    case ActionKind::Hud: return &A::hud;
    case ActionKind::Mark: return &A::mark;
    default: return nullptr;
  }
}

// Kinds whose key takes nothing but true. Action stores no value for them: try_from rejects false,
// so the kind alone is enough to write true again.
std::optional<bool> ActionJson::* flag_member(ActionKind kind) {
  switch (kind) {
    case ActionKind::ClearUtility: return &A::clear_utility;
    case ActionKind::Strip: return &A::strip;
    case ActionKind::Refill: return &A::refill;
    case ActionKind::Restart: return &A::restart;
    default: return nullptr;
  }
}

std::optional<OrTrue> ActionJson::* or_true_member(ActionKind kind) {
  switch (kind) {
    case ActionKind::SetCheckpoint: return &A::set_checkpoint;
    case ActionKind::BreakVents: return &A::break_vents;
    case ActionKind::Win: return &A::win;
    case ActionKind::Fail: return &A::fail;
    default: return nullptr;
  }
}

// Tests whether the key was given, whatever its value: a Strip of false counts as present here and
// is rejected later in try_from.
bool present(const ActionJson& j, ActionKind kind) {
  if (auto m = text_member(kind)) return (j.*m).has_value();
  if (auto m = flag_member(kind)) return (j.*m).has_value();
  if (auto m = or_true_member(kind)) return (j.*m).has_value();
  // These three kinds have value types of their own, so no lookup function covers them.
  switch (kind) {
    case ActionKind::SetHealth: return j.set_health.has_value();
    case ActionKind::Sound: return j.sound.has_value();
    case ActionKind::Score: return j.score.has_value();
    default: return false;
  }
}

JsonValue number_value(double v) { return JsonValue(Json(v)); }
JsonValue text_value(std::string_view v) { return JsonValue(Json(std::string(v))); }

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<EventSound>) { return kSound; }
std::string_view action_key(ActionKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

const RecordDesc& record_desc(std::type_identity<ActionJson>) {
  // A function-local static, so the returned reference stays valid after the call.
  static const RecordDesc desc{"ActionJson", kAction, kept_of<&ActionJson::kept>};
  return desc;
}

// Takes the record by value so that the action's texts can be moved out of it. Fails on two or
// more action keys, on a false flag, and on a Door or Set without its required modifier.
DeResult<EventAction> EventAction::try_from(ActionJson json) {
  std::vector<ActionKind> keys;
  // Collects keys in enum order, not in the order of the JSON, so Win given before Release is
  // still reported as "Release, Win".
  for (std::size_t i = 0; i < kKindCount; ++i)
    if (present(json, static_cast<ActionKind>(i))) keys.push_back(static_cast<ActionKind>(i));
  if (keys.size() >= 2) {
    std::string names;
    for (ActionKind k : keys) {
      if (!names.empty()) names += ", ";
      names += events::action_key(k);
    }
    return std::unexpected(DeError::custom("an action has one action key, got " + names));
  }
  // An absent flag passes, because an empty optional does not compare equal to false. Each kind in
  // this list must have a flag_member, as the result is dereferenced unchecked.
  for (ActionKind k : {ActionKind::ClearUtility, ActionKind::Strip, ActionKind::Refill, ActionKind::Restart})
    if (json.*flag_member(k) == false)
      return std::unexpected(DeError::custom(std::string(events::action_key(k)) + " takes true (false is not a value)"));

  EventAction out;
  out.after = json.after;
  // Each flag records that the action used up that modifier. One left false sends a given modifier
  // to kept below, so it survives a write.
  bool took_variant = false, took_by = false, took_state = false, took_amount = false, took_to = false, took_s = false;
  // With no known key the action stays empty, which is not an error; all modifiers given then end
  // up in kept.
  if (keys.size() == 1) {
    Action a;
    a.kind = keys.front();
    // The dereference is valid because present() found this very member filled. The same holds for
    // the or-true member and for health, score and sound below.
    if (auto m = text_member(a.kind)) a.text = std::move(*(json.*m));
    if (auto m = or_true_member(a.kind)) a.or_true = std::move(*(json.*m));
    switch (a.kind) {
      case ActionKind::PlayVariant:
        // Variant may be missing; with is then empty and the action is still accepted. By of Throw
        // and Amount of Increment work the same way.
        a.with = json.variant;
        took_variant = true;
        break;
      case ActionKind::Throw:
        a.with = json.by;
        took_by = true;
        break;
      case ActionKind::Door:
        // State has no fallback: without this check a Door lacking it could not be told from one
        // that asks for the model's initial state, Open.
        if (!json.state) return std::unexpected(DeError::custom("Door needs State (Open, Closed or Locked)"));
        a.state = *json.state;
        took_state = true;
        break;
      case ActionKind::Increment:
        a.amount = json.amount;
        took_amount = true;
        break;
      case ActionKind::Set:
        if (!json.to) return std::unexpected(DeError::custom("Set needs To"));
        a.number = *json.to;
        took_to = true;
        break;
      case ActionKind::Hud:
      case ActionKind::Mark:
        // Hud and Mark keep their S in the same field that holds Amount for Increment;
        // to_action_json must pick the matching JSON field by kind.
        a.amount = json.s;
        took_s = true;
        break;
      case ActionKind::SetHealth: a.health = *json.set_health; break;
      case ActionKind::Score: a.number = *json.score; break;
      case ActionKind::Sound: a.sound = *json.sound; break;
      default: break;
    }
    out.action = std::move(a);
  }
  // Modifiers the action did not take. For example, Release "a" with Variant "b" and S 2 gives a
  // Release action with Variant and S in kept, and to_action_json returns both to their own
  // fields.
  if (json.variant && !took_variant) out.kept.set("Variant", text_value(*json.variant));
  if (json.by && !took_by) out.kept.set("By", text_value(*json.by));
  // Stored as its text form; to_action_json parses it back into a WorldState.
  if (json.state && !took_state) out.kept.set("State", text_value(parts::debug_text(*json.state)));
  if (json.amount && !took_amount) out.kept.set("Amount", number_value(*json.amount));
  if (json.to && !took_to) out.kept.set("To", number_value(*json.to));
  if (json.s && !took_s) out.kept.set("S", number_value(*json.s));
  // Unknown members follow the modifiers, the order the model's kept promises.
  const Json& extra = json.kept.get();
  for (auto it = extra.begin(); it != extra.end(); ++it) out.kept.set(it.key(), JsonValue(it.value()));
  return out;
}

// The view points into the static name table, so it outlives this object. The events:: qualifier
// inside is needed because the member hides the free function of the same name.
std::optional<std::string_view> EventAction::action_key() const {
  if (!action) return std::nullopt;
  return events::action_key(action->kind);
}

// Inverse of try_from. Kept members are placed first and the action's own values second, so where
// both name the same modifier, the action's value wins.
ActionJson to_action_json(const EventAction& action) {
  ActionJson j;
  j.after = action.after;
  const Json& kept = action.kept.get();
  // Modifier names go back to their typed fields rather than into j.kept, so that the record holds
  // them where a read would have put them. Other names stay kept members.
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    const std::string& name = it.key();
    const Json& v = it.value();
    if (name == "Variant" || name == "By") {
      if (v.is_string()) (name == "Variant" ? j.variant : j.by) = v.get<std::string>();
    } else if (name == "State") {
      // A text that is no WorldState leaves the field empty instead of failing, since this
      // function has no way to report an error.
      if (auto state = read_json<WorldState>(v)) j.state = *state;
    } else if (name == "Amount" || name == "To" || name == "S") {
      if (v.is_number()) (name == "Amount" ? j.amount : name == "To" ? j.to : j.s) = v.get<double>();
    } else {
      j.kept.set(name, JsonValue(v));
    }
  }
  // Without an action the result is just After and the kept members.
  if (!action.action) return j;
  const Action& a = *action.action;
  if (auto m = text_member(a.kind)) j.*m = a.text;
  // Flag kinds carry no value in the model; being of that kind means true.
  if (auto m = flag_member(a.kind)) j.*m = true;
  if (auto m = or_true_member(a.kind)) j.*m = a.or_true;
  switch (a.kind) {
    // Must mirror the switch in try_from: a modifier taken there but not written here would be
    // lost on the next write.
    case ActionKind::PlayVariant: j.variant = a.with; break;
    case ActionKind::Throw: j.by = a.with; break;
    case ActionKind::Door: j.state = a.state; break;
    case ActionKind::Increment: j.amount = a.amount; break;
    case ActionKind::Set: j.to = a.number; break;
    case ActionKind::Hud:
    case ActionKind::Mark: j.s = a.amount; break;
    case ActionKind::SetHealth: j.set_health = a.health; break;
    case ActionKind::Score: j.score = a.number; break;
    case ActionKind::Sound: j.sound = a.sound; break;
    default: break;
  }
  return j;
}

// Gives the key's own value without its modifiers: for Set that is its text, not the number from
// To.
JsonValue Action::target() const {
  if (text_member(kind)) return text_value(text);
  if (flag_member(kind)) return JsonValue(Json(true));
  // Dereferencing text is valid because is_true() is false exactly when a text is held, even an
  // empty one.
  if (or_true_member(kind)) return or_true.is_true() ? JsonValue(Json(true)) : text_value(*or_true.text);
  switch (kind) {
    case ActionKind::SetHealth: return JsonValue(Json(static_cast<std::int64_t>(health)));
    case ActionKind::Sound: return text_value(kSound[static_cast<std::size_t>(sound)]);
    case ActionKind::Score:
      // JSON has no infinity or NaN, so such a score yields a default JsonValue.
      if (!std::isfinite(number)) return JsonValue();
      // Whole scores become integers: 3.0 gives 3, while 2.5 stays a double. The bound is 2^53,
      // below which a double holds whole numbers exactly, and it keeps the cast within the range
      // of int64.
      if (std::fabs(number) < 9007199254740992.0 && number == std::trunc(number))
        return JsonValue(Json(static_cast<std::int64_t>(number)));
      return number_value(number);
    default: return JsonValue();
  }
}

}  // namespace arena_format::events

namespace arena_format {

using events::EventAction;
using events::OrTrue;

// Accepts true or a string. False gets its own message rather than the general type error, as it
// has the right JSON type but no meaning here.
DeResult<OrTrue> Codec<OrTrue>::read(const raw::Raw& node) {
  if (node.kind == raw::Raw::Kind::Bool) {
    // An OrTrue without text is the value true.
    if (node.boolean) return OrTrue{};
    return std::unexpected(DeError::custom(std::string(events::kFalseOrTrue)));
  }
  if (node.kind == raw::Raw::Kind::String) return OrTrue{node.text};
  return std::unexpected(DeError::invalid_type(raw::describe(node), "true or a string"));
}

doc::Result<doc::Out> Codec<OrTrue>::to_doc(const OrTrue& v) {
  if (v.is_true()) return doc::Out::from_bool(true);
  return doc::Out::string(*v.text);
}

void Codec<OrTrue>::to_compact(CompactWriter& out, const OrTrue& v) {
  if (v.is_true()) out.write_bool(true);
  else out.write_str(*v.text);
}

// Same rules and messages as the raw reader above, for a parsed Json value; change the two
// together.
DeResult<OrTrue> JsonCodec<OrTrue>::read(const Json& value) {
  if (value.is_boolean()) {
    if (value.get<bool>()) return OrTrue{};
    return std::unexpected(DeError::custom(std::string(events::kFalseOrTrue)));
  }
  if (value.is_string()) return OrTrue{value.get<std::string>()};
  return std::unexpected(DeError::invalid_type(json_road::describe(value), "true or a string"));
}

void JsonCodec<OrTrue>::write(const OrTrue& v, Json& out) {
  if (v.is_true()) out = true;
  else out = *v.text;
}

DeResult<EventAction> Codec<EventAction>::read(const raw::Raw& node) {
  // Fields are read first and the one-key rule is applied after, so a wrongly typed field is
  // reported before a clash of keys.
  return EventAction::try_from(TRY(Codec<events::ActionJson>::read(node)));
}

doc::Result<doc::Out> Codec<EventAction>::to_doc(const EventAction& v) {
  return Codec<events::ActionJson>::to_doc(events::to_action_json(v));
}

void Codec<EventAction>::to_compact(CompactWriter& out, const EventAction& v) {
  Codec<events::ActionJson>::to_compact(out, events::to_action_json(v));
}

// Shares try_from with the raw reader, so both kinds of input obey the same action rules.
DeResult<EventAction> JsonCodec<EventAction>::read(const Json& value) {
  return EventAction::try_from(TRY(JsonCodec<events::ActionJson>::read(value)));
}

void JsonCodec<EventAction>::write(const EventAction& v, Json& out) {
  JsonCodec<events::ActionJson>::write(events::to_action_json(v), out);
}

}  // namespace arena_format
