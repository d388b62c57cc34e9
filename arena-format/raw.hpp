// The strict JSON reader of arena documents: text to a tree that keeps every
// number as written and every object's members in written order. Used by the
// record readers (de.hpp) and re-emitted by the document writer (doc.hpp).
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace arena_format::raw {

struct RawMember;

// One node of the tree. `text` holds a number's written text or a string's
// resolved content; `items` an array's elements; `members` an object's.
struct Raw {
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;
  std::vector<Raw> items;
  std::vector<RawMember> members;

  static Raw null();
  static Raw from_bool(bool value);
  static Raw number(std::string text);
  static Raw string(std::string text);
  static Raw array(std::vector<Raw> items);
  static Raw object(std::vector<RawMember> members);

  bool is_null() const { return kind == Kind::Null; }
  bool is_object() const { return kind == Kind::Object; }
  bool is_array() const { return kind == Kind::Array; }
  // The first member named `name`, or nullptr (also for non-objects).
  const Raw* find(std::string_view name) const;

  friend bool operator==(const Raw&, const Raw&);
};

struct RawMember {
  std::string name;
  Raw value;
  friend bool operator==(const RawMember&, const RawMember&) = default;
};

// Containers may nest this deep; the outermost array or object is level 1.
inline constexpr int kMaxDepth = 64;

// Reads exactly one JSON value. A failure is one message ending in
// "at line L column C" (byte columns), except for an empty text.
std::expected<Raw, std::string> parse(std::string_view text, bool unique_members);

}  // namespace arena_format::raw
