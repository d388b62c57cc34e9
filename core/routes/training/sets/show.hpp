// The page of one training set: its facts and actions, its play settings
// and one row per arena with the player's progress and the arena's actions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/routes/training/stage.hpp"
#include "core/runtime/task.hpp"
#include "core/views/catalog_filters.hpp"
#include "core/views/vote_view.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::web {
struct PlayerPage;
class Page;
}  // namespace tovrin::core::web

namespace tovrin::core::routes::training::sets {

struct SetPage {
  web::Shell shell;
  contract::me::Me me;
  std::string_view section;  // "my-sets", "team", "sets" or "community"
  const dashboard::NavItem* nav = nullptr;
  std::string next;  // the page's path without its query
  std::string id;
  std::string name;
  std::optional<std::string> description;
  std::string maps;
  std::optional<std::string> owner_name;
  std::optional<std::string> team;
  std::string save_href;
  std::string unsave_href;
  std::string copy_href;
  std::vector<views::Choice> teams;
  std::string copy_to_team_href;
  std::string edit_href;
  std::string report_href;
  std::string arenas_text;
  std::optional<std::string> saves_text;
  std::vector<std::string> how;
  std::vector<views::ArenaRow> rows;
  std::optional<std::string> missing_text;
  std::vector<views::OwnSet> own_sets;
  std::optional<views::VoteView> vote;
  std::optional<showcase::StageView> stage;
  bool official = false;
  bool owned = false;
  bool can_edit = false;
  bool saved = false;
};

// Arenas a set page's stage shows at most.
inline constexpr std::size_t kStageArenas = 20;

// The stage input of a set page: its first arenas with their states, the
// set's maps text and its number of arenas.
showcase::SetStage set_stage(const std::vector<views::ArenaRow>& rows, std::vector<showcase::ShowcaseState> states,
                             std::string maps, std::size_t total);

// GET "/dashboard/sets/{id}".
Task<web::Page> show(AppState& state, web::PlayerPage page, std::string_view id, const http::Request& request);

}  // namespace tovrin::core::routes::training::sets
