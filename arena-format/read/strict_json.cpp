/*
 * Runs the shared JSON parser with this library's settings and turns its failures into the
 * library's own error type. parse() builds the options, moves the finished tree out on success,
 * and on failure keeps the parser's fault and offset beside a sentence chosen by text_of. Callers
 * can thus test the fault or show the message.
 */
#include "arena-format/read/strict_json.hpp"

#include <string>

namespace arena_format::raw {
namespace {

using ::common::json::Fault;
using ::common::json::Where;

// Picks the sentence from the fault alone, except that AfterValue also looks at where the parser
// stood and RepeatedMember quotes the member's name. The position is added later, by parse().
std::string text_of(const ::common::json::ParseError& e) {
  switch (e.fault) {
    case Fault::Empty: return "the text is empty: a JSON value is expected";
    case Fault::EndInValue: return "the text ends where a value is expected";
    case Fault::NotAValue: return "not the start of a JSON value";
    case Fault::NumberNeedsDigit: return "a number needs a digit";
    case Fault::NumberNeedsFraction: return "a number needs a digit after its point";
    case Fault::NumberNeedsExponent: return "a number needs a digit in its exponent";
    case Fault::LeadingZero: return "a number with a leading zero";
    case Fault::NumberEndsBadly: return "a number ends badly";
    case Fault::AfterValue:
      switch (e.where) {
        case Where::Top: return "text after the JSON value";
        case Where::Array: return "a ',' or ']' is expected";
        case Where::Object: return "a ',' or '}' is expected";
      }
      break;
    case Fault::EndInArray: return "the text ends inside a list";
    case Fault::EndBeforeName:
    case Fault::EndInObject: return "the text ends inside an object";
    case Fault::NameExpected: return "a member name in double quotes is expected";
    case Fault::ColonExpected: return "a ':' is expected after a member name";
    case Fault::RepeatedMember: return "the member '" + e.name + "' is written twice";
    // The number is written out here, so it has to change together with kMaxDepth.
    case Fault::TooDeep: return "more than 64 levels deep";
    case Fault::EndInString: return "the text ends inside a string";
    case Fault::ControlInString: return "a control character inside a string (write it as an escape)";
    case Fault::BadEscape: return "an escape JSON doesn't have";
    case Fault::BadHex: return "a \\u escape needs four hexadecimal digits";
    case Fault::LoneLeadingSurrogate:
    case Fault::BadLowSurrogate:
    case Fault::LoneTrailingSurrogate: return "a string with half a surrogate pair";
    case Fault::BadUtf8: break;  // strings keep their bytes here
  }
  // Reached for BadUtf8, and for an AfterValue whose place matches none of the inner cases.
  return "not JSON";
}

}  // namespace

std::expected<Raw, ParseError> parse(std::string_view text, bool unique_members) {
  // With unique_members a second "a" in {"a":1,"a":2} is a RepeatedMember fault; without it both
  // members stay in the tree, and the caller has to deal with them.
  const ::common::json::Options options{
      .repeats = unique_members ? ::common::json::Repeats::Refuse : ::common::json::Repeats::Keep,
      .max_depth = kMaxDepth,
      .utf8_strings = false};
  auto node = ::common::json::parse(text, options);
  if (node) return std::move(*node);
  std::string message = text_of(node.error());
  // An empty text has no line or column worth pointing at, so its message stays bare.
  if (node.error().fault != Fault::Empty) message += ::common::json::at_line_column(text, node.error().pos);
  return std::unexpected(ParseError{node.error().fault, node.error().pos, std::move(message)});
}

}  // namespace arena_format::raw
