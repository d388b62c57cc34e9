// Renaming a team, and a member's role: the role page and its post.
#pragma once

#include <string>

#include "contract/records/me.hpp"
#include "contract/records/teams.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::web {
class Page;
}

namespace tovrin::core::routes::team {

struct TeamRolePage {
  web::Shell shell;
  contract::me::Me me;
  std::string title;
  std::string action;  // the form's path, without the language prefix
  std::string place;   // the member's row on the team page
  contract::teams::TeamRole role = contract::teams::TeamRole::unknown;
};

// The posted role, compared exactly: "player", "coach", else unknown.
contract::teams::TeamRole role_of(std::string_view text);

// POST "/dashboard/team/{team_id}/name".
Task<web::Page> rename(AppState& state, http::Request& request);
// GET and POST "/dashboard/team/{team_id}/members/{user_id}/role".
Task<web::Page> show_role(AppState& state, http::Request& request);
Task<web::Page> set_role(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::team
