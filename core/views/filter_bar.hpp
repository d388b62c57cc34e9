// The search-and-filter form above the catalogue lists: its target, search
// text, selects, chip groups, carried pairs, reset link and result count.
// A plain GET form: submitting it reloads the list with the new query.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/views/catalog_filters.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::views::filters {

struct SelectField {
  std::string_view name;  // "map", "sort" or "section"
  std::string label;
  std::vector<Choice> choices;
};

// A repeatable filter shown as check boxes.
struct ChipGroup {
  std::string_view name;  // "category" or "tag"
  std::string label;
  std::vector<Choice> choices;
};

struct FilterBar {
  std::string action;
  std::string q;
  std::vector<SelectField> selects;
  std::vector<ChipGroup> chips;  // only groups with a choice
  std::vector<std::pair<std::string_view, std::string>> keep;
  std::optional<std::string> reset;  // present when a filter is set
  std::optional<std::string> count;  // set by the list page
  bool unavailable = false;          // no training filters for this page
  std::string_view label = "filters-label";  // the message naming the form

  // `section` picks the maps offered and the orders.
  static FilterBar for_sets(const i18n::Localizer& l10n, std::string path, const CatalogFilters& filters,
                            const contract::training::TrainingFilters* dictionaries, ArenaSection section);
  static FilterBar for_arenas(const i18n::Localizer& l10n, std::string path, const ArenaFilters& filters,
                              const contract::training::TrainingFilters* dictionaries);
  // The pair carried as a hidden field and in the reset link.
  static FilterBar keeping(FilterBar bar, std::string_view name, std::string value);
  // Ticked chips over all groups.
  std::size_t chosen() const;
};

}  // namespace tovrin::core::views::filters
