#include "i18n/strict_json.hpp"

#include <limits>

#include "common/try.hpp"
#include "contract/json/value.hpp"

namespace tovrin::i18n::json {
namespace {

std::string backticked(std::string_view name) { return "`" + std::string(name) + "`"; }

// A number as the messages see it: a whole number that fits 64 bits, or else
// a floating point number.
struct Whole {
  enum class Sign { Negative, NonNegative, NotWhole } sign = Sign::NotWhole;
  std::int64_t negative = 0;
  std::uint64_t non_negative = 0;
};

Whole whole_of(const Value& value) {
  Whole out;
  const std::string& text = value.text;
  if (value.kind != Kind::Number || text.find_first_of(".eE") != std::string::npos) return out;
  if (text.starts_with('-')) {
    auto n = common::json::signed_of(text);
    if (!n) return out;
    if (*n < 0) {
      out.sign = Whole::Sign::Negative;
      out.negative = *n;
    } else {
      out.sign = Whole::Sign::NonNegative;
    }
    return out;
  }
  auto n = common::json::unsigned_of(text);
  if (!n) return out;
  out.sign = Whole::Sign::NonNegative;
  out.non_negative = *n;
  return out;
}

Error out_of_range(const std::string& integer) {
  return {Error::Kind::InvalidValue, "invalid value: integer `" + integer + "`, out of range"};
}

}  // namespace

std::expected<Value, Error> parse(std::string_view text) {
  auto value = contract::json::parse(text);
  if (!value) return std::unexpected(Error{Error::Kind::Syntax, std::move(value).error().message});
  return std::move(*value);
}

std::string_view describe(const Value& value) {
  switch (value.kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Number:
      return whole_of(value).sign == Whole::Sign::NotWhole ? "a floating point number" : "an integer";
    case Kind::String: return "a string";
    case Kind::Array: return "a sequence";
    case Kind::Object: return "a map";
  }
  return "a value";
}

Error invalid_type(const Value& value, std::string_view expected) {
  return {Error::Kind::InvalidType, "invalid type: " + std::string(describe(value)) + ", expected " + std::string(expected)};
}

Error invalid_value(std::string_view found, std::string_view expected) {
  return {Error::Kind::InvalidValue, "invalid value: " + std::string(found) + ", expected " + std::string(expected)};
}

Error unknown_variant(std::string_view found, std::span<const std::string_view> names) {
  std::string expected;
  for (std::size_t i = 0; i < names.size(); ++i) expected += (i > 0 ? ", `" : "`") + std::string(names[i]) + "`";
  return {Error::Kind::UnknownVariant, "unknown variant `" + std::string(found) + "`, expected one of " + expected};
}

std::expected<std::uint64_t, Error> read_unsigned(const Value& value, std::uint64_t max) {
  const Whole n = whole_of(value);
  if (n.sign == Whole::Sign::NonNegative) {
    if (n.non_negative > max) {
      return std::unexpected(
          invalid_value("integer `" + std::to_string(n.non_negative) + "`", "at most " + std::to_string(max)));
    }
    return n.non_negative;
  }
  if (n.sign == Whole::Sign::Negative) {
    return std::unexpected(invalid_value("integer `" + std::to_string(n.negative) + "`", "a non-negative integer"));
  }
  return std::unexpected(invalid_type(value, "an unsigned integer"));
}

std::expected<std::int64_t, Error> read_signed(const Value& value, std::int64_t min, std::int64_t max) {
  const Whole n = whole_of(value);
  if (n.sign == Whole::Sign::Negative) {
    if (n.negative < min) {
      return std::unexpected(out_of_range(std::to_string(n.negative)));
    }
    return n.negative;
  }
  if (n.sign == Whole::Sign::NonNegative) {
    if (n.non_negative > static_cast<std::uint64_t>(max)) {
      return std::unexpected(out_of_range(std::to_string(n.non_negative)));
    }
    return static_cast<std::int64_t>(n.non_negative);
  }
  return std::unexpected(invalid_type(value, "an integer"));
}

std::expected<std::string, Error> read_string(const Value& value) {
  if (value.kind != Kind::String) return std::unexpected(invalid_type(value, "a string"));
  return value.text;
}

std::expected<Fields, Error> Fields::open(const Value& value, std::string_view expectation,
                                                std::initializer_list<std::string_view> names) {
  if (value.kind != Kind::Object) return std::unexpected(invalid_type(value, expectation));
  Fields fields;
  for (const Member& member : value.members) {
    bool named = false;
    for (std::string_view name : names) named = named || name == member.name;
    if (!named) continue;
    for (const auto& [seen, unused] : fields.found_) {
      if (seen == member.name) return std::unexpected(Error{Error::Kind::DuplicateField, "duplicate field " + backticked(member.name)});
    }
    fields.found_.emplace_back(member.name, &member.value);
  }
  return fields;
}

const Value* Fields::raw(std::string_view name) const {
  for (const auto& [seen, value] : found_) {
    if (seen == name) return value;
  }
  return nullptr;
}

const Value* Fields::get(std::string_view name) const {
  const Value* value = raw(name);
  return value != nullptr && value->kind != Kind::Null ? value : nullptr;
}

std::expected<const Value*, Error> Fields::required(std::string_view name) const {
  const Value* value = raw(name);
  if (value == nullptr) return std::unexpected(Error{Error::Kind::MissingField, "missing field " + backticked(name)});
  return value;
}

std::expected<std::string, Error> Fields::string(std::string_view name) const {
  auto value = TRY(required(name));
  return read_string(*value);
}

std::expected<std::optional<std::string>, Error> Fields::optional_string(std::string_view name) const {
  const Value* value = get(name);
  if (value == nullptr) return std::optional<std::string>{};
  auto text = TRY(read_string(*value));
  return std::optional<std::string>(std::move(text));
}

std::expected<bool, Error> Fields::boolean(std::string_view name) const {
  auto value = TRY(required(name));
  if (value->kind != Kind::Bool) return std::unexpected(invalid_type(*value, "a boolean"));
  return value->boolean;
}

std::expected<std::int32_t, Error> Fields::i32(std::string_view name) const {
  auto value = TRY(required(name));
  auto number =
      TRY(read_signed(*value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  return static_cast<std::int32_t>(number);
}

std::expected<std::uint32_t, Error> Fields::u32(std::string_view name) const {
  auto value = TRY(required(name));
  auto number = TRY(read_unsigned(*value, std::numeric_limits<std::uint32_t>::max()));
  return static_cast<std::uint32_t>(number);
}

std::expected<std::optional<std::uint32_t>, Error> Fields::optional_u32(std::string_view name) const {
  const Value* value = get(name);
  if (value == nullptr) return std::optional<std::uint32_t>{};
  auto number = TRY(read_unsigned(*value, std::numeric_limits<std::uint32_t>::max()));
  return std::optional<std::uint32_t>(static_cast<std::uint32_t>(number));
}

std::expected<std::uint8_t, Error> Fields::u8(std::string_view name) const {
  auto value = TRY(required(name));
  auto number = TRY(read_unsigned(*value, 255));
  return static_cast<std::uint8_t>(number);
}

std::expected<std::vector<std::string>, Error> Fields::strings(std::string_view name) const {
  return list<std::string>(name, &read_string);
}

}  // namespace tovrin::i18n::json
