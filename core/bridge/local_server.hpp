// The local page server: HTTP on 127.0.0.1 at a port the system picks,
// serving the guarded router until the process ends.
#pragma once

#include <expected>
#include <string>
#include <system_error>

#include "core/http/router.hpp"
#include "core/runtime/runtime.hpp"

namespace tovrin::core::bridge {

struct LocalServer {
  std::string base_url;  // "http://127.0.0.1:<port>"
  std::string boot_url;  // base_url + "/__boot/<token>"
};

struct StartError {
  std::error_code code;
  std::string message;
};

// Binds, draws the launch token, and starts serving on the runtime.
std::expected<LocalServer, StartError> start(Runtime& runtime, http::Router router);

}  // namespace tovrin::core::bridge
