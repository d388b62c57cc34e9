#include "desktop/server/tokens.hpp"

#include <utility>

#include "contract/client/api_client.hpp"
#include "core/server/session_tag.hpp"
#include "core/session/session.hpp"
#include "cs2-local-server/token.hpp"

namespace tovrin::desktop::server {

using core::server::ServerError;

ApiTokens::ApiTokens(std::shared_ptr<const contract::client::ApiClient> client, std::string_view api_base,
                     std::shared_ptr<core::session::Session> session)
    : client_(std::move(client)), api_url_(cs2_local_server::token::token_api_url(api_base)),
      session_(std::move(session)) {}

std::optional<std::uint64_t> ApiTokens::session() const {
  auto token = session_->memory();
  if (!token) return std::nullopt;
  return core::server::session_tag(*token);
}

std::expected<FetchedToken, ServerError> ApiTokens::fetch(std::stop_token stop) {
  auto token = session_->token();
  if (!token) return std::unexpected(ServerError::SignedOut);
  const std::uint64_t tag = core::server::session_tag(*token);
  contract::client::RequestContext ctx;
  ctx.token = *token;
  ctx.stop = std::move(stop);
  auto answer = client_->gameserver_token(ctx);
  if (answer) return FetchedToken{std::move(answer->token), tag, answer->expires_at};
  using Kind = contract::client::ClientError::Kind;
  const auto& error = answer.error();
  if (error.kind() == Kind::InvalidBaseUrl || error.kind() == Kind::Transport)
    return std::unexpected(ServerError::ApiUnreachable);
  if (error.kind() == Kind::UnexpectedStatus) return std::unexpected(ServerError::SignedOut);
  if (error.status() == 401) return std::unexpected(ServerError::SignedOut);
  if (error.status() == 426) return std::unexpected(ServerError::UpgradeRequired);
  return std::unexpected(ServerError::ApiUnreachable);
}

}  // namespace tovrin::desktop::server
