/*
 * Builds the texts that training lists show for maps, categories and sets, and reads the loosely
 * typed members of a set's JSON document. Label lookups try the dictionaries first and end in a
 * text made from the id, so a missing dictionary or entry still gives something to show. The
 * document readers treat a member of the wrong kind as absent; SetPlay::of turns such gaps into
 * defaults, and lines words the result through the localizer.
 */
#include "core/views/labels.hpp"

#include <charconv>

#include <unicode/unistr.h>
#include <unicode/locid.h>

#include "common/utf8.hpp"
#include "core/http/extract.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::views {

std::string capitalised(std::string_view piece) {
  // The cut falls after the first character's bytes, not after one byte, so a multi-byte letter
  // reaches ICU whole.
  std::size_t first = common::decode_utf8(piece, 0).length;
  std::string upper;
  // The root locale keeps the result independent of the user's language; Turkish rules, for one,
  // would turn "i" into a dotted capital.
  icu::UnicodeString::fromUTF8(icu::StringPiece(piece.data(), static_cast<std::int32_t>(first)))
      .toUpper(icu::Locale::getRoot())
      .toUTF8String(upper);
  upper.append(piece.substr(first));
  return upper;
}

bool not_blank(std::string_view text) { return !http::trim_white_space(text).empty(); }

std::string readable_map(std::string_view map) {
  std::string_view name = map;
  if (auto cut = name.find_last_of("/\\"); cut != std::string_view::npos) name = name.substr(cut + 1);
  if (name.size() > 2 && (name.starts_with("de_") || name.starts_with("cs_"))) name.remove_prefix(3);
  std::string out;
  while (!name.empty()) {
    auto end = name.find('_');
    std::string_view piece = name.substr(0, end);
    name = end == std::string_view::npos ? std::string_view{} : name.substr(end + 1);
    // Leading, doubled and trailing underscores give empty pieces; skipping them keeps stray
    // spaces out: "de_dust__night" becomes "Dust Night".
    if (piece.empty()) continue;
    if (!out.empty()) out += ' ';
    out += capitalised(piece);
  }
  // Nothing is left of "de_" or "maps/", so the id comes back as given, prefix and folder
  // included.
  if (out.empty()) return std::string(map);
  return out;
}

std::string map_label(const TrainingFilters* filters, std::string_view map) {
  if (filters != nullptr)
    for (const auto& entry : filters->maps)
      if (entry.id == map) {
        if (not_blank(entry.label)) return entry.label;
        // A blank label ends the search: a later entry with the same id is not tried.
        break;
      }
  return readable_map(map);
}

std::string dictionary_label(const std::vector<DictionaryLabel>* entries, std::string_view key) {
  if (entries != nullptr)
    for (const auto& entry : *entries)
      if (entry.key == key) return entry.label;
  return std::string(key);
}

std::string category_label(const TrainingFilters* filters, std::string_view category) {
  return dictionary_label(filters != nullptr ? &filters->categories : nullptr, category);
}

std::string maps_text(const std::vector<std::string>& labels) {
  std::string out;
  for (std::size_t i = 0; i < labels.size() && i < 3; ++i) {
    if (i > 0) out += ", ";
    out += labels[i];
  }
  // Five labels a to e give "a, b, c +2".
  if (labels.size() > 3) out += " +" + std::to_string(labels.size() - 3);
  return out;
}

std::optional<std::string> text_of(const contract::json::Value& document, std::string_view key) {
  const auto* member = document.find(key);
  if (member == nullptr || member->kind != contract::json::Kind::String) return std::nullopt;
  auto trimmed = http::trim_white_space(member->text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::vector<std::string> arena_ids(const contract::json::Value& document) {
  std::vector<std::string> ids;
  const auto* member = document.find("ArenaIds");
  if (member == nullptr || !member->is_array()) return ids;
  for (const auto& item : member->items)
    if (item.kind == contract::json::Kind::String) ids.push_back(item.text);
  return ids;
}

namespace {

// A JSON boolean, else false.
bool flag(const contract::json::Value& document, std::string_view key) {
  const auto* value = document.find(key);
  return value != nullptr && value->kind == contract::json::Kind::Bool && value->boolean;
}

// A non-negative JSON integer, else none.
std::optional<std::uint64_t> count(const contract::json::Value& document, std::string_view key) {
  const auto* value = document.find(key);
  if (value == nullptr || value->kind != contract::json::Kind::Number) return std::nullopt;
  const std::string& text = value->text;
  std::uint64_t n = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Parsing stops at the first character that is not a digit, so "1.0" and "2e3" leave a rest and
  // are refused; "-1" and values beyond 64 bits fail outright.
  if (err != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

SetPlay SetPlay::of(const contract::json::Value& document) {
  SetPlay play;
  play.random_order = flag(document, "RandomOrder");
  play.repeat = count(document, "Repeat").value_or(1);
  // An explicit 0 counts like a missing member, so the set is told as played once.
  if (play.repeat == 0) play.repeat = 1;
  play.endless = flag(document, "Endless");
  play.auto_skip_after = count(document, "AutoSkipAfter").value_or(0);
  return play;
}

std::vector<std::string> SetPlay::lines(const i18n::Localizer& l10n) const {
  std::vector<std::string> out;
  out.push_back(l10n.t(random_order ? "set-order-random" : "set-order-fixed"));
  out.push_back(l10n.tn("set-repeat", {{"count", repeat}}));
  if (endless) out.push_back(l10n.t("set-endless"));
  if (auto_skip_after != 0) out.push_back(l10n.tn("set-skip", {{"count", auto_skip_after}}));
  return out;
}

}  // namespace tovrin::core::views
