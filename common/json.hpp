// One JSON document model, reader and writer for every library: members keep
// their written order (and repeats, unless the reader refuses them), numbers
// keep their written text, every value knows where it starts. Modules put
// their own message texts over the fault kinds below. Light on purpose:
// widely included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common::json {

enum class Kind { Null, Bool, Number, String, Array, Object };

struct Member;

struct Value {
  using Kind = json::Kind;  // so that Value::Kind::String reads too

  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's content, or a number's text as written
  std::vector<Value> items;
  std::vector<Member> members;
  std::size_t pos = 0;  // byte offset of the value's first character in the text read

  static Value null();
  static Value from_bool(bool b);
  static Value from_string(std::string s);
  static Value from_number_text(std::string t);
  static Value array();
  static Value array(std::vector<Value> items);
  static Value object();
  static Value object(std::vector<Member> members);

  bool is_null() const { return kind == Kind::Null; }
  bool is_array() const { return kind == Kind::Array; }
  bool is_object() const { return kind == Kind::Object; }
  // First member of that name, or nullptr (also for what is not an object).
  const Value* find(std::string_view name) const;

  // Compares content; where a value stood in its text does not count.
  friend bool operator==(const Value& a, const Value& b);
};

struct Member {
  std::string name;
  Value value;
  friend bool operator==(const Member&, const Member&) = default;
};

// Defined once Member is complete, for clang.
inline Value Value::null() { return {}; }
inline Value Value::array() { return array(std::vector<Value>{}); }
inline Value Value::object() { return object(std::vector<Member>{}); }

// ---- reading ----

enum class Repeats { Keep, Refuse };

struct Options {
  Repeats repeats = Repeats::Keep;
  // Containers nested deeper than this are refused; the outermost is level 1.
  int max_depth = 127;
  // Strings must be valid UTF-8; off, their bytes are taken as they are.
  bool utf8_strings = true;
};

enum class Fault {
  Empty,                // nothing but white space
  EndInValue,           // the text ends where a value is expected
  NotAValue,            // a character or word that starts no value
  NumberNeedsDigit,     // after a minus sign, or nothing numeric at all
  NumberNeedsFraction,  // a point not followed by a digit
  NumberNeedsExponent,  // an exponent without digits
  LeadingZero,          // a digit right after a leading 0
  NumberEndsBadly,      // a number followed at once by what cannot follow it
  AfterValue,           // in `where`: not a ',' or the closing bracket; at the top: text after the value
  EndInArray,
  EndBeforeName,        // the text ends where a member name is expected
  NameExpected,         // a member name in double quotes is expected
  ColonExpected,
  EndInObject,          // the text ends after a member's value
  RepeatedMember,       // `name` is written twice (Repeats::Refuse)
  TooDeep,
  EndInString,
  ControlInString,
  BadEscape,            // pos: the character after the backslash
  BadHex,               // a \u escape without four hexadecimal digits; pos: the first wrong one
  LoneLeadingSurrogate, // a high surrogate not followed by "\u"
  BadLowSurrogate,      // a high surrogate followed by a unit that is not a low one
  LoneTrailingSurrogate,
  BadUtf8,              // a string's bytes are not UTF-8 (Options::utf8_strings)
};

enum class Where { Top, Array, Object };

struct ParseError {
  Fault fault;
  std::size_t pos;  // byte offset where the fault was found
  Where where = Where::Top;
  std::string name;  // the member, for RepeatedMember
};

// One whole JSON text: white space, one value, white space, nothing else.
std::expected<Value, ParseError> parse(std::string_view text, const Options& options = {});

// Line and byte column (both from 1) of a byte offset.
struct Position {
  std::size_t line;
  std::size_t column;
};
Position position_of(std::string_view text, std::size_t pos);

// " at line L column C" for a byte offset.
std::string at_line_column(std::string_view text, std::size_t pos);

// Whole numbers and doubles of a number's text; nullopt when the whole text
// is not one (a fraction or exponent for the integer forms, or out of range).
std::optional<std::uint64_t> unsigned_of(std::string_view text);
std::optional<std::int64_t> signed_of(std::string_view text);
std::optional<double> double_of(std::string_view text);

// One escape of a JSON string at text[at], a backslash: the character it
// stands for and the bytes it takes (a surrogate pair's two escapes as one
// character). None where no well-formed escape starts there, so that
// escaped text outside a document (a log line) can be read leniently.
struct Escape {
  char32_t cp;
  std::size_t length;
};
std::optional<Escape> read_escape(std::string_view text, std::size_t at);

// ---- writing ----

// What a string's bytes that are not UTF-8 become.
enum class BadBytes { Replace, Keep };

// A JSON string literal: '"', '\\' and control characters escaped (\n \r \t
// \b \f, else \u00xx), everything else as it is; bad UTF-8 becomes U+FFFD
// unless kept.
void write_string(std::string_view text, std::string& out, BadBytes bad = BadBytes::Replace);

// Compact JSON, members in their order, no white space.
std::string write(const Value& value);
void write_to(const Value& value, std::string& out);

// Indented JSON: one member or item per line, two spaces per level, ": "
// after a name; empty objects and arrays as {} and [].
std::string write_pretty(const Value& value);

// Decimal text of a whole number.
void write_integer(std::int64_t n, std::string& out);
void write_integer(std::uint64_t n, std::string& out);
// Shortest text that reads back as the same number (std::to_chars), finite only.
void write_shortest(double x, std::string& out);
void write_shortest(float x, std::string& out);

}  // namespace common::json
