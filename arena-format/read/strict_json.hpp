// The strict JSON reader of arena documents: text to the shared tree, which
// keeps every number as written and every object's members in written order,
// with this library's message texts. Used by the record readers
// (node_readers.hpp) and re-emitted by the document writer (document.hpp).
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace arena_format::raw {

using Raw = ::common::json::Value;
using RawMember = ::common::json::Member;

// Containers may nest this deep; the outermost array or object is level 1.
inline constexpr int kMaxDepth = 64;

// Reads exactly one JSON value. A failure is one message ending in
// "at line L column C" (byte columns), except for an empty text.
std::expected<Raw, std::string> parse(std::string_view text, bool unique_members);

}  // namespace arena_format::raw
