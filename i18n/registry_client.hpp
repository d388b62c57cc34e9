// The language registry fetch over the service client: GET "v1/i18n/locales"
// with no session, language or forwarded client data.
#pragma once

#include "i18n/texts.hpp"

namespace tovrin::contract::client {
class ApiClient;
}

namespace tovrin::i18n {

// A 2xx answer gives its body; anything else the client error's text.
RegistryFetch registry_fetch(const contract::client::ApiClient& client);

}  // namespace tovrin::i18n
