/*
 * Answers queries on a value tree: key look-ups and conversions to numbers and float vectors. A
 * wrong kind or an absent key gives a default instead of an error, so calls such as
 * get("a").get("b").as_int() can be chained without checks in between.
 */
#include "cs2-assets/resource/kv3_value.hpp"

#include <limits>

namespace cs2_assets::kv3 {

static_assert(sizeof(Value) == 16, "a value is a kind and one word");

// Look-ups return references, so the miss value needs static storage.
const Value kNull{};

// The count starts at 1 for the returned Str, because the private constructor adopts the pointer
// without adding a reference.
Str make_str(std::string s) { return Str(new Str::Rep{{1}, std::move(s)}); }

std::int64_t saturate_i64(double d) {
  if (std::isnan(d)) return 0;
  // The bound is 2^63, which a double holds exactly; casting a value outside the 64-bit range is
  // undefined.
  if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

const Value& Value::get(std::string_view key) const {
  const auto* obj = object();
  if (!obj) return kNull;
  // Searching backwards lets a later duplicate win: {a: 1, a: 2} gives 2.
  for (auto it = obj->rbegin(); it != obj->rend(); ++it)
    if (it->first && *it->first == key) return it->second;
  return kNull;
}

bool Value::has(std::string_view key) const {
  const auto* obj = object();
  if (!obj) return false;
  for (const auto& [k, _] : *obj)
    if (k && *k == key) return true;
  return false;
}

float Value::as_float(float fallback) const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(v) ? 1.0f : 0.0f;
    case Kind::Int: return static_cast<float>(std::get<std::int64_t>(v));
    case Kind::UInt: return static_cast<float>(std::get<std::uint64_t>(v));
    case Kind::Double: return static_cast<float>(std::get<double>(v));
    default: return fallback;
  }
}

bool Value::is_number() const {
  auto k = kind();
  return k == Kind::Bool || k == Kind::Int || k == Kind::UInt || k == Kind::Double;
}

std::int64_t Value::as_int(std::int64_t fallback) const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(v) ? 1 : 0;
    case Kind::Int: return std::get<std::int64_t>(v);
    // Values from 2^63 up turn negative, so 2^64 - 1 reads as -1.
    case Kind::UInt: return static_cast<std::int64_t>(std::get<std::uint64_t>(v));
    case Kind::Double: return saturate_i64(std::get<double>(v));
    default: return fallback;
  }
}

std::vector<float> Value::floats() const {
  std::vector<float> out;
  const auto* arr = array();
  if (!arr) return out;
  out.reserve(arr->size());
  for (const auto& e : *arr) out.push_back(e.as_float(0.0f));
  return out;
}

std::array<float, 3> Value::vec3() const {
  std::array<float, 3> out{0, 0, 0};
  // Missing elements stay 0 and extra ones are ignored.
  if (const auto* arr = array())
    for (std::size_t i = 0; i < 3 && i < arr->size(); ++i) out[i] = (*arr)[i].as_float(0.0f);
  return out;
}

std::array<float, 4> Value::vec4() const {
  std::array<float, 4> out{0, 0, 0, 0};
  if (const auto* arr = array())
    for (std::size_t i = 0; i < 4 && i < arr->size(); ++i) out[i] = (*arr)[i].as_float(0.0f);
  return out;
}

}  // namespace cs2_assets::kv3
