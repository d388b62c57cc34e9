// The arena lists: every published arena, the community's arenas and the
// arena tab of a team's library, one list body run with the list's own
// section, path and team.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/me.hpp"
#include "core/runtime/task.hpp"
#include "core/views/arena_row.hpp"
#include "core/views/catalog_filters.hpp"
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

namespace tovrin::core::routes::training::arenas {

struct ArenasPage {
  web::Shell shell;
  contract::me::Me me;
  views::filters::FilterBar bar;
  std::vector<views::ArenaRow> rows;
  std::vector<views::OwnSet> targets;
  std::optional<views::team::TeamTab> team;
  std::optional<std::string> empty;
  std::optional<views::Pager> pager;
  std::string_view nav;  // "arenas", "community" or "team"
  const dashboard::NavItem* nav_item = nullptr;
  std::optional<std::string_view> community_tab;
};

// One page of a list: `base` is its path without the language prefix.
Task<web::Page> list(AppState& state, web::PlayerPage page, views::ArenaFilters filters,
                     std::optional<views::team::TeamTab> tab, std::string_view base);

// GET "/dashboard/arenas" and "/dashboard/community/arenas".
Task<web::Page> index(AppState& state, web::PlayerPage page, std::optional<std::string_view> query);
Task<web::Page> community(AppState& state, web::PlayerPage page, std::optional<std::string_view> query);
// The arena tab of the team `tab` shows.
Task<web::Page> team_list(AppState& state, web::PlayerPage page, views::team::TeamTab tab,
                          std::optional<std::string_view> query);

}  // namespace tovrin::core::routes::training::arenas
