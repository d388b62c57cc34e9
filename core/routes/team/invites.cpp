/*
 * Handles a team's invite link from both sides. The owner's posts make one service call each and
 * leave the answer to after. The join page first fetches the invite, then the player's teams, and
 * join_state decides what is offered; accepting posts to the same address, and a known refusal
 * renders the same page again with another state. Failures that fit no state become the failure of
 * the request.
 */
#include "core/routes/team/invites.hpp"

#include <algorithm>

#include "common/white_space.hpp"
#include "core/routes/team/after.hpp"
#include "core/routes/team/page.hpp"
#include "core/state/flash.hpp"
#include "core/web/extractors.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/team/join.hpp"

namespace tovrin::core::routes::team {
namespace {

using contract::ApiClient;
using contract::ClientError;
using contract::teams::MyTeams;
using contract::teams::TeamInvite;
using Kind = TeamJoinState::Kind;

// Status and code must both match. A true result also proves that the error carries a problem,
// which busy relies on when it dereferences it.
bool refused_with(const ClientError& error, std::uint16_t status, std::string_view code) {
  return error.kind() == ClientError::Kind::Api && error.status() == status && error.problem() != nullptr &&
         error.problem()->code == code;
}

// A busy service's message, with its wait when it gave one.
TeamJoinState busy(const ClientError& error, const i18n::Localizer& l10n) {
  return {Kind::Failed, web::problem_message(*error.problem(), error.retry_after(), l10n)};
}

// Whether the team is the one the invite is for.
bool invites_to(const TeamInvite& invite, const Team& team) {
  // The id decides alone when the invite has one. Otherwise the team name and the display name of
  // an owner must both match, since the name by itself may belong to several teams.
  if (invite.team_id) return team.id == *invite.team_id;
  if (team.name != invite.team_name) return false;
  return std::any_of(team.members.begin(), team.members.end(), [&](const TeamPerson& member) {
    return member.owner && member.display_name == invite.owner_display_name;
  });
}

// Consumes the page: its frame moves into the model, so the title has to be read from its
// localizer before that.
std::expected<http::Response, web::WebError> render_join(web::PlayerPage page, std::string_view code,
                                                         std::optional<TeamInviteView> invite, TeamJoinState state) {
  TeamJoinPage model;
  model.title = page.shell.l10n().t("team-join-title");
  model.action = "/team/join/" + std::string(code);
  model.invite = std::move(invite);
  model.state = std::move(state);
  model.shell = std::move(page.shell);
  // The account layout keeps its hero texts from signed-in pages; the join
  // page shows them as the sign-in page does.
  model.shell.player.reset();
  return web::render_page<templates::team::join>(model);
}

// A link's post, its answer not needed.
std::expected<void, ClientError> done(std::expected<contract::teams::InviteLink, ClientError> outcome) {
  // Drops the link and keeps only success or the error, the form that after expects.
  if (!outcome) return std::unexpected(std::move(outcome.error()));
  return {};
}

}  // namespace

TeamInviteView TeamInviteView::make(const TeamInvite& invite, const i18n::Localizer& l10n) {
  TeamInviteView view;
  view.team = invite.team_name ? *invite.team_name : l10n.ts("team-unnamed", {{"owner", invite.owner_display_name}});
  view.owner = invite.owner_display_name;
  // Compared before subtracting, because the result is unsigned: 5 seats with 3 taken leave 2,
  // while 5 with 6 taken give 0 instead of wrapping to a huge number.
  view.open_seats = invite.seats_total > invite.seats_taken ? invite.seats_total - invite.seats_taken : 0;
  return view;
}

// The order of the checks decides which state wins. A member of a team with 5 of 5 seats taken
// sees AlreadyMember, not Full, and an invite with a newer notice asks for an update even when the
// team is full.
TeamJoinState join_state(const TeamInvite& invite, const MyTeams& teams, std::string_view code) {
  // Own teams get a full pass of their own, so a membership match earlier in the list cannot hide
  // that the player owns the invite's team.
  for (const auto& team : teams.teams)
    if (team.i_own && team.invite_code && *team.invite_code == code) return {Kind::OwnTeam, {}};
  for (const auto& team : teams.teams)
    if (!team.i_own && invites_to(invite, team)) return {Kind::AlreadyMember, {}};
  // With kNoticeVersion at 1, an invite of notice version 2 stops here: this launcher cannot show
  // the notice the player would have to accept.
  if (invite.notice_version > kNoticeVersion) return {Kind::NeedsUpdate, {}};
  if (invite.seats_taken >= invite.seats_total) return {Kind::Full, {}};
  return {Kind::Open, {}};
}

Task<web::Page> create_link(AppState& state, http::Request& request) {
  // Parsed before the session is looked up, so a malformed id fails without any service call.
  const Uuid team = CO_TRY(path_id(request, "team_id"));
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto created = co_await web::ask(state, &ApiClient::team_invite_link, session.context, team);
  co_return after(state, done(std::move(created)), "flash-team-link-created");
}

Task<web::Page> delete_link(AppState& state, http::Request& request) {
  const Uuid team = CO_TRY(path_id(request, "team_id"));
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  co_return after(state, co_await web::ask(state, &ApiClient::delete_team_invite_link, session.context, team),
                  "flash-team-link-deleted");
}

Task<web::Page> show_join(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const std::string_view as_sent = request.param("code").value_or("");
  // The service gets the trimmed code, while the form's address keeps the code as it came.
  const std::string code(common::trim_white_space(as_sent));
  // A code of the wrong form is refused by the client without a call.
  auto invite = co_await web::ask(state, &ApiClient::team_invite, page.context, code);
  std::optional<TeamInviteView> view;
  TeamJoinState offered;
  if (invite) {
    // Asked only once the invite is known to exist. Without the player's teams the state cannot be
    // decided, so a failure here ends the request.
    auto teams = CO_TRY(co_await web::ask(state, &ApiClient::my_teams, page.context));
    offered = join_state(*invite, teams, as_sent);
    // Made while the page still holds its localizer; render_join below moves the page away.
    view = TeamInviteView::make(*invite, page.shell.l10n());
  } else if (refused_with(invite.error(), 404, "team.invite_invalid")) {
    offered = {Kind::Inactive, {}};
  } else if (refused_with(invite.error(), 429, "rate_limited")) {
    offered = busy(invite.error(), page.shell.l10n());
  } else {
    co_return invite.error();
  }
  auto shown = render_join(std::move(page), as_sent, std::move(view), std::move(offered));
  co_return CO_TRY(std::move(shown));
}

Task<web::Page> join(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const std::string_view as_sent = request.param("code").value_or("");
  const std::string code(common::trim_white_space(as_sent));
  // Tells the service which notice the player accepted. It can refuse an outdated version, which
  // arrives below as a 422 with a notice_version field error.
  const contract::teams::TeamInviteAccept body{kNoticeVersion};
  auto accepted = co_await web::ask(state, &ApiClient::accept_team_invite, page.context, code, body);
  if (accepted) {
    state.flash(web::Flash("flash-team-joined"));
    // Answering with a redirect keeps a reload of the resulting page from posting the acceptance
    // again.
    co_return http::Response::redirect(kTeamPage);
  }
  const ClientError& error = accepted.error();
  // Refers into the page's frame, so every message has to be built before the page is moved into
  // render_join.
  const auto& l10n = page.shell.l10n();
  TeamJoinState refused;
  if (refused_with(error, 404, "team.invite_invalid")) refused = {Kind::Inactive, {}};
  else if (refused_with(error, 409, "team.full")) refused = {Kind::Full, {}};
  else if (refused_with(error, 409, "team.already_member")) refused = {Kind::AlreadyMember, {}};
  else if (error.kind() == ClientError::Kind::Api && error.status() == 422 && error.problem() != nullptr &&
           error.problem()->errors.contains("notice_version"))
    refused = {Kind::Failed, l10n.error("notice_version.invalid")};
  else if (refused_with(error, 429, "rate_limited")) refused = busy(error, l10n);
  else co_return error;
  // No invite details are passed, because accepting does not fetch them; the page shows the
  // refusal alone.
  auto shown = render_join(std::move(page), as_sent, std::nullopt, std::move(refused));
  co_return CO_TRY(std::move(shown));
}

}  // namespace tovrin::core::routes::team
