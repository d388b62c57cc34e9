/*
 * Reads arena values out of an already parsed JSON value and writes them into one. The small
 * readers check kind and range and return a value or a DeError; the JsonCodec templates call them.
 * read_record and write_record loop over a record's field table and go through its function
 * pointers, which lead back to those codecs, so nested records recurse. The first failure ends a
 * read.
 */
#include "arena-format/records/json_binding.hpp"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "arena-format/read/node_readers.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "arena-format/records/record_table.hpp"
#include "common/try.hpp"

namespace arena_format::json_road {
namespace {

std::string integer_text(std::int64_t v) { return "integer `" + std::to_string(v) + "`"; }
std::string integer_text(std::uint64_t v) { return "integer `" + std::to_string(v) + "`"; }

// Elements are checked in order, so the first problem wins: for N = 3, [1, 2] fails at i = 2 with
// length 2, while ["x"] fails on the type of its first element before its length is noticed.
// Surplus elements are looked at after the first N have been read.
template <std::size_t N>
DeResult<std::array<double, N>> read_fixed(const Json& value, std::string_view expected) {
  if (!value.is_array()) return std::unexpected(DeError::invalid_type(describe(value), expected));
  std::array<double, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    if (value.size() == i) return std::unexpected(DeError::invalid_length(i, expected));
    auto v = TRY(read_f64(value[i]));
    out[i] = v;
  }
  if (value.size() > N) return std::unexpected(DeError::invalid_length(value.size(), "fewer elements in array"));
  return out;
}

// Whole numbers in [lo, hi]; a float or another kind is a type mismatch.
template <class T>
DeResult<T> read_whole(const Json& value, std::int64_t lo, std::uint64_t hi, std::string_view word) {
  // The unsigned test has to come first: the library's is_number_integer() is also true for
  // unsigned numbers, and a value above the int64 maximum would turn negative if fetched as
  // signed.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > hi) return std::unexpected(DeError::invalid_value(integer_text(v), word));
    return static_cast<T>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    // The v > 0 guard keeps negatives out of the unsigned comparison. For an i32, -5 is above lo
    // and passes; cast to uint64 it would be 18446744073709551611 and exceed hi. For a u32, lo is
    // 0, so -5 is refused by the first test.
    if (v < lo || (v > 0 && static_cast<std::uint64_t>(v) > hi))
      return std::unexpected(DeError::invalid_value(integer_text(v), word));
    return static_cast<T>(v);
  }
  return std::unexpected(DeError::invalid_type(describe(value), word));
}

}  // namespace

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Json::value_t::number_unsigned: return integer_text(value.get<std::uint64_t>());
    case Json::value_t::number_integer: return integer_text(value.get<std::int64_t>());
    case Json::value_t::number_float: return "floating point `" + raw::float_text(value.get<double>()) + "`";
    // The strict road's quoting, so both roads show a text alike.
    case Json::value_t::string: return raw::describe(raw::Raw::from_string(value.get<std::string>()));
    // Binary values don't arise from JSON text, but the library's type list has them, so they
    // share the wording of arrays.
    case Json::value_t::array:
    case Json::value_t::binary: return "sequence";
    case Json::value_t::object: return "map";
  }
  return "null";
}

DeResult<bool> read_bool(const Json& value) {
  if (!value.is_boolean()) return std::unexpected(DeError::invalid_type(describe(value), "a boolean"));
  return value.get<bool>();
}

DeResult<std::int32_t> read_i32(const Json& value) {
  return read_whole<std::int32_t>(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), "i32");
}

DeResult<std::uint32_t> read_u32(const Json& value) {
  return read_whole<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max(), "u32");
}

// Here hi is the largest uint64, so the upper bound refuses nothing and the lower bound of 0 turns
// negatives away.
DeResult<std::uint64_t> read_u64(const Json& value) {
  return read_whole<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(), "u64");
}

// Integers are accepted too and converted, so a whole number beyond 2^53 may be rounded:
// 9007199254740993 reads as 9007199254740992.
DeResult<double> read_f64(const Json& value) {
  if (!value.is_number()) return std::unexpected(DeError::invalid_type(describe(value), "f64"));
  return value.get<double>();
}

DeResult<std::string> read_string(const Json& value) {
  if (!value.is_string()) return std::unexpected(DeError::invalid_type(describe(value), "a string"));
  return value.get<std::string>();
}

DeResult<std::array<double, 3>> read_f64x3(const Json& value) { return read_fixed<3>(value, "an array of length 3"); }
DeResult<std::array<double, 4>> read_f64x4(const Json& value) { return read_fixed<4>(value, "an array of length 4"); }

