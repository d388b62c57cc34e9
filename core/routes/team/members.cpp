/*
 * Asks a player to confirm removing a member, handing a team over or leaving it, then carries the
 * answer out. The confirmation handlers look the team up in the player's own list, answer not
 * found where the action makes no sense, and fill one shared page through `render_confirm`. The
 * posts take just the path ids and the session, send one change to the service and let `after`
 * turn its outcome into a flash or an error. They do not look the team up again, so a broken owner
 * rule comes back as the service's refusal.
 */
#include "core/routes/team/members.hpp"

#include "core/routes/team/after.hpp"
#include "core/routes/team/page.hpp"
#include "core/state/flash.hpp"
#include "core/views/team.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/team/confirm.hpp"

namespace tovrin::core::routes::team {
namespace {

using contract::ApiClient;

std::string_view param(const http::Request& request, std::string_view name) {
  return request.param(name).value_or("");
}

std::string member_path(const Team& team, const TeamPerson& member, std::string_view action) {
  return "/dashboard/team/" + team.id.text() + "/members/" + member.user_id.text() + "/" + std::string(action);
}

// Takes the page by value because its shell and player move into the model. `title` and `submit`
// are message keys looked up here, while `prompt` is text already in the player's language.
std::expected<http::Response, web::WebError> render_confirm(web::PlayerPage page, std::string_view title,
                                                            std::string prompt, std::string action,
                                                            std::string_view submit, std::string place = {}) {
  const auto& l10n = page.shell.l10n();
  TeamConfirmPage model;
  model.title = l10n.t(title);
  model.prompt = std::move(prompt);
  model.action = std::move(action);
  model.submit = l10n.t(submit);
  model.place = std::move(place);
  // `l10n` refers into `page.shell`, so both lookups have to come before this move.
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  return web::render_page<templates::team::confirm>(model);
}

// A removal the service no longer finds the member for ended as asked.
std::expected<void, contract::ClientError> gone_is_done(std::expected<void, contract::ClientError> outcome) {
  // The code is compared as well as the status: a 404 with `team.not_found` stays an error, since
  // only a missing member means there is nothing left to remove.
  if (!outcome && outcome.error().status() == 404 && outcome.error().problem() != nullptr &&
      outcome.error().problem()->code == "team.member_not_found")
    return {};
  return outcome;
}

}  // namespace

Task<web::Page> confirm_remove(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto [team, member] = CO_TRY(co_await owned_member(state, page, param(request, "team_id"), param(request, "user_id")));
  // An owner cannot be removed, so the owner's own row has no such page.
  if (member.owner) co_return web::WebError::not_found();
  std::string prompt = page.shell.l10n().ts("team-confirm-remove-prompt", {{"name", member.display_name}});
  auto shown = render_confirm(std::move(page), "team-confirm-remove-title", std::move(prompt),
                              member_path(team, member, "remove"), "team-confirm-remove-submit",
                              roster_place(team.id));
  co_return CO_TRY(std::move(shown));
}

Task<web::Page> remove(AppState& state, http::Request& request) {
  // Both ids are parsed before the session is read, so a malformed one ends as not found without a
  // call to the service.
  const Uuid team = CO_TRY(path_id(request, "team_id"));
  const Uuid user = CO_TRY(path_id(request, "user_id"));
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto outcome = co_await web::ask(state, &ApiClient::remove_from_team, session.context, team, user);
  co_return after(state, gone_is_done(std::move(outcome)), "flash-team-member-removed");
}

Task<web::Page> confirm_hand_over(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto [team, member] = CO_TRY(co_await owned_member(state, page, param(request, "team_id"), param(request, "user_id")));
  if (member.owner) co_return web::WebError::not_found();
  const auto& l10n = page.shell.l10n();
  std::string prompt = l10n.ts("team-confirm-hand-over-prompt",
                               {{"team", views::team::label(l10n, team)}, {"name", member.display_name}});
  auto shown = render_confirm(std::move(page), "team-confirm-hand-over-title", std::move(prompt),
                              member_path(team, member, "hand-over"), "team-confirm-hand-over-submit",
                              member_place(team.id, member.user_id));
  co_return CO_TRY(std::move(shown));
}

Task<web::Page> hand_over(AppState& state, http::Request& request) {
  const Uuid team = CO_TRY(path_id(request, "team_id"));
  const Uuid user = CO_TRY(path_id(request, "user_id"));
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  const contract::teams::TeamOwnerChange body{user};
  // `gone_is_done` is left out here: when the member is missing the team has no new owner, and the
  // player has to see that as an error.
  co_return after(state, co_await web::ask(state, &ApiClient::hand_over_team, session.context, team, body),
                  "flash-team-handed-over");
}

Task<web::Page> confirm_leave(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto team = CO_TRY(co_await find_team(state, page, param(request, "team_id")));
  // For a team of their own the player gets not found; the service refuses an owner's leaving too.
  if (team.i_own) co_return web::WebError::not_found();
  const auto& l10n = page.shell.l10n();
  std::string prompt = l10n.ts("team-confirm-leave-prompt", {{"team", views::team::label(l10n, team)}});
  // No place is passed: once the player has left, the team is not on the page to come back to.
  auto shown = render_confirm(std::move(page), "team-confirm-leave-title", std::move(prompt),
                              "/dashboard/team/" + team.id.text() + "/leave", "team-confirm-leave-submit");
  co_return CO_TRY(std::move(shown));
}

Task<web::Page> leave(AppState& state, http::Request& request) {
  const Uuid team = CO_TRY(path_id(request, "team_id"));
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  const Uuid me = session.me.id;
  // Leaving is the removal call with the player's own id, so a member already gone counts as done
  // here too.
  auto outcome = co_await web::ask(state, &ApiClient::remove_from_team, session.context, team, me);
  co_return after(state, gone_is_done(std::move(outcome)), "flash-team-left");
}

}  // namespace tovrin::core::routes::team
