// Strict reading of the service's JSON answers: the shared tree, which keeps
// member order and repeated names so record readers can refuse a member given
// twice, plus a small field reader shared by the registry and content records.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.hpp"
#include "common/try.hpp"

namespace tovrin::i18n::json {

using common::json::Kind;
using common::json::Member;
using common::json::Value;

// One JSON value with only white space around it, read as the service's
// answers are (the contract library's reader and messages): repeated names
// kept, arrays and objects nested deeper than 127 levels refused.
std::expected<Value, std::string> parse(std::string_view text);

// "a string", "an object", ... for error texts.
std::string_view describe(const Value& value);

std::string invalid_type(const Value& value, std::string_view expected);

// Reads the named members of one object: a named member given twice fails,
// names it does not know are skipped.
class Fields {
 public:
  static std::expected<Fields, std::string> open(const Value& value, std::string_view expectation,
                                                 std::initializer_list<std::string_view> names);

  // Present and not null.
  const Value* get(std::string_view name) const;
  // Present (null included).
  const Value* raw(std::string_view name) const;

  std::expected<std::string, std::string> string(std::string_view name) const;
  std::expected<std::optional<std::string>, std::string> optional_string(std::string_view name) const;
  std::expected<bool, std::string> boolean(std::string_view name) const;
  std::expected<std::int32_t, std::string> i32(std::string_view name) const;
  std::expected<std::uint32_t, std::string> u32(std::string_view name) const;
  std::expected<std::optional<std::uint32_t>, std::string> optional_u32(std::string_view name) const;
  std::expected<std::uint8_t, std::string> u8(std::string_view name) const;
  std::expected<std::vector<std::string>, std::string> strings(std::string_view name) const;

  std::expected<const Value*, std::string> required(std::string_view name) const;

  template <typename T>
  using Reader = std::function<std::expected<T, std::string>(const Value&)>;

  // A required array member whose elements read with `read`.
  template <typename T>
  std::expected<std::vector<T>, std::string> list(std::string_view name, const Reader<T>& read) const {
    auto value = TRY(required(name));
    return list_of<T>(*value, read);
  }
  // An array member that is empty when absent and refuses null.
  template <typename T>
  std::expected<std::vector<T>, std::string> list_or_empty(std::string_view name, const Reader<T>& read) const {
    const Value* value = raw(name);
    if (value == nullptr) return std::vector<T>{};
    return list_of<T>(*value, read);
  }
  template <typename T>
  std::expected<std::optional<T>, std::string> optional(std::string_view name, const Reader<T>& read) const {
    const Value* value = get(name);
    if (value == nullptr) return std::optional<T>{};
    auto read_value = TRY(read(*value));
    return std::optional<T>(std::move(read_value));
  }

  template <typename T>
  static std::expected<std::vector<T>, std::string> list_of(const Value& value, const Reader<T>& read) {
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
std::expected<std::uint64_t, std::string> read_unsigned(const Value& value, std::uint64_t max);
std::expected<std::int64_t, std::string> read_signed(const Value& value, std::int64_t min, std::int64_t max);
std::expected<std::string, std::string> read_string(const Value& value);

}  // namespace tovrin::i18n::json
