// Steam's nested key-value text (libraryfolders.vdf, appmanifest_*.acf).
// A lenient reader: it never fails and bounds the nesting depth.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cs2_assets {

struct VdfPair;
using VdfPairs = std::vector<VdfPair>;

struct Vdf {
  std::variant<std::string, VdfPairs> value;

  bool is_str() const { return std::holds_alternative<std::string>(value); }
  bool is_obj() const { return std::holds_alternative<VdfPairs>(value); }
  const std::string* str() const { return std::get_if<std::string>(&value); }
  const VdfPairs* obj() const { return std::get_if<VdfPairs>(&value); }
  // The first pair whose key matches, ASCII case ignored; null when none.
  const Vdf* find(std::string_view key) const;
};

// A key and its value, named as the pair it was: clang cannot complete a
// std::pair of Vdf inside Vdf.
struct VdfPair {
  std::string first;
  Vdf second;
};

// Always an object, possibly empty. Reads token by token: the memory it
// takes is the tree's.
Vdf parse_vdf(std::string_view text);

}  // namespace cs2_assets
