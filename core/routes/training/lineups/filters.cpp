/*
 * Reads the lineup list's filters from a query string and turns them into the service's list
 * query, the filter bar and the page's links. from_query fills in only what the visitor may
 * choose; `team`, `team_tab`, `section_fixed` and `base_path` keep their defaults there, so a
 * caller that needs them sets them before using the other methods. An empty text means no filter
 * throughout.
 */
#include "core/routes/training/lineups/filters.hpp"

#include <algorithm>
#include <array>

#include "contract/records/record.hpp"
#include "core/http/extract.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::lineups {
namespace {

// These words decide what the query may hold, while the select boxes are filled from the
// dictionaries. A key offered there but absent here would be dropped when the form comes back.
constexpr std::array<std::string_view, 5> kGrenades{"he", "molotov", "smoke", "flash", "decoy"};
constexpr std::array<std::string_view, 5> kTechniques{"Run", "Walk", "Jump", "Stand", "RunJump"};
// Also the order of the choices in the section select. `saved` is not among them.
constexpr std::array<ArenaSection, 5> kSections{ArenaSection::published, ArenaSection::official,
                                                ArenaSection::community, ArenaSection::mine, ArenaSection::team};

// The match is exact, so "Smoke" is not taken for "smoke".
template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& words, std::string_view value) {
  return std::find(words.begin(), words.end(), value) != words.end();
}

// Never gives `saved`: that word falls through to `published` like any unknown one, so only a
// caller can set it.
ArenaSection section_of(std::string_view value) {
  if (value == "official") return ArenaSection::official;
  if (value == "community") return ArenaSection::community;
  if (value == "mine") return ArenaSection::mine;
  if (value == "team") return ArenaSection::team;
  return ArenaSection::published;
}

std::optional<std::string> unless_empty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

views::filters::SelectField dictionary_select(const i18n::Localizer& l10n, std::string_view name,
                                              std::string_view label, std::string_view all,
                                              const std::vector<contract::training::DictionaryLabel>& entries,
                                              const std::string& chosen) {
  views::filters::SelectField select{name, l10n.t(label), {}};
  select.choices.push_back({"", l10n.t(all), chosen.empty()});
  for (const auto& entry : entries) select.choices.push_back({entry.key, entry.label, entry.key == chosen});
  return select;
}

// Lists the maps that have lineups, and always the chosen one, so that sending the form again does
// not lose it.
views::filters::SelectField map_select(const i18n::Localizer& l10n, const std::string& chosen,
                                       const contract::training::TrainingFilters& dictionaries) {
  views::filters::SelectField select{"map", l10n.t("filters-map"), {}};
  select.choices.push_back({"", l10n.t("filters-map-all"), chosen.empty()});
  bool known = false;
  for (const auto& map : dictionaries.maps) {
    // The test for empty keeps an entry with an empty id from being marked along with the choice
    // for all maps.
    const bool is_chosen = !chosen.empty() && map.id == chosen;
    known = known || is_chosen;
    // A map with 0 lineups is passed over unless it is the chosen one; `known` is updated first,
    // so it is not added a second time below.
    if (map.lineups == 0 && !is_chosen) continue;
    select.choices.push_back(
        {map.id, views::not_blank(map.label) ? map.label : views::readable_map(map.id), is_chosen});
  }
  // A chosen map the dictionaries do not list goes last, under a label made from its id.
  if (!chosen.empty() && !known) select.choices.push_back({chosen, views::readable_map(chosen), true});
  return select;
}

}  // namespace

// When a name is repeated, the last accepted value stays: "grenade=smoke&grenade=x" keeps "smoke".
// The section and page differ, as a bad value sets those back to `published` and 1.
LineupFilters LineupFilters::from_query(std::optional<std::string_view> query) {
  LineupFilters f;
  if (!query) return f;
  auto pairs = http::parse_urlencoded(*query);
  if (!pairs) return f;
  for (const auto& [name, raw] : *pairs) {
    const auto value = http::trim_white_space(raw);
    if (value.empty()) continue;
    if (name == "q") {
      f.q = std::string(http::first_chars(value, views::kSearchChars));
    } else if (name == "map") {
      if (views::filters::is_map_id(value)) f.map = std::string(value);
    } else if (name == "grenade") {
      if (one_of(kGrenades, value)) f.grenade = std::string(value);
    } else if (name == "technique") {
      if (one_of(kTechniques, value)) f.technique = std::string(value);
    } else if (name == "section") {
      f.section = section_of(value);
    } else if (name == "page") {
      const auto page = views::filters::read_page(value);
      f.page = page && *page != 0 ? *page : 1;
    } else if (name == "lineup") {
      // Kept as it came apart from the trimming; nothing here tells whether such a lineup exists.
      f.lineup = std::string(value);
    }
  }
  return f;
}

