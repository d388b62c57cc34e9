// Record tables: how a plain struct reads from and writes to a JSON object,
// said once. A record's table (`describe(Tag<R>)`, found by argument-dependent
// lookup) gives each member's JSON name, member pointer and presence; an
// enumeration's table gives its texts; a row gives the members of a record
// written as a positional array. The walk of an object's members against a
// table is here; each module gives the codecs of its value types and its
// message texts as a dialect:
//
//   struct Dialect {
//     using Error = ...;
//     template <class M> static std::optional<Error> read(const json::Value&, M&);
//     template <class M> static void write(const M&, std::string& out);
//     static Error duplicate(const json::Value& repeat, std::string_view name);
//     static Error missing(const json::Value& object, std::string_view name);
//   };
//
// Light on purpose (templates over common/json.hpp): record headers include it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/json.hpp"

namespace common::record {

template <class T>
struct Tag {};

enum class Presence {
  Required,   // must be present (null reads as the member's type reads it)
  Optional,   // a std::optional: none when absent or null; written as null when none
  Omitted,    // as Optional, but left out when none
  Defaulted,  // the struct's default when absent; always written
  Sparse,     // the struct's default when absent; left out while it holds its default
  Lenient,    // the struct's default when absent or null; always written
  Flatten,    // a nested record whose members stand in this object
  Repeated,   // a list: every value given is read as one more item; never a repeat
};

template <class R, class M>
struct Field {
  std::string_view name;
  M R::*member;
  Presence presence;
  std::string_view alias = {};  // a second name; a value under both is a repeat

