// The set builder's work on a set document, free of input and output: the
// values of the settings form, reordering and grouping the arena ids, the
// settings' rules and how they are written back, and the few members the
// builder reads. Every member it does not name stays as it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/json/value.hpp"

namespace tovrin::core::routes::training::builder {

using contract::json::Value;

inline constexpr std::size_t kNameChars = 80;
inline constexpr std::size_t kDescriptionChars = 280;

// The values shown in the settings form: the stored ones, or the texts a
// refused post typed.
struct Typed {
  std::string name;
  std::string description;
  std::string repeat;
  std::string skip_after;
  bool random_order = false;
  bool endless = false;

  static Typed of(const Value& document);
  friend bool operator==(const Typed&, const Typed&) = default;
};

// Takes the id at `from` out and puts it back so that it stands at `to`;
// false (the list unchanged) when the two are equal or either is past the end.
bool move_item(std::vector<std::string>& ids, std::size_t from, std::size_t to);

// (arena id, map) pairs in set order, regrouped: the maps in the order they
// first occur (compared byte for byte), each map's ids in their order.
std::vector<std::string> group_by_map(const std::vector<std::pair<std::string, std::string>>& pairs);

// A settings field that broke its rule: the form field and its message key.
struct FieldError {
  std::string_view field;
  std::string_view key;
  friend bool operator==(const FieldError&, const FieldError&) = default;
};

// The settings that passed every rule.
struct SettingsForm {
  std::string name;         // trimmed
  std::string description;  // trimmed
  std::uint32_t repeat = 1;
  std::uint32_t skip_after = 0;
  bool random_order = false;
  bool endless = false;

  // Every rule is tested, so one post reports every wrong field.
  static std::expected<SettingsForm, std::vector<FieldError>> read(std::string_view name, std::string_view description,
                                                                   bool random_order, std::string_view repeat,
                                                                   bool endless, std::string_view skip_after);
};

// The name of a set: 1 to 80 characters once trimmed; that trimmed text.
std::optional<std::string> good_name(std::string_view text);

// Writes "Name", "Description", "RandomOrder", "Repeat", "Endless" and
// "AutoSkipAfter", each in its place or after the last member.
void apply_settings(Value& document, const SettingsForm& form);
// Replaces "ArenaIds" (or adds it last) by these ids.
void set_arena_ids(Value& document, const std::vector<std::string>& ids);

// "Revision" when it is a JSON integer in the signed 32-bit range.
std::optional<std::int32_t> revision_of(const Value& document);
// "Owner", trimmed, not empty and equal to the player's Steam ID.
bool owns(const Value& document, std::string_view steam_id);

}  // namespace tovrin::core::routes::training::builder
