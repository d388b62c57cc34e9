// The team page: every team of the player with its crest, figures, roster
// and seats, and beside the roster the owner's tools or the player's own
// seat; and the two lookups the team actions find their team and member by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/records/me.hpp"
#include "contract/records/teams.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/shell.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::web {
struct PlayerPage;
class Page;
}  // namespace tovrin::core::web

namespace tovrin::core::routes::team {

using contract::Uuid;
using contract::teams::MyTeams;
using contract::teams::Team;
using contract::teams::TeamPerson;

// Where every team action returns to.
inline constexpr std::string_view kTeamPage = "/dashboard/team";

// One roster row.
struct MemberView {
  std::string name;
  std::optional<std::string> avatar_url;  // an http or https address, else none
  std::string role;
  std::string since;
  Uuid user_id;
  std::string place;  // the row's id, which the member's own pages come back to
  bool owner = false;
  bool me = false;
};

// One team as the page shows it.
struct TeamView {
  std::string name;
  std::string name_value;                 // the rename field's value
  std::optional<std::string> name_error;  // under the rename field
  std::string name_hint;
  std::string mark;
  std::vector<MemberView> members;
  std::string my_role;
  std::string my_since;  // empty when the player is not in the roster
  std::optional<std::string> invite_link;
  Uuid id;
  std::optional<std::uint16_t> seats_total;
  std::uint16_t seats_taken = 0;
  std::uint32_t arenas = 0;
  std::uint32_t sets = 0;
  bool owned = false;
  bool full = false;
  bool paused = false;

  // `base`: the web site's address without a trailing "/".
  static TeamView make(const Team& team, const Uuid& player, std::string_view base, const i18n::Localizer& l10n);

  // "team-seats-label" with the taken seats and the total (0 without one).
  std::string seats_label(const i18n::Localizer& l10n) const;
  // The seat strip's taken and free seats, and the roster's free rows.
  std::size_t seats_on() const;
  std::size_t seats_free() const;
};

// A refused rename, shown again in its team's name field.
struct RenameAttempt {
  std::string value;  // as sent, not trimmed
  std::string error;
  Uuid team_id;
};

struct TeamPage {
  web::Shell shell;
  contract::me::Me me;
  std::vector<TeamView> teams;
};

// The crest letters: the first character of each of the name's first two
// words, or without a name the owner name's first character, upper-cased
// by the full Unicode mapping.
std::string mark(const std::optional<std::string>& name, std::string_view owner);

// The ids of a member's roster row and of a team's roster: the places the
// forms of the member's own pages (its role, handing over, removing) come
// back to on the team page.
std::string member_place(const Uuid& team, const Uuid& user);
std::string roster_place(const Uuid& team);

// The path segment `name` as a UUID (any form); not found otherwise.
std::expected<Uuid, web::WebError> path_id(const http::Request& request, std::string_view name);

// 0 to n - 1, for the templates' counted rows.
inline auto times(std::size_t n) { return std::views::iota(std::size_t{0}, n); }

// The page of the player's teams, owned ones first; an attempt fills the
// name field of its team and is dropped when that team is gone.
std::expected<http::Response, web::WebError> render_team_page(const AppState& state, web::PlayerPage page,
                                                              MyTeams teams, std::optional<RenameAttempt> attempt);

// The player's team with that id (any UUID form); not found for a text that
// is not a UUID (before any call) or a team the player is not on.
Task<std::expected<Team, web::WebError>> find_team(const AppState& state, const web::PlayerPage& page,
                                                   std::string_view team_id);
// A team the player owns and one of its members; not found for a user id
// that is not a UUID (before anything else), a team the player does not
// own, or a user who is not on it.
Task<std::expected<std::pair<Team, TeamPerson>, web::WebError>> owned_member(const AppState& state,
                                                                             const web::PlayerPage& page,
                                                                             std::string_view team_id,
                                                                             std::string_view user_id);

// GET "/dashboard/team".
Task<web::Page> show(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::team