  constexpr bool named(std::string_view key) const { return key == name || (!alias.empty() && key == alias); }
};

// req("name", &R::member) and the like: a field of each presence.
template <Presence P>
struct FieldOf {
  template <class R, class M>
  constexpr Field<R, M> operator()(std::string_view name, M R::*member) const {
    return {name, member, P};
  }
};
inline constexpr FieldOf<Presence::Required> req{};
inline constexpr FieldOf<Presence::Optional> opt{};
inline constexpr FieldOf<Presence::Omitted> omit{};
inline constexpr FieldOf<Presence::Defaulted> dflt{};
inline constexpr FieldOf<Presence::Sparse> sparse{};
inline constexpr FieldOf<Presence::Lenient> lenient{};
inline constexpr FieldOf<Presence::Repeated> repeated{};
template <class R, class M>
constexpr Field<R, M> flatten(M R::*member) {
  return {{}, member, Presence::Flatten};
}

namespace detail {
template <std::size_t I, class F>
struct Slot {
  F field;
};
template <class Indices, class... F>
struct Slots;
template <std::size_t... I, class... F>
struct Slots<std::index_sequence<I...>, F...> : Slot<I, F>... {};
}  // namespace detail

// A table's fields: a plain aggregate, since a std::tuple of many fields
// costs each file that includes a record header seconds of its
// constructors' constraints.
template <class... F>
struct Fields : detail::Slots<std::index_sequence_for<F...>, F...> {
  static constexpr std::size_t size = sizeof...(F);
};
template <std::size_t I, class F>
constexpr const F& get(const detail::Slot<I, F>& slot) {
  return slot.field;
}

template <class... F>
struct Table {
  std::string_view name;  // the record's name, as messages show it
  Fields<F...> fields;
};
template <class... F>
constexpr Table<F...> table(std::string_view name, F... fields) {
  return {name, Fields<F...>{{{fields}...}}};
}

// A record written as an array of its members in this order.
template <class R, class... M>
struct Row {
  std::string_view name;
  std::tuple<M R::*...> members;
};
template <class R, class... M>
constexpr Row<R, M...> row(std::string_view name, M R::*... members) {
  return {name, {members...}};
}

// Texts of an enumeration by value index. `catch_all` is the index that
// every other text reads as, or -1 when other texts are refused; an index
// past the texts has no text of its own. `what` names the enumeration where
// a dialect's messages do ("a side").
template <class E, std::size_t N>
struct EnumTable {
  std::array<std::string_view, N> texts;
  int catch_all = -1;
  std::string_view what = {};
};
template <class E, std::size_t N>
constexpr EnumTable<E, N> enum_table(const std::string_view (&texts)[N], int catch_all = -1) {
  EnumTable<E, N> t{};
  for (std::size_t i = 0; i < N; ++i) t.texts[i] = texts[i];
  t.catch_all = catch_all;
  return t;
}
template <class E, std::size_t N>
constexpr EnumTable<E, N> enum_table(std::string_view what, const std::string_view (&texts)[N]) {
  auto t = enum_table<E, N>(texts);
  t.what = what;
  return t;
}

// ---- what a type is ----

template <class T>
concept HasTable = requires { describe(Tag<T>{}); };

template <class T>
struct IsTable : std::false_type {};
template <class... F>
struct IsTable<Table<F...>> : std::true_type {};
template <class T>
struct IsRow : std::false_type {};
template <class R, class... M>
struct IsRow<Row<R, M...>> : std::true_type {};

template <class T>
concept Enumeration = std::is_enum_v<T> && HasTable<T>;
template <class T>
concept Record = std::is_class_v<T> && HasTable<T> && IsTable<decltype(describe(Tag<T>{}))>::value;
template <class T>
concept RowRecord = std::is_class_v<T> && HasTable<T> && IsRow<decltype(describe(Tag<T>{}))>::value;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
inline constexpr auto table_of = describe(Tag<T>{});

template <class Tuple, class Fn, std::size_t... I>
constexpr void each_of(const Tuple& items, Fn&& fn, std::index_sequence<I...>) {
  (fn(std::integral_constant<std::size_t, I>{}, std::get<I>(items)), ...);
}
// fn(index, item) for each field of a table, or each member of a row; the
// index is a constant.
template <class... F, class Fn, std::size_t... I>
constexpr void each_field(const Fields<F...>& fields, Fn&& fn, std::index_sequence<I...>) {
  (fn(std::integral_constant<std::size_t, I>{}, get<I>(fields)), ...);
}
template <class... F, class Fn>
constexpr void for_each_field(const Fields<F...>& fields, Fn&& fn) {
  each_field(fields, fn, std::index_sequence_for<F...>{});
}
template <class... F, class Fn>
constexpr void for_each_field(const std::tuple<F...>& fields, Fn&& fn) {
  each_of(fields, fn, std::index_sequence_for<F...>{});
}

// ---- enumerations ----

template <Enumeration E>
constexpr std::string_view text_of(E value) {
  constexpr auto& t = table_of<E>;
  auto i = static_cast<std::size_t>(value);
  return i < t.texts.size() ? t.texts[i] : std::string_view{};
}

// The value of an exact text; other texts give the catch-all where asked
// and there is one.
template <Enumeration E>
constexpr std::optional<E> from_text(std::string_view text, bool use_catch_all) {
  constexpr auto& t = table_of<E>;
  for (std::size_t i = 0; i < t.texts.size(); ++i)
    if (static_cast<int>(i) != t.catch_all && t.texts[i] == text) return static_cast<E>(i);
  if (use_catch_all && t.catch_all >= 0) return static_cast<E>(t.catch_all);
  return std::nullopt;
}

// ---- codecs' shared forms ----

// An optional value: none for null, else the value as `read` reads it
// (read(value, T&) gives an engaged optional error on failure).
template <class T, class Read>
auto read_optional(const json::Value& v, std::optional<T>& out, Read&& read) {
  using Fault = decltype(read(v, std::declval<T&>()));
  if (v.is_null()) {
    out.reset();
    return Fault{};
  }
  T x{};
  if (auto e = read(v, x)) return e;
  out = std::move(x);
  return Fault{};
}

// The items of an array (its kind checked by the dialect), each as `read` reads it.
template <class T, class Read>
auto read_items(const json::Value& v, std::vector<T>& out, Read&& read) {
  using Fault = decltype(read(v, std::declval<T&>()));
  out.clear();
  out.reserve(v.items.size());
  for (const auto& item : v.items) {
    T element{};
    if (auto e = read(item, element)) return e;
    out.push_back(std::move(element));
  }
  return Fault{};
}

// A list as a JSON array, each item as `write` writes it, between `comma`s.
template <class T, class Write>
void write_items(const std::vector<T>& items, std::string& out, Write&& write, std::string_view comma = ",") {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += comma;
    write(items[i], out);
  }
  out += ']';
}

