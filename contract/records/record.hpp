// The one strict reader and writer of the service's records: the shared
// record tables (common/record.hpp) with this library's value codecs and
// message texts. A record is a plain struct plus a table (`describe(Tag<R>)`,
// found by argument-dependent lookup) of its members: JSON name, member
// pointer and presence. An enumeration is a table of its texts with an
// optional catch-all value.
//
// Reading: members in any order, unknown names skipped, a named member given
// twice refused, required members looked for in declaration order, integers
// held to their exact width, optional members none when absent or null,
// defaulted members keep the struct's own default when absent and refuse null.
// Writing: compact JSON in declaration order.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <expected>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/quoted.hpp"
#include "common/record.hpp"
#include "contract/json/value.hpp"
#include "contract/records/values.hpp"
#include "common/url_encoding.hpp"

namespace tovrin::contract {

using common::record::Tag;

// The codecs return this inside an optional, where `nullopt` means success; `read_value` and
// `read_body` turn it into the error side of `std::expected`.
struct ReadError {
  std::string message;
};

using common::record::dflt;
using common::record::enum_table;
using common::record::EnumTable;
using common::record::Field;
using common::record::flatten;
using common::record::omit;
using common::record::opt;
using common::record::Presence;
using common::record::req;
using common::record::Table;
using common::record::table;

namespace detail {

using common::record::Enumeration;
using common::record::IsOptional;
using common::record::Record;

// Leaves `bool` to its own codec and keeps `char` from being read as a number.
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// Names the width in error messages. An integral type without a branch, such as `std::int8_t`, is
// still range-checked by the codec but is called "integer".
template <class T>
constexpr std::string_view int_name() {
  if constexpr (std::same_as<T, std::int16_t>) return "i16";
  else if constexpr (std::same_as<T, std::int32_t>) return "i32";
  else if constexpr (std::same_as<T, std::int64_t>) return "i64";
  else if constexpr (std::same_as<T, std::uint16_t>) return "u16";
  else if constexpr (std::same_as<T, std::uint32_t>) return "u32";
  else if constexpr (std::same_as<T, std::uint64_t>) return "u64";
  else return "integer";
}

// Strings and numbers are quoted in the message; other kinds give only their kind name. The string
// "abc" read as a bool gives: invalid type: string "abc", expected a boolean.
inline ReadError invalid_type(const json::Value& v, std::string_view expected) {
  std::string got(json::kind_name(v));
  if (v.kind == json::Kind::String) got = "string \"" + v.text + "\"";
  else if (v.kind == json::Kind::Number) got = "number `" + v.text + "`";
  return {"invalid type: " + got + ", expected " + std::string(expected)};
}

std::string double_text(double value);
using common::json::double_of;
using common::json::signed_of;
using common::json::unsigned_of;

// Declared but not defined, so using a type with no codec fails at compile time. In the
// specializations `read` returns `nullopt` on success, `write` and `debug` append to `out` without
// clearing it, and `form`, where there is one, returns text not yet form-encoded.
template <class T>
struct Codec;

template <>
struct Codec<std::string> {
  static std::optional<ReadError> read(const json::Value& v, std::string& out) {
    if (v.kind != json::Kind::String) return invalid_type(v, "a string");
    out = v.text;
    return std::nullopt;
  }
  static void write(const std::string& v, std::string& out) { json::write_string(v, out); }
  static void debug(const std::string& v, std::string& out) { ::common::append_quoted(v, out); }
  // Returned as it is: `Codec<R>::form` encodes names and values, so encoding here would do it
  // twice.
  static std::string form(const std::string& v) { return v; }
};

template <>
struct Codec<bool> {
  static std::optional<ReadError> read(const json::Value& v, bool& out) {
    if (v.kind != json::Kind::Bool) return invalid_type(v, "a boolean");
    out = v.boolean;
    return std::nullopt;
  }
  static void write(bool v, std::string& out) { out += v ? "true" : "false"; }
  static void debug(bool v, std::string& out) { write(v, out); }
  static std::string form(bool v) { return v ? "true" : "false"; }
};

template <Integer T>
struct Codec<T> {
  static std::optional<ReadError> read(const json::Value& v, T& out) {
    if (v.kind != json::Kind::Number) return invalid_type(v, int_name<T>());
    // Looks at the spelling, not the value: 1.0 and 1e3 are refused for every integer width. It
    // comes before the range checks so that these get the floating point message.
    if (v.text.find_first_of(".eE") != std::string::npos)
      return ReadError{"invalid type: floating point `" + v.text + "`, expected " +
                       std::string(int_name<T>())};
    auto bad = [&] {
      return ReadError{"invalid value: integer `" + v.text + "`, expected " + std::string(int_name<T>())};
    };
    // The sign picks the wide type to convert through. Numbers without a minus go through 64
    // unsigned bits, so 18446744073709551615 still fits a `std::uint64_t`, which a signed
    // conversion could not hold.
    if (v.text.starts_with('-')) {
      auto n = signed_of(v.text);
      // The comparison is made in 64 bits before narrowing, so -32769 is refused for i16 instead
      // of wrapping to 32767. For an unsigned T the minimum is 0, so -5 is refused here.
      if (!n || *n < static_cast<std::int64_t>(std::numeric_limits<T>::min())) return bad();
      out = static_cast<T>(*n);
    } else {
      auto n = unsigned_of(v.text);
      // The upper bound is checked in the same way: 32767 passes for i16 and 32768 does not.
      if (!n || *n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return bad();
      out = static_cast<T>(*n);
    }
    return std::nullopt;
  }
  static void write(T v, std::string& out) { out += std::to_string(v); }
  static void debug(T v, std::string& out) { write(v, out); }
  static std::string form(T v) { return std::to_string(v); }
};

// Any JSON number is accepted, whole ones included. Writing goes through `double_text`, so a whole
// value keeps a ".0" and a non-finite one becomes null.
template <>
struct Codec<double> {
  static std::optional<ReadError> read(const json::Value& v, double& out) {
    if (v.kind != json::Kind::Number) return invalid_type(v, "f64");
    auto d = double_of(v.text);
    if (!d) return ReadError{"number out of range"};
    out = *d;
    return std::nullopt;
  }
  static void write(double v, std::string& out) { out += double_text(v); }
  static void debug(double v, std::string& out) { write(v, out); }
  static std::string form(double v) { return double_text(v); }
};

// A value that is not a string and a string that is not a UUID get different messages. Only
// `write` adds quotes; `debug` and `form` give the bare text.
template <>
struct Codec<Uuid> {
  static std::optional<ReadError> read(const json::Value& v, Uuid& out) {
    if (v.kind != json::Kind::String) return invalid_type(v, "a UUID string");
    auto id = Uuid::parse(v.text);
    if (!id) return ReadError{"invalid value: string \"" + v.text + "\", expected a UUID"};
    out = *id;
    return std::nullopt;
  }
  static void write(const Uuid& v, std::string& out) { json::write_string(v.text(), out); }
  static void debug(const Uuid& v, std::string& out) { out += v.text(); }
  static std::string form(const Uuid& v) { return v.text(); }
};

template <>
struct Codec<Timestamp> {
  static std::optional<ReadError> read(const json::Value& v, Timestamp& out) {
    if (v.kind != json::Kind::String) return invalid_type(v, "an RFC 3339 date-time");
    auto t = parse_rfc3339(v.text);
    if (!t) return ReadError{"invalid value: string \"" + v.text + "\", expected an RFC 3339 date-time"};
    out = *t;
    return std::nullopt;
  }
  static void write(const Timestamp& v, std::string& out) { json::write_string(format_rfc3339(v), out); }
  static void debug(const Timestamp& v, std::string& out) { out += format_rfc3339(v); }
  static std::string form(const Timestamp& v) { return format_rfc3339(v); }
};

// There is no `form` here, so a query record with a date member does not compile with `to_form`.
// The same holds for points, untyped documents, lists and maps.
template <>
struct Codec<std::chrono::year_month_day> {
  using D = std::chrono::year_month_day;
  static std::optional<ReadError> read(const json::Value& v, D& out) {
    if (v.kind != json::Kind::String) return invalid_type(v, "a date");
    auto d = parse_date(v.text);
    if (!d) return ReadError{"invalid value: string \"" + v.text + "\", expected a date"};
    out = *d;
    return std::nullopt;
  }
  static void write(const D& v, std::string& out) { json::write_string(format_date(v), out); }
  static void debug(const D& v, std::string& out) { out += format_date(v); }
};

template <>
struct Codec<Point> {
  static std::optional<ReadError> read(const json::Value& v, Point& out) {
    if (v.kind != json::Kind::Array) return invalid_type(v, "an array of 3 numbers");
    // The length is checked before any element is touched, so the loop can index three items
    // freely.
    if (v.items.size() != 3)
      return ReadError{"invalid length " + std::to_string(v.items.size()) + ", expected an array of 3 numbers"};
    // The first bad element ends the read and its error is returned as it is. Earlier elements are
    // already stored by then: [1, 2, "x"] fails with the first two set, so `out` must not be used
    // after an error.
    for (std::size_t i = 0; i < 3; ++i)
      if (auto e = Codec<double>::read(v.items[i], out[i])) return e;
    return std::nullopt;
  }
  static void write(const Point& v, std::string& out) {
    out += '[';
    for (std::size_t i = 0; i < 3; ++i) {
      if (i) out += ',';
      out += double_text(v[i]);
    }
    out += ']';
  }
  static void debug(const Point& v, std::string& out) {
    out += '[';
    for (std::size_t i = 0; i < 3; ++i) {
      if (i) out += ", ";
      out += double_text(v[i]);
    }
    out += ']';
  }
};

// An untyped document, kept as it was read.
template <>
struct Codec<json::Value> {
  static std::optional<ReadError> read(const json::Value& v, json::Value& out) {
    out = v;
    return std::nullopt;
  }
  static void write(const json::Value& v, std::string& out) { json::write_to(v, out); }
  static void debug(const json::Value& v, std::string& out) { json::write_to(v, out); }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::optional<ReadError> read(const json::Value& v, std::vector<T>& out) {
    if (v.kind != json::Kind::Array) return invalid_type(v, "a sequence");
    // The element codec goes in as a function pointer, so lists of records, enumerations or
    // further lists all work through the same walk.
    return common::record::read_items(v, out, &Codec<T>::read);
  }
  static void write(const std::vector<T>& v, std::string& out) {
    common::record::write_items(v, out, &Codec<T>::write);
  }
  static void debug(const std::vector<T>& v, std::string& out) {
    common::record::write_items(v, out, &Codec<T>::debug, ", ");
  }
};

// A map by name in byte order; a name given twice keeps its last value.
template <class T>
struct Codec<std::map<std::string, T>> {
  static std::optional<ReadError> read(const json::Value& v, std::map<std::string, T>& out) {
    if (v.kind != json::Kind::Object) return invalid_type(v, "a map");
    // Cleared only after the kind check, so a value of the wrong kind leaves the old map as it
    // was, while a bad element leaves the entries read before it.
    out.clear();
    for (const auto& m : v.members) {
      // Each element is read into a fresh local, so a failed one never enters the map half filled
      // and nothing carries over from the element before.
      T element{};
      if (auto e = Codec<T>::read(m.value, element)) return e;
      out.insert_or_assign(m.name, std::move(element));
    }
    return std::nullopt;
  }
  static void write(const std::map<std::string, T>& v, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [k, x] : v) {
      if (!first) out += ',';
      first = false;
      json::write_string(k, out);
      out += ':';
      Codec<T>::write(x, out);
    }
    out += '}';
  }
  static void debug(const std::map<std::string, T>& v, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [k, x] : v) {
      if (!first) out += ", ";
      first = false;
      ::common::append_quoted(k, out);
      out += ": ";
      Codec<T>::debug(x, out);
    }
    out += '}';
  }
};

// `write` gives null for none. `debug` marks the difference between an empty and a set member:
// None, or the value inside Some( ).
template <class T>
struct Codec<std::optional<T>> {
  static std::optional<ReadError> read(const json::Value& v, std::optional<T>& out) {
    return common::record::read_optional(v, out, &Codec<T>::read);
  }
  static void write(const std::optional<T>& v, std::string& out) {
    if (v) Codec<T>::write(*v, out);
    else out += "null";
  }
  static void debug(const std::optional<T>& v, std::string& out) {
    if (!v) {
      out += "None";
      return;
    }
    out += "Some(";
    Codec<T>::debug(*v, out);
    out += ')';
  }
};

// Serves each type that has an `enum_table`. Values are strings in JSON, never numbers, and
// `debug` prints the text without quotes.
template <Enumeration E>
struct Codec<E> {
  static constexpr auto& table = common::record::table_of<E>;

