// The JSON text layer of match file records: a compact writer whose number
// and string forms are fixed by the file format, and the shared reader (which
// keeps repeated keys, number texts and positions, so the record readers can
// be strict) with this library's message texts.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json.hpp"

namespace replay::json {

// Appends compact JSON text to a byte buffer.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void raw(std::string_view text) { out_.append(text); }
  void ch(char c) { out_.push_back(c); }
  void u64(uint64_t v);
  void i64(int64_t v);
  void f32(float v);  // shortest round-trip text, always with a fraction part
  void boolean(bool v) { raw(v ? "true" : "false"); }
  void null() { raw("null"); }
  void str(std::string_view text);  // quoted, escaped; invalid UTF-8 becomes U+FFFD
  void key(std::string_view name, bool first);  // ,"name":
  std::string& out() { return out_; }

 private:
  std::string& out_;
};

struct Fault {
  std::string message;
};

using common::json::Kind;
using common::json::Member;
using common::json::Value;

// Reads one JSON value that fills the whole text, bar surrounding whitespace.
std::expected<Value, Fault> parse(std::string_view text);

// A located fault: "<what> at byte <pos>".
Fault fault_at(const Value& v, std::string_view what);
// "invalid type: an array, expected <expected> at byte <pos>".
Fault invalid_type(const Value& v, std::string_view expected);

// Number readers: whole numbers only for the integer forms.
std::expected<uint64_t, Fault> as_uint(const Value& v, uint64_t max);
std::expected<int64_t, Fault> as_int(const Value& v, int64_t min, int64_t max);
std::expected<float, Fault> as_f32(const Value& v);
std::expected<bool, Fault> as_bool(const Value& v);
std::expected<std::string, Fault> as_string(const Value& v);

// Reads a name of an enumeration: the name as a string, or a one-member
// object {"name":null}.
std::expected<size_t, Fault> as_enum(const Value& v, std::string_view what,
                                     std::span<const std::string_view> names);
inline std::expected<size_t, Fault> as_enum(const Value& v, std::string_view what,
                                            const std::vector<std::string_view>& names) {
  return as_enum(v, what, std::span<const std::string_view>(names));
}

}  // namespace replay::json
