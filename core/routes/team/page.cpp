/*
 * Builds the team page and holds the lookups and places that the other team handlers share.
 * `TeamView::make` turns a team from the service into ready text and figures, and
 * `render_team_page` puts the teams in order and lays a refused rename over the team it was meant
 * for. `find_team` and `owned_member` search the player's own list, so a team the player is not on
 * and an id that does not exist get the same not found.
 */
#include "core/routes/team/page.hpp"

#include <algorithm>

#include "common/utf8.hpp"
#include "common/uuid.hpp"
#include "common/white_space.hpp"
#include "core/config/launcher_config.hpp"
#include "core/views/labels.hpp"
#include "core/views/team.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/team/team.hpp"

namespace tovrin::core::routes::team {
namespace {

using contract::teams::TeamRole;
using contract::teams::TeamState;

// Any role but coach reads as player, `unknown` included.
std::string role_text(const i18n::Localizer& l10n, TeamRole role) {
  return l10n.t(role == TeamRole::coach ? "team-role-coach" : "team-role-player");
}

// The first character of the text, upper-cased.
std::string first_upper(std::string_view text) {
  if (text.empty()) return {};
  return views::capitalised(text.substr(0, common::decode_utf8(text, 0).length));
}

}  // namespace

// Walks the text by code point: white space ends a word, and the next other character starts one.
// "Alpha  team x" gives "AT", as the loop stops after the second word.
std::string mark(const std::optional<std::string>& name, std::string_view owner) {
  if (!name) return first_upper(owner);
  const std::string_view text = *name;
  std::string out;
  int words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < text.size() && words < 2;) {
    const auto decoded = common::decode_utf8(text, i);
    if (common::is_white_space(decoded.cp)) {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++words;
      out += first_upper(text.substr(i));
    }
    // Steps over the whole character, so the next `substr(i)` does not start inside one.
    i += decoded.length;
  }
  return out;
}

TeamView TeamView::make(const Team& team, const Uuid& player, std::string_view base, const i18n::Localizer& l10n) {
  TeamView view;
  const std::string fallback = views::team::unnamed(l10n, team);

  const auto mine = std::find_if(team.members.begin(), team.members.end(),
                                 [&](const TeamPerson& m) { return m.user_id == player; });
  if (mine != team.members.end()) {
    view.my_role = role_text(l10n, mine->role);
    view.my_since = l10n.date(mine->joined_at);
  } else {
    // A player missing from the roster still gets a role, taken from the team itself, but no
    // joining date.
    view.my_role = role_text(l10n, team.my_role);
  }
  // The link is made only for the owner and only while a code exists.
  if (team.i_own && team.invite_code) view.invite_link = std::string(base) + "/team/join/" + *team.invite_code;

  for (const auto& member : team.members) {
    MemberView row;
    row.name = member.display_name;
    if (auto address = web::web_address(member.avatar_url)) row.avatar_url = std::string(*address);
    row.role = role_text(l10n, member.role);
    row.since = l10n.date(member.joined_at);
    row.user_id = member.user_id;
    row.place = member_place(team.id, member.user_id);
    row.owner = member.owner;
    row.me = member.user_id == player;
    view.members.push_back(std::move(row));
  }

  // Qualified because inside `TeamView` the plain name `mark` means the data member.
  view.mark = routes::team::mark(team.name, views::team::owner_name(team));
  view.name = team.name ? *team.name : fallback;
  // An unnamed team shows the fallback as its name, but its rename field stays empty, so saving it
  // unchanged does not store the fallback.
  view.name_value = team.name.value_or("");
  view.name_hint = l10n.ts("team-name-hint", {{"fallback", fallback}});
  view.id = team.id;
  view.seats_total = team.seats_total;
  view.seats_taken = team.seats_taken;
  view.arenas = team.library.arenas;
  view.sets = team.library.sets;
  view.owned = team.i_own;
  // Without a seat total a team is not full, however many are on it.
  view.full = team.seats_total && team.seats_taken >= *team.seats_total;
  view.paused = team.state == TeamState::paused;
  return view;
}

