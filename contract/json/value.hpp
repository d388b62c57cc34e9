// A small JSON document model for the service's answers and bodies: members
// keep their order (and repeats, so that record readers can refuse them),
// numbers keep their source text. Light on purpose: widely included.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::contract::json {

enum class Kind { Null, Bool, Number, String, Array, Object };

struct Member;

struct Value {
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's value, or a number's source text
  std::vector<Value> items;
  std::vector<Member> members;

  static Value null();
  static Value from_bool(bool b);
  static Value from_string(std::string s);
  static Value from_number_text(std::string t);
  static Value array();
  static Value object();

  bool is_null() const { return kind == Kind::Null; }
  // First member of that name, or nullptr.
  const Value* find(std::string_view name) const;
};

struct Member {
  std::string name;
  Value value;
};

// Defined once Member is complete: clang builds the empty Value here.
inline Value Value::null() { return {}; }

// Arrays and objects nested deeper than this refuse the document.
inline constexpr int kMaxDepth = 127;

struct ParseError {
  std::string message;
};

// One whole JSON text: white space, one value, white space, nothing else.
std::expected<Value, ParseError> parse(std::string_view text);

// Compact JSON, members in their order, no white space.
std::string write(const Value& value);
void write_to(const Value& value, std::string& out);

// Indented JSON: one member or item per line, two spaces per level, ": "
// after a name; empty objects and arrays as {} and [].
std::string write_pretty(const Value& value);

// A JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
void write_string(std::string_view text, std::string& out);

// Human-readable name of a kind, as the readers' messages use it.
std::string_view kind_name(const Value& value);

}  // namespace tovrin::contract::json
