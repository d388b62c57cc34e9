// Recorded input ticks beside a frame recording: per tick the key mask and
// the view's pitch and yaw, at a tick rate of their own. A tick is written
// as the array [keys, pitch, yaw]; the key mask is a whole 64-bit number and
// never passes through a double.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "arena-format/records/record_table.hpp"

namespace arena_format::inputs {

struct InputTick {
  std::uint64_t keys = 0;
  double p = 0;  // view pitch, degrees
  double w = 0;  // view yaw, degrees
  friend bool operator==(const InputTick&, const InputTick&) = default;
};

struct Inputs {
  double rate = 0;  // ticks per second
  std::vector<InputTick> ticks;
  KeptMembers kept;
  friend bool operator==(const Inputs&, const Inputs&) = default;

  // The ticks of the frames `from` to `to` (both included) of a recording at
  // `frame_rate`, or every tick from `from` on when `to_end`; nothing when
  // no tick falls in the span. Rate and kept members are copied.
  std::optional<Inputs> slice(std::uint64_t from, std::uint64_t to, bool to_end, double frame_rate) const;
};
const RecordDesc& record_desc(std::type_identity<Inputs>);

}  // namespace arena_format::inputs

namespace arena_format {

template <>
struct Codec<inputs::InputTick> : PlainCodec<inputs::InputTick> {
  static DeResult<inputs::InputTick> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const inputs::InputTick& v);
  static void to_compact(CompactWriter& out, const inputs::InputTick& v);
};

template <>
struct JsonCodec<inputs::InputTick> {
  static DeResult<inputs::InputTick> read(const nlohmann::ordered_json& value);
  static void write(const inputs::InputTick& v, nlohmann::ordered_json& out);
};

}  // namespace arena_format
