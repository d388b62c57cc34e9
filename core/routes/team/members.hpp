// Who is on a team: removing a member, handing the team over, leaving it;
// each a confirmation page and the post that does it.
#pragma once

#include <string>

#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::web {
class Page;
}

namespace tovrin::core::routes::team {

struct TeamConfirmPage {
  web::Shell shell;
  contract::me::Me me;
  std::string title;
  std::string prompt;
  std::string action;  // the form's path, without the language prefix
  std::string submit;
  std::string place;  // where on the team page the answer comes back to; none when empty
};

// GET and POST "/dashboard/team/{team_id}/members/{user_id}/remove".
Task<web::Page> confirm_remove(AppState& state, http::Request& request);
Task<web::Page> remove(AppState& state, http::Request& request);
// GET and POST "/dashboard/team/{team_id}/members/{user_id}/hand-over".
Task<web::Page> confirm_hand_over(AppState& state, http::Request& request);
Task<web::Page> hand_over(AppState& state, http::Request& request);
// GET and POST "/dashboard/team/{team_id}/leave".
Task<web::Page> confirm_leave(AppState& state, http::Request& request);
Task<web::Page> leave(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::team
