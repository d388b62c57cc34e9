#include "contract/json/value.hpp"

namespace tovrin::contract::json {
namespace {

using common::json::Fault;
using common::json::Where;

std::string_view after_value(Where where) {
  switch (where) {
    case Where::Top: return "trailing characters";
    case Where::Array: return "expected `,` or `]`";
    case Where::Object: return "expected `,` or `}`";
  }
  return "trailing characters";
}

// The message of a fault; `after` when the position given is one past it.
struct Text {
  std::string_view text;
  bool after = false;
};

Text text_of(const common::json::ParseError& e, std::size_t size) {
  switch (e.fault) {
    case Fault::Empty:
    case Fault::EndInValue: return {"EOF while parsing a value"};
    case Fault::NotAValue:
    case Fault::NumberNeedsDigit: return {"expected value"};
    case Fault::NumberNeedsFraction:
    case Fault::NumberNeedsExponent: return {"invalid number"};
    case Fault::LeadingZero:
    case Fault::NumberEndsBadly:
    case Fault::AfterValue: return {after_value(e.where)};
    case Fault::EndInArray: return {"EOF while parsing a list"};
    case Fault::EndBeforeName:
    case Fault::EndInObject: return {"EOF while parsing an object"};
    case Fault::NameExpected: return {"key must be a string"};
    case Fault::ColonExpected: return {"expected `:`"};
    case Fault::RepeatedMember: return {"duplicate field"};
    case Fault::TooDeep: return {"recursion limit exceeded"};
    case Fault::EndInString: return {"EOF while parsing a string"};
    case Fault::ControlInString: return {"control character while parsing a string"};
    case Fault::BadEscape: return {"invalid escape", true};
    case Fault::BadHex:
      if (e.pos >= size) return {"EOF while parsing a string"};
      return {"invalid escape", true};
    case Fault::LoneLeadingSurrogate:
    case Fault::BadLowSurrogate: return {"lone leading surrogate in hex escape"};
    case Fault::LoneTrailingSurrogate: return {"lone trailing surrogate in hex escape"};
    case Fault::BadUtf8: return {"invalid unicode code point"};
  }
  return {"invalid JSON"};
}

}  // namespace

std::expected<Value, ParseError> parse(std::string_view text) {
  auto value = common::json::parse(text, {.repeats = common::json::Repeats::Keep, .max_depth = kMaxDepth});
  if (value) return std::move(*value);
  const Text message = text_of(value.error(), text.size());
  const std::size_t pos = value.error().pos + (message.after ? 1 : 0);
  return std::unexpected(ParseError{std::string(message.text) + common::json::at_line_column(text, pos)});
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
  return "value";
}

}  // namespace tovrin::contract::json
