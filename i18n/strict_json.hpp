// Strict reading of the service's JSON answers: the shared tree, which keeps
// member order and repeated names so record readers can refuse a member given
// twice, and the codecs and texts the registry and content records read with
// over the shared record tables.
#pragma once

#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "common/json.hpp"
#include "common/record.hpp"
#include "common/rfc3339.hpp"
#include "common/uuid.hpp"
#include "common/try.hpp"

namespace tovrin::i18n::json {

using common::json::Kind;
using common::json::Member;
using common::json::Value;

// Why an answer does not read: the text is not one JSON value, or a value
// does not have the record's shape. The message is the reader's own text.
struct Error {
  enum class Kind { Syntax, InvalidType, InvalidValue, MissingField, DuplicateField, UnknownVariant };
  Kind kind = Kind::Syntax;
  std::string message;

  friend bool operator==(const Error&, const Error&) = default;
};

// One JSON value with only white space around it, read as the service's
// answers are (the contract library's reader and messages): repeated names
// kept, arrays and objects nested deeper than 127 levels refused.
std::expected<Value, Error> parse(std::string_view text);

// "a string", "an object", ... for error texts.
std::string_view describe(const Value& value);

// "invalid type: a string, expected an integer".
Error invalid_type(const Value& value, std::string_view expected);
// "invalid value: string \"x\", expected a UUID".
Error invalid_value(std::string_view found, std::string_view expected);
// "unknown variant `x`, expected one of `a`, `b`".
Error unknown_variant(std::string_view found, std::span<const std::string_view> names);

// Whole-number and string readers of the codecs, with their texts.
std::expected<std::uint64_t, Error> read_unsigned(const Value& value, std::uint64_t max);
std::expected<std::int64_t, Error> read_signed(const Value& value, std::int64_t min, std::int64_t max);

// ---- records over the shared tables (common/record.hpp) ----
//
// The value codecs of this reading: strings, booleans, whole numbers held to
// their width, optional values (none when null), lists, enumerations (`what`
// of their table names them, else "a string"), UUIDs in their usual text
// forms, RFC 3339 instants and records. A record's members are read in any
// order, unknown names skipped; a named member given twice fails first, then
// each member in table order is missing or read.

template <class T>
struct Codec;

struct Dialect {
  using Error = json::Error;
  template <class M>
  static std::optional<Error> read(const Value& v, M& out) {
    return Codec<M>::read(v, out);
  }
  template <class M>
  static void write(const M& v, std::string& out) {
    Codec<M>::write(v, out);
  }
  static Error duplicate(const Value&, std::string_view name);
  static Error missing(const Value&, std::string_view name);
};

// One JSON value as T.
template <class T>
std::expected<T, Error> read_value(const Value& value) {
  T out{};
  if (auto e = Codec<T>::read(value, out)) return std::unexpected(std::move(*e));
  return out;
}

// Compact JSON of T in table order.
template <class T>
std::string to_json(const T& value) {
  std::string out;
  Codec<T>::write(value, out);
  return out;
}

template <>
struct Codec<std::string> {
  static std::optional<Error> read(const Value& v, std::string& out);
  static void write(const std::string& v, std::string& out) { common::json::write_string(v, out); }
};

template <>
struct Codec<bool> {
  static std::optional<Error> read(const Value& v, bool& out);
  static void write(bool v, std::string& out) { out += v ? "true" : "false"; }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
  static std::optional<Error> read(const Value& v, T& out) {
    if constexpr (std::is_signed_v<T>) {
      auto n = read_signed(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
      if (!n) return std::move(n).error();
      out = static_cast<T>(*n);
    } else {
      auto n = read_unsigned(v, std::numeric_limits<T>::max());
      if (!n) return std::move(n).error();
      out = static_cast<T>(*n);
    }
    return std::nullopt;
  }
  static void write(T v, std::string& out) {
    if constexpr (std::is_signed_v<T>) common::json::write_integer(std::int64_t{v}, out);
    else common::json::write_integer(std::uint64_t{v}, out);
  }
};

template <>
struct Codec<common::Uuid> {
  static std::optional<Error> read(const Value& v, common::Uuid& out);
};

template <>
struct Codec<common::Timestamp> {
  static std::optional<Error> read(const Value& v, common::Timestamp& out);
};

template <class T>
struct Codec<std::optional<T>> {
  static std::optional<Error> read(const Value& v, std::optional<T>& out) {
    return common::record::read_optional(v, out, &Codec<T>::read);
  }
  static void write(const std::optional<T>& v, std::string& out) {
    if (v) Codec<T>::write(*v, out);
    else out += "null";
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::optional<Error> read(const Value& v, std::vector<T>& out) {
    if (v.kind != Kind::Array) return invalid_type(v, "a sequence");
    return common::record::read_items(v, out, &Codec<T>::read);
  }
  static void write(const std::vector<T>& v, std::string& out) {
    common::record::write_items(v, out, &Codec<T>::write);
  }
};

template <common::record::Enumeration E>
struct Codec<E> {
  static std::optional<Error> read(const Value& v, E& out) {
    constexpr auto& t = common::record::table_of<E>;
    if (v.kind != Kind::String) return invalid_type(v, t.what.empty() ? std::string_view("a string") : t.what);
    auto e = common::record::from_text<E>(v.text, false);
    if (!e) return unknown_variant(v.text, t.texts);
    out = *e;
    return std::nullopt;
  }
  static void write(E v, std::string& out) { common::json::write_string(common::record::text_of(v), out); }
};

template <common::record::Record R>
struct Codec<R> {
  static std::optional<Error> read(const Value& v, R& out) {
    return read_as(v, out, common::record::table_of<R>.name);
  }
  // With another name in the message of a value that is not an object.
  static std::optional<Error> read_as(const Value& v, R& out, std::string_view name) {
    if (v.kind != Kind::Object) return invalid_type(v, "struct " + std::string(name));
    return common::record::read_members<Dialect, common::record::Order::NamesFirst>(v, out);
  }
  static void write(const R& v, std::string& out) { common::record::write_object<Dialect>(v, out); }
};

}  // namespace tovrin::i18n::json