std::string TeamView::seats_label(const i18n::Localizer& l10n) const {
  return l10n.tn("team-seats-label", {{"taken", seats_taken}, {"total", seats_total.value_or(0)}});
}

// Capped at the total: 5 taken of 4 fill 4 places on the strip, not 5.
std::size_t TeamView::seats_on() const { return seats_total ? std::min(seats_taken, *seats_total) : 0; }

std::size_t TeamView::seats_free() const {
  // Compared before subtracting: with 5 taken of 4 the difference is -1, which as a `size_t` would
  // be a huge count of free rows.
  return seats_total && *seats_total > seats_taken ? *seats_total - seats_taken : 0;
}

std::string member_place(const Uuid& team, const Uuid& user) { return "member-" + team.text() + "-" + user.text(); }

std::string roster_place(const Uuid& team) { return "roster-" + team.text(); }

std::expected<Uuid, web::WebError> path_id(const http::Request& request, std::string_view name) {
  if (auto id = Uuid::parse_any(request.param(name).value_or(""))) return *id;
  return std::unexpected(web::WebError::not_found());
}

std::expected<http::Response, web::WebError> render_team_page(const AppState& state, web::PlayerPage page,
                                                              MyTeams teams, std::optional<RenameAttempt> attempt) {
  const auto& l10n = page.shell.l10n();
  TeamPage model;
  for (const auto& team : views::team::ordered(std::move(teams.teams)))
    model.teams.push_back(TeamView::make(team, page.me.id, state.config->app_url, l10n));
  if (attempt) {
    auto found = std::find_if(model.teams.begin(), model.teams.end(),
                              [&](const TeamView& view) { return view.id == attempt->team_id; });
    if (found != model.teams.end()) {
      // The attempt replaces the field's value and error alone; the heading keeps the stored name.
      found->name_value = std::move(attempt->value);
      found->name_error = std::move(attempt->error);
    }
  }
  // Moved last, because `l10n` refers into this shell and `TeamView::make` uses it for each team.
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  return web::render_page<templates::team::team>(model);
}

Task<std::expected<Team, web::WebError>> find_team(const AppState& state, const web::PlayerPage& page,
                                                   std::string_view team_id) {
  const auto id = Uuid::parse_any(team_id);
  if (!id) co_return std::unexpected(web::WebError::not_found());
  auto teams = co_await web::ask(state, &contract::ApiClient::my_teams, page.context);
  if (!teams) co_return std::unexpected(web::WebError::from(teams.error()));
  // The list is local to this call, so the match can be moved out of it instead of copied.
  for (auto& team : teams->teams)
    if (team.id == *id) co_return std::move(team);
  co_return std::unexpected(web::WebError::not_found());
}

Task<std::expected<std::pair<Team, TeamPerson>, web::WebError>> owned_member(const AppState& state,
                                                                             const web::PlayerPage& page,
                                                                             std::string_view team_id,
                                                                             std::string_view user_id) {
  const auto user = Uuid::parse_any(user_id);
  if (!user) co_return std::unexpected(web::WebError::not_found());
  auto team = CO_TRY(co_await find_team(state, page, team_id));
  if (!team.i_own) co_return std::unexpected(web::WebError::not_found());
  for (const auto& member : team.members)
    if (member.user_id == *user) co_return std::pair<Team, TeamPerson>(std::move(team), member);
  co_return std::unexpected(web::WebError::not_found());
}

Task<web::Page> show(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto teams = CO_TRY(co_await web::ask(state, &contract::ApiClient::my_teams, page.context));
  auto shown = render_team_page(state, std::move(page), std::move(teams), std::nullopt);
  co_return CO_TRY(std::move(shown));
}

}  // namespace tovrin::core::routes::team
