/*
 * Turns numbers, strings and keys into the record text of match files, and checks parsed JSON
 * values as they are read back into C++ types. The Writer's functions append to the caller's
 * buffer. Reading goes through parse, whose values keep their byte position, and then through one
 * of the as_ functions, which check the kind first and the content after it. A refusal comes back
 * as a Fault whose text ends in the byte position, so a caller can pass it on unchanged. Nothing
 * here keeps state between calls.
 */
#include "replay/json.hpp"

#include <charconv>
#include <cmath>

#include "common/json_messages.hpp"

namespace replay::json {

void Writer::u64(uint64_t v) { common::json::write_integer(std::uint64_t{v}, out_); }

void Writer::i64(int64_t v) { common::json::write_integer(std::int64_t{v}, out_); }

// JSON has no text for infinity or NaN, so both become null, which as_f32 refuses when it is read
// back.
void Writer::f32(float v) {
  if (!std::isfinite(v)) {
    null();
    return;
  }
  // The buffer may already hold earlier text, so both searches start at this number; otherwise an
  // 'e' in a key before it would be taken for an exponent.
  const size_t start = out_.size();
  common::json::write_shortest(v, out_);
  const size_t e = out_.find('e', start);
  if (e == std::string::npos) {
    // A whole value such as 3 becomes 3.0. A text with an exponent gets no fraction added.
    if (out_.find('.', start) == std::string::npos) out_.append(".0");
    return;
  }
  // 1e+20 -> 1e20, 1e-07 -> 1e-7: the exponent's sign unless '-', and its leading zeros, go
  size_t from = e + 1;
  if (from < out_.size() && out_[from] == '-') ++from;
  size_t digits = from;
  // `from` marks where the cut begins and `digits` the first character that stays. The loop below
  // stops before the last character, so an exponent keeps at least one digit.
  if (digits < out_.size() && out_[digits] == '+') ++digits;
  while (digits + 1 < out_.size() && out_[digits] == '0') ++digits;
  out_.erase(from, digits - from);
}

void Writer::str(std::string_view text) { common::json::write_string(text, out_); }

// The name goes in as it is, so it must need no escaping. The caller says whether a comma is due,
// as the writer does not track it.
void Writer::key(std::string_view name, bool first) {
  if (!first) out_.push_back(',');
  out_.push_back('"');
  out_.append(name);
  out_.append("\":");
}

namespace {

// Containers nested deeper than this refuse the line.
constexpr int kMaxDepth = 128;

constexpr common::json::FaultTexts kTexts{
    .number_needs_digit = "invalid number",
    .end_before_name = "key must be a string",
    .repeated_member = "duplicate key",
    .too_deep = "nesting too deep",
    .control_in_string = "control character in a string",
    .lone_leading_surrogate = "lone leading surrogate",
    .bad_low_surrogate = "invalid surrogate pair",
    .lone_trailing_surrogate = "lone trailing surrogate",
    .bad_utf8 = "invalid UTF-8 in a string",
};

// The article is part of the text because invalid_type puts it straight into its sentence.
const char* kind_name(Value::Kind k) {
  switch (k) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "a boolean";
    case Value::Kind::Number: return "a number";
    case Value::Kind::String: return "a string";
    case Value::Kind::Array: return "an array";
    case Value::Kind::Object: return "an object";
  }
  return "a value";
}

}  // namespace

// Repeated members are kept rather than refused, so that the record reader can report them by
// field name and position.
std::expected<Value, Fault> parse(std::string_view text) {
  auto value = common::json::parse(text, {.repeats = common::json::Repeats::Keep, .max_depth = kMaxDepth});
  if (value) return std::move(*value);
  const auto message = common::json::message_of(value.error(), text.size(), kTexts);
  return std::unexpected(Fault{std::string(message.text) + " at byte " + std::to_string(message.pos)});
}

Fault fault_at(const Value& v, std::string_view what) {
  return Fault{std::string(what) + " at byte " + std::to_string(v.pos)};
}

Fault invalid_type(const Value& v, std::string_view expected) {
  return fault_at(v, std::string("invalid type: ") + kind_name(v.kind) + ", expected " + std::string(expected));
}

// The number is still text here, so no digit is lost through a double. 1.0 and 1e3 are refused
// although they are whole, and so is -0.
std::expected<uint64_t, Fault> as_uint(const Value& v, uint64_t max) {
  if (v.kind != Value::Kind::Number) return std::unexpected(invalid_type(v, "an unsigned integer"));
  const std::string& t = v.text;
  if (t.find_first_of(".eE") != std::string::npos || t[0] == '-')
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an unsigned integer"));
  uint64_t out = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  // from_chars itself reports what 64 bits cannot hold; the caller's bound is checked afterwards.
  // With max 255, the text 256 parses and then fails on `out > max`.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || out > max)
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an integer up to " + std::to_string(max)));
  return out;
}

std::expected<int64_t, Fault> as_int(const Value& v, int64_t min, int64_t max) {
  if (v.kind != Value::Kind::Number) return std::unexpected(invalid_type(v, "an integer"));
  const std::string& t = v.text;
  if (t.find_first_of(".eE") != std::string::npos)
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an integer"));
  int64_t out = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || out < min || out > max)
    return std::unexpected(fault_at(v, "invalid value: " + t + ", expected an integer from " + std::to_string(min) + " to " + std::to_string(max)));
  return out;
}

std::expected<float, Fault> as_f32(const Value& v) {
  if (v.kind != Value::Kind::Number) return std::unexpected(invalid_type(v, "a number"));
  float out = 0;
  auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), out);
  // from_chars leaves `out` untouched here. A text too small for a float is read again as a double
  // and narrowed, so 1e-50 becomes 0 instead of a fault.
  if (r.ec == std::errc::result_out_of_range) {
    double d = 0;
    std::from_chars(v.text.data(), v.text.data() + v.text.size(), d);
    out = static_cast<float>(d);
  } else if (r.ec != std::errc()) {
    return std::unexpected(fault_at(v, "invalid number"));
  }
  return out;
}

std::expected<bool, Fault> as_bool(const Value& v) {
  if (v.kind != Value::Kind::Bool) return std::unexpected(invalid_type(v, "a boolean"));
  return v.boolean;
}

std::expected<std::string, Fault> as_string(const Value& v) {
  if (v.kind != Value::Kind::String) return std::unexpected(invalid_type(v, "a string"));
  return v.text;
}

// The result is an index into `names`, so their order is part of the contract with the caller.
std::expected<size_t, Fault> as_enum(const Value& v, std::string_view what,
                                     std::span<const std::string_view> names) {
  const std::string* name = nullptr;
  if (v.kind == Value::Kind::String) {
    name = &v.text;
  } else if (v.kind == Value::Kind::Object && v.members.size() == 1 &&
             v.members[0].value.kind == Value::Kind::Null) {
    name = &v.members[0].name;
  } else {
    return std::unexpected(invalid_type(v, what));
  }
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == *name) return i;
  // The list of allowed names is built only once no name has matched.
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) list += ", ";
    list += "`" + std::string(names[i]) + "`";
  }
  return std::unexpected(fault_at(v, "unknown variant `" + *name + "`, expected one of " + list));
}

}  // namespace replay::json
