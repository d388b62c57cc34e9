// The desktop's source of game-server tokens: the signed-in session and the
// service's API. The local server, the self-hosted server's worker and the
// plays all ask the same one.
#pragma once

#include <memory>
#include <string_view>

#include "desktop/local/token_source.hpp"

namespace tovrin::contract::client {
class ApiClient;
}
namespace tovrin::core::session {
class Session;
}

namespace tovrin::desktop::server {

// POST v1/auth/gameserver/token with the session's token.
class ApiTokens final : public TokenSource {
 public:
  ApiTokens(std::shared_ptr<const contract::client::ApiClient> client, std::string_view api_base,
            std::shared_ptr<core::session::Session> session);
  std::optional<std::uint64_t> session() const override;
  std::string api_url() const override { return api_url_; }
  std::expected<FetchedToken, core::server::ServerError> fetch(std::stop_token stop) override;

 private:
  std::shared_ptr<const contract::client::ApiClient> client_;
  std::string api_url_;
  std::shared_ptr<core::session::Session> session_;
};

}  // namespace tovrin::desktop::server
