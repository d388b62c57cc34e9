/*
 * Edits parsed JSON objects, whose members are an ordered list that may repeat a name. set_member
 * and swap_remove act on the first match only, so collapse_repeats is needed beforehand where
 * repeats matter.
 */
#include "cs2-server-link/json_util.hpp"

#include <string>
#include <vector>

namespace cs2_server_link::json_util {

using tovrin::contract::json::Kind;

std::optional<std::uint64_t> as_unsigned(const Value& value) {
  if (value.kind != Kind::Number) return std::nullopt;
  return common::json::unsigned_of(value.text);
}

// A replaced member keeps its position; a new one goes to the end.
void set_member(Value& object, std::string_view name, Value value) {
  for (auto& m : object.members) {
    if (m.name == name) {
      m.value = std::move(value);
      return;
    }
  }
  object.members.push_back({std::string(name), std::move(value)});
}

std::optional<Value> swap_remove(Value& object, std::string_view name) {
  auto& ms = object.members;
  for (std::size_t i = 0; i < ms.size(); ++i) {
    if (ms[i].name != name) continue;
    Value out = std::move(ms[i].value);
    // The last member fills the gap, so order is not kept: a, b, c, d without b becomes a, d, c.
    if (i + 1 != ms.size()) ms[i] = std::move(ms.back());
    ms.pop_back();
    return out;
  }
  return std::nullopt;
}

bool has_repeats(const Value& object) {
  const auto& ms = object.members;
  for (std::size_t i = 0; i < ms.size(); ++i)
    for (std::size_t j = i + 1; j < ms.size(); ++j)
      if (ms[i].name == ms[j].name) return true;
  return false;
}

void collapse_repeats(Value& value) {
  for (auto& item : value.items) collapse_repeats(item);
  if (value.kind != Kind::Object) return;
  std::vector<tovrin::contract::json::Member> kept;
  for (auto& m : value.members) {
    collapse_repeats(m.value);
    bool found = false;
    for (auto& k : kept) {
      if (k.name == m.name) {
        // The last value wins at the first position: {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
        k.value = std::move(m.value);
        found = true;
        break;
      }
    }
    if (!found) kept.push_back(std::move(m));
  }
  value.members = std::move(kept);
}

// Going through text keeps all 64 bits, which a double could not.
Value number(std::uint64_t n) { return Value::from_number_text(std::to_string(n)); }

}  // namespace cs2_server_link::json_util
