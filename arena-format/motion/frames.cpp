/*
 * Converts frame recordings between Frames, the form used in memory, and FramesJson, the form that
 * mirrors the JSON members. Both readers decode a FramesJson first and pass it through
 * Frames::try_from, which checks the key lists; the writers go back through FramesJson::from. The
 * key lists stay as JSON values in the member map and are decoded again whenever fire, throws or
 * weapon is called.
 */
#include "arena-format/motion/frames.hpp"

#include <utility>

#include "arena-format/records/ordered_json.hpp"
#include "common/try.hpp"

namespace arena_format {
namespace motion {
namespace {

constexpr FieldDesc kFrame[] = {
    field<&Frame::x>("x"), field<&Frame::y>("y"), field<&Frame::z>("z"), field<&Frame::p>("p"),
    field<&Frame::w>("w"), field<&Frame::d>("d"), field<&Frame::a>("a"), field<&Frame::i>("i"),
};

constexpr FieldDesc kFramesJson[] = {
    field<&FramesJson::rate>("Rate"),     field<&FramesJson::frames>("Frames"), field<&FramesJson::inputs>("Inputs"),
    field<&FramesJson::throws>("Throws"), field<&FramesJson::weapon>("Weapon"), field<&FramesJson::fire>("Fire"),
};

// These names must match the table above: they are the map keys that try_from stores under and
// that from and the accessors look for.
constexpr std::string_view kThrows = "Throws";
constexpr std::string_view kWeapon = "Weapon";
constexpr std::string_view kFire = "Fire";

// A kept list read as keys through the JSON-value road.
template <class Key>
DeResult<std::vector<Key>> read_keys(const KeptMembers& members, std::string_view name) {
  const Json& map = members.get();
  auto it = map.find(std::string(name));
  // An absent list is not an error and reads as no keys.
  if (it == map.end()) return std::vector<Key>{};
  return read_json<std::vector<Key>>(*it);
}

// Checks one optional list and moves it into the map.
template <class Key>
DeResult<void> take_list(std::optional<JsonValue>& value, std::string_view name, KeptMembers& into) {
  if (!value) return {};
  // The decoded keys serve only as a check and are dropped; the original JSON value is what gets
  // stored. A failure names the list, as in "Frames.Throws: " followed by the reader's message.
  auto keys = read_json<std::vector<Key>>(value->get());
  if (!keys) return std::unexpected(DeError::custom("Frames." + std::string(name) + ": " + keys.error().display()));
  into.set(name, std::move(*value));
  return {};
}

}  // namespace

const RecordDesc& record_desc(std::type_identity<Frame>) {
  static const RecordDesc desc{"Frame", kFrame, kept_of<&Frame::kept>};
  return desc;
}

const RecordDesc& record_desc(std::type_identity<FramesJson>) {
  static const RecordDesc desc{"FramesJson", kFramesJson, kept_of<&FramesJson::kept>};
  return desc;
}

DeResult<Frames> Frames::try_from(FramesJson json) {
  Frames out;
  // This order fixes both the order of the lists in the map and which error is reported first when
  // several are bad.
  TRY(take_list<ThrowKey>(json.throws, kThrows, out.members));
  TRY(take_list<StrKey>(json.weapon, kWeapon, out.members));
  TRY(take_list<EvKey>(json.fire, kFire, out.members));
  const Json& kept = json.kept.get();
  // Unknown members go in after the key lists, which keeps the lists at the head of the map.
  for (auto it = kept.begin(); it != kept.end(); ++it) out.members.set(it.key(), JsonValue(it.value()));
  out.rate = json.rate;
  out.frames = std::move(json.frames);
  out.inputs = std::move(json.inputs);
  return out;
}

// Undoes try_from: the three known names return to their own fields and every other member goes to
// kept. Nothing is checked here.
FramesJson FramesJson::from(Frames frames) {
  FramesJson out;
  const Json& map = frames.members.get();
  for (auto it = map.begin(); it != map.end(); ++it) {
    const std::string& key = it.key();
    if (key == kThrows) out.throws = JsonValue(it.value());
    else if (key == kWeapon) out.weapon = JsonValue(it.value());
    else if (key == kFire) out.fire = JsonValue(it.value());
    else out.kept.set(key, JsonValue(it.value()));
  }
  out.rate = frames.rate;
  out.frames = std::move(frames.frames);
  out.inputs = std::move(frames.inputs);
  return out;
}

DeResult<std::vector<EvKey>> Frames::fire() const { return read_keys<EvKey>(members, kFire); }
DeResult<std::vector<ThrowKey>> Frames::throws() const { return read_keys<ThrowKey>(members, kThrows); }
DeResult<std::vector<StrKey>> Frames::weapon() const { return read_keys<StrKey>(members, kWeapon); }

}  // namespace motion

// Reading through try_from means a recording with a bad key list fails as a whole, here and in the
// JSON reader below.
DeResult<motion::Frames> Codec<motion::Frames>::read(const raw::Raw& node) {
  return motion::Frames::try_from(TRY(Codec<motion::FramesJson>::read(node)));
}

// The argument of from is taken by value, so writing copies the whole recording and leaves v
// untouched.
doc::Result<doc::Out> Codec<motion::Frames>::to_doc(const motion::Frames& v) {
  return Codec<motion::FramesJson>::to_doc(motion::FramesJson::from(v));
}

void Codec<motion::Frames>::to_compact(CompactWriter& out, const motion::Frames& v) {
  Codec<motion::FramesJson>::to_compact(out, motion::FramesJson::from(v));
}

DeResult<motion::Frames> JsonCodec<motion::Frames>::read(const Json& value) {
  return motion::Frames::try_from(TRY(JsonCodec<motion::FramesJson>::read(value)));
}

void JsonCodec<motion::Frames>::write(const motion::Frames& v, Json& out) {
  JsonCodec<motion::FramesJson>::write(motion::FramesJson::from(v), out);
}

}  // namespace arena_format
