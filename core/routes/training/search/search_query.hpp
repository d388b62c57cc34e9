// The query of the search page: one text searched in three groups (sets,
// arenas, lineups) at once, or in one chosen group with pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/records/arenas.hpp"
#include "contract/records/training.hpp"

namespace tovrin::core::routes::training::search {

enum class SearchGroup { sets, arenas, lineups };

inline constexpr std::uint32_t kPreviewSize = 6;
inline constexpr std::uint32_t kGroupPageSize = 24;

struct SearchQuery {
  std::string q;
  std::uint32_t page = 1;
  bool voted = false;
  std::optional<SearchGroup> group;

  // Values trimmed; unlike the catalogue filters empty values count.
  static SearchQuery from_query(std::optional<std::string_view> query);
  // "/dashboard/search?q=..." with the given group and page (not the query's own).
  std::string href(std::optional<SearchGroup> group, std::uint32_t page) const;

  // The three list queries: 6 on page 1 without a group, 24 on the query's
  // page with one; ordered by votes when chosen, else the service's order.
  contract::arenas::SetListQuery sets() const;
  contract::arenas::ArenaListQuery arenas() const;
  contract::training::LineupListQuery lineups() const;
  // Whether a group is searched at all.
  bool searches(SearchGroup g) const { return !group || *group == g; }
};

std::string_view group_text(SearchGroup group);

}  // namespace tovrin::core::routes::training::search
