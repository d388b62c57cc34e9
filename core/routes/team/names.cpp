/*
 * Renames a team and changes a member's role. A rename refused for its name is drawn again in its
 * own field with the text as typed, which needs the whole page and a fresh team list; other
 * answers of the service end in a flash or an error. The role page is filled from what
 * `owned_member` finds, and its post passes the chosen role on for the service to judge.
 */
#include "core/routes/team/names.hpp"

#include "common/white_space.hpp"
#include "core/http/extract.hpp"
#include "core/routes/team/after.hpp"
#include "core/routes/team/page.hpp"
#include "core/state/flash.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/team/role.hpp"

namespace tovrin::core::routes::team {
namespace {

using contract::ApiClient;
using contract::teams::TeamRole;

struct NameForm {
  std::string name;
};
const http::Fields<NameForm> kNameForm{http::text("name", &NameForm::name)};

struct RoleForm {
  std::string role;
};
const http::Fields<RoleForm> kRoleForm{http::text("role", &RoleForm::role)};

// The field errors under "name" of a 422, when it has them.
const std::vector<std::string>* name_errors(const contract::ClientError& error) {
  const contract::Problem* problem = error.problem();
  if (error.kind() != contract::ClientError::Kind::Api || error.status() != 422 || problem == nullptr)
    return nullptr;
  auto found = problem->errors.find("name");
  // The pointer leads into `error`, which has to outlive it. An empty list still gives a non-null
  // pointer, and `rename` tells the two cases apart.
  return found == problem->errors.end() ? nullptr : &found->second;
}

}  // namespace

TeamRole role_of(std::string_view text) {
  if (text == "player") return TeamRole::player;
  if (text == "coach") return TeamRole::coach;
  return TeamRole::unknown;
}

Task<web::Page> rename(AppState& state, http::Request& request) {
  const Uuid team = CO_TRY(path_id(request, "team_id"));
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto form = CO_TRY(http::read_form(request, kNameForm));
  contract::teams::TeamRename body;
  // The trimmed name is a view into `form.name`, so it is copied and the typed text stays whole
  // for a refusal. A name of white space alone leaves `body.name` unset, which is sent as null.
  if (auto name = common::trim_white_space(form.name); !name.empty()) body.name = std::string(name);
  auto sent = co_await web::ask(state, &ApiClient::rename_team, page.context, team, body);
  if (sent) {
    state.flash(web::Flash("flash-team-renamed"));
    co_return http::Response::redirect(kTeamPage);
  }
  const auto* errors = name_errors(sent.error());
  // `sent` holds an error here, so the empty success key is not used.
  if (errors == nullptr) co_return after(state, sent, "");
  // Just the first code is shown, and an empty list reads as `name.invalid`. The text is made
  // before `page` moves away with its localizer.
  std::string message = page.shell.l10n().error(errors->empty() ? std::string("name.invalid") : errors->front());
  auto teams = CO_TRY(co_await web::ask(state, &ApiClient::my_teams, page.context));
  auto shown = render_team_page(state, std::move(page), std::move(teams),
                                RenameAttempt{std::move(form.name), std::move(message), team});
  co_return CO_TRY(std::move(shown));
}

Task<web::Page> show_role(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  // Unlike removing and handing over, this does not turn the owner's own row away: owners can open
  // the page for themselves.
  auto [team, member] = CO_TRY(co_await owned_member(state, page, request.param("team_id").value_or(""),
                                                     request.param("user_id").value_or("")));
  TeamRolePage model;
  model.title = page.shell.l10n().ts("team-role-title", {{"name", member.display_name}});
  model.action = "/dashboard/team/" + team.id.text() + "/members/" + member.user_id.text() + "/role";
  model.place = member_place(team.id, member.user_id);
  model.role = member.role;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return CO_TRY(web::render_page<templates::team::role>(model));
}

Task<web::Page> set_role(AppState& state, http::Request& request) {
  const Uuid team = CO_TRY(path_id(request, "team_id"));
  const Uuid user = CO_TRY(path_id(request, "user_id"));
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kRoleForm));
  const contract::teams::TeamRoleChange body{role_of(form.role)};
  co_return after(state, co_await web::ask(state, &ApiClient::set_team_member_role, session.context, team, user, body),
                  "flash-team-role-changed");
}

}  // namespace tovrin::core::routes::team
