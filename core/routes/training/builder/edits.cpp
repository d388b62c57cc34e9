#include "core/routes/training/builder/edits.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "core/http/extract.hpp"
#include "core/views/labels.hpp"

namespace tovrin::core::routes::training::builder {
namespace {

std::string trimmed_text(const Value& document, std::string_view key) {
  const Value* value = document.find(key);
  if (value == nullptr || value->kind != contract::json::Kind::String) return {};
  return std::string(common::trim_white_space(value->text));
}

// Empty gives the default; else an optional "+" and digits that fit 32 bits.
std::optional<std::uint32_t> count_in(std::string_view text, std::uint32_t fallback, std::uint32_t low,
                                      std::uint32_t high) {
  text = common::trim_white_space(text);
  if (text.empty()) return fallback;
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

void put(Value& object, std::string_view key, Value value) {
  for (auto& member : object.members)
    if (member.name == key) {
      member.value = std::move(value);
      return;
    }
  object.members.push_back({std::string(key), std::move(value)});
}

}  // namespace

Typed Typed::of(const Value& document) {
  const auto play = views::SetPlay::of(document);
  Typed typed;
  typed.name = trimmed_text(document, "Name");
  typed.description = trimmed_text(document, "Description");
  typed.repeat = std::to_string(play.repeat);
  typed.skip_after = std::to_string(play.auto_skip_after);
  typed.random_order = play.random_order;
  typed.endless = play.endless;
  return typed;
}

bool move_item(std::vector<std::string>& ids, std::size_t from, std::size_t to) {
  if (from == to || from >= ids.size() || to >= ids.size()) return false;
  std::string moved = std::move(ids[from]);
  ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(from));
  ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  return true;
}

std::vector<std::string> group_by_map(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<std::string_view> maps;
  for (const auto& [id, map] : pairs)
    if (std::find(maps.begin(), maps.end(), map) == maps.end()) maps.push_back(map);
  std::vector<std::string> out;
  out.reserve(pairs.size());
  for (auto map : maps)
    for (const auto& [id, of] : pairs)
      if (of == map) out.push_back(id);
  return out;
}

std::optional<std::string> good_name(std::string_view text) {
  auto name = common::trim_white_space(text);
  const auto chars = common::char_count(name);
  if (chars < 1 || chars > kNameChars) return std::nullopt;
  return std::string(name);
}

std::expected<SettingsForm, std::vector<FieldError>> SettingsForm::read(std::string_view name,
                                                                        std::string_view description,
                                                                        bool random_order, std::string_view repeat,
                                                                        bool endless, std::string_view skip_after) {
  std::vector<FieldError> errors;
  SettingsForm form;
  auto named = good_name(name);
  if (!named) errors.push_back({"name", "builder-error-name"});
  form.description = std::string(common::trim_white_space(description));
  if (http::field_chars(form.description) > kDescriptionChars)
    errors.push_back({"description", "builder-error-description"});
  auto repeats = count_in(repeat, 1, 1, 99);
  if (!repeats) errors.push_back({"repeat", "builder-error-repeat"});
  auto skip = count_in(skip_after, 0, 0, 99);
  if (!skip) errors.push_back({"skip_after", "builder-error-skip"});
  if (!errors.empty()) return std::unexpected(std::move(errors));
  form.name = std::move(*named);
  form.repeat = *repeats;
  form.skip_after = *skip;
  form.random_order = random_order;
  form.endless = endless;
  return form;
}

void apply_settings(Value& document, const SettingsForm& form) {
  put(document, "Name", Value::from_string(form.name));
  put(document, "Description", Value::from_string(form.description));
  put(document, "RandomOrder", Value::from_bool(form.random_order));
  put(document, "Repeat", Value::from_number_text(std::to_string(form.repeat)));
  put(document, "Endless", Value::from_bool(form.endless));
  put(document, "AutoSkipAfter", Value::from_number_text(std::to_string(form.skip_after)));
}

void set_arena_ids(Value& document, const std::vector<std::string>& ids) {
  std::vector<Value> items;
  items.reserve(ids.size());
  for (const auto& id : ids) items.push_back(Value::from_string(id));
  put(document, "ArenaIds", Value::array(std::move(items)));
}

std::optional<std::int32_t> revision_of(const Value& document) {
  const Value* value = document.find("Revision");
  if (value == nullptr || value->kind != contract::json::Kind::Number) return std::nullopt;
  auto whole = common::json::signed_of(value->text);
  if (!whole || *whole < std::numeric_limits<std::int32_t>::min() || *whole > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*whole);
}

bool owns(const Value& document, std::string_view steam_id) {
  const Value* owner = document.find("Owner");
  if (owner == nullptr || owner->kind != contract::json::Kind::String) return false;
  auto text = common::trim_white_space(owner->text);
  return !text.empty() && text == steam_id;
}

}  // namespace tovrin::core::routes::training::builder
