/*
 * Describes the filter bars of the set and arena lists as data: selects, chip groups, search text
 * and reset link. The bar for arenas starts as one for sets, then gets its own order select and,
 * where the list allows it, a section select in front. The marked options follow the same defaults
 * as the service's queries, so the bar shows the order really asked for. Without dictionaries the
 * maps and chips are missing, but search and order remain.
 */
#include "core/views/filter_bar.hpp"

#include <algorithm>

#include "contract/records/record.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::views::filters {
namespace {

bool has_sets(const contract::training::MapFilter& map, ArenaSection section) {
  switch (section) {
    case ArenaSection::official: return map.official_sets != 0;
    case ArenaSection::community: return map.community_sets != 0;
    // Widened before adding, so that two large counts cannot wrap round to 0 and hide the map.
    default: return std::uint64_t{map.official_sets} + map.community_sets != 0;
  }
}

SelectField map_select(const i18n::Localizer& l10n, const std::string& chosen,
                       const contract::training::TrainingFilters& dictionaries, ArenaSection section) {
  SelectField select{"map", l10n.t("filters-map"), {}};
  // The empty value stands for all maps, which works because reading a query skips empty values.
  select.choices.push_back({"", l10n.t("filters-map-all"), chosen.empty()});
  bool known = false;
  for (const auto& map : dictionaries.maps) {
    const bool is_chosen = !chosen.empty() && map.id == chosen;
    known = known || is_chosen;
    // Maps with no sets in this section are left out, except the chosen one, which must stay
    // visible.
    if (!is_chosen && !has_sets(map, section)) continue;
    select.choices.push_back({map.id, not_blank(map.label) ? map.label : readable_map(map.id), is_chosen});
  }
  // A chosen map the dictionary lacks is still listed. Otherwise a browser would show the first
  // option, all maps, and the next submit would silently drop the filter.
  if (!chosen.empty() && !known) select.choices.push_back({chosen, readable_map(chosen), true});
  return select;
}

template <class Sort>
SelectField order_select(const i18n::Localizer& l10n, std::initializer_list<Sort> orders, Sort chosen) {
  SelectField select{"sort", l10n.t("filters-sort"), {}};
  for (Sort order : orders) {
    // The order's text is both the submitted value and the end of its label's key, as in
    // "filters-sort-newest", so a new order needs a text of that name.
    std::string text(contract::text_of(order));
    select.choices.push_back({text, l10n.t("filters-sort-" + text), order == chosen});
  }
  return select;
}

// Order and page do not count, so neither of them alone brings up the reset link.
bool any_filter(const CatalogFilters& filters) {
  return !filters.q.empty() || !filters.map.empty() || !filters.categories.empty() || !filters.tags.empty();
}

}  // namespace

FilterBar FilterBar::for_sets(const i18n::Localizer& l10n, std::string path, const CatalogFilters& filters,
                              const contract::training::TrainingFilters* dictionaries, ArenaSection section) {
  FilterBar bar;
  if (dictionaries) {
    bar.selects.push_back(map_select(l10n, filters.map, *dictionaries, section));
    auto categories = filters::chips(dictionaries->categories, filters.categories);
    if (!categories.empty()) bar.chips.push_back({"category", l10n.t("filters-category"), std::move(categories)});
    auto tags = filters::chips(dictionaries->tags, filters.tags);
    if (!tags.empty()) bar.chips.push_back({"tag", l10n.t("filters-tag"), std::move(tags)});
  }
  const SetSort sort = effective_set_sort(section, filters.sort);
  // The other sections can do without "recommended": effective_set_sort never returns it for them,
  // so one of the listed orders is always marked.
  if (section == ArenaSection::official)
    bar.selects.push_back(order_select(
        l10n, {SetSort::recommended, SetSort::voted, SetSort::popular, SetSort::newest, SetSort::name}, sort));
  else
    bar.selects.push_back(order_select(l10n, {SetSort::popular, SetSort::voted, SetSort::newest, SetSort::name}, sort));
  bar.q = filters.q;
  bar.unavailable = dictionaries == nullptr;
  // Copied before the next line moves the path away; the two cannot be swapped.
  if (any_filter(filters)) bar.reset = path;
  bar.action = std::move(path);
  return bar;
}

FilterBar FilterBar::for_arenas(const i18n::Localizer& l10n, std::string path, const ArenaFilters& filters,
                                const contract::training::TrainingFilters* dictionaries) {
  // The section given here steers the maps offered and an order select that is removed right
  // after.
  FilterBar bar = for_sets(l10n, path, filters.filters, dictionaries, ArenaSection::community);
  std::erase_if(bar.selects, [](const SelectField& s) { return s.name == "sort"; });
  const ArenaSection effective = filters.list_section ? *filters.list_section
                                 : filters.section    ? *filters.section
                                                      : ArenaSection::published;
  // When the list imposes its section, a choice would have no effect, so none is offered.
  if (!filters.list_section) {
    SelectField section{"section", l10n.t("arenas-section"), {}};
    section.choices.push_back({"", l10n.t("arenas-section-all"), effective == ArenaSection::published});
    section.choices.push_back({"official", l10n.t("arenas-section-official"), effective == ArenaSection::official});
    section.choices.push_back(
        {"community", l10n.t("arenas-section-community"), effective == ArenaSection::community});
    bar.selects.insert(bar.selects.begin(), std::move(section));
  }
  const ArenaSort sort = filters.sort ? *filters.sort
                         : effective == ArenaSection::team ? ArenaSort::name
                                                           : ArenaSort::voted;
  bar.selects.push_back(
      order_select(l10n, {ArenaSort::voted, ArenaSort::name, ArenaSort::newest, ArenaSort::updated}, sort));
  // Decided anew, because for_sets knows nothing of the section: "section=official" alone must
  // also be clearable.
  if (any_filter(filters.filters) || filters.section) bar.reset = path;
  else bar.reset.reset();
  return bar;
}

FilterBar FilterBar::keeping(FilterBar bar, std::string_view name, std::string value) {
  // The value has to be used here before it is moved below. Resetting "/x" while keeping team=5
  // leads to "/x?team=5", and a second kept pair follows after "&".
  if (bar.reset) bar.reset = with_pair(*bar.reset, name, value);
  bar.keep.emplace_back(name, std::move(value));
  return bar;
}

// Counts ticked chips only, not the map or the search: two categories and one tag give 3.
std::size_t FilterBar::chosen() const {
  std::size_t n = 0;
  for (const auto& group : chips)
    n += static_cast<std::size_t>(std::count_if(group.choices.begin(), group.choices.end(),
                                                [](const Choice& c) { return c.chosen; }));
  return n;
}

}  // namespace tovrin::core::views::filters
