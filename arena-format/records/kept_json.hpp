// JSON values held inside arena records: a member of any JSON, and the map of
// members a record keeps without knowing them. Kept light for record headers;
// include "arena-format/records/ordered_json.hpp" to reach the values themselves.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace arena_format {

// One JSON value; null when default-made.
class JsonValue {
 public:
  JsonValue();
  explicit JsonValue(const nlohmann::ordered_json& value);
  explicit JsonValue(nlohmann::ordered_json&& value);
  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;
  ~JsonValue();

  const nlohmann::ordered_json& get() const;
  nlohmann::ordered_json& get();
  bool is_null() const;

  friend bool operator==(const JsonValue& a, const JsonValue& b);

 private:
  std::unique_ptr<nlohmann::ordered_json> value_;
};

// A record's members it does not declare, name to value, in the order they
// were first inserted; inserting a present name replaces its value in place.
class KeptMembers {
 public:
  KeptMembers();
  KeptMembers(const KeptMembers& other);
  KeptMembers(KeptMembers&& other) noexcept;
  KeptMembers& operator=(const KeptMembers& other);
  KeptMembers& operator=(KeptMembers&& other) noexcept;
  ~KeptMembers();

  bool empty() const;
  std::size_t size() const;
  void set(std::string_view name, JsonValue value);
  bool contains(std::string_view name) const;
  // An object (empty when nothing is kept).
  const nlohmann::ordered_json& get() const;

  friend bool operator==(const KeptMembers& a, const KeptMembers& b);

 private:
  std::unique_ptr<nlohmann::ordered_json> members_;
};

}  // namespace arena_format
