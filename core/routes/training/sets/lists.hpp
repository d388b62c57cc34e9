// The set lists: the official sets, the community's sets and a team's
// library, one list builder run with a different section.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/me.hpp"
#include "core/http/message.hpp"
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
}

namespace tovrin::core::routes::training::sets {

struct SetsPage {
  web::Shell shell;
  contract::me::Me me;
  std::string_view nav;  // "sets", "community" or "team"
  const dashboard::NavItem* nav_item = nullptr;
  std::optional<std::string_view> community_tab;
  bool community = false;
  std::optional<views::team::TeamTab> team;
  std::string next;  // the list's path without its query
  views::filters::FilterBar bar;
  std::vector<views::SetCard> cards;
  std::optional<std::string> empty;
  std::optional<views::Pager> pager;
};

// One page of a list: `section` official or community, or team with `tab`;
// its filters from the request's query.
Task<web::Page> list(AppState& state, web::PlayerPage page, const http::Request& request,
                     contract::arenas::ArenaSection section, std::optional<views::team::TeamTab> tab);

}  // namespace tovrin::core::routes::training::sets
