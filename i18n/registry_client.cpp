#include "i18n/registry_client.hpp"

#include "contract/client/api_client.hpp"

namespace tovrin::i18n {

RegistryFetch registry_fetch(const contract::client::ApiClient& client) {
  return [client]() -> std::expected<std::string, std::string> {
    auto prepared = client.request(contract::http::Method::Get, "v1/i18n/locales", contract::client::RequestContext{});
    if (!prepared) return std::unexpected(prepared.error().display());
    auto response = client.send(std::move(*prepared));
    if (!response) return std::unexpected(response.error().display());
    if (response->status < 200 || response->status > 299)
      return std::unexpected(contract::client::decode_error(std::move(*response)).display());
    return std::move(response->body);
  };
}

}  // namespace tovrin::i18n
