// The value tree that every KV3 document becomes, with the accessors the
// asset readers query it through. Strings and blobs are shared. A value is
// 16 bytes (a kind and one word): trees of small values are a block's size
// times a small factor.
#pragma once

#include <array>
#include <atomic>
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

// Shared immutable text in one pointer (a shared_ptr takes two): the keys of
// a tree are a handful of texts held by many members.
class Str {
 public:
  Str() = default;
  Str(const Str& o) noexcept : rep_(o.rep_) {
    if (rep_) rep_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  Str(Str&& o) noexcept : rep_(std::exchange(o.rep_, nullptr)) {}
  Str& operator=(Str o) noexcept {
    std::swap(rep_, o.rep_);
    return *this;
  }
  ~Str() {
    if (rep_ && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete rep_;
  }

  explicit operator bool() const { return rep_ != nullptr; }
  const std::string& operator*() const { return rep_->text; }
  const std::string* operator->() const { return &rep_->text; }
  const std::string* get() const { return rep_ ? &rep_->text : nullptr; }

 private:
  struct Rep {
    std::atomic<std::uint32_t> refs{1};
    std::string text;
  };
  explicit Str(Rep* rep) : rep_(rep) {}
  friend Str make_str(std::string s);

  Rep* rep_ = nullptr;
};

// A container held by one pointer, copied deep; an empty container takes
// no allocation.
template <typename T>
class Box {
 public:
  Box() = default;
  Box(T x) : p_(x.empty() ? nullptr : std::make_unique<T>(std::move(x))) {}
  Box(const Box& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& o) { return *this = Box(o); }
  Box& operator=(Box&&) noexcept = default;
  ~Box() = default;

  const T& get() const { return p_ ? *p_ : empty(); }

 private:
  static const T& empty() {
    static const T kEmpty;
    return kEmpty;
  }
  std::unique_ptr<T> p_;
};

struct Value;
using Blob = std::shared_ptr<const Bytes>;
using Array = std::vector<Value>;
using Member = std::pair<Str, Value>;
using Object = std::vector<Member>;

// A blob in one pointer: blobs are few and large.
struct BlobBox {
  BlobBox() = default;
  BlobBox(Blob b) : p(b ? std::make_unique<Blob>(std::move(b)) : nullptr) {}
  BlobBox(const BlobBox& o) : p(o.p ? std::make_unique<Blob>(*o.p) : nullptr) {}
  BlobBox(BlobBox&&) noexcept = default;
  BlobBox& operator=(const BlobBox& o) { return *this = BlobBox(o); }
  BlobBox& operator=(BlobBox&&) noexcept = default;
  const Bytes* get() const { return p && *p ? p->get() : nullptr; }
  std::unique_ptr<Blob> p;
};

enum class Kind : std::uint8_t { Null, Bool, Int, UInt, Double, String, Blob, Array, Object };

struct Value {
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, Str, BlobBox,
               Box<kv3::Array>, Box<kv3::Object>>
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
    return s ? s->get() : nullptr;
  }
  const Bytes* blob() const {
    auto* b = std::get_if<BlobBox>(&v);
    return b ? b->get() : nullptr;
  }
  const kv3::Array* array() const {
    auto* a = std::get_if<Box<kv3::Array>>(&v);
    return a ? &a->get() : nullptr;
  }
  const kv3::Object* object() const {
    auto* o = std::get_if<Box<kv3::Object>>(&v);
    return o ? &o->get() : nullptr;
  }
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
