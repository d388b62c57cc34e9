#include "i18n/strict_json.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace tovrin::i18n::json {
namespace {

// Builds the tree from parser events; refuses deep nesting before it grows.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<Value> root;
  std::string error;

  bool null() override { return add(Value{}); }
  bool boolean(bool v) override {
    Value value;
    value.kind = Value::Kind::Bool;
    value.boolean = v;
    return add(std::move(value));
  }
  bool number_integer(number_integer_t v) override {
    Value value;
    if (v < 0) {
      value.kind = Value::Kind::Int;
      value.integer = v;
    } else {
      value.kind = Value::Kind::Uint;
      value.unsigned_ = static_cast<std::uint64_t>(v);
    }
    return add(std::move(value));
  }
  bool number_unsigned(number_unsigned_t v) override {
    Value value;
    value.kind = Value::Kind::Uint;
    value.unsigned_ = v;
    return add(std::move(value));
  }
  bool number_float(number_float_t v, const string_t&) override {
    Value value;
    value.kind = Value::Kind::Float;
    value.real = v;
    return add(std::move(value));
  }
  bool string(string_t& v) override {
    Value value;
    value.kind = Value::Kind::String;
    value.text = std::move(v);
    return add(std::move(value));
  }
  bool binary(binary_t&) override { return fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return open(Value::Kind::Object); }
  bool key(string_t& name) override {
    keys_.push_back(std::move(name));
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Value::Kind::Array); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    if (error.empty()) error = ex.what();
    return false;
  }

 private:
  std::vector<Value> stack_;
  std::vector<std::string> keys_;

  bool fail(std::string text) {
    error = std::move(text);
    return false;
  }
  bool open(Value::Kind kind) {
    if (stack_.size() >= static_cast<std::size_t>(kMaxDepth)) return fail("recursion limit exceeded");
    Value value;
    value.kind = kind;
    stack_.push_back(std::move(value));
    return true;
  }
  bool close() {
    Value done = std::move(stack_.back());
    stack_.pop_back();
    return add(std::move(done));
  }
  bool add(Value value) {
    if (stack_.empty()) {
      root = std::move(value);
      return true;
    }
    Value& parent = stack_.back();
    if (parent.kind == Value::Kind::Array) {
      parent.items.push_back(std::move(value));
    } else {
      parent.members.push_back(Member{std::move(keys_.back()), std::move(value)});
      keys_.pop_back();
    }
    return true;
  }
};

std::string backticked(std::string_view name) { return "`" + std::string(name) + "`"; }

}  // namespace

std::expected<Value, std::string> parse(std::string_view text) {
  TreeBuilder builder;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                                   false);
  } catch (const std::exception& ex) {
    return std::unexpected(std::string(ex.what()));
  }
  if (!ok || !builder.root) {
    return std::unexpected(builder.error.empty() ? std::string("invalid JSON") : builder.error);
  }
  return std::move(*builder.root);
}

std::string_view describe(const Value& value) {
  switch (value.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "a boolean";
    case Value::Kind::Int:
    case Value::Kind::Uint: return "an integer";
    case Value::Kind::Float: return "a floating point number";
    case Value::Kind::String: return "a string";
    case Value::Kind::Array: return "a sequence";
    case Value::Kind::Object: return "a map";
  }
  return "a value";
}

std::string invalid_type(const Value& value, std::string_view expected) {
  return "invalid type: " + std::string(describe(value)) + ", expected " + std::string(expected);
}

std::expected<std::uint64_t, std::string> read_unsigned(const Value& value, std::uint64_t max) {
  if (value.kind == Value::Kind::Uint) {
    if (value.unsigned_ > max) {
      return std::unexpected("invalid value: integer `" + std::to_string(value.unsigned_) + "`, expected at most " +
                             std::to_string(max));
    }
    return value.unsigned_;
  }
  if (value.kind == Value::Kind::Int) {
    return std::unexpected("invalid value: integer `" + std::to_string(value.integer) +
                           "`, expected a non-negative integer");
  }
  return std::unexpected(invalid_type(value, "an unsigned integer"));
}

