// This library's side of the shared record tables (common/record.hpp): the
// JSON forms of its value types and its located fault texts. A reader may
// give its own forms for some types:
//
//   struct Forms {
//     static Done read(const json::Value&, T&);                 // taken before the forms below
//     static void write(json::Writer&, const T&);               // the same, for writing
//     static std::string_view pair_name(std::type_identity<E>);  // what faults call a std::array<E, 2>
//   };
//
// Included by the record readers' .cpp files only.
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/record.hpp"
#include "common/try.hpp"
#include "replay/json.hpp"

namespace replay::record {

using Done = std::expected<void, json::Fault>;

// A reader without forms of its own.
struct NoForms {};

// Tells get and put which types are a std::array, whose length is fixed by the type and so is
// checked rather than taken from the text.
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// The shared record functions return a fault or nothing; this turns that into the Done that TRY
// and the readers here work with.
inline Done done_or(std::optional<json::Fault> fault) {
  if (fault) return std::unexpected(std::move(*fault));
  return {};
}

// A fixed-length array record.
inline std::expected<const std::vector<json::Value>*, json::Fault> slots(const json::Value& v, std::string_view record,
                                                                         std::size_t n) {
  // The caller's own wording of the record goes into the fault, in place of the kind that was
  // found.
  if (v.kind != json::Value::Kind::Array)
    return std::unexpected(json::fault_at(v, "invalid type, expected " + std::string(record)));
  if (v.items.size() != n)
    return std::unexpected(json::fault_at(v, "invalid length " + std::to_string(v.items.size()) + ", expected " +
                                                 std::string(record) + " with " + std::to_string(n) + " elements"));
  // A pointer, since std::expected cannot hold a reference. It points into `v` and is good only as
  // long as `v` lives.
  return &v.items;
}

// Declared ahead because Dialect and the container forms call get and put for their members, which
// may be records themselves.
template <class Forms, class T>
Done get(const json::Value& v, T& out);
template <class Forms, class T>
void put(json::Writer& w, const T& v);

// The hooks handed to the shared record functions: how one member is read or written, and how
// faults about keys are worded. Forms is passed along, so a reader's own forms also hold inside
// nested records.
template <class Forms>
struct Dialect {
  using Error = json::Fault;
  template <class M>
  static std::optional<json::Fault> read(const json::Value& v, M& out) {
    auto done = get<Forms>(v, out);
    if (!done) return std::move(done).error();
    return std::nullopt;
  }
  // A Writer holds just a reference to its buffer, so making one for each member is cheap and the
  // text goes on where it stopped.
  template <class M>
  static void write(const M& v, std::string& out) {
    json::Writer w(out);
    put<Forms>(w, v);
  }
  // The position is that of the repeated value.
  static json::Fault duplicate(const json::Value& repeat, std::string_view name) {
    return json::fault_at(repeat, "duplicate field `" + std::string(name) + "`");
  }
  // An absent key has no position of its own, so the fault points at the object that lacks it.
  static json::Fault missing(const json::Value& object, std::string_view name) {
    return json::fault_at(object, "missing field `" + std::string(name) + "`");
  }
};

// An object's members by the record's table: repeats, then missing keys,
// then each value in table order.
template <class Forms, class T>
  requires common::record::Record<T>
Done get_members(const json::Value& object, T& out) {
  return done_or(common::record::read_members<Dialect<Forms>, common::record::Order::PresenceFirst>(object, out));
}

// An object by its keys, or an array of its members in key order (trailing
// sparse keys may be left out).
template <class Forms, class T>
  requires common::record::Record<T>
Done get_object(const json::Value& v, T& out) {
  constexpr auto& o = common::record::table_of<T>;
  const std::string record = "struct " + std::string(o.name);
  if (v.kind == json::Value::Kind::Object) return get_members<Forms>(v, out);
  if (v.kind == json::Value::Kind::Array) {
    // Both bounds come from the record's table at compile time, so adding a field there changes
    // which array lengths are accepted.
    constexpr std::size_t min = common::record::needed_positions<T>();
    constexpr std::size_t max = std::remove_cvref_t<decltype(o.fields)>::size;
    const std::size_t n = v.items.size();
    if (n < min || n > max) {
      // A record that needs 3 of its 5 members says "3 to 5"; one that needs all 5 says just "5".
      std::string expect = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
      return std::unexpected(json::fault_at(v, "invalid length " + std::to_string(n) + ", expected " + record +
                                                   " with " + expect + " elements"));
    }
    return done_or(common::record::read_positional<Dialect<Forms>>(v.items, out));
  }
  return std::unexpected(json::invalid_type(v, record));
}

// A row has no keyed form: an object is refused, and the array must have exactly one item for each
// member in the table.
template <class Forms, class T>
  requires common::record::RowRecord<T>
Done get_row(const json::Value& v, T& out) {
  constexpr auto& r = common::record::table_of<T>;
  auto s = TRY(slots(v, r.name, std::tuple_size_v<decltype(r.members)>));
  return done_or(common::record::read_row<Dialect<Forms>>(*s, out));
}

// Picks the reading by type at compile time, and the order of the branches matters. The reader's
// own forms come first so that they can replace any other. bool stands before the integers because
// it also counts as an integral type.
template <class Forms, class T>
Done get(const json::Value& v, T& out) {
  if constexpr (requires { Forms::read(v, out); }) {
    return Forms::read(v, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    out = TRY(json::as_bool(v));
  } else if constexpr (std::is_enum_v<T>) {
    constexpr auto& t = common::record::table_of<T>;
    // as_enum gives the index of the matching text, so the enumerators must be numbered from 0 in
    // the order of the table's texts.
    out = static_cast<T>(TRY(json::as_enum(v, t.what, t.texts)));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    // The limits of T are checked before the cast, so the cast loses nothing: for an int8_t, 200
    // is a fault and does not wrap to -56.
    out = static_cast<T>(TRY(json::as_int(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())));
  } else if constexpr (std::is_integral_v<T>) {
    out = static_cast<T>(TRY(json::as_uint(v, std::numeric_limits<T>::max())));
  } else if constexpr (std::is_same_v<T, float>) {
    out = TRY(json::as_f32(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = TRY(json::as_string(v));
  } else if constexpr (common::record::IsOptional<T>::value) {
    if (v.is_null()) {
      out.reset();
    } else {
      // Read into a fresh value first, so a fault leaves `out` as it was.
      typename T::value_type x{};
      TRY(get<Forms>(v, x));
      out = std::move(x);
    }
  } else if constexpr (common::record::IsVector<T>::value) {
    if (v.kind != json::Value::Kind::Array)
      return std::unexpected(json::fault_at(v, "invalid type, expected a sequence"));
    // Collected aside and moved over at the end, so a fault in a later item does not leave a
    // half-filled list in `out`.
    T items;
    items.reserve(v.items.size());
    for (const auto& item : v.items) TRY(get<Forms>(item, items.emplace_back()));
    out = std::move(items);
  } else if constexpr (IsArray<T>::value) {
    // pair_name is needed only when a std::array is really read, so NoForms does without it as
    // long as its records hold none.
    auto s = TRY(slots(v, Forms::pair_name(std::type_identity<typename T::value_type>{}), out.size()));
    // The slots are filled in place; after a fault the earlier ones already hold their new values.
    for (std::size_t i = 0; i < out.size(); ++i) TRY(get<Forms>((*s)[i], out[i]));
  } else if constexpr (common::record::RowRecord<T>) {
    return get_row<Forms>(v, out);
  } else {
    return get_object<Forms>(v, out);
  }
  return {};
}

// The comma goes before each item but the first, so an empty range gives [].
template <class Forms, class Range>
void put_list(json::Writer& w, const Range& items) {
  w.ch('[');
  bool first = true;
  for (const auto& item : items) {
    if (!first) w.ch(',');
    first = false;
    put<Forms>(w, item);
  }
  w.ch(']');
}

// The branches stand in the same order as in get, so that a type is written in the form it is read
// in. A new form belongs in both.
template <class Forms, class T>
void put(json::Writer& w, const T& v) {
  if constexpr (requires { Forms::write(w, v); }) {
    Forms::write(w, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.boolean(v);
  } else if constexpr (std::is_enum_v<T>) {
    // The table's text is not escaped, so it must hold no quote, backslash or control character.
    w.ch('"');
    w.raw(common::record::text_of(v));
    w.ch('"');
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    w.i64(v);
  } else if constexpr (std::is_integral_v<T>) {
    w.u64(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.f32(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.str(v);
  } else if constexpr (common::record::IsOptional<T>::value) {
    if (v) put<Forms>(w, *v);
    else w.null();
  } else if constexpr (common::record::IsVector<T>::value || IsArray<T>::value) {
    put_list<Forms>(w, v);
  } else if constexpr (common::record::RowRecord<T>) {
    // Rows and objects go to the writer's own buffer, so their text follows directly on what is
    // already there.
    common::record::write_row<Dialect<Forms>>(v, w.out());
  } else {
    common::record::write_object<Dialect<Forms>>(v, w.out());
  }
}

}  // namespace replay::record
