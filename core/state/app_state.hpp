// The one application state handed to every page handler and layer.
#pragma once

#include <memory>

#include "core/config/launcher_config.hpp"

namespace tovrin::core {

struct AppState {
  std::shared_ptr<const LauncherConfig> config;
};

}  // namespace tovrin::core
