// Strict reading of the service's JSON answers: the shared tree, which keeps
// member order and repeated names so record readers can refuse a member given
// twice, plus a small field reader shared by the registry and content records.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "common/json.hpp"
#include "common/try.hpp"

namespace tovrin::i18n::json {

using common::json::Kind;
using common::json::Member;
using common::json::Value;

// Why an answer does not read: the text is not one JSON value, or a value
// does not have the record's shape. The message is the reader's own text.
struct Error {
  enum class Kind { Syntax, InvalidType, InvalidValue, MissingField, DuplicateField, UnknownVariant };
  Kind kind = Kind::Syntax;
  std::string message;

  friend bool operator==(const Error&, const Error&) = default;
};

// One JSON value with only white space around it, read as the service's
// answers are (the contract library's reader and messages): repeated names
// kept, arrays and objects nested deeper than 127 levels refused.
std::expected<Value, Error> parse(std::string_view text);

// "a string", "an object", ... for error texts.
std::string_view describe(const Value& value);

// "invalid type: a string, expected an integer".
Error invalid_type(const Value& value, std::string_view expected);
// "invalid value: string \"x\", expected a UUID".
Error invalid_value(std::string_view found, std::string_view expected);
// "unknown variant `x`, expected one of `a`, `b`".
Error unknown_variant(std::string_view found, std::span<const std::string_view> names);

// The error type of what an element reader gives; it takes this module's
// errors, so record readers with an error of their own can use Fields.
template <typename Read>
using ReadError = typename std::invoke_result_t<Read&, const Value&>::error_type;

// Reads the named members of one object: a named member given twice fails,
// names it does not know are skipped.
class Fields {
 public:
  static std::expected<Fields, Error> open(const Value& value, std::string_view expectation,
                                           std::initializer_list<std::string_view> names);

  // Present and not null.
  const Value* get(std::string_view name) const;
  // Present (null included).
  const Value* raw(std::string_view name) const;

  std::expected<std::string, Error> string(std::string_view name) const;
  std::expected<std::optional<std::string>, Error> optional_string(std::string_view name) const;
  std::expected<bool, Error> boolean(std::string_view name) const;
  std::expected<std::int32_t, Error> i32(std::string_view name) const;
  std::expected<std::uint32_t, Error> u32(std::string_view name) const;
  std::expected<std::optional<std::uint32_t>, Error> optional_u32(std::string_view name) const;
  std::expected<std::uint8_t, Error> u8(std::string_view name) const;
  std::expected<std::vector<std::string>, Error> strings(std::string_view name) const;

  std::expected<const Value*, Error> required(std::string_view name) const;

  // A required array member whose elements read with `read`.
  template <typename T, typename Read>
  std::expected<std::vector<T>, ReadError<Read>> list(std::string_view name, Read read) const {
    auto value = TRY(required(name));
    return list_of<T>(*value, read);
  }
  // An array member that is empty when absent and refuses null.
  template <typename T, typename Read>
  std::expected<std::vector<T>, ReadError<Read>> list_or_empty(std::string_view name, Read read) const {
    const Value* value = raw(name);
    if (value == nullptr) return std::vector<T>{};
    return list_of<T>(*value, read);
  }
  template <typename T, typename Read>
  std::expected<std::optional<T>, ReadError<Read>> optional(std::string_view name, Read read) const {
    const Value* value = get(name);
    if (value == nullptr) return std::optional<T>{};
    auto read_value = TRY(read(*value));
    return std::optional<T>(std::move(read_value));
  }

  template <typename T, typename Read>
  static std::expected<std::vector<T>, ReadError<Read>> list_of(const Value& value, Read read) {
    if (value.kind != Kind::Array) return std::unexpected(invalid_type(value, "a sequence"));
    std::vector<T> out;
    out.reserve(value.items.size());
    for (const Value& item : value.items) {
      auto element = TRY(read(item));
      out.push_back(std::move(element));
    }
    return out;
  }

 private:
  std::vector<std::pair<std::string_view, const Value*>> found_;
};

// Whole-number readers used by Fields, public for element readers.
std::expected<std::uint64_t, Error> read_unsigned(const Value& value, std::uint64_t max);
std::expected<std::int64_t, Error> read_signed(const Value& value, std::int64_t min, std::int64_t max);
std::expected<std::string, Error> read_string(const Value& value);

}  // namespace tovrin::i18n::json
