/*
 * Moves vectors and ranges between C++ doubles and the arena's JSON forms. Vectors lean on a
 * shared field table, with a separate path for the array form, while ranges are coded by hand in
 * two readers and three writers. The array readers take elements in index order, check for a
 * surplus last and return at the first error, so no half-read value gets out.
 */
#include "arena-format/records/shared_values.hpp"

#include "arena-format/records/ordered_json.hpp"
#include "common/try.hpp"

namespace arena_format {
namespace common {
namespace {

constexpr FieldDesc kV3[] = {
    field<&V3::x>("X"),
    field<&V3::y>("Y"),
    field<&V3::z>("Z"),
};

constexpr std::string_view kRange = "tuple struct NumRange";
constexpr std::string_view kRangeLength = "tuple struct NumRange with 2 elements";

}  // namespace

const RecordDesc& record_desc(std::type_identity<V3>) {
  // Built on the first call and shared after that, so callers may keep the reference.
  static const RecordDesc desc{"V3", kV3, nullptr, true};
  return desc;
}

}  // namespace common

DeResult<common::V3> JsonCodec<common::V3>::read(const Json& value) {
  if (!value.is_array()) {
    common::V3 v;
    // Objects go through the field table, and so does null, which is refused there with a message
    // naming struct V3.
    if (auto done = json_road::read_record(value, common::record_desc(std::type_identity<common::V3>{}), &v); !done)
      return std::unexpected(std::move(done).error());
    return v;
  }
  // Elements in order, so a bad element ahead of the end is reported first.
  double parts[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    // A size equal to i means element i is absent: [1, 2] passes twice and fails here with length
    // 2, before value[2] is touched.
    if (value.size() == i) return std::unexpected(DeError::invalid_length(i, "struct V3 with 3 elements"));
    auto part = TRY(json_road::read_f64(value[i]));
    parts[i] = part;
  }
  if (value.size() > 3) return std::unexpected(DeError::invalid_length(value.size(), "fewer elements in array"));
  return common::V3{parts[0], parts[1], parts[2]};
}

void JsonCodec<common::V3>::write(const common::V3& v, Json& out) {
  json_road::write_record(common::record_desc(std::type_identity<common::V3>{}), &v, out);
}

DeResult<common::NumRange> Codec<common::NumRange>::read(const raw::Raw& node) {
  if (node.kind != raw::Raw::Kind::Array) return std::unexpected(DeError::invalid_type(raw::describe(node), common::kRange));
  double ends[2] = {0, 0};
  for (std::size_t i = 0; i < 2; ++i) {
    if (node.items.size() == i) return std::unexpected(DeError::invalid_length(i, common::kRangeLength));
    auto end = raw::read_f64(node.items[i]);
    // The index becomes part of the error's path; the JSON-value reader below adds none.
    if (!end) return std::unexpected(std::move(end).error().at_index(i));
    ends[i] = *end;
  }
  if (node.items.size() > 2) return std::unexpected(DeError::invalid_length(node.items.size(), "fewer elements"));
  return common::NumRange{ends[0], ends[1]};
}

doc::Result<doc::Out> Codec<common::NumRange>::to_doc(const common::NumRange& v) {
  return doc::Out::array({doc::Out::from_number(v.low), doc::Out::from_number(v.high)});
}

void Codec<common::NumRange>::to_compact(CompactWriter& out, const common::NumRange& v) {
  // When the list does not open, neither elements nor the closing call may follow.
  if (!out.open_list()) return;
  out.next_element();
  out.write_f64(v.low);
  out.next_element();
  out.write_f64(v.high);
  out.close_list();
}

DeResult<common::NumRange> JsonCodec<common::NumRange>::read(const Json& value) {
  if (!value.is_array()) return std::unexpected(DeError::invalid_type(json_road::describe(value), common::kRange));
  double ends[2] = {0, 0};
  for (std::size_t i = 0; i < 2; ++i) {
    if (value.size() == i) return std::unexpected(DeError::invalid_length(i, common::kRangeLength));
    auto end = TRY(json_road::read_f64(value[i]));
    ends[i] = end;
  }
  if (value.size() > 2) return std::unexpected(DeError::invalid_length(value.size(), "fewer elements in array"));
  return common::NumRange{ends[0], ends[1]};
}

void JsonCodec<common::NumRange>::write(const common::NumRange& v, Json& out) {
  // Starts from an empty array, dropping whatever out held, so the two pushes give exactly [low,
  // high].
  out = Json::array();
  json_road::put_f64(json_road::push_element(out), v.low);
  json_road::put_f64(json_road::push_element(out), v.high);
}

}  // namespace arena_format
