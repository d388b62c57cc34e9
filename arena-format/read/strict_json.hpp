// The strict JSON reader of arena documents: text to the shared tree, which
// keeps every number as written and every object's members in written order,
// with this library's message texts. Used by the record readers
// (node_readers.hpp) and re-emitted by the document writer (document.hpp).
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace arena_format::raw {

using Raw = ::common::json::Value;
using RawMember = ::common::json::Member;

// Containers may nest this deep; the outermost array or object is level 1.
inline constexpr int kMaxDepth = 64;

// Why a text is not one JSON value: the fault, where it was found, and the
// message shown, which ends in "at line L column C" (byte columns) except for
// an empty text.
struct ParseError {
  ::common::json::Fault fault = ::common::json::Fault::Empty;
  std::size_t offset = 0;
  std::string message;

  friend bool operator==(const ParseError&, const ParseError&) = default;
};

// Reads exactly one JSON value.
std::expected<Raw, ParseError> parse(std::string_view text, bool unique_members);

}  // namespace arena_format::raw
