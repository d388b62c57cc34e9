// The one application state handed to every page handler and layer.
#pragma once

#include <memory>

#include "core/config/launcher_config.hpp"

namespace tovrin::contract::client {
class ApiClient;
}

namespace tovrin::core {

struct AppState {
  std::shared_ptr<const LauncherConfig> config;
  // The service client; page handlers reach it through web::ask.
  std::shared_ptr<const contract::client::ApiClient> api;
};

}  // namespace tovrin::core
