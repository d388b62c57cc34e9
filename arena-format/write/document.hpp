// The document tree and the pretty writer: records become `Out` nodes through
// `MapSer`, and `write` lays the tree out as the editor's indented text,
// re-emitting kept members from the input text when the input is at hand.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "arena-format/records/kept_json.hpp"
#include "arena-format/read/strict_json.hpp"
#include "arena-format/write/write_error.hpp"

namespace arena_format::doc {

struct Member;

struct Out {
  enum class Kind { Absent, Null, Bool, Signed, Unsigned, Number, String, Array, Object };

  Kind kind = Kind::Absent;
  bool boolean = false;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double number = 0;
  std::string text;
  std::vector<Out> items;
  std::vector<Member> members;

  static Out absent();
  static Out null();
  static Out from_bool(bool v);
  static Out from_signed(std::int64_t v);
  static Out from_unsigned(std::uint64_t v);
  static Out from_number(double v);
  static Out string(std::string v);
  static Out array(std::vector<Out> items);
  // An object with one known member: how a variant with content is written.
  static Out variant(std::string_view name, Out content);
};

struct Member {
  std::string key;
  Out value;
  bool extra = false;  // taken over from the input rather than declared
};

// Failures while building or writing: too deep, or a number not finite.
using Error = WriteError;
template <class T>
using Result = std::expected<T, Error>;

// The member list of one object while it is built.
class MapSer {
 public:
  // A record: declared members known, kept members extra.
  static MapSer record();
  // A JSON object value: every member becomes extra when closed.
  static MapSer plain_map();
  // A fixed member list with nothing kept (a vector's X, Y, Z).
  static MapSer structure();

  // A declared member; `value` may be absent (then not written).
  void serialize_entry(std::string_view key, Out value);
  // A struct's number member.
  void serialize_field(std::string_view key, double value);
  // The kept-member entry: a JSON value, extra in a record.
  Result<void> serialize_json_entry(std::string_view key, const JsonValue& value);
  Result<void> write_extra(const KeptMembers& kept);
  Out end() &&;

 private:
  enum class Kind { Record, PlainMap, Struct };
  explicit MapSer(Kind kind) : kind_(kind) {}
  Result<void> json_entry(std::string_view key, const nlohmann::ordered_json& value);
  void append(std::string_view key, Out value, bool extra);

  Kind kind_;
  std::vector<Member> members_;
};

// A JSON value as a node; objects become plain maps (all members extra).
Result<Out> write_value(const JsonValue& value);
Result<Out> write_value(const nlohmann::ordered_json& value);

// The text of a tree; with `input`, the object and array nodes of the input
// at the same place supply the text of extra members. No final line break.
Result<std::string> write(const Out& tree, const raw::Raw* input);

// Appends an input node as it was read, numbers byte for byte.
void raw_value(const raw::Raw& input, int depth, std::string& out);

}  // namespace arena_format::doc
