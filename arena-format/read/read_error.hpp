// The one error of arena record reading: a message and the member path where
// it happened, printed as "Bots[3].Name: message", and the kind of fault.
// Made by the readers of node_readers.hpp and extended by every record reader
// on the way out.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace arena_format {

// A member name or an element index.
using PathPart = std::variant<std::string, std::uint64_t>;

struct DeError {
  // Custom: a rule of the record itself (one action key, a needed member).
  enum class Kind { Custom, InvalidType, InvalidValue, InvalidLength, MissingField, DuplicateField, UnknownVariant };

  std::string message;
  std::vector<PathPart> path;  // innermost first
  Kind kind = Kind::Custom;

  static DeError custom(std::string message);
  static DeError invalid_type(std::string_view found, std::string_view expected);
  static DeError invalid_value(std::string_view found, std::string_view expected);
  static DeError invalid_length(std::uint64_t count, std::string_view expected);
  static DeError missing_field(std::string_view name);
  static DeError duplicate_field(std::string_view name);
  static DeError unknown_variant(std::string_view name, std::span<const std::string_view> variants);

  DeError& at_key(std::string_view key) &;
  DeError&& at_key(std::string_view key) &&;
  DeError& at_index(std::uint64_t index) &;
  DeError&& at_index(std::uint64_t index) &&;

  // The path outermost first, then ": " and the message; the message alone
  // when the path is empty.
  std::string display() const;

  friend bool operator==(const DeError&, const DeError&) = default;
};

template <class T>
using DeResult = std::expected<T, DeError>;

}  // namespace arena_format
