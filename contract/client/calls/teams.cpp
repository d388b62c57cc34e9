// The calls of teams and their invites.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

using http::Method;

namespace {
// Shared stem of the team calls. The id comes from a Uuid, so no error case is needed.
std::string team_path(const Uuid& team) { return "v1/me/teams/" + team.text(); }
// The code is caller text, so it is checked before it enters the path. A code of 15 characters, or
// one holding "/", ends as a local 404 "team.invite_invalid". The rest is appended unchecked and
// must therefore be a literal of this file.
std::expected<std::string, ClientError> invite_path(std::string_view code, std::string_view rest) {
  if (!is_valid_invite_code(code)) return std::unexpected(ClientError::not_found("team.invite_invalid"));
  return "v1/team-invites/" + std::string(code) + std::string(rest);
}
}  // namespace

std::expected<teams::MyTeams, ClientError> ApiClient::my_teams(const RequestContext& ctx) const {
  return get<teams::MyTeams>(ctx, "v1/me/teams");
}

// Both ids are needed: the member is addressed below the team, so the same user in another team is
// a different path.
std::expected<void, ClientError> ApiClient::remove_from_team(const RequestContext& ctx, const Uuid& team,
                                                             const Uuid& user) const {
  return empty(Method::Delete, ctx, team_path(team) + "/members/" + user.text());
}

// TRY is evaluated while the arguments are formed, so an invalid code returns from here before get
// is entered and no request is built.
std::expected<me_access::TeamInvite, ClientError> ApiClient::team_invite(const RequestContext& ctx,
                                                                         std::string_view code) const {
  return get<me_access::TeamInvite>(ctx, TRY(invite_path(code, "")));
}

// Uses the same code check as team_invite, then sends the body as JSON and expects no record back.
std::expected<void, ClientError> ApiClient::accept_team_invite(const RequestContext& ctx, std::string_view code,
                                                               const teams::TeamInviteAccept& body) const {
  return empty_with_body(Method::Post, ctx, TRY(invite_path(code, "/accept")), body);
}

// The link is made by a POST without a body and read back as a record. delete_team_invite_link
// uses the same path, so the two must change together.
std::expected<me_access::InviteLink, ClientError> ApiClient::team_invite_link(const RequestContext& ctx,
                                                                              const Uuid& team) const {
  return send_json<me_access::InviteLink>(TRY(request(Method::Post, team_path(team) + "/invite-link", ctx)));
}

std::expected<void, ClientError> ApiClient::delete_team_invite_link(const RequestContext& ctx,
                                                                    const Uuid& team) const {
  return empty(Method::Delete, ctx, team_path(team) + "/invite-link");
}

// Patches the team resource itself, while the role and owner changes below are PUTs to paths under
// it.
std::expected<void, ClientError> ApiClient::rename_team(const RequestContext& ctx, const Uuid& team,
                                                        const teams::TeamRename& body) const {
  return empty_with_body(Method::Patch, ctx, team_path(team), body);
}

// Extends the member path that remove_from_team deletes by "/role", so both calls name a member
// the same way.
std::expected<void, ClientError> ApiClient::set_team_member_role(const RequestContext& ctx, const Uuid& team,
                                                                 const Uuid& user,
                                                                 const teams::TeamRoleChange& body) const {
  return empty_with_body(Method::Put, ctx, team_path(team) + "/members/" + user.text() + "/role", body);
}

// The new owner is described by the body, not by the path; the path names only the team.
std::expected<void, ClientError> ApiClient::hand_over_team(const RequestContext& ctx, const Uuid& team,
                                                           const teams::TeamOwnerChange& body) const {
  return empty_with_body(Method::Put, ctx, team_path(team) + "/owner", body);
}

}  // namespace tovrin::contract::client
