/*
 * Turns one tree node into a value of a wanted type, or into an error that says what was found and
 * what was expected. Number readers start from the written text: whole numbers are parsed as
 * 64-bit integers and then checked against the target range, while floating readers take the
 * nearest double. The wording of errors classifies numbers separately, so a message can show a
 * number in another form than it was written. Errors begin with an empty path, and the readers of
 * arrays and variants add an index or name as they pass them outward.
 */
#include "arena-format/read/node_readers.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "arena-format/records/ordered_json.hpp"
#include "common/try.hpp"

namespace arena_format::raw {
namespace {

// Decides by spelling, not by value: "1.0" and "1e2" do not count as integers.
bool is_integer_text(std::string_view text) { return text.find_first_of(".eE") == std::string_view::npos; }

// Both tests are needed: the error code catches overflow, and the pointer catches characters left
// over after the digits.
bool parse_u64(std::string_view digits, std::uint64_t& out) {
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  return ec == std::errc() && ptr == digits.data() + digits.size();
}

bool parse_i64(std::string_view text, std::int64_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

std::string integer_text(std::int64_t v) { return "integer `" + std::to_string(v) + "`"; }
std::string integer_text(std::uint64_t v) { return "integer `" + std::to_string(v) + "`"; }
// Goes through a double, so a number written as 7 is shown as 7.0.
std::string floating(std::string_view text) { return "floating point `" + float_text(to_double(text)) + "`"; }

std::string quote_text(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (b < 0x20 || b == 0x7F) {
      static const char* hex = "0123456789abcdef";
      out += "\\u{";
      if (b >= 16) out.push_back(hex[b >> 4]);
      out.push_back(hex[b & 0xF]);
      out += "}";
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

// The flag changes only how numbers read: for 5 it is "floating point `5.0`" when set and "integer
// `5`" when not.
std::string describe_with(const Raw& node, bool numbers_as_float) {
  switch (node.kind) {
    case Raw::Kind::Null: return "unit value";
    case Raw::Kind::Bool: return node.boolean ? "boolean `true`" : "boolean `false`";
    case Raw::Kind::Number: {
      if (numbers_as_float) return floating(node.text);
      const NumberClass n = classify(node.text);
      if (n.kind == NumberClass::Unsigned) return integer_text(n.u);
      if (n.kind == NumberClass::Signed) return integer_text(n.i);
      return "floating point `" + float_text(n.d) + "`";
    }
    case Raw::Kind::String: return "string " + quote_text(node.text);
    case Raw::Kind::Array: return "sequence";
    case Raw::Kind::Object: return "map";
  }
  return "unit value";
}

template <std::size_t N>
DeResult<std::array<double, N>> read_fixed(const Raw& node, std::string_view expected) {
  if (node.kind != Raw::Kind::Array) return std::unexpected(DeError::invalid_type(describe(node), expected));
  std::array<double, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    // Tested before the element is touched, so a short array never gets indexed past its end. With
    // N = 3 and two items, both are read first and the error then reports length 2; a bad element
    // among them is reported instead.
    if (node.items.size() == i) return std::unexpected(DeError::invalid_length(i, expected));
    auto v = read_f64(node.items[i]);
    if (!v) return std::unexpected(std::move(v).error().at_index(i));
    out[i] = *v;
  }
  if (node.items.size() > N) return std::unexpected(DeError::invalid_length(node.items.size(), "fewer elements"));
  return out;
}

// Written as one text, `read_value` and the JSON values it builds nest at
// most as deep as the tree the strict reader accepted.
Json to_json(const Raw& node) {
  switch (node.kind) {
    case Raw::Kind::Null: return nullptr;
    case Raw::Kind::Bool: return node.boolean;
    case Raw::Kind::Number: {
      const NumberClass n = classify(node.text);
      if (n.kind == NumberClass::Unsigned) return n.u;
      if (n.kind == NumberClass::Signed) return n.i;
      // JSON has no infinity, so a number beyond the double range, such as 1e400, becomes null.
      if (!std::isfinite(n.d)) return nullptr;
      return n.d;
    }
    case Raw::Kind::String: return node.text;
    case Raw::Kind::Array: {
      Json out = Json::array();
      for (const auto& item : node.items) out.push_back(to_json(item));
      return out;
    }
    case Raw::Kind::Object: {
      Json out = Json::object();
      // Assignment by name means a repeated member ends up with its last value, unlike Raw::find,
      // which returns the first.
      for (const auto& member : node.members) out[member.name] = to_json(member.value);
      return out;
    }
  }
  return nullptr;
}

}  // namespace

// When from_chars reports a number out of range, it does not tell too large from too small, so the
// rest works that out from the digits. For 1e400 the magnitude is 1 and the exponent 400; the sum
// 401 is positive, giving infinity. For 0.001e-400 they are -2 and -400, giving zero.
double to_double(std::string_view text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc()) return value;
  // Out of range: overflow or underflow, by the decimal magnitude.
  const bool negative = !text.empty() && text[0] == '-';
  std::size_t i = negative ? 1 : 0;
  long long magnitude = 0;  // decimal exponent of the first non-zero digit, plus one
  bool seen = false;
  long long int_digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (text[i] != '0') seen = true;
    if (seen) ++int_digits;
  }
  magnitude = int_digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      // Once a non-zero digit has been seen, further decimals cannot change the magnitude; only
      // zeros before it lower the count.
      if (seen) continue;
      if (text[i] == '0') --magnitude;
      else seen = true;
    }
  }
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool neg_exp = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg_exp = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    if (neg_exp) exponent = -exponent;
  }
  const bool overflow = seen && magnitude + exponent > 0;
  const double result = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  // The sign is kept for zero as well: -1e-400 gives -0.0.
  return negative ? -result : result;
}