  static std::string_view text(E v) { return common::record::text_of(v); }
  static std::optional<ReadError> read(const json::Value& v, E& out) {
    if (v.kind != json::Kind::String) return invalid_type(v, "variant identifier");
    // `true` lets the catch-all stand in for an unlisted text. "paused" thus reads as
    // `SupportStatus::unknown`, but for `SupportKind`, which has no catch-all, the code goes on to
    // the error below.
    if (auto e = common::record::from_text<E>(v.text, true)) {
      out = *e;
      return std::nullopt;
    }
    std::string message = "unknown variant `" + v.text + "`, expected one of ";
    // Lists the accepted texts in table order, for example: unknown variant `paused`, expected one
    // of `bug`, `idea`, `account`, `question`.
    for (std::size_t i = 0; i < table.texts.size(); ++i) {
      if (i) message += ", ";
      message += "`" + std::string(table.texts[i]) + "`";
    }
    return ReadError{message};
  }
  static void write(E v, std::string& out) { json::write_string(text(v), out); }
  static void debug(E v, std::string& out) { out += text(v); }
  static std::string form(E v) { return std::string(text(v)); }
};

// The service records' dialect of the shared table walk.
struct Dialect {
  using Error = ReadError;
  // Sends each member back to the codec of its own type; this is how nested records, lists and
  // optionals are read to any depth.
  template <class M>
  static std::optional<ReadError> read(const json::Value& v, M& out) {
    return Codec<M>::read(v, out);
  }
  template <class M>
  static void write(const M& v, std::string& out) {
    Codec<M>::write(v, out);
  }
  // The value is taken but not used: the message gives the member's name and no position.
  static ReadError duplicate(const json::Value&, std::string_view name) {
    return {"duplicate field `" + std::string(name) + "`"};
  }
  static ReadError missing(const json::Value&, std::string_view name) {
    return {"missing field `" + std::string(name) + "`"};
  }
};

using common::record::for_each_field;

// Joins a record to the shared walk through its `describe` table. `read` and `write` hand the walk
// to the common code with `Dialect`, while `debug` and `form` visit the fields here.
template <Record R>
struct Codec<R> {
  static constexpr auto& desc = common::record::table_of<R>;

