// One table per arena record drives its strict reader and its writers. A
// record is a plain struct; its header declares
//
//   const RecordDesc& record_desc(std::type_identity<Spawn>);
//
// and its source file defines the table from member pointers:
//
//   constexpr FieldDesc kSpawnFields[] = {field<&Spawn::pos>("Pos"),
//                                         field<&Spawn::yaw>("Yaw")};
//   const RecordDesc& record_desc(std::type_identity<Spawn>) {
//     static const RecordDesc desc{"Spawn", kSpawnFields, kept_of<&Spawn::kept>};
//     return desc;
//   }
//
// An enum without content declares its names the same way:
//
//   std::span<const std::string_view> variant_names(std::type_identity<Team>);
//
// Value types with rules of their own (tuples, enums with content) give a
// `Codec` specialisation instead.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "arena-format/write/compact.hpp"
#include "arena-format/read/node_readers.hpp"
#include "arena-format/read/read_error.hpp"
#include "arena-format/write/document.hpp"
#include "arena-format/records/json_binding.hpp"
#include "arena-format/records/kept_json.hpp"
#include "arena-format/read/strict_json.hpp"
#include "common/try.hpp"

namespace arena_format {

// How one value type reads and writes. Every specialisation gives:
//   static DeResult<T> read(const raw::Raw&);
//   static doc::Result<doc::Out> to_doc(const T&);
//   static void to_compact(CompactWriter&, const T&);
//   static constexpr bool optional;          // absent values are left out
//   static bool absent(const T&);
template <class T, class = void>
struct Codec;

// ---- the table ----------------------------------------------------------

struct FieldOps {
  DeResult<void> (*read)(const raw::Raw& node, void* field);
  bool (*absent)(const void* field);
  doc::Result<doc::Out> (*to_doc)(const void* field);
  void (*to_compact)(CompactWriter& out, const void* field);
  // The JSON-value road (json_binding.hpp).
  DeResult<void> (*read_json)(const nlohmann::ordered_json& value, void* field);
  void (*write_json)(const void* field, nlohmann::ordered_json& out);
};

// Required members fail when missing; optional and defaulted ones keep
// their value (nothing, or the default the struct gives).
enum class Presence { Required, Optional, Defaulted };

struct FieldDesc {
  std::string_view key;
  void* (*access)(void* record);
  const FieldOps* ops;
  Presence presence;
};

struct RecordDesc {
  std::string_view type_name;  // "Player" gives the expectation "struct Player"
  std::span<const FieldDesc> fields;
  // The record's kept members; nullptr when it skips members it does not know.
  KeptMembers* (*kept)(void* record) = nullptr;
  // Type errors at the record itself show every number as floating.
  bool numbers_as_float = false;
};

namespace detail {

template <class M>
struct member_of;
template <class C, class V>
struct member_of<V C::*> {
  using record = C;
  using value = V;
};

template <auto M>
void* access(void* record) {
  using Traits = member_of<decltype(M)>;
  return &(static_cast<typename Traits::record*>(record)->*M);
}

template <class V>
DeResult<void> read_into(const raw::Raw& node, void* field) {
  auto value = TRY(Codec<V>::read(node));
  *static_cast<V*>(field) = std::move(value);
  return {};
}

template <class V>
bool absent(const void* field) {
  return Codec<V>::absent(*static_cast<const V*>(field));
}

template <class V>
doc::Result<doc::Out> to_doc(const void* field) {
  return Codec<V>::to_doc(*static_cast<const V*>(field));
}

template <class V>
void to_compact(CompactWriter& out, const void* field) {
  Codec<V>::to_compact(out, *static_cast<const V*>(field));
}

template <class V>
DeResult<void> read_json_into(const nlohmann::ordered_json& value, void* field) {
  auto read = TRY(JsonCodec<V>::read(value));
  *static_cast<V*>(field) = std::move(read);
  return {};
}

template <class V>
void write_json(const void* field, nlohmann::ordered_json& out) {
  JsonCodec<V>::write(*static_cast<const V*>(field), out);
}

template <class V>
inline constexpr FieldOps field_ops{&read_into<V>, &absent<V>, &to_doc<V>, &to_compact<V>, &read_json_into<V>,
                                    &write_json<V>};

template <class T>
concept has_record_desc = requires { { record_desc(std::type_identity<T>{}) } -> std::same_as<const RecordDesc&>; };

template <class T>
concept has_variant_names = std::is_enum_v<T> && requires {
  { variant_names(std::type_identity<T>{}) } -> std::convertible_to<std::span<const std::string_view>>;
};

}  // namespace detail

// One member of a record table.
template <auto M>
constexpr FieldDesc field(std::string_view key) {
  using V = typename detail::member_of<decltype(M)>::value;
  return FieldDesc{key, &detail::access<M>, &detail::field_ops<V>,
                   Codec<V>::optional ? Presence::Optional : Presence::Required};
}

template <auto M>
constexpr FieldDesc field(std::string_view key, Presence presence) {
  using V = typename detail::member_of<decltype(M)>::value;
  return FieldDesc{key, &detail::access<M>, &detail::field_ops<V>, presence};
}

template <auto M>
KeptMembers* kept_of(void* record) {
  return static_cast<KeptMembers*>(detail::access<M>(record));
}

// The generic record reader and writers over a table.
DeResult<void> read_record(const raw::Raw& node, const RecordDesc& desc, void* record);
doc::Result<doc::Out> record_to_doc(const RecordDesc& desc, const void* record);
void record_to_compact(CompactWriter& out, const RecordDesc& desc, const void* record);

// ---- entry points for callers ---------------------------------------------

template <class T>
DeResult<T> read(const raw::Raw& node) {
  return Codec<T>::read(node);
}

template <class T>
doc::Result<doc::Out> to_doc(const T& value) {
  return Codec<T>::to_doc(value);
}

template <class T>
std::string to_compact(const T& value) {
  CompactWriter out;
  Codec<T>::to_compact(out, value);
  return std::move(out).take();
}

// ---- codecs of the shared value types -------------------------------------

template <class T>
struct PlainCodec {
  static constexpr bool optional = false;
  static bool absent(const T&) { return false; }
};

template <>
struct Codec<bool> : PlainCodec<bool> {
  static DeResult<bool> read(const raw::Raw& node) { return raw::read_bool(node); }
  static doc::Result<doc::Out> to_doc(bool v) { return doc::Out::from_bool(v); }
  static void to_compact(CompactWriter& out, bool v) { out.write_bool(v); }
};

template <>
struct Codec<std::int32_t> : PlainCodec<std::int32_t> {
  static DeResult<std::int32_t> read(const raw::Raw& node) { return raw::read_i32(node); }
  static doc::Result<doc::Out> to_doc(std::int32_t v) { return doc::Out::from_signed(v); }
  static void to_compact(CompactWriter& out, std::int32_t v) { out.write_i64(v); }
};

template <>
struct Codec<std::uint32_t> : PlainCodec<std::uint32_t> {
  static DeResult<std::uint32_t> read(const raw::Raw& node) { return raw::read_u32(node); }
  static doc::Result<doc::Out> to_doc(std::uint32_t v) { return doc::Out::from_unsigned(v); }
  static void to_compact(CompactWriter& out, std::uint32_t v) { out.write_u64(v); }
};

template <>
struct Codec<std::uint64_t> : PlainCodec<std::uint64_t> {
  static DeResult<std::uint64_t> read(const raw::Raw& node) { return raw::read_u64(node); }
  static doc::Result<doc::Out> to_doc(std::uint64_t v) { return doc::Out::from_unsigned(v); }
  static void to_compact(CompactWriter& out, std::uint64_t v) { out.write_u64(v); }
};

template <>
struct Codec<double> : PlainCodec<double> {
  static DeResult<double> read(const raw::Raw& node) { return raw::read_f64(node); }
  static doc::Result<doc::Out> to_doc(double v) { return doc::Out::from_number(v); }
  static void to_compact(CompactWriter& out, double v) { out.write_f64(v); }
};

template <>
struct Codec<std::string> : PlainCodec<std::string> {
  static DeResult<std::string> read(const raw::Raw& node) { return raw::read_string(node); }
  static doc::Result<doc::Out> to_doc(const std::string& v) { return doc::Out::string(v); }
  static void to_compact(CompactWriter& out, const std::string& v) { out.write_str(v); }
};

template <std::size_t N>
  requires(N == 3 || N == 4)
struct Codec<std::array<double, N>> : PlainCodec<std::array<double, N>> {
  static DeResult<std::array<double, N>> read(const raw::Raw& node) {
    if constexpr (N == 3) return raw::read_f64x3(node);
    else return raw::read_f64x4(node);
  }
  static doc::Result<doc::Out> to_doc(const std::array<double, N>& v) {
    std::vector<doc::Out> items;
    for (double x : v) items.push_back(doc::Out::from_number(x));
    return doc::Out::array(std::move(items));
  }
  static void to_compact(CompactWriter& out, const std::array<double, N>& v) {
    if (!out.open_list()) return;
    for (double x : v) {
      out.next_element();
      out.write_f64(x);
    }
    out.close_list();
  }
};

template <>
struct Codec<JsonValue> : PlainCodec<JsonValue> {
  static DeResult<JsonValue> read(const raw::Raw& node) { return raw::read_value(node); }
  static doc::Result<doc::Out> to_doc(const JsonValue& v) { return doc::write_value(v); }
  static void to_compact(CompactWriter& out, const JsonValue& v) { out.write_value(v); }
};

// Null reads as nothing; nothing is left out of every output.
template <class T>
struct Codec<std::optional<T>> {
  static constexpr bool optional = true;
  static bool absent(const std::optional<T>& v) { return !v.has_value(); }
  static DeResult<std::optional<T>> read(const raw::Raw& node) {
    if (node.is_null()) return std::optional<T>{};
    auto value = TRY(Codec<T>::read(node));
    return std::optional<T>{std::move(value)};
  }
  static doc::Result<doc::Out> to_doc(const std::optional<T>& v) {
    if (!v) return doc::Out::absent();
    return Codec<T>::to_doc(*v);
  }
  static void to_compact(CompactWriter& out, const std::optional<T>& v) {
    if (!v) out.write_null();
    else Codec<T>::to_compact(out, *v);
  }
};

template <class T>
struct Codec<std::vector<T>> : PlainCodec<std::vector<T>> {
  static DeResult<std::vector<T>> read(const raw::Raw& node) {
    return raw::collect_list<T>(node, [](const raw::Raw& item) { return Codec<T>::read(item); });
  }
  static doc::Result<doc::Out> to_doc(const std::vector<T>& list) {
    std::vector<doc::Out> items;
    items.reserve(list.size());
    for (const auto& element : list) {
      auto node = TRY(Codec<T>::to_doc(element));
      // An absent element would vanish from the text: it stands as null.
      if (node.kind == doc::Out::Kind::Absent) node = doc::Out::null();
      items.push_back(std::move(node));
    }
    return doc::Out::array(std::move(items));
  }
  static void to_compact(CompactWriter& out, const std::vector<T>& list) {
    if (!out.open_list()) return;
    for (const auto& element : list) {
      out.next_element();
      Codec<T>::to_compact(out, element);
    }
    out.close_list();
  }
};

template <class E>
  requires detail::has_variant_names<E>
struct Codec<E> : PlainCodec<E> {
  static std::span<const std::string_view> names() { return variant_names(std::type_identity<E>{}); }
  static DeResult<E> read(const raw::Raw& node) {
    auto index = TRY(raw::read_unit_enum(node, names()));
    return static_cast<E>(index);
  }
  static std::string_view name(E v) { return names()[static_cast<std::size_t>(v)]; }
  static doc::Result<doc::Out> to_doc(E v) { return doc::Out::string(std::string(name(v))); }
  static void to_compact(CompactWriter& out, E v) { out.write_str(name(v)); }
};

template <class T>
  requires detail::has_record_desc<T>
struct Codec<T> : PlainCodec<T> {
  static const RecordDesc& desc() { return record_desc(std::type_identity<T>{}); }
  static DeResult<T> read(const raw::Raw& node) {
    T record{};
    TRY(read_record(node, desc(), &record));
    return record;
  }
  static doc::Result<doc::Out> to_doc(const T& record) { return record_to_doc(desc(), &record); }
  static void to_compact(CompactWriter& out, const T& record) { record_to_compact(out, desc(), &record); }
};

}  // namespace arena_format
