// Invite links: the owner's create and disable posts, and the join page a
// player reaches from an invite address or a deep link.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/records/teams.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/shell.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::web {
class Page;
}

namespace tovrin::core::routes::team {

// The notice for new members that the join page shows.
inline constexpr std::uint16_t kNoticeVersion = 1;

struct TeamInviteView {
  std::string team;
  std::string owner;
  std::uint64_t open_seats = 0;

  static TeamInviteView make(const contract::teams::TeamInvite& invite, const i18n::Localizer& l10n);
};

struct TeamJoinState {
  enum class Kind { Open, OwnTeam, AlreadyMember, Full, Inactive, NeedsUpdate, Failed };
  Kind kind = Kind::Open;
  std::string message;  // Failed: the text for the player

  friend bool operator==(const TeamJoinState&, const TeamJoinState&) = default;
};

struct TeamJoinPage {
  web::Shell shell;
  std::string title;
  std::string action;  // "/team/join/" and the code as it came
  std::optional<TeamInviteView> invite;
  TeamJoinState state;
};

// What the join page offers for the invite behind `code` (as it came in
// the path), the player's teams known.
TeamJoinState join_state(const contract::teams::TeamInvite& invite, const contract::teams::MyTeams& teams,
                         std::string_view code);

// POST "/dashboard/team/{team_id}/invite-link" and ".../invite-link/delete".
Task<web::Page> create_link(AppState& state, http::Request& request);
Task<web::Page> delete_link(AppState& state, http::Request& request);
// GET and POST "/team/join/{code}".
Task<web::Page> show_join(AppState& state, http::Request& request);
Task<web::Page> join(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::team