// The result is an index into names, which JsonCodec casts straight to the enum. The names must
// therefore stand in the order of enumerators numbered from 0.
DeResult<std::size_t> read_unit_enum(const Json& value, std::span<const std::string_view> names) {
  auto match = [&](std::string_view name) -> DeResult<std::size_t> {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    return std::unexpected(DeError::unknown_variant(name, names));
  };
  if (value.is_string()) return match(value.get_ref<const std::string&>());
  if (value.is_object()) {
    // Both {} and an object with two members are refused here, which also makes the begin() calls
    // below valid.
    if (value.size() != 1) return std::unexpected(DeError::invalid_value("map", "map with a single key"));
    auto found = match(value.begin().key());
    if (!found) return found;
    // The name is matched before its content is checked, so {"Unknown": 1} reports the unknown
    // variant, and a known name with 1 reports that a unit was expected.
    if (!value.begin().value().is_null())
      return std::unexpected(DeError::invalid_type(describe(value.begin().value()), "unit"));
    return found;
  }
  return std::unexpected(DeError::invalid_type(describe(value), "string or map"));
}

// The depth is measured before copying, because the copy itself recurses. The outermost container
// is level 1: 64 nested arrays pass, and a 65th is pushed with level 65 and refused. Scalars add
// no level and skip the walk.
DeResult<JsonValue> copy_value(const Json& value) {
  // Walks the containers with a stack of its own, not the call stack.
  std::vector<std::pair<const Json*, int>> open;
  if (value.is_structured()) open.emplace_back(&value, 1);
  while (!open.empty()) {
    auto [node, level] = open.back();
    open.pop_back();
    if (level > raw::kMaxDepth) return std::unexpected(DeError::custom("more than 64 levels deep"));
    for (const auto& child : *node)
      if (child.is_structured()) open.emplace_back(&child, level + 1);
  }
  return JsonValue(value);
}

bool is_null(const Json& value) { return value.is_null(); }
bool is_array(const Json& value) { return value.is_array(); }
bool is_object(const Json& value) { return value.is_object(); }
std::size_t size(const Json& value) { return value.size(); }
// The library doesn't check the index of a const array, so callers must keep it below size().
const Json& element(const Json& array, std::size_t index) { return array[index]; }

void put_null(Json& out) { out = nullptr; }
void put_bool(Json& out, bool v) { out = v; }
void put_i64(Json& out, std::int64_t v) { out = v; }
void put_u64(Json& out, std::uint64_t v) { out = v; }
// JSON has no way to write NaN or infinity. Such a double comes out as null, which read_f64
// refuses when it is read back.
void put_f64(Json& out, double v) {
  if (std::isfinite(v)) out = v;
  else out = nullptr;
}
void put_string(Json& out, std::string_view v) { out = std::string(v); }
void put_value(Json& out, const JsonValue& v) { out = v.get(); }
void put_array(Json& out) { out = Json::array(); }
// The reference lasts until the next push, which may move the array's storage, so fill each
// element before adding another.
Json& push_element(Json& array) {
  array.push_back(nullptr);
  return array.back();
}

// Fills the record in the order of the JSON members, not of the table. On failure the fields read
// so far stay changed; JsonCodec reads into a local record and drops it then.
DeResult<void> read_record(const Json& value, const RecordDesc& desc, void* record) {
  if (!value.is_object())
    return std::unexpected(DeError::invalid_type(describe(value), "struct " + std::string(desc.type_name)));
  std::vector<bool> seen(desc.fields.size(), false);
  // A null pointer means this record skips members it doesn't declare.
  KeptMembers* kept = desc.kept ? desc.kept(record) : nullptr;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    std::size_t index = desc.fields.size();
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
      if (desc.fields[i].key == key) {
        index = i;
        break;
      }
    }
    // An index equal to the field count means that no key matched.
    if (index == desc.fields.size()) {
      if (kept) {
        auto copy = TRY(copy_value(it.value()));
        kept->set(key, std::move(copy));
      }
      continue;
    }
    const FieldDesc& f = desc.fields[index];
    if (seen[index]) return std::unexpected(DeError::duplicate_field(f.key));
    seen[index] = true;
    // The table's function reads the field's own type and stores it through the address from
    // access(). A failure returns unchanged, with no member name added, unlike on the strict road.
    TRY(f.ops->read_json(it.value(), f.access(record)));
  }
  // Missing fields can be told only once all members have been seen. The table's order decides
  // which one is reported if several are missing.
  for (std::size_t i = 0; i < desc.fields.size(); ++i)
    if (!seen[i] && desc.fields[i].presence == Presence::Required)
      return std::unexpected(DeError::missing_field(desc.fields[i].key));
  return {};
}

void write_record(const RecordDesc& desc, const void* record, Json& out) {
  void* fields = const_cast<void*>(record);  // the accessors only read here
  // Whatever out held before is dropped.
  out = Json::object();
  for (const auto& f : desc.fields) {
    const void* value = f.access(fields);
    if (f.ops->absent(value)) continue;
    // Indexing by a new key appends a null member, which the codec then fills, so the output
    // follows the table's order.
    f.ops->write_json(value, out[std::string(f.key)]);
  }
  // Kept members follow the declared fields. Assignment by key means a kept name equal to a
  // written field's key would replace that field's value in place; read_record doesn't create this
  // case, since it keeps undeclared names only.
  if (desc.kept) {
    const Json& kept = desc.kept(fields)->get();
    for (auto it = kept.begin(); it != kept.end(); ++it) out[it.key()] = it.value();
  }
}

}  // namespace arena_format::json_road
