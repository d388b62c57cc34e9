// The lineup lists: every published lineup (or a chosen section), the
// community's lineups and the lineup tab of a team's library, with the
// throws of the shown page on the map's radar when a map is chosen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/me.hpp"
#include "core/routes/training/lineups/filters.hpp"
#include "core/routes/training/radar.hpp"
#include "core/runtime/task.hpp"
#include "core/views/cards.hpp"
#include "core/views/filter_bar.hpp"
#include "core/views/pager.hpp"
#include "core/views/team.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core {
struct AppState;
}
namespace tovrin::core::web {
struct PlayerPage;
class Page;
}  // namespace tovrin::core::web

namespace tovrin::core::routes::training::lineups {

struct LineupsPage {
  web::Shell shell;
  contract::me::Me me;
  views::filters::FilterBar bar;
  std::vector<views::LineupRow> rows;
  std::optional<views::team::TeamTab> team;
  std::optional<radar::MapView> map;
  std::optional<std::string> empty;
  std::optional<views::Pager> pager;
  std::string_view nav;  // "lineups", "community" or "team"
  const dashboard::NavItem* nav_item = nullptr;
  std::optional<std::string_view> community_tab;
};

// One page of a list whose filters its handler has set.
Task<web::Page> list(AppState& state, web::PlayerPage page, LineupFilters filters,
                     std::optional<views::team::TeamTab> tab);

// GET "/dashboard/lineups" and "/dashboard/community/lineups".
Task<web::Page> index(AppState& state, web::PlayerPage page, std::optional<std::string_view> query);
Task<web::Page> community(AppState& state, web::PlayerPage page, std::optional<std::string_view> query);
// The lineup tab of the team `tab` shows.
Task<web::Page> team_list(AppState& state, web::PlayerPage page, views::team::TeamTab tab,
                          std::optional<std::string_view> query);

// The radar of `map` with `lineups` on it; none without a radar or a
// picture. Each level's picture is its link behind the page's prefix.
Task<std::optional<radar::MapView>> map_view(const AppState& state, const i18n::Localizer& l10n,
                                             std::string_view prefix, std::string map,
                                             std::span<const contract::training::LineupSummary> lineups,
                                             const std::optional<std::string>& chosen, const radar::MapView::Link& link);

}  // namespace tovrin::core::routes::training::lineups
