// The route of the embedded browser-side files: GET "/assets/{*path}"
// answers a file of the table with its type and a year-long immutable
// cache, or 404 with no body.
#pragma once

#include <string_view>

#include "core/http/embedded.hpp"
#include "core/http/router.hpp"

namespace tovrin::core::assets {

inline constexpr std::string_view kCacheControl = "public, max-age=31536000, immutable";

// The answer for the extracted (percent-decoded) path after "/assets/".
http::Response serve(const http::EmbeddedTable& files, std::string_view path);

// The handler of "/assets/{*path}" over a table that lives as long as the program.
http::Handler handler(const http::EmbeddedTable& files);

}  // namespace tovrin::core::assets
