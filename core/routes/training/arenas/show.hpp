// The page of one arena: its showcase stage, facts and actions, its vote,
// the grenade lineups in it and the sets that use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/me.hpp"
#include "core/routes/training/stage.hpp"
#include "core/runtime/task.hpp"
#include "core/views/arena_row.hpp"
#include "core/views/cards.hpp"
#include "core/views/catalog_filters.hpp"
#include "core/views/vote_view.hpp"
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

inline constexpr std::uint32_t kArenaLineups = 50;
inline constexpr std::uint32_t kArenaSets = 6;

struct ArenaPage {
  web::Shell shell;
  contract::me::Me me;
  views::ArenaRow arena;
  std::optional<showcase::StageView> stage;
  std::vector<std::string> tags;
  std::vector<views::LineupRow> lineups;
  std::vector<views::SetCard> sets;
  views::VoteView vote;
  std::vector<views::OwnSet> own_sets;
  std::vector<views::Choice> teams;  // the libraries it may be copied into
  std::string copy_to_team;          // without the language prefix
  std::optional<std::string> brief;
  std::optional<std::string> owner_name;
  std::optional<std::string> sets_more;
  std::string_view section;  // "team" or "arenas"
  const dashboard::NavItem* nav = nullptr;
  bool official = false;
  bool lineups_failed = false;
  bool sets_failed = false;
  bool copy_to_mine = false;
};

// GET "/dashboard/arenas/{id}": the id as the path gives it, matched
// exactly against the service's answer.
Task<web::Page> show(AppState& state, web::PlayerPage page, std::string id, std::optional<std::string_view> query);

}  // namespace tovrin::core::routes::training::arenas