  static std::optional<ReadError> read(const json::Value& v, R& out) {
    if (v.kind != json::Kind::Object) return invalid_type(v, "struct " + std::string(desc.name));
    return common::record::read_members<Dialect, common::record::Order::AsWritten>(v, out);
  }
  static void write(const R& v, std::string& out) { common::record::write_object<Dialect>(v, out); }

  static void debug(const R& v, std::string& out) {
    out += desc.name;
    out += " { ";
    bool first = true;
    for_each_field(desc.fields, [&](auto, const auto& f) {
      const auto& member = v.*(f.member);
      using M = std::remove_cvref_t<decltype(member)>;
      if (!first) out += ", ";
      first = false;
      // A flattened member prints under the fixed name "summary", as a nested record. In JSON the
      // same members stand at the top level, so the debug text and the JSON differ in shape.
      out += f.presence == Presence::Flatten ? std::string_view("summary") : f.name;
      // The name was appended just above, so the last four characters are exactly "type" and are
      // swapped for "kind". This has to happen before the colon is added.
      if (f.name == "type") out.replace(out.size() - 4, 4, "kind");
      out += ": ";
      Codec<M>::debug(member, out);
    });
    out += " }";
  }

  // application/x-www-form-urlencoded pairs of the members that are set.
  static std::string form(const R& v) {
    std::string out;
    for_each_field(desc.fields, [&](auto, const auto& f) {
      const auto& member = v.*(f.member);
      using M = std::remove_cvref_t<decltype(member)>;
      if constexpr (IsOptional<M>::value) {
        // Returns from the lambda only: this member is skipped and the walk goes on with the next.
        if (!member) return;
        // The separator depends on what has been written, not on the member's position, so unset
        // leading members leave no stray "&".
        if (!out.empty()) out += '&';
        out += common::form_encode(f.name);
        out += '=';
        // Uses the codec of the contained type, since the codec for optionals has no `form`.
        out += common::form_encode(Codec<typename M::value_type>::form(*member));
      } else {
        // A member that is not optional is always written, even when its value is empty or zero.
        if (!out.empty()) out += '&';
        out += common::form_encode(f.name);
        out += '=';
        out += common::form_encode(Codec<M>::form(member));
      }
    });
    return out;
  }
};


}  // namespace detail

