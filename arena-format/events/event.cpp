/*
 * Supplies the JSON field and name tables for event rows and the small rules used to evaluate
 * them. A row's trigger, conditions and actions are described by record tables, while enum names
 * come from arrays whose order mirrors the enums. A condition's value text is parsed on request
 * into a built-in quantity or a named counter, and compare then judges a number against the
 * condition's limit. The row's key is also the base of its random-stream name.
 */
#include "arena-format/events/event.hpp"

namespace arena_format::events {
namespace {

// Same order as EventKind, since debug_text() indexes by the enum value.
constexpr std::string_view kKind[] = {
    "Start",          "Reset",         "Timer",          "Every",        "ZoneEntered",   "ZoneLeft",
    "WallCrossed",    "PointSeen",     "Fired",          "StoppedFiring", "Damaged",      "Died",
    "Jumped",         "ThrewGrenade",  "BotOut",         "BotSpottedPlayer", "BotHurt",   "BotDied",
    "VariantEnded",   "GrenadeDetonated", "CounterReached", "AllBotsDead", "LayoutCleared", "TargetHit",
    "TargetMissed",   "BombPlanted",   "DefuseStarted",  "DefuseAborted", "Defused",      "Exploded"};

// Same order as CompareOp: Eq, Ne, Lt, Le, Gt, Ge.
constexpr std::string_view kOp[] = {"==", "!=", "<", "<=", ">", ">="};

constexpr FieldDesc kWhen[] = {
    field<&EventWhen::event>("Event"),     field<&EventWhen::zone>("Zone"),       field<&EventWhen::wall>("Wall"),
    field<&EventWhen::point>("Point"),     field<&EventWhen::bot>("Bot"),         field<&EventWhen::lineup>("Lineup"),
    field<&EventWhen::layout>("Layout"),   field<&EventWhen::s>("S"),             field<&EventWhen::counter>("Counter"),
    field<&EventWhen::value>("Value"),     field<&EventWhen::headshot>("Headshot"), field<&EventWhen::weapon>("Weapon"),
    field<&EventWhen::variant>("Variant"), field<&EventWhen::by_player>("ByPlayer"), field<&EventWhen::target>("Target"),
};

constexpr FieldDesc kCondition[] = {
    field<&Condition::value>("Value"),
    field<&Condition::op>("Op"),
    field<&Condition::than>("Than"),
};

// The members if_ and do_ have an underscore because both words are C++ keywords; the JSON names
// are plain.
constexpr FieldDesc kRow[] = {
    field<&EventRow::id>("Id"),         field<&EventRow::enabled>("Enabled"), field<&EventRow::when>("When"),
    field<&EventRow::if_>("If"),        field<&EventRow::chance>("Chance"),   field<&EventRow::once>("Once"),
    field<&EventRow::do_>("Do"),
};

// Same order as ConditionValue::Kind, because parse casts the index to a Kind. Counter comes last
// in that enum and has no entry here, so a new fixed value must go before it in both places.
constexpr std::string_view kValues[] = {"kills",     "deaths",  "time",     "hits",  "headshots",
                                        "botsLeft",  "botsOut", "health",   "score"};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<EventKind>) { return kKind; }
std::string_view debug_text(EventKind kind) { return kKind[static_cast<std::size_t>(kind)]; }
std::span<const std::string_view> variant_names(std::type_identity<CompareOp>) { return kOp; }

bool compare(CompareOp op, double q, double than) {
  switch (op) {
    // Equality is exact, without a tolerance: 0.1 + 0.2 does not equal 0.3.
    case CompareOp::Eq: return q == than;
    case CompareOp::Ne: return q != than;
    case CompareOp::Lt: return q < than;
    case CompareOp::Le: return q <= than;
    case CompareOp::Gt: return q > than;
    case CompareOp::Ge: return q >= than;
  }
  // Reached only when op holds a value outside the enum.
  return false;
}

const RecordDesc& record_desc(std::type_identity<EventWhen>) {
  static const RecordDesc desc{"EventWhen", kWhen, kept_of<&EventWhen::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Condition>) {
  static const RecordDesc desc{"Condition", kCondition, kept_of<&Condition::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<EventRow>) {
  static const RecordDesc desc{"EventRow", kRow, kept_of<&EventRow::kept>};
  return desc;
}

bool EventWhen::target_matches(EventKind kind, std::optional<std::string_view> set) const {
  if (!target) return true;
  // An event of another kind, or one without a set, fails as soon as a Target is given.
  return (kind == EventKind::TargetHit || kind == EventKind::TargetMissed) && set && *set == *target;
}

std::optional<ConditionValue> ConditionValue::parse(std::string_view text) {
  for (std::size_t i = 0; i < std::size(kValues); ++i)
    if (text == kValues[i]) return ConditionValue{static_cast<Kind>(i), {}};
  constexpr std::string_view kCounter = "counter.";
  // The strict size test rejects a bare "counter." with no name. Everything after the first dot is
  // the name, so "counter.a.b" gives "a.b".
  if (text.size() > kCounter.size() && text.starts_with(kCounter))
    return ConditionValue{Kind::Counter, std::string(text.substr(kCounter.size()))};
  return std::nullopt;
}

// A row without an Id at index 3 gets "#3" and the stream key "event:#3". Such a key changes when
// rows are reordered; one made from an Id does not.
std::string EventRow::key(std::uint64_t index) const {
  if (id) return *id;
  return "#" + std::to_string(index);
}

std::string EventRow::stream_key(std::uint64_t index) const { return "event:" + key(index); }

}  // namespace arena_format::events
