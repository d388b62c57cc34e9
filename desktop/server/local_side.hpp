// What the support bundle asks of the game-server service about the local
// server: its home folder and the plugin's last answer.
#pragma once

#include <filesystem>
#include <optional>

#include "cs2-server-link/plugin.hpp"

namespace tovrin::desktop::support_sources {

class LocalSide {
 public:
  virtual ~LocalSide() = default;
  virtual std::optional<std::filesystem::path> home() const = 0;
  virtual std::optional<cs2_server_link::plugin::Info> last_info() const = 0;
};

}  // namespace tovrin::desktop::support_sources
