// The JSON-value road of arena records: reading a value type from a value the
// JSON library has already parsed (the renderer and the showcase documents
// read arenas this way), and writing one into such a value. Failures use the
// strict road's message templates but never carry a member path.
//
// Every value type with a `Codec` (record_table.hpp) has a `JsonCodec` beside it:
//   static DeResult<T> read(const nlohmann::ordered_json&);
//   static void write(const T&, nlohmann::ordered_json& out);
// Records with a table and enums with variant names get theirs here; value
// types with rules of their own specialise it next to their `Codec`.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/read/read_error.hpp"
#include "arena-format/records/kept_json.hpp"
#include "common/try.hpp"

namespace arena_format {

struct RecordDesc;

template <class T, class = void>
struct JsonCodec;

namespace json_road {

using Json = nlohmann::ordered_json;

// A value as type errors show it: "null", "boolean `true`",
// "integer `5`", "floating point `5.5`", "string \"x\"", "sequence", "map".
std::string describe(const Json& value);

DeResult<bool> read_bool(const Json& value);
DeResult<std::int32_t> read_i32(const Json& value);
DeResult<std::uint32_t> read_u32(const Json& value);
DeResult<std::uint64_t> read_u64(const Json& value);
DeResult<double> read_f64(const Json& value);
DeResult<std::string> read_string(const Json& value);
DeResult<std::array<double, 3>> read_f64x3(const Json& value);
DeResult<std::array<double, 4>> read_f64x4(const Json& value);
// A unit enum from "Name" or {"Name": null}: the variant's position.
DeResult<std::size_t> read_unit_enum(const Json& value, std::span<const std::string_view> names);

// A copy of a value for a record to keep. Copying recurses once per level,
// so a value nested deeper than the strict reader's 64 levels is refused.
DeResult<JsonValue> copy_value(const Json& value);

bool is_null(const Json& value);
bool is_array(const Json& value);
bool is_object(const Json& value);
std::size_t size(const Json& value);
const Json& element(const Json& array, std::size_t index);

// Writers set `out` to the value; non-finite doubles become null.
void put_null(Json& out);
void put_bool(Json& out, bool v);
void put_i64(Json& out, std::int64_t v);
void put_u64(Json& out, std::uint64_t v);
void put_f64(Json& out, double v);
void put_string(Json& out, std::string_view v);
void put_value(Json& out, const JsonValue& v);
void put_array(Json& out);
// Appends a null element to an array and gives it to be written.
Json& push_element(Json& array);

// The record reader and writer over a table.
DeResult<void> read_record(const Json& value, const RecordDesc& desc, void* record);
void write_record(const RecordDesc& desc, const void* record, Json& out);

template <class T>
concept has_table = requires { { record_desc(std::type_identity<T>{}) } -> std::same_as<const RecordDesc&>; };

template <class T>
concept has_names = std::is_enum_v<T> && requires {
  { variant_names(std::type_identity<T>{}) } -> std::convertible_to<std::span<const std::string_view>>;
};

}  // namespace json_road

// ---- entry points ----------------------------------------------------------

template <class T>
DeResult<T> read_json(const nlohmann::ordered_json& value) {
  return JsonCodec<T>::read(value);
}

template <class T>
void write_json(const T& value, nlohmann::ordered_json& out) {
  JsonCodec<T>::write(value, out);
}

// ---- codecs of the shared value types -----------------------------------------

template <>
struct JsonCodec<bool> {
  static DeResult<bool> read(const json_road::Json& v) { return json_road::read_bool(v); }
  static void write(bool v, json_road::Json& out) { json_road::put_bool(out, v); }
};

template <>
struct JsonCodec<std::int32_t> {
  static DeResult<std::int32_t> read(const json_road::Json& v) { return json_road::read_i32(v); }
  static void write(std::int32_t v, json_road::Json& out) { json_road::put_i64(out, v); }
};

template <>
struct JsonCodec<std::uint32_t> {
  static DeResult<std::uint32_t> read(const json_road::Json& v) { return json_road::read_u32(v); }
  static void write(std::uint32_t v, json_road::Json& out) { json_road::put_u64(out, v); }
};

template <>
struct JsonCodec<std::uint64_t> {
  static DeResult<std::uint64_t> read(const json_road::Json& v) { return json_road::read_u64(v); }
  static void write(std::uint64_t v, json_road::Json& out) { json_road::put_u64(out, v); }
};

template <>
struct JsonCodec<double> {
  static DeResult<double> read(const json_road::Json& v) { return json_road::read_f64(v); }
  static void write(double v, json_road::Json& out) { json_road::put_f64(out, v); }
};

template <>
struct JsonCodec<std::string> {
  static DeResult<std::string> read(const json_road::Json& v) { return json_road::read_string(v); }
  static void write(const std::string& v, json_road::Json& out) { json_road::put_string(out, v); }
};

template <std::size_t N>
  requires(N == 3 || N == 4)
struct JsonCodec<std::array<double, N>> {
  static DeResult<std::array<double, N>> read(const json_road::Json& v) {
    if constexpr (N == 3) return json_road::read_f64x3(v);
    else return json_road::read_f64x4(v);
  }
  static void write(const std::array<double, N>& v, json_road::Json& out) {
    json_road::put_array(out);
    for (double x : v) json_road::put_f64(json_road::push_element(out), x);
  }
};

template <>
struct JsonCodec<JsonValue> {
  static DeResult<JsonValue> read(const json_road::Json& v) { return json_road::copy_value(v); }
  static void write(const JsonValue& v, json_road::Json& out) { json_road::put_value(out, v); }
};

template <class T>
struct JsonCodec<std::optional<T>> {
  static DeResult<std::optional<T>> read(const json_road::Json& v) {
    if (json_road::is_null(v)) return std::optional<T>{};
    auto value = TRY(JsonCodec<T>::read(v));
    return std::optional<T>{std::move(value)};
  }
  static void write(const std::optional<T>& v, json_road::Json& out) {
    if (!v) json_road::put_null(out);
    else JsonCodec<T>::write(*v, out);
  }
};

template <class T>
struct JsonCodec<std::vector<T>> {
  static DeResult<std::vector<T>> read(const json_road::Json& v) {
    if (!json_road::is_array(v))
      return std::unexpected(DeError::invalid_type(json_road::describe(v), "a sequence"));
    const std::size_t count = json_road::size(v);
    std::vector<T> out;
    out.reserve(std::min(count, (std::size_t{1} << 20) / std::max<std::size_t>(sizeof(T), 1)));
    for (std::size_t i = 0; i < count; ++i) {
      auto element = TRY(JsonCodec<T>::read(json_road::element(v, i)));
      out.push_back(std::move(element));
    }
    return out;
  }
  static void write(const std::vector<T>& list, json_road::Json& out) {
    json_road::put_array(out);
    for (const auto& element : list) JsonCodec<T>::write(element, json_road::push_element(out));
  }
};

template <class E>
  requires json_road::has_names<E>
struct JsonCodec<E> {
  static std::span<const std::string_view> names() { return variant_names(std::type_identity<E>{}); }
  static DeResult<E> read(const json_road::Json& v) {
    auto index = TRY(json_road::read_unit_enum(v, names()));
    return static_cast<E>(index);
  }
  static void write(E v, json_road::Json& out) {
    json_road::put_string(out, names()[static_cast<std::size_t>(v)]);
  }
};

template <class T>
  requires json_road::has_table<T>
struct JsonCodec<T> {
  static DeResult<T> read(const json_road::Json& v) {
    T record{};
    if (auto done = json_road::read_record(v, record_desc(std::type_identity<T>{}), &record); !done)
      return std::unexpected(std::move(done).error());
    return record;
  }
  static void write(const T& record, json_road::Json& out) {
    json_road::write_record(record_desc(std::type_identity<T>{}), &record, out);
  }
};

}  // namespace arena_format
