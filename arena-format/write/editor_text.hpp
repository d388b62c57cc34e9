// Number and string text in the forms the arena editor's runtime writes, so
// the same value always gives the same characters: round-trip doubles with an
// "E" exponent, its default JSON string escaping, 0.## formats, invariant
// lower-casing and its white-space test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace arena_format::revision {

// A finite double: shortest round-trip digits, plain text for decimal
// exponents -4 to 16, else d.dddE+XX. Both zeros give "0".
std::string net_double(double x);

// Appends `s` (UTF-8) as a quoted, pure-ASCII JSON string.
void net_string(std::string_view s, std::string& out);

}  // namespace arena_format::revision

namespace arena_format::net {

// Any double: "NaN", "Infinity", "-Infinity", "-0", else net_double.
std::string double_text(double x);

// At most `decimals` decimals, rounded half away from zero on the value's
// 15-significant-digit text; keeps the sign of negative zero.
std::string custom(std::uint32_t decimals, double x);

// Simple Unicode lower-case mapping of each character (U+0130 is kept).
std::string lower(std::string_view s);

// True when empty or only Unicode white space.
bool blank(std::string_view s);

}  // namespace arena_format::net
