// A frame recording: one `Frame` per recorded tick at `rate` frames per
// second, the recorded input ticks, and the "Throws", "Weapon" and "Fire"
// key lists. It is read and written in its JSON form `FramesJson`; in
// `Frames` the three key lists sit, checked, at the head of the member map,
// ahead of the members the recording does not know.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "arena-format/motion/inputs.hpp"
#include "arena-format/motion/keys.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::motion {

struct Frame {
  double x = 0;
  double y = 0;
  double z = 0;
  double p = 0;  // view pitch, degrees
  double w = 0;  // view yaw, degrees
  std::optional<bool> d;  // ducked
  std::optional<bool> a;  // in the air
  std::optional<bool> i;  // ignores the player
  KeptMembers kept;
  friend bool operator==(const Frame&, const Frame&) = default;
};
const RecordDesc& record_desc(std::type_identity<Frame>);

struct Frames;

struct FramesJson {
  double rate = 0;
  std::vector<Frame> frames;
  std::optional<inputs::Inputs> inputs;
  std::optional<JsonValue> throws;
  std::optional<JsonValue> weapon;
  std::optional<JsonValue> fire;
  KeptMembers kept;
  friend bool operator==(const FramesJson&, const FramesJson&) = default;

  static FramesJson from(Frames frames);
};
const RecordDesc& record_desc(std::type_identity<FramesJson>);

struct Frames {
  double rate = 0;
  std::vector<Frame> frames;
  std::optional<inputs::Inputs> inputs;
  // "Throws", "Weapon", "Fire" when present, then the unknown members.
  KeptMembers members;
  friend bool operator==(const Frames&, const Frames&) = default;

  // Checks the three key lists; fails with "Frames.Throws: ..." and its
  // sisters for the first list that does not read.
  static DeResult<Frames> try_from(FramesJson json);

  // The kept lists read as keys; empty when the member is absent.
  DeResult<std::vector<EvKey>> fire() const;
  DeResult<std::vector<ThrowKey>> throws() const;
  DeResult<std::vector<StrKey>> weapon() const;
};

}  // namespace arena_format::motion

namespace arena_format {

template <>
struct Codec<motion::Frames> : PlainCodec<motion::Frames> {
  static DeResult<motion::Frames> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const motion::Frames& v);
  static void to_compact(CompactWriter& out, const motion::Frames& v);
};

template <>
struct JsonCodec<motion::Frames> {
  static DeResult<motion::Frames> read(const nlohmann::ordered_json& value);
  static void write(const motion::Frames& v, nlohmann::ordered_json& out);
};

}  // namespace arena_format