std::expected<std::int64_t, std::string> read_signed(const Value& value, std::int64_t min, std::int64_t max) {
  if (value.kind == Value::Kind::Int) {
    if (value.integer < min) {
      return std::unexpected("invalid value: integer `" + std::to_string(value.integer) + "`, out of range");
    }
    return value.integer;
  }
  if (value.kind == Value::Kind::Uint) {
    if (value.unsigned_ > static_cast<std::uint64_t>(max)) {
      return std::unexpected("invalid value: integer `" + std::to_string(value.unsigned_) + "`, out of range");
    }
    return static_cast<std::int64_t>(value.unsigned_);
  }
  return std::unexpected(invalid_type(value, "an integer"));
}

std::expected<std::string, std::string> read_string(const Value& value) {
  if (value.kind != Value::Kind::String) return std::unexpected(invalid_type(value, "a string"));
  return value.text;
}

std::expected<Fields, std::string> Fields::open(const Value& value, std::string_view expectation,
                                                std::initializer_list<std::string_view> names) {
  if (value.kind != Value::Kind::Object) return std::unexpected(invalid_type(value, expectation));
  Fields fields;
  for (const Member& member : value.members) {
    bool named = false;
    for (std::string_view name : names) named = named || name == member.name;
    if (!named) continue;
    for (const auto& [seen, unused] : fields.found_) {
      if (seen == member.name) return std::unexpected("duplicate field " + backticked(member.name));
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
  return value != nullptr && value->kind != Value::Kind::Null ? value : nullptr;
}

std::expected<const Value*, std::string> Fields::required(std::string_view name) const {
  const Value* value = raw(name);
  if (value == nullptr) return std::unexpected("missing field " + backticked(name));
  return value;
}

std::expected<std::string, std::string> Fields::string(std::string_view name) const {
  auto value = required(name);
  if (!value) return std::unexpected(value.error());
  return read_string(**value);
}

std::expected<std::optional<std::string>, std::string> Fields::optional_string(std::string_view name) const {
  const Value* value = get(name);
  if (value == nullptr) return std::optional<std::string>{};
  auto text = read_string(*value);
  if (!text) return std::unexpected(text.error());
  return std::optional<std::string>(std::move(*text));
}

std::expected<bool, std::string> Fields::boolean(std::string_view name) const {
  auto value = required(name);
  if (!value) return std::unexpected(value.error());
  if ((*value)->kind != Value::Kind::Bool) return std::unexpected(invalid_type(**value, "a boolean"));
  return (*value)->boolean;
}

std::expected<std::int32_t, std::string> Fields::i32(std::string_view name) const {
  auto value = required(name);
  if (!value) return std::unexpected(value.error());
  auto number = read_signed(**value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  if (!number) return std::unexpected(number.error());
  return static_cast<std::int32_t>(*number);
}

std::expected<std::uint32_t, std::string> Fields::u32(std::string_view name) const {
  auto value = required(name);
  if (!value) return std::unexpected(value.error());
  auto number = read_unsigned(**value, std::numeric_limits<std::uint32_t>::max());
  if (!number) return std::unexpected(number.error());
  return static_cast<std::uint32_t>(*number);
}

std::expected<std::optional<std::uint32_t>, std::string> Fields::optional_u32(std::string_view name) const {
  const Value* value = get(name);
  if (value == nullptr) return std::optional<std::uint32_t>{};
  auto number = read_unsigned(*value, std::numeric_limits<std::uint32_t>::max());
  if (!number) return std::unexpected(number.error());
  return std::optional<std::uint32_t>(static_cast<std::uint32_t>(*number));
}

std::expected<std::uint8_t, std::string> Fields::u8(std::string_view name) const {
  auto value = required(name);
  if (!value) return std::unexpected(value.error());
  auto number = read_unsigned(**value, 255);
  if (!number) return std::unexpected(number.error());
  return static_cast<std::uint8_t>(*number);
}

std::expected<std::vector<std::string>, std::string> Fields::strings(std::string_view name) const {
  return list<std::string>(name, read_string);
}

}  // namespace tovrin::i18n::json