// Leaves out the section and the page; bar tests the section itself, since that depends on
// `section_fixed`.
bool LineupFilters::filtered() const { return !q.empty() || !map.empty() || !grenade.empty() || !technique.empty(); }

contract::training::LineupListQuery LineupFilters::api_query() const {
  contract::training::LineupListQuery query;
  query.section = section;
  // Sent with any section, not only with `team`.
  query.team = team;
  query.map = unless_empty(map);
  query.grenade = unless_empty(grenade);
  query.technique = unless_empty(technique);
  query.q = unless_empty(q);
  // from_query never leaves a 0 here; the test covers a page set in some other way.
  query.page = page == 0 ? 1 : page;
  query.per_page = kLineupsPage;
  return query;
}

std::vector<views::Choice> LineupFilters::section_select(const i18n::Localizer& l10n) const {
  std::vector<views::Choice> out;
  for (ArenaSection s : kSections) {
    std::string text(contract::text_of(s));
    out.push_back({text, l10n.t("lineups-from-" + text), s == section});
  }
  return out;
}

// Without dictionaries the bar loses its map, grenade and technique selects but keeps the search
// text and, unless it is fixed, the section.
views::filters::FilterBar LineupFilters::bar(const i18n::Localizer& l10n, std::string link,
                                             const contract::training::TrainingFilters* dictionaries) const {
  views::filters::FilterBar out;
  if (dictionaries) {
    out.selects.push_back(map_select(l10n, map, *dictionaries));
    out.selects.push_back(dictionary_select(l10n, "grenade", "lineups-grenade", "lineups-grenade-all",
                                            dictionaries->grenades, grenade));
    out.selects.push_back(dictionary_select(l10n, "technique", "lineups-throw", "lineups-throw-all",
                                            dictionaries->techniques, technique));
  }
  if (!section_fixed) out.selects.push_back({"section", l10n.t("lineups-from"), section_select(l10n)});
  out.q = q;
  if (team_tab) out.keep.emplace_back("team", team_tab->text());
  // A reset link appears only when there is something to clear. Choosing `official` alone is
  // enough, unless the page fixes the section. The link keeps the team tab, so a reset does not
  // leave the team.
  if (filtered() || (!section_fixed && section != ArenaSection::published))
    out.reset = team_tab ? views::filters::with_pair(link, "team", team_tab->text()) : link;
  out.unavailable = dictionaries == nullptr;
  // Moved last, because the reset link above still reads `link`.
  out.action = std::move(link);
  return out;
}

// Page and lineup come from the arguments, not from the members, so one set of filters serves
// every link: q "ramp" with `at` 2 and no lineup gives `base_path` followed by "?q=ramp&page=2".
std::string LineupFilters::href_with(std::uint32_t at, std::optional<std::string_view> chosen) const {
  http::Pairs pairs;
  const auto add = [&](std::string_view name, std::string_view value) { pairs.emplace_back(name, value); };
  if (!q.empty()) add("q", q);
  if (!map.empty()) add("map", map);
  if (!grenade.empty()) add("grenade", grenade);
  if (!technique.empty()) add("technique", technique);
  // `saved` is left out because section_of could not read it back.
  if (!section_fixed && section != ArenaSection::published && section != ArenaSection::saved)
    add("section", contract::text_of(section));
  if (at > 1) add("page", std::to_string(at));
  if (chosen) add("lineup", *chosen);
  if (team_tab) add("team", team_tab->text());
  std::string out(base_path);
  if (!pairs.empty()) out += "?" + http::encode_form(pairs);
  return out;
}

}  // namespace tovrin::core::routes::training::lineups
