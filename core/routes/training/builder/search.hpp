// The builder's arena finder: its filters, read from the builder page's
// query and written back into its links, the service's arena-list query it
// makes, its selects and its result rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/arenas.hpp"
#include "contract/records/training.hpp"
#include "core/views/filter_bar.hpp"
#include "core/views/vote_view.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::builder {

using contract::arenas::ArenaSection;

inline constexpr std::uint32_t kFoundPerPage = 20;

struct ArenaSearch {
  std::string q;
  std::string map;
  ArenaSection section = ArenaSection::published;
  std::string category;
  bool voted = false;
  std::uint32_t page = 1;
  std::optional<contract::Uuid> team;  // set by the page for a team's set; never read from the query

  // Bad or unknown values keep the defaults; the last value taken wins.
  static ArenaSearch from_query(std::optional<std::string_view> query);
  // `base` with the filters and the page (above 1) as its query.
  std::string href(std::string_view base, std::uint32_t page) const;
  contract::arenas::ArenaListQuery api_query() const;
  std::vector<views::filters::SelectField> selects(const i18n::Localizer& l10n,
                                                   const contract::training::TrainingFilters* filters) const;
};

// One arena of the finder's results.
struct FoundArena {
  std::string id;
  std::string name;
  std::string map_label;
  views::VoteView vote;
  std::string href;  // without the language's prefix
  std::optional<std::string> category_label;
  std::optional<std::string> owner_name;
  bool in_set = false;
};

std::vector<FoundArena> found_rows(const std::vector<contract::arenas::ArenaSummary>& arenas,
                                   const contract::training::TrainingFilters* filters,
                                   const std::vector<std::string>& set_ids);

}  // namespace tovrin::core::routes::training::builder
