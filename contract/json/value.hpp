// The service's answers and bodies as JSON: the shared document model (member
// order and repeats kept, so that record readers can refuse them; numbers
// keep their source text) with this library's message texts.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace tovrin::contract::json {

using common::json::Kind;
using common::json::Member;
using common::json::Value;
using common::json::write;
using common::json::write_pretty;
using common::json::write_string;
using common::json::write_to;

// Arrays and objects nested deeper than this refuse the document.
inline constexpr int kMaxDepth = 127;

struct ParseError {
  std::string message;
};

// One whole JSON text: white space, one value, white space, nothing else.
std::expected<Value, ParseError> parse(std::string_view text);

// Human-readable name of a kind, as the readers' messages use it.
std::string_view kind_name(const Value& value);

}  // namespace tovrin::contract::json
