// The two small values every arena record uses: `V3`, a point or vector of
// three coordinates written as {"X", "Y", "Z"}, and `NumRange`, a range of
// two numbers written as [low, high].
#pragma once

#include <type_traits>

#include "arena-format/records/record_table.hpp"

namespace arena_format::common {

// Unlike the records, a vector keeps no members it does not know: anything
// but X, Y and Z is skipped when read and gone when written.
struct V3 {
  double x = 0;
  double y = 0;
  double z = 0;
  friend bool operator==(const V3&, const V3&) = default;
};
const RecordDesc& record_desc(std::type_identity<V3>);

// Low end first; nothing orders, swaps or checks the two ends.
struct NumRange {
  double low = 0;
  double high = 0;
  friend bool operator==(const NumRange&, const NumRange&) = default;
};

}  // namespace arena_format::common

namespace arena_format {

// On the JSON-value road a vector may also be an array of three numbers.
template <>
struct JsonCodec<common::V3> {
  static DeResult<common::V3> read(const nlohmann::ordered_json& value);
  static void write(const common::V3& v, nlohmann::ordered_json& out);
};

template <>
struct Codec<common::NumRange> : PlainCodec<common::NumRange> {
  static DeResult<common::NumRange> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const common::NumRange& v);
  static void to_compact(CompactWriter& out, const common::NumRange& v);
};

template <>
struct JsonCodec<common::NumRange> {
  static DeResult<common::NumRange> read(const nlohmann::ordered_json& value);
  static void write(const common::NumRange& v, nlohmann::ordered_json& out);
};

}  // namespace arena_format
