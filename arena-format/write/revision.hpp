// The revision of an arena: SHA-256, as 64 lower-case hex digits, of its
// canonical text, which leaves out metadata, names and colours, motion
// sources and every member equal to its default, sorts keys and writes
// numbers and strings by fixed rules. Two arenas that differ only in what is
// left out share a revision.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/write/compact.hpp"
#include "arena-format/records/record_table.hpp"
#include "arena-format/write/write_error.hpp"

namespace arena_format::revision {

// A value nesting deeper than the reader's 64 levels, one that is not an
// object, or a string that is not UTF-8 has no canonical text.
using Error = WriteError;

// The canonical text of a record's compact text.
std::expected<std::string, Error> canonical(const CompactWriter& compact);
std::expected<std::string, Error> compute(const CompactWriter& compact);

template <class T>
std::expected<std::string, Error> canonical(const T& arena) {
  CompactWriter out;
  Codec<T>::to_compact(out, arena);
  return canonical(out);
}

template <class T>
std::expected<std::string, Error> compute(const T& arena) {
  CompactWriter out;
  Codec<T>::to_compact(out, arena);
  return compute(out);
}

// Removes, in place and recursively, what the named shape's defaults make
// redundant. An unknown shape name is a programming error (UnknownShape).
std::expected<void, Error> normalize(nlohmann::ordered_json& object, std::string_view shape);

// Appends the canonical text of a value: no white space, sorted keys without
// "Name", "Color" and "Colour", numbers by net_double, strings by net_string.
std::expected<void, Error> write(const nlohmann::ordered_json& value, std::string& out);

// Compares by UTF-16 code units: negative, zero or positive.
int ordinal(std::string_view a, std::string_view b);


}  // namespace arena_format::revision
