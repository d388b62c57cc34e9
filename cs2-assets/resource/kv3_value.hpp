// The value tree that every KV3 document becomes, with the accessors the
// asset readers query it through. Strings and blobs are shared.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cs2-assets/bytes.hpp"

namespace cs2_assets::kv3 {

struct Value;
using Str = std::shared_ptr<const std::string>;
using Blob = std::shared_ptr<const Bytes>;
using Array = std::vector<Value>;
using Member = std::pair<Str, Value>;
using Object = std::vector<Member>;

enum class Kind : std::uint8_t { Null, Bool, Int, UInt, Double, String, Blob, Array, Object };

struct Value {
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, Str, kv3::Blob,
               kv3::Array, kv3::Object>
      v;

  Value() = default;
  template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, Value>)
  explicit Value(T&& x) : v(std::forward<T>(x)) {}

  Kind kind() const { return static_cast<Kind>(v.index()); }
  bool is_null() const { return kind() == Kind::Null; }

  // The last member of that key of an Object; the static null otherwise.
  const Value& get(std::string_view key) const;
  bool has(std::string_view key) const;

  const std::string* str() const {
    auto* s = std::get_if<Str>(&v);
    return s && *s ? s->get() : nullptr;
  }
  const Bytes* blob() const {
    auto* b = std::get_if<kv3::Blob>(&v);
    return b && *b ? b->get() : nullptr;
  }
  const kv3::Array* array() const { return std::get_if<kv3::Array>(&v); }
  const kv3::Object* object() const { return std::get_if<kv3::Object>(&v); }
  const bool* boolean() const { return std::get_if<bool>(&v); }

  std::array<float, 3> vec3() const;
  std::array<float, 4> vec4() const;
  std::vector<float> floats() const;

  // The geometry readers' integer rule: booleans 0/1, integers as they are
  // (unsigned reinterpreted), doubles truncated toward zero, NaN 0,
  // saturating; any other kind gives `fallback`.
  std::int64_t as_int(std::int64_t fallback = 0) const;
  // Whether the value reads as an integer by that rule.
  bool is_number() const;
  // Booleans, integers and doubles as a float; others give `fallback`.
  float as_float(float fallback = 0.0f) const;
};

// The value that look-ups return when they find nothing.
extern const Value kNull;

Str make_str(std::string s);

// Doubles truncated toward zero, NaN as 0, saturated at the 64-bit range.
std::int64_t saturate_i64(double d);

}  // namespace cs2_assets::kv3
