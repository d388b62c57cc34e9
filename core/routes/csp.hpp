// The content security policy of every page: everything from the page
// server itself, pictures and media also from the service's origins, and
// pictures from the game platform's avatar and image hosts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::core::csp {

// The policy text for the configuration's API base and web-site base.
std::string content_security_policy(std::string_view api_url, std::string_view app_url);

// The origin ("scheme://host[:port]") of an http or https address, or none.
std::optional<std::string> origin(std::string_view address);

}  // namespace tovrin::core::csp
