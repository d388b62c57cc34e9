/*
 * Reads the arena finder's filters from a query string into an ArenaSearch, from which the service
 * query, the pager's links and the select boxes are made. Values are checked or cut while they are
 * read, and the later steps use them as they stand. The team does not come from the query: the
 * caller has to set it before api_query and selects, which both depend on it.
 */
#include "core/routes/training/builder/search.hpp"

#include <algorithm>

#include "common/url_encoding.hpp"
#include "contract/records/record.hpp"
#include "core/http/extract.hpp"
#include "core/views/catalog_filters.hpp"
#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::builder {
namespace {

using views::Choice;
using views::filters::SelectField;

// `out` must hold the query alone, since its being empty is what picks the question mark: q then
// page gives "?q=ramp&page=2".
void add_pair(std::string& out, std::string_view name, std::string_view value) {
  out += out.empty() ? '?' : '&';
  out += common::form_encode(name);
  out += '=';
  out += common::form_encode(value);
}

std::optional<std::string> unless_empty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

// Blank values are skipped before the name is looked at, so "q=ramp&q=" keeps "ramp". A query that
// cannot be parsed gives the defaults.
ArenaSearch ArenaSearch::from_query(std::optional<std::string_view> query) {
  ArenaSearch search;
  if (!query) return search;
  auto pairs = http::parse_urlencoded(*query);
  if (!pairs) return search;
  for (const auto& [name, raw] : *pairs) {
    auto value = http::trim_white_space(raw);
    if (value.empty()) continue;
    if (name == "q") {
      search.q = std::string(http::first_chars(value, views::kSearchChars));
    } else if (name == "map") {
      // A map id that fails the test leaves an earlier good one in place.
      if (views::filters::is_map_id(value)) search.map = std::string(value);
    } else if (name == "section") {
      // Unlike the map, an unknown word here resets the choice: "section=mine&section=x" ends as
      // `published`.
      if (value == "official") search.section = ArenaSection::official;
      else if (value == "community") search.section = ArenaSection::community;
      else if (value == "mine") search.section = ArenaSection::mine;
      else if (value == "team") search.section = ArenaSection::team;
      else search.section = ArenaSection::published;
    } else if (name == "category") {
      // A value with a comma is dropped whole, not split.
      if (value.find(',') == std::string_view::npos) search.category = std::string(value);
    } else if (name == "sort") {
      search.voted = value == "voted";
    } else if (name == "page") {
      auto page = views::filters::read_page(value);
      // Zero and unreadable numbers both become page 1, so `page` is never 0 after reading.
      search.page = page && *page != 0 ? *page : 1;
    }
  }
  return search;
}

// The page comes from `at`, not from the member, so one search can make the link of every page.
// Defaults are left out, and `base` must not carry a query of its own.
std::string ArenaSearch::href(std::string_view base, std::uint32_t at) const {
  std::string query;
  if (!q.empty()) add_pair(query, "q", q);
  if (!map.empty()) add_pair(query, "map", map);
  if (section != ArenaSection::published) add_pair(query, "section", contract::text_of(section));
  if (!category.empty()) add_pair(query, "category", category);
  if (voted) add_pair(query, "sort", "voted");
  if (at > 1) add_pair(query, "page", std::to_string(at));
  return std::string(base) + query;
}

contract::arenas::ArenaListQuery ArenaSearch::api_query() const {
  contract::arenas::ArenaListQuery query;
  query.section = section;
  // The team is sent only with its own section, even when the set belongs to a team.
  if (section == ArenaSection::team) query.team = team;
  query.map = unless_empty(map);
  query.q = unless_empty(q);
  query.category = unless_empty(category);
  if (voted) query.sort = contract::arenas::ArenaSort::voted;
  query.page = page;
  query.per_page = kFoundPerPage;
  return query;
}

// Without the filters the map and category selects are left out, while section and sort remain, as
// they need no dictionary. The choice with the empty value stands for no filter, which from_query
// skips as blank.
std::vector<SelectField> ArenaSearch::selects(const i18n::Localizer& l10n,
                                              const contract::training::TrainingFilters* filters) const {
  std::vector<SelectField> out;
  if (filters != nullptr) {
    SelectField maps{"map", l10n.t("filters-map"), {{"", l10n.t("filters-map-all"), map.empty()}}};
    for (const auto& m : filters->maps)
      maps.choices.push_back({m.id, views::not_blank(m.label) ? m.label : views::readable_map(m.id), m.id == map});
    out.push_back(std::move(maps));
    SelectField categories{
        "category", l10n.t("filters-category"), {{"", l10n.t("builder-category-all"), category.empty()}}};
    for (const auto& c : filters->categories) categories.choices.push_back({c.key, c.label, c.key == category});
    out.push_back(std::move(categories));
  }
  SelectField sections{"section", l10n.t("builder-find-section"), {}};
  // Either `team` or `mine` is offered, never both, which matches how render corrects the section.
  for (auto offered : {ArenaSection::published, ArenaSection::official, ArenaSection::community,
                       team ? ArenaSection::team : ArenaSection::mine}) {
    // The section's text is both the choice's value and the end of its message key, so a newly
    // offered section needs a message too.
    const std::string name(contract::text_of(offered));
    sections.choices.push_back({name, l10n.t("builder-section-" + name), offered == section});
  }
  out.push_back(std::move(sections));
  out.push_back({"sort",
                 l10n.t("filters-sort"),
                 {{"", l10n.t("filters-sort-name"), !voted}, {"voted", l10n.t("filters-sort-voted"), voted}}});
  return out;
}

std::vector<FoundArena> found_rows(const std::vector<contract::arenas::ArenaSummary>& arenas,
                                   const contract::training::TrainingFilters* filters,
                                   const std::vector<std::string>& set_ids) {
  std::vector<FoundArena> out;
  out.reserve(arenas.size());
  for (const auto& arena : arenas) {
    FoundArena row;
    row.id = arena.id;
    row.name = arena.name;
    row.map_label = views::map_label(filters, arena.map);
    row.vote = views::VoteView::arena(arena, "");
    row.href = "/dashboard/arenas/" + views::segment(arena.id);
    if (arena.category) row.category_label = views::category_label(filters, *arena.category);
    // Official arenas are shown without an owner, even if the summary names one.
    if (!arena.official) row.owner_name = arena.owner_name;
    row.in_set = std::find(set_ids.begin(), set_ids.end(), arena.id) != set_ids.end();
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace tovrin::core::routes::training::builder
