/*
 * Turns parsed JSON values into typed ones and words the errors when they do not fit. Numbers are
 * first sorted by whole_of, and read_unsigned, read_signed and describe all work from that result,
 * so a reader and its message agree on what counts as an integer. The codecs check the JSON kind
 * first and the content second, which separates "invalid type" from "invalid value"; they write
 * their output only on success.
 */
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
  // The sign says which of the two numbers below holds the value; with NotWhole neither does.
  enum class Sign { Negative, NonNegative, NotWhole } sign = Sign::NotWhole;
  std::int64_t negative = 0;
  std::uint64_t non_negative = 0;
};

// Decides by spelling, not by value: 1.0 and 1e3 are not whole because of the point and the
// exponent. A number too large for its 64-bit type is not whole either, so 18446744073709551616 is
// reported as a floating point number.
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
      // Reached by "-0", which reads as zero; non_negative keeps its default 0, so unsigned fields
      // accept it.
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

// Only the message of the contract reader's error is carried over, under the Syntax kind.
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
  // Every kind named above returns, so this line serves only a value outside them.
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

// For a field of 8 bits max is 255, so 300 gives "invalid value: integer `300`, expected at most
// 255"; -1 is an invalid value too, while 1.5 is an invalid type.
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

// Each sign is checked against one bound only, which needs min to be at most zero and max at least
// zero, as the limits of a signed type are. For 8 bits, 200 exceeds 127 and -129 is below -128,
// and both are out of range.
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
    // Cannot overflow, since the value was just held to max, itself a signed 64-bit number.
    return static_cast<std::int64_t>(n.non_negative);
  }
  return std::unexpected(invalid_type(value, "an integer"));
}

Error Dialect::duplicate(const Value&, std::string_view name) {
  return {Error::Kind::DuplicateField, "duplicate field " + backticked(name)};
}

Error Dialect::missing(const Value&, std::string_view name) {
  return {Error::Kind::MissingField, "missing field " + backticked(name)};
}

std::optional<Error> Codec<std::string>::read(const Value& v, std::string& out) {
  if (v.kind != Kind::String) return invalid_type(v, "a string");
  out = v.text;
  return std::nullopt;
}

std::optional<Error> Codec<bool>::read(const Value& v, bool& out) {
  if (v.kind != Kind::Bool) return invalid_type(v, "a boolean");
  out = v.boolean;
  return std::nullopt;
}

// A number or null fails by type, a string that is no UUID by value with the text quoted back.
std::optional<Error> Codec<common::Uuid>::read(const Value& v, common::Uuid& out) {
  if (v.kind != Kind::String) return invalid_type(v, "a UUID string");
  auto uuid = common::Uuid::parse_any(v.text);
  if (!uuid) return invalid_value("string \"" + v.text + "\"", "a UUID");
  out = *uuid;
  return std::nullopt;
}

std::optional<Error> Codec<common::Timestamp>::read(const Value& v, common::Timestamp& out) {
  if (v.kind != Kind::String) return invalid_type(v, "an RFC 3339 date and time");
  auto time = common::parse_rfc3339(v.text);
  if (!time) return invalid_value("string \"" + v.text + "\"", "an RFC 3339 date and time");
  out = *time;
  return std::nullopt;
}

}  // namespace tovrin::i18n::json