// ---- reading an object against a table ----

// Which fault of an object with several is told.
enum class Order {
  AsWritten,      // members as written: a repeat or a bad value stops there; then the missing ones
  NamesFirst,     // repeats first; then each field in declaration order, missing or bad
  PresenceFirst,  // repeats first, then the missing ones, then each value in declaration order
};

namespace detail {

template <class D, class F, class M>
std::optional<typename D::Error> read_field(const F& f, const json::Value& value, M& member) {
  if (f.presence == Presence::Lenient && value.is_null()) return std::nullopt;
  if constexpr (IsVector<M>::value) {
    if (f.presence == Presence::Repeated) {
      typename M::value_type item{};
      auto error = D::template read<typename M::value_type>(value, item);
      if (!error) member.push_back(std::move(item));
      return error;
    }
  }
  return D::template read<M>(value, member);
}

template <class Fields>
constexpr bool has_flatten(const Fields& fields) {
  bool any = false;
  for_each_field(fields, [&](auto, const auto& f) { any = any || f.presence == Presence::Flatten; });
  return any;
}

template <class R>
constexpr bool presences_fit() {
  bool fit = true;
  for_each_field(table_of<R>.fields, [&](auto, const auto& f) {
    using M = std::remove_cvref_t<decltype(std::declval<R&>().*(f.member))>;
    if ((f.presence == Presence::Optional || f.presence == Presence::Omitted) && !IsOptional<M>::value) fit = false;
  });
  return fit;
}

}  // namespace detail

// The members of `object` (an object: the dialect checks its kind, with
// its own message) into `out`, as written, telling every fault:
// report(field name, error) gives false to stop. A name feeds each field
// that takes it (its name or alias); names no field takes are skipped, or
// read by a flattened member.
template <class D, class T, class R, class Report>
void read_members_reporting(const T& t, const json::Value& object, R& out, Report&& report) {
  constexpr std::size_t N = std::remove_cvref_t<decltype(t.fields)>::size;
  const bool flat = detail::has_flatten(t.fields);
  std::array<bool, N> seen{};
  json::Value rest = json::Value::object();
  bool go = true;
  for (const auto& m : object.members) {
    bool matched = false;
    for_each_field(t.fields, [&](auto index, const auto& f) {
      constexpr std::size_t i = decltype(index)::value;
      if (!go || f.presence == Presence::Flatten || !f.named(m.name)) return;
      matched = true;
      if (seen[i] && f.presence != Presence::Repeated) {
        go = report(f.name, D::duplicate(m.value, m.name));
        return;
      }
      seen[i] = true;
      if (auto error = detail::read_field<D>(f, m.value, out.*(f.member))) go = report(f.name, std::move(*error));
    });
    if (!go) return;
    if (!matched && flat) rest.members.push_back(m);
  }
  for_each_field(t.fields, [&](auto index, const auto& f) {
    if (go && f.presence == Presence::Required && !seen[decltype(index)::value])
      go = report(f.name, D::missing(object, f.name));
  });
  if (!flat) return;
  for_each_field(t.fields, [&](auto, const auto& f) {
    if (!go || f.presence != Presence::Flatten) return;
    auto& member = out.*(f.member);
    if (auto error = D::template read<std::remove_cvref_t<decltype(member)>>(rest, member))
      go = report(f.name, std::move(*error));
  });
}

// The same against the record's own table, telling the first fault by
// `order`.
template <class D, Order order, class R>
  requires Record<R>