NumberClass classify(std::string_view text) {
  NumberClass n{NumberClass::Float};
  // "-0" goes to the double branch because an integer would lose its sign. Integers that do not
  // fit 64 bits also end up there.
  if (is_integer_text(text) && text != "-0") {
    if (!text.empty() && text[0] == '-') {
      if (parse_i64(text, n.i)) {
        n.kind = NumberClass::Signed;
        return n;
      }
    } else if (parse_u64(text, n.u)) {
      n.kind = NumberClass::Unsigned;
      return n;
    }
  }
  n.d = to_double(text);
  return n;
}

std::string float_text(double x) {
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (std::isnan(x)) return "NaN";
  // Large enough for any finite double in fixed notation: the smallest, 5e-324, takes 326
  // characters and the largest has 309 digits before the point.
  char buf[400];
  auto result = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  std::string out(buf, result.ptr);
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

std::string describe(const Raw& node) { return describe_with(node, false); }
std::string unexpected(const Raw& node) { return describe_with(node, true); }

namespace {

// Needs lo <= 0 <= hi. A text with a minus is then checked only against lo, and one without only
// against hi, where the cast to unsigned is exact. For i32, 3000000000 parses but exceeds
// 2147483647 and is an invalid value; 1.0, or an integer too long for 64 bits, falls through to an
// invalid type.
template <class T>
DeResult<T> read_signed_range(const Raw& node, std::int64_t lo, std::int64_t hi, std::string_view word) {
  if (node.kind != Raw::Kind::Number) return std::unexpected(DeError::invalid_type(describe(node), word));
  const std::string_view text = node.text;
  if (is_integer_text(text)) {
    if (text[0] == '-') {
      std::int64_t v = 0;
      if (parse_i64(text, v)) {
        if (v < lo) return std::unexpected(DeError::invalid_value(integer_text(v), word));
        return static_cast<T>(v);
      }
    } else {
      std::uint64_t v = 0;
      if (parse_u64(text, v)) {
        if (v > static_cast<std::uint64_t>(hi)) return std::unexpected(DeError::invalid_value(integer_text(v), word));
        return static_cast<T>(v);
      }
    }
  }
  return std::unexpected(DeError::invalid_type(floating(text), word));
}

}  // namespace

DeResult<std::int32_t> read_i32(const Raw& node) {
  return read_signed_range<std::int32_t>(node, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max(), "i32");
}

DeResult<std::uint32_t> read_u32(const Raw& node) {
  return read_signed_range<std::uint32_t>(node, 0, std::numeric_limits<std::uint32_t>::max(), "u32");
}

DeResult<std::uint64_t> read_u64(const Raw& node) {
  if (node.kind != Raw::Kind::Number) return std::unexpected(DeError::invalid_type(describe(node), "u64"));
  std::uint64_t v = 0;
  // Any minus sign is refused as a wrong type, so -5 is reported as floating point `-5.0`, where
  // read_u32 reports an invalid value.
  if (is_integer_text(node.text) && node.text[0] != '-' && parse_u64(node.text, v)) return v;
  return std::unexpected(DeError::invalid_type(floating(node.text), "u64"));
}

DeResult<double> read_f64(const Raw& node) {
  if (node.kind != Raw::Kind::Number) return std::unexpected(DeError::invalid_type(describe(node), "f64"));
  return to_double(node.text);
}

DeResult<bool> read_bool(const Raw& node) {
  if (node.kind != Raw::Kind::Bool) return std::unexpected(DeError::invalid_type(describe(node), "a boolean"));
  return node.boolean;
}

DeResult<std::string> read_string(const Raw& node) {
  if (node.kind != Raw::Kind::String) return std::unexpected(DeError::invalid_type(describe(node), "a string"));
  return node.text;
}

DeResult<std::array<double, 3>> read_f64x3(const Raw& node) { return read_fixed<3>(node, "an array of length 3"); }
DeResult<std::array<double, 4>> read_f64x4(const Raw& node) { return read_fixed<4>(node, "an array of length 4"); }

DeResult<std::string> read_raw_text(const Raw& node) {
  if (node.kind != Raw::Kind::String) return std::unexpected(DeError::invalid_type(describe(node), "raw value"));
  const std::string& text = node.text;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  // The parse below would skip outer white space, so it has to be ruled out here for the text to
  // be exactly the value.
  if (!text.empty() && (space(text.front()) || space(text.back())))
    return std::unexpected(DeError::custom("white space around the raw JSON value"));
  try {
    // The parse only checks the text; its result is dropped and the original spelling is returned.
    const Json parsed = Json::parse(text);
    (void)parsed;
  } catch (const Json::exception& e) {
    return std::unexpected(DeError::custom(e.what()));
  }
  return text;
}

JsonValue read_value(const Raw& node) { return JsonValue(to_json(node)); }

// at_key gives back a reference to the local copy, so the move avoids copying the message and
// path.
DeError VariantValue::at(DeError error) const { return std::move(error.at_key(name)); }

DeResult<void> VariantValue::unit_variant() const {
  if (content == nullptr || content->kind == Raw::Kind::Null) return {};
  return std::unexpected(at(DeError::invalid_type(unexpected(*content), "null")));
}

// The returned name is a view from the `names` table and the content points into `node`, so both
// must outlive the result. Object content is not checked here; that is left to the caller, for
// instance through unit_variant.
DeResult<VariantValue> variant_seed(const Raw& node, std::span<const std::string_view> names, bool with_content) {
  auto match = [&](std::string_view name) -> DeResult<VariantValue> {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return VariantValue{i, names[i], nullptr};
    return std::unexpected(DeError::unknown_variant(name, names));
  };
  if (node.kind == Raw::Kind::String) {
    auto found = match(node.text);
    // The name is looked up first, so an unknown name is reported as such even when the content is
    // missing too.
    if (found && with_content) return std::unexpected(DeError::invalid_type("unit variant", "newtype variant"));
    return found;
  }
  if (node.kind == Raw::Kind::Object) {
    // This test also guards the access to the first member below, since an empty object fails it.
    if (node.members.size() != 1)
      return std::unexpected(DeError::invalid_value("map", "an object with exactly one key"));
    auto found = match(node.members[0].name);
    if (found) found->content = &node.members[0].value;
    return found;
  }
  return std::unexpected(DeError::invalid_type(unexpected(node), "a string or an object with one key"));
}

// "Name" and {"Name": null} give the same index; any other content fails with the variant's name
// in the path.
DeResult<std::size_t> read_unit_enum(const Raw& node, std::span<const std::string_view> names) {
  auto variant = TRY(variant_seed(node, names, false));
  TRY(variant.unit_variant());
  return variant.index;
}

}  // namespace arena_format::raw
