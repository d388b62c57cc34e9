// Readers of one node of the strict tree: numbers by receiving type, texts,
// booleans, fixed number arrays, lists, enums and JSON values, each giving
// its value or a DeError with an empty path. The record tables of
// record_table.hpp are built from these.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena-format/read/read_error.hpp"
#include "arena-format/records/kept_json.hpp"
#include "arena-format/read/strict_json.hpp"

namespace arena_format::raw {

// How a number text reads for readers that accept any kind of node.
struct NumberClass {
  enum Kind { Unsigned, Signed, Float } kind;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double d = 0;
};
NumberClass classify(std::string_view number_text);

// The nearest double; beyond the range an infinity, below it zero.
double to_double(std::string_view number_text);

// A double as type errors show it: shortest digits, never an exponent, ".0"
// when there is no point; "inf" and "-inf".
std::string float_text(double x);

// A node as type errors show it, numbers classed by `classify`.
std::string describe(const Raw& node);
// The same with every number shown as a floating number (enum readers).
std::string unexpected(const Raw& node);

DeResult<std::int32_t> read_i32(const Raw& node);
DeResult<std::uint32_t> read_u32(const Raw& node);
DeResult<std::uint64_t> read_u64(const Raw& node);
DeResult<double> read_f64(const Raw& node);
DeResult<bool> read_bool(const Raw& node);
DeResult<std::string> read_string(const Raw& node);
DeResult<std::array<double, 3>> read_f64x3(const Raw& node);
DeResult<std::array<double, 4>> read_f64x4(const Raw& node);
// A string whose content is exactly one JSON value, kept as written.
DeResult<std::string> read_raw_text(const Raw& node);
// Any node as a JSON value: whole numbers as integers, other numbers as
// doubles (null when not finite), objects in written order.
JsonValue read_value(const Raw& node);

// The matched variant of an enum written as "Name" or {"Name": content}.
struct VariantValue {
  std::size_t index = 0;
  std::string_view name;
  const Raw* content = nullptr;  // null for the string form

  // Adds the variant's name to a failure of reading its content.
  DeError at(DeError error) const;
  // The content of a unit variant in object form must be null.
  DeResult<void> unit_variant() const;
};

// Finds the variant; `with_content` enums refuse the bare string form.
DeResult<VariantValue> variant_seed(const Raw& node, std::span<const std::string_view> names,
                                    bool with_content);

// An enum whose variants carry nothing: the variant's position.
DeResult<std::size_t> read_unit_enum(const Raw& node, std::span<const std::string_view> names);

// Room reserved up front for a list, so a huge count cannot reserve much.
inline std::size_t list_reserve(std::size_t count, std::size_t element_size) {
  return std::min(count, (std::size_t{1} << 20) / std::max<std::size_t>(element_size, 1));
}

// A list: an array read element by element; a failing element gets its index.
template <class T, class Read>
DeResult<std::vector<T>> collect_list(const Raw& node, Read&& read_element) {
  if (node.kind != Raw::Kind::Array) return std::unexpected(DeError::invalid_type(describe(node), "a sequence"));
  std::vector<T> out;
  out.reserve(list_reserve(node.items.size(), sizeof(T)));
  for (std::size_t i = 0; i < node.items.size(); ++i) {
    DeResult<T> element = read_element(node.items[i]);
    if (!element) return std::unexpected(std::move(element).error().at_index(i));
    out.push_back(std::move(*element));
  }
  return out;
}

}  // namespace arena_format::raw
