/*
 * Adapts the shared JSON parser in common::json to this module's Value and ParseError, and names
 * kinds for messages.
 */
#include "contract/json/value.hpp"

#include "common/json_messages.hpp"

namespace tovrin::contract::json {
namespace {

// Designated initializers must follow the order in which FaultTexts declares its fields. Two
// surrogate faults share one text, so the message alone doesn't tell them apart.
constexpr common::json::FaultTexts kTexts{
    .number_needs_digit = "expected value",
    .end_before_name = "EOF while parsing an object",
    .repeated_member = "duplicate field",
    .too_deep = "recursion limit exceeded",
    .control_in_string = "control character while parsing a string",
    .lone_leading_surrogate = "lone leading surrogate in hex escape",
    .bad_low_surrogate = "lone leading surrogate in hex escape",
    .lone_trailing_surrogate = "lone trailing surrogate in hex escape",
    .bad_utf8 = "invalid unicode code point",
};

}  // namespace

// Repeated members are kept, not refused, so a record reader can still see them. On failure the
// message is the fault's text followed by its line and column.
std::expected<Value, ParseError> parse(std::string_view text) {
  auto value = common::json::parse(text, {.repeats = common::json::Repeats::Keep, .max_depth = kMaxDepth});
  if (value) return std::move(*value);
  const auto message = common::json::message_of(value.error(), text.size(), kTexts);
  return std::unexpected(ParseError{std::string(message.text) + common::json::at_line_column(text, message.pos)});
}

std::string_view kind_name(const Value& v) {
  switch (v.kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "sequence";
    case Kind::Object: return "map";
  }
  // Reached only when kind holds a number outside the enumerators.
  return "value";
}

}  // namespace tovrin::contract::json
