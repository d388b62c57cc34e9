/*
 * Picks, for a parse fault, the wording a module gave in its table and the byte offset to report
 * with it. One switch chooses the row, and two small helpers decide whether the offset is the
 * fault's own or one past it. The texts are views, so a message lasts only as long as the
 * characters the table points to.
 */
#include "common/json_messages.hpp"

namespace common::json {

Message message_of(const ParseError& e, std::size_t size, const FaultTexts& t) {
  auto at = [&](std::string_view text) { return Message{text, e.pos}; };
  auto after = [&](std::string_view text) { return Message{text, e.pos + 1}; };
  switch (e.fault) {
    case Fault::Empty: return at(t.empty);
    case Fault::EndInValue: return at(t.end_in_value);
    case Fault::NotAValue: return at(t.not_a_value);
    case Fault::NumberNeedsDigit: return at(t.number_needs_digit);
    case Fault::NumberNeedsFraction: return at(t.number_needs_fraction);
    case Fault::NumberNeedsExponent: return at(t.number_needs_exponent);
    // These three share the rows chosen by place: a leading zero with Where::Array gives
    // after_item, just as a missing comma does.
    case Fault::LeadingZero:
    case Fault::NumberEndsBadly:
    case Fault::AfterValue:
      switch (e.where) {
        case Where::Top: return at(t.after_top);
        case Where::Array: return at(t.after_item);
        case Where::Object: return at(t.after_member);
      }
      // Reached only when `where` holds none of its enumerators; with no default case, the
      // compiler can warn about a new one left out.
      return at(t.after_top);
    case Fault::EndInArray: return at(t.end_in_array);
    case Fault::EndBeforeName: return at(t.end_before_name);
    case Fault::NameExpected: return at(t.name_expected);
    case Fault::ColonExpected: return at(t.colon_expected);
    case Fault::EndInObject: return at(t.end_in_object);
    case Fault::RepeatedMember: return at(t.repeated_member);
    case Fault::TooDeep: return at(t.too_deep);
    case Fault::EndInString: return at(t.end_in_string);
    case Fault::ControlInString: return at(t.control_in_string);
    case Fault::BadEscape: return after(t.bad_escape);
    // With size 10, a wrong digit at 7 gives bad_escape at 8; pos 10 means the text ran out, so
    // end_in_string at 10.
    case Fault::BadHex: return e.pos >= size ? at(t.end_in_string) : after(t.bad_escape);
    case Fault::LoneLeadingSurrogate: return at(t.lone_leading_surrogate);
    case Fault::BadLowSurrogate: return at(t.bad_low_surrogate);
    case Fault::LoneTrailingSurrogate: return at(t.lone_trailing_surrogate);
    case Fault::BadUtf8: return at(t.bad_utf8);
  }
  return at(t.not_a_value);
}

}  // namespace common::json
