/*
 * Turns a service client into the callable that fetches the registry body. Failures to prepare, to
 * send, or a status outside 200 to 299 all come back as a Fetch error with the client error's
 * text.
 */
#include "i18n/registry_client.hpp"

#include "contract/client/api_client.hpp"

namespace tovrin::i18n {

RegistryFetch registry_fetch(const contract::client::ApiClient& client) {
  // Captures its own copy of the client, so the callable does not depend on the caller's
  // reference.
  return [client](std::stop_token stop) -> std::expected<std::string, Error> {
    auto failed = [](const contract::client::ClientError& error) {
      return std::unexpected(Error{Error::Kind::Fetch, error.display()});
    };
    // No session, language or client data: only the stop.
    contract::client::RequestContext ctx;
    ctx.stop = std::move(stop);
    auto prepared = client.request(contract::http::Method::Get, "v1/i18n/locales", ctx);
    if (!prepared) return failed(prepared.error());
    auto response = client.send(std::move(*prepared));
    if (!response) return failed(response.error());
    if (response->status < 200 || response->status > 299)
      return failed(contract::client::decode_error(std::move(*response)));
    return std::move(response->body);
  };
}

}  // namespace tovrin::i18n
