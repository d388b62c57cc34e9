// The message texts a module gives the faults of common::json::parse: one
// row a fault, so each module states its own wording in one table, and the
// byte each message points at.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/json.hpp"

namespace common::json {

// Rows with a text are worded alike by the modules that use this table; the
// others each module gives (-Wextra names a row left out). In the order of
// Fault.
struct FaultTexts {
  std::string_view empty = "EOF while parsing a value";
  std::string_view end_in_value = "EOF while parsing a value";
  std::string_view not_a_value = "expected value";
  std::string_view number_needs_digit;
  std::string_view number_needs_fraction = "invalid number";
  std::string_view number_needs_exponent = "invalid number";
  // After a value (also a leading zero or a number's bad end), by place.
  std::string_view after_top = "trailing characters";
  std::string_view after_item = "expected `,` or `]`";
  std::string_view after_member = "expected `,` or `}`";
  std::string_view end_in_array = "EOF while parsing a list";
  std::string_view end_before_name;
  std::string_view name_expected = "key must be a string";
  std::string_view colon_expected = "expected `:`";
  std::string_view end_in_object = "EOF while parsing an object";
  std::string_view repeated_member;
  std::string_view too_deep;
  std::string_view end_in_string = "EOF while parsing a string";
  std::string_view control_in_string;
  std::string_view bad_escape = "invalid escape";  // also a bad \u digit
  std::string_view lone_leading_surrogate;
  std::string_view bad_low_surrogate;
  std::string_view lone_trailing_surrogate;
  std::string_view bad_utf8;
};

struct Message {
  std::string_view text;
  std::size_t pos;  // byte offset the message points at
};

// The row of a fault of parsing `size` bytes. An escape's message points one
// past the byte found; a \u escape cut short by the end reads as the end of
// the string.
Message message_of(const ParseError& error, std::size_t size, const FaultTexts& texts);

}  // namespace common::json
