// The calls of the account overviews and links: Valve, FACEIT, creators.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

using http::Method;

std::expected<valve::ValveOverview, ClientError> ApiClient::valve_overview(const RequestContext& ctx) const {
  return get<valve::ValveOverview>(ctx, "v1/me/valve");
}

// Writes to the path that valve_overview reads and parses the answer as the same record, so one
// overview type serves both calls.
std::expected<valve::ValveOverview, ClientError> ApiClient::valve_link(const RequestContext& ctx,
                                                                       const valve::ValveLinkRequest& body) const {
  return with_body<valve::ValveOverview>(Method::Put, ctx, "v1/me/valve", body);
}

// The DELETE carries no body and goes through empty, which yields no record, only success or a
// ClientError.
std::expected<void, ClientError> ApiClient::valve_unlink(const RequestContext& ctx) const {
  return empty(Method::Delete, ctx, "v1/me/valve");
}

std::expected<faceit::FaceitOverview, ClientError> ApiClient::me_faceit(const RequestContext& ctx) const {
  return get<faceit::FaceitOverview>(ctx, "v1/me/faceit");
}

// There is no body to send, so with_body does not fit. The request is built by hand and given to
// send_json; if building it fails, TRY returns that error before anything is sent.
std::expected<faceit::FaceitOverview, ClientError> ApiClient::faceit_link(const RequestContext& ctx) const {
  return send_json<faceit::FaceitOverview>(TRY(request(Method::Post, "v1/me/faceit", ctx)));
}

std::expected<void, ClientError> ApiClient::faceit_unlink(const RequestContext& ctx) const {
  return empty(Method::Delete, ctx, "v1/me/faceit");
}

std::expected<creators::CreatorOverview, ClientError> ApiClient::creator_overview(const RequestContext& ctx) const {
  return get<creators::CreatorOverview>(ctx, "v1/me/creator");
}

// First half of the connect exchange. It shares its path prefix with creator_connect_complete and
// differs in the last segment, "/start" against "/complete", so the same platform must be passed
// to both.
std::expected<creators::ConnectStartResponse, ClientError> ApiClient::creator_connect_start(
    const RequestContext& ctx, creators::CreatorPlatform platform) const {
  return send_json<creators::ConnectStartResponse>(
      TRY(request(Method::Post, connection_path(platform, "/start"), ctx)));
}

// Second half of the exchange: the body is serialised to JSON and the answer is read as one
// connection, not as the whole CreatorOverview.
std::expected<creators::CreatorConnection, ClientError> ApiClient::creator_connect_complete(
    const RequestContext& ctx, creators::CreatorPlatform platform, const creators::ConnectCompleteRequest& body) const {
  return with_body<creators::CreatorConnection>(Method::Post, ctx, connection_path(platform, "/complete"), body);
}

// Addresses the connection of one platform through the same connection_path as the two connect
// calls, so a change to that prefix moves all three together.
std::expected<void, ClientError> ApiClient::creator_disconnect(const RequestContext& ctx,
                                                               creators::CreatorPlatform platform) const {
  return empty(Method::Delete, ctx, connection_path(platform, ""));
}

std::expected<creators::CreatorApplication, ClientError> ApiClient::creator_apply(
    const RequestContext& ctx, const creators::ApplyRequest& body) const {
  return with_body<creators::CreatorApplication>(Method::Post, ctx, "v1/me/creator/application", body);
}

}  // namespace tovrin::contract::client
