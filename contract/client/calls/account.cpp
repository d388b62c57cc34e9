// The calls of account and sign-in.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

using http::Method;

// Carries out the account and sign-in calls of ApiClient by pairing a fixed path and HTTP method
// with the record its answer is read as. Reading and updating the account share one path and both
// give a me::Me, so the result of an update can replace the caller's copy without a second read.
std::expected<me::Me, ClientError> ApiClient::me(const RequestContext& ctx) const { return get<me::Me>(ctx, "v1/me"); }

std::expected<me::Me, ClientError> ApiClient::update_me(const RequestContext& ctx,
                                                        const me::UpdateMeRequest& body) const {
  return with_body<me::Me>(Method::Patch, ctx, "v1/me", body);
}

std::expected<me::CheckInboxResponse, ClientError> ApiClient::change_email(const RequestContext& ctx,
                                                                           const me::ChangeEmailRequest& body) const {
  return with_body<me::CheckInboxResponse>(Method::Post, ctx, "v1/me/email", body);
}

std::expected<auth::SessionResponse, ClientError> ApiClient::launcher_redeem(
    const RequestContext& ctx, const auth::LauncherRedeemRequest& body) const {
  return with_body<auth::SessionResponse>(Method::Post, ctx, "v1/auth/launcher/redeem", body);
}

std::expected<void, ClientError> ApiClient::logout(const RequestContext& ctx) const {
  return empty(Method::Post, ctx, "v1/auth/logout");
}

std::expected<gameserver::GameServerTokenResponse, ClientError> ApiClient::gameserver_token(
    const RequestContext& ctx) const {
  // Goes through request and send_json because this POST has an answer to read but no body to
  // write. If the request cannot be built, TRY returns that error and nothing is sent.
  return send_json<gameserver::GameServerTokenResponse>(TRY(request(Method::Post, "v1/auth/gameserver/token", ctx)));
}

}  // namespace tovrin::contract::client
