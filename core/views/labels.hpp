// Display names of maps and dictionary entries shared by every training list,
// and the readers of a set document's loose members. Every helper works
// without the training filters, falling back to a plain form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/json/value.hpp"
#include "contract/records/training.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::views {

using contract::training::DictionaryLabel;
using contract::training::TrainingFilters;

// The first character upper-cased by the full Unicode mapping (one
// character may become several), the rest unchanged.
std::string capitalised(std::string_view piece);
// "maps/de_dust2" -> "Dust2", "ar_baggage" -> "Ar Baggage".
std::string readable_map(std::string_view map);
// The dictionaries' label when it is not blank, else readable_map.
std::string map_label(const TrainingFilters* filters, std::string_view map);
// The dictionaries' label (even blank), else the id.
std::string category_label(const TrainingFilters* filters, std::string_view category);
// The label of `key` in one dictionary (even blank), else the key.
std::string dictionary_label(const std::vector<DictionaryLabel>* entries, std::string_view key);
// The first three labels joined by ", ", then " +N" for the rest.
std::string maps_text(const std::vector<std::string>& labels);

// The member `key` of a set document when it is a string with something
// left after trimming: that trimmed text.
std::optional<std::string> text_of(const contract::json::Value& document, std::string_view key);
// The string elements of the document's "ArenaIds" array.
std::vector<std::string> arena_ids(const contract::json::Value& document);

// The play settings of a set document and the lines that tell them.
struct SetPlay {
  std::uint64_t repeat = 1;
  std::uint64_t auto_skip_after = 0;
  bool random_order = false;
  bool endless = false;

  static SetPlay of(const contract::json::Value& document);
  std::vector<std::string> lines(const i18n::Localizer& l10n) const;
};

// Text that holds anything but Unicode white space.
bool not_blank(std::string_view text);

}  // namespace tovrin::core::views