std::optional<typename D::Error> read_members(const json::Value& object, R& out) {
  static constexpr auto& t = table_of<R>;
  static constexpr std::size_t N = std::remove_cvref_t<decltype(t.fields)>::size;
  static_assert(detail::presences_fit<R>(), "opt and omit take std::optional members");
  static_assert(order == Order::AsWritten || !detail::has_flatten(t.fields), "a flattened member is read as written only");
  std::optional<typename D::Error> error;

  if constexpr (order == Order::AsWritten) {
    read_members_reporting<D>(t, object, out, [&](std::string_view, typename D::Error e) {
      error = std::move(e);
      return false;
    });
    return error;
  } else {
    std::array<const json::Value*, N> found{};
    for (const auto& m : object.members) {
      for_each_field(t.fields, [&](auto index, const auto& f) {
        constexpr std::size_t i = decltype(index)::value;
        if (error || !f.named(m.name)) return;
        if (found[i]) error = D::duplicate(m.value, m.name);
        else found[i] = &m.value;
      });
      if (error) return error;
    }
    if constexpr (order == Order::PresenceFirst) {
      for_each_field(t.fields, [&](auto index, const auto& f) {
        if (!error && f.presence == Presence::Required && !found[decltype(index)::value])
          error = D::missing(object, f.name);
      });
    }
    for_each_field(t.fields, [&](auto index, const auto& f) {
      const json::Value* value = found[decltype(index)::value];
      if (error) return;
      if (value) error = detail::read_field<D>(f, *value, out.*(f.member));
      else if (f.presence == Presence::Required) error = D::missing(object, f.name);
    });
    return error;
  }
}

// The fields of a table from the items of an array, in declaration order;
// fields past the items keep their value. The dialect checks the count.
template <class D, class R>
  requires Record<R>
std::optional<typename D::Error> read_positional(const std::vector<json::Value>& items, R& out) {
  std::optional<typename D::Error> error;
  for_each_field(table_of<R>.fields, [&](auto index, const auto& f) {
    constexpr std::size_t i = decltype(index)::value;
    if (!error && i < items.size()) error = detail::read_field<D>(f, items[i], out.*(f.member));
  });
  return error;
}

// The members of a row from the items of an array (as many as the row has).
template <class D, class R>
  requires RowRecord<R>
std::optional<typename D::Error> read_row(const std::vector<json::Value>& items, R& out) {
  std::optional<typename D::Error> error;
  for_each_field(table_of<R>.members, [&](auto index, auto member) {
    if (error) return;
    auto& m = out.*member;
    error = D::template read<std::remove_cvref_t<decltype(m)>>(items[decltype(index)::value], m);
  });
  return error;
}

// How many leading fields an array form must give: up to the last field
// that is not Sparse.
template <class R>
  requires Record<R>
constexpr std::size_t needed_positions() {
  std::size_t needed = 0;
  for_each_field(table_of<R>.fields, [&](auto index, const auto& f) {
    if (f.presence != Presence::Sparse) needed = decltype(index)::value + 1;
  });
  return needed;
}

// ---- writing ----

// Compact members in declaration order, after a ',' unless `first`.
template <class D, class R>
  requires Record<R>
void write_members(const R& v, std::string& out, bool& first) {
  for_each_field(table_of<R>.fields, [&](auto index, const auto& f) {
    constexpr Presence presence = get<decltype(index)::value>(table_of<R>.fields).presence;
    const auto& member = v.*(f.member);
    using M = std::remove_cvref_t<decltype(member)>;
    if constexpr (presence == Presence::Flatten) {
      write_members<D>(member, out, first);
      return;
    } else if constexpr (presence == Presence::Omitted) {
      if (!member) return;
    } else if constexpr (presence == Presence::Sparse) {
      if (member == M{}) return;
    }
    if (!first) out += ',';
    first = false;
    json::write_string(f.name, out);
    out += ':';
    D::template write<M>(member, out);
  });
}

template <class D, class R>
  requires Record<R>
void write_object(const R& v, std::string& out) {
  out += '{';
  bool first = true;
  write_members<D>(v, out, first);
  out += '}';
}

template <class D, class R>
  requires RowRecord<R>
void write_row(const R& v, std::string& out) {
  out += '[';
  for_each_field(table_of<R>.members, [&](auto index, auto member) {
    if (decltype(index)::value > 0) out += ',';
    const auto& m = v.*member;
    D::template write<std::remove_cvref_t<decltype(m)>>(m, out);
  });
  out += ']';
}

}  // namespace common::record
