// The calls of the player's matches.
#include "contract/client/request_forms.hpp"

namespace tovrin::contract::client {

using http::Method;

// with_query turns the set members into form pairs. When there are none it returns the bare path,
// without a trailing "?".
std::expected<matches::PlayerMatchList, ClientError> ApiClient::my_matches(
    const RequestContext& ctx, const matches::PlayerMatchQuery& query) const {
  return get<matches::PlayerMatchList>(ctx, client::arenas::with_query("v1/me/matches", query));
}

// A POST without a body whose answer is a record, so it is built with request and passed straight
// to send_json.
std::expected<matches::MatchDemo, ClientError> ApiClient::match_demo(const RequestContext& ctx, const Uuid& id) const {
  return send_json<matches::MatchDemo>(TRY(request(Method::Post, "v1/me/matches/" + id.text() + "/demo", ctx)));
}

}  // namespace tovrin::contract::client
