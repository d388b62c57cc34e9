// Small steps over the strict JSON model that the server files share.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "contract/json/value.hpp"

namespace cs2_server_link::json_util {

using tovrin::contract::json::Value;

// A number written as plain decimal digits (no sign, fraction or exponent).
std::optional<std::uint64_t> as_unsigned(const Value& value);

// Replaces the member's value in place, or appends it at the end.
void set_member(Value& object, std::string_view name, Value value);

// Takes the member out and moves the last member into its place.
std::optional<Value> swap_remove(Value& object, std::string_view name);

// True when an object (at this level only) names a member twice.
bool has_repeats(const Value& object);

// A repeated name keeps its first place and its last value, at every level.
void collapse_repeats(Value& value);

// Decimal text of a number.
Value number(std::uint64_t n);

}  // namespace cs2_server_link::json_util
