// Event actions: the JSON form of one entry of an event row's `Do` list
// (`ActionJson`), the action model it converts to (`EventAction`), and the
// two small value types actions carry (`OrTrue`, `EventSound`). Writers turn
// the model back into the JSON form, so what was read is written back.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "arena-format/parts/world.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::events {

using parts::WorldState;

// true, or a text (the empty one included).
struct OrTrue {
  std::optional<std::string> text;  // none is true
  bool is_true() const { return !text.has_value(); }
  friend bool operator==(const OrTrue&, const OrTrue&) = default;
};

enum class EventSound { Beep, Ding, Success, Failure, Alert, Countdown, Hit, Go };
std::span<const std::string_view> variant_names(std::type_identity<EventSound>);

enum class ActionKind {
  Release, PlayVariant, Rush, Despawn, Throw, SpawnSmoke, SpawnFire, ClearUtility, Teleport, SetCheckpoint,
  Give, Strip, SetHealth, Refill, Enable, Disable, Door, BreakVents, ShowPath, HidePath,
  Win, Fail, Restart, Increment, Set, Say, Hud, Sound, Mark, Score
};
// The action key of a kind.
std::string_view action_key(ActionKind kind);

struct ActionJson {
  std::optional<std::string> release;
  std::optional<std::string> play_variant;
  std::optional<std::string> variant;
  std::optional<std::string> rush;
  std::optional<std::string> despawn;
  std::optional<std::string> throw_;
  std::optional<std::string> by;
  std::optional<std::string> spawn_smoke;
  std::optional<std::string> spawn_fire;
  std::optional<bool> clear_utility;
  std::optional<std::string> teleport;
  std::optional<OrTrue> set_checkpoint;
  std::optional<std::string> give;
  std::optional<bool> strip;
  std::optional<bool> refill;
  std::optional<std::int32_t> set_health;
  std::optional<std::string> enable;
  std::optional<std::string> disable;
  std::optional<std::string> door;
  std::optional<WorldState> state;
  std::optional<OrTrue> break_vents;
  std::optional<std::string> show_path;
  std::optional<std::string> hide_path;
  std::optional<OrTrue> win;
  std::optional<OrTrue> fail;
  std::optional<bool> restart;
  std::optional<std::string> increment;
  std::optional<double> amount;
  std::optional<std::string> set;
  std::optional<double> to;
  std::optional<std::string> say;
  std::optional<std::string> hud;
  std::optional<double> s;
  std::optional<EventSound> sound;
  std::optional<std::string> mark;
  std::optional<double> score;
  std::optional<double> after;
  KeptMembers kept;
  friend bool operator==(const ActionJson&, const ActionJson&) = default;
};
const RecordDesc& record_desc(std::type_identity<ActionJson>);

// One action of one kind with what it carries; members a kind does not use
// keep their zero values.
struct Action {
  ActionKind kind = ActionKind::Release;
  std::string text;                  // the key's text of the kinds that take one
  std::optional<std::string> with;   // Variant of PlayVariant, By of Throw
  OrTrue or_true;                    // SetCheckpoint, BreakVents, Win, Fail
  std::int32_t health = 0;           // SetHealth
  double number = 0;                 // Score; To of Set
  std::optional<double> amount;      // Amount of Increment; S of Hud and Mark
  WorldState state = WorldState::Open;  // Door
  EventSound sound = EventSound::Beep;  // Sound

  // The action's main value as the event runner logs it.
  JsonValue target() const;
  friend bool operator==(const Action&, const Action&) = default;
};

struct EventAction {
  std::optional<Action> action;  // none: no key this version knows
  std::optional<double> after;
  KeptMembers kept;  // modifiers the action does not use, then unknown members

  static DeResult<EventAction> try_from(ActionJson json);
  std::optional<std::string_view> action_key() const;
  friend bool operator==(const EventAction&, const EventAction&) = default;
};

ActionJson to_action_json(const EventAction& action);

}  // namespace arena_format::events

namespace arena_format {

template <>
struct Codec<events::OrTrue> : PlainCodec<events::OrTrue> {
  static DeResult<events::OrTrue> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const events::OrTrue& v);
  static void to_compact(CompactWriter& out, const events::OrTrue& v);
};

template <>
struct JsonCodec<events::OrTrue> {
  static DeResult<events::OrTrue> read(const nlohmann::ordered_json& value);
  static void write(const events::OrTrue& v, nlohmann::ordered_json& out);
};

// Read as an `ActionJson` and converted; written through the JSON form.
template <>
struct Codec<events::EventAction> : PlainCodec<events::EventAction> {
  static DeResult<events::EventAction> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const events::EventAction& v);
  static void to_compact(CompactWriter& out, const events::EventAction& v);
};

template <>
struct JsonCodec<events::EventAction> {
  static DeResult<events::EventAction> read(const nlohmann::ordered_json& value);
  static void write(const events::EventAction& v, nlohmann::ordered_json& out);
};

}  // namespace arena_format