// One JSON value as T: a record, a list of records, an enumeration, ...
template <class T>
std::expected<T, ReadError> read_value(const json::Value& value) {
  // Value initialization gives members their struct defaults, which is what a defaulted member
  // keeps when it is absent. T must be default constructible, and on an error the partly filled
  // object is dropped.
  T out{};
  if (auto e = detail::Codec<T>::read(value, out)) return std::unexpected(std::move(*e));
  return out;
}

// A whole answer body: white space, one value of T, white space.
template <class T>
std::expected<T, ReadError> read_body(std::string_view body) {
  auto doc = json::parse(body);
  // Malformed JSON and a well-formed value of the wrong shape both arrive as `ReadError`, so
  // callers have one error path; of the parser's error only the message is kept.
  if (!doc) return std::unexpected(ReadError{doc.error().message});
  return read_value<T>(*doc);
}

// Compact JSON in declaration order.
template <class T>
std::string to_json(const T& value) {
  std::string out;
  detail::Codec<T>::write(value, out);
  return out;
}

// Structural text: record name, then each member by name in braces.
template <class T>
std::string debug_text(const T& value) {
  std::string out;
  detail::Codec<T>::debug(value, out);
  return out;
}

// A list query: name=value pairs of the members that are set, in order.
template <class Q>
std::string to_form(const Q& query) {
  // Works only when each member's type, or the type inside its optional, has a `form`; otherwise
  // the call does not compile.
  return detail::Codec<Q>::form(query);
}

template <detail::Enumeration E>
std::string_view text_of(E value) {
  return detail::Codec<E>::text(value);
}

// Exact text to value; a catch-all value is not given for other texts.
template <detail::Enumeration E>
std::optional<E> enum_from_text(std::string_view text) {
  // `false` turns the catch-all off: an unlisted source text gives none here, though reading the
  // same text from JSON gives `MatchSource::unknown`. The listed text "unknown" itself still
  // matches.
  return common::record::from_text<E>(text, false);
}

}  // namespace tovrin::contract
