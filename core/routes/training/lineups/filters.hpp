// The filters of the lineup lists, read once from the page address's query:
// what the service is asked, the filter bar above the list, and the links of
// the pager and of the throws on the radar. Reading never fails: a bad value
// is dropped and the default or an earlier value stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/training.hpp"
#include "core/views/filter_bar.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::lineups {

using contract::arenas::ArenaSection;

inline constexpr std::uint32_t kLineupsPage = 30;

struct LineupFilters {
  std::string q;
  std::string map;
  std::string grenade;    // "he", "molotov", "smoke", "flash" or "decoy"
  std::string technique;  // "Run", "Walk", "Jump", "Stand" or "RunJump"
  std::optional<std::string> lineup;  // the chosen lineup's key
  std::string_view base_path = "/dashboard/lineups";
  std::uint32_t page = 1;
  bool section_fixed = false;  // the list stands for its section: no select, never in links
  std::optional<contract::Uuid> team;      // asked of the service
  std::optional<contract::Uuid> team_tab;  // kept in every link
  ArenaSection section = ArenaSection::published;

  static LineupFilters from_query(std::optional<std::string_view> query);
  contract::training::LineupListQuery api_query() const;
  // `link` is the form's target: the language prefix and the base path.
  views::filters::FilterBar bar(const i18n::Localizer& l10n, std::string link,
                                const contract::training::TrainingFilters* dictionaries) const;
  // The list on `page` with `lineup` chosen, without the language prefix.
  std::string href_with(std::uint32_t page, std::optional<std::string_view> lineup) const;
  // Published, official, community, mine and team, the current one chosen.
  std::vector<views::Choice> section_select(const i18n::Localizer& l10n) const;
  // A search text, a map, a grenade or a technique is set.
  bool filtered() const;
};

}  // namespace tovrin::core::routes::training::lineups
