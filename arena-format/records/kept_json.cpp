/*
 * Owns JSON values through pointers, so record headers can do with the library's forward
 * declarations. JsonValue holds one value and KeptMembers one object; both copy deeply and move by
 * handing over the pointer. A null pointer is a valid state in both, and the const get() functions
 * answer it with a shared constant, so readers needn't test for it.
 */
#include "arena-format/records/kept_json.hpp"

#include <utility>

#include "arena-format/records/ordered_json.hpp"

namespace arena_format {

JsonValue::JsonValue() : value_(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonValue::JsonValue(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonValue::JsonValue(const JsonValue& other) : value_(std::make_unique<Json>(other.get())) {}
// Moving takes the pointer without allocating, which lets it be noexcept, and leaves the source
// with a null pointer that get() handles.
JsonValue::JsonValue(JsonValue&& other) noexcept : value_(std::move(other.value_)) {}
JsonValue& JsonValue::operator=(const JsonValue& other) {
  if (this != &other) value_ = std::make_unique<Json>(other.get());
  return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  value_ = std::move(other.value_);
  return *this;
}
// Defined here because destroying the pointer's target needs the full JSON type, which the header
// doesn't have.
JsonValue::~JsonValue() = default;

namespace {
const Json& null_json() {
  static const Json null;
  return null;
}
const Json& empty_object() {
  static const Json object = Json::object();
  return object;
}
}  // namespace

// A moved-from value reads as null.
const Json& JsonValue::get() const { return value_ ? *value_ : null_json(); }
// The caller may write through this reference, so an emptied value gets a fresh null of its own
// instead of the shared constant.
Json& JsonValue::get() {
  if (!value_) value_ = std::make_unique<Json>();
  return *value_;
}
bool JsonValue::is_null() const { return get().is_null(); }
bool operator==(const JsonValue& a, const JsonValue& b) { return a.get() == b.get(); }

// Nothing is allocated until the first set(), so a record without unknown members carries just a
// null pointer.
KeptMembers::KeptMembers() = default;
KeptMembers::KeptMembers(const KeptMembers& other)
    : members_(other.members_ ? std::make_unique<Json>(*other.members_) : nullptr) {}
KeptMembers::KeptMembers(KeptMembers&& other) noexcept : members_(std::move(other.members_)) {}
KeptMembers& KeptMembers::operator=(const KeptMembers& other) {
  if (this != &other) members_ = other.members_ ? std::make_unique<Json>(*other.members_) : nullptr;
  return *this;
}
KeptMembers& KeptMembers::operator=(KeptMembers&& other) noexcept {
  members_ = std::move(other.members_);
  return *this;
}
KeptMembers::~KeptMembers() = default;

bool KeptMembers::empty() const { return !members_ || members_->empty(); }
std::size_t KeptMembers::size() const { return members_ ? members_->size() : 0; }

// A new name is appended and a present one keeps its place: setting a, b, then a again leaves the
// order a, b.
void KeptMembers::set(std::string_view name, JsonValue value) {
  if (!members_) members_ = std::make_unique<Json>(Json::object());
  (*members_)[std::string(name)] = std::move(value.get());
}

bool KeptMembers::contains(std::string_view name) const {
  return members_ && members_->contains(std::string(name));
}

const Json& KeptMembers::get() const { return members_ ? *members_ : empty_object(); }

// Comparing through get() makes a never-filled map equal to an empty one. Order counts, because
// ordered objects compare as sequences: a, b differs from b, a.
bool operator==(const KeptMembers& a, const KeptMembers& b) { return a.get() == b.get(); }

}  // namespace arena_format
