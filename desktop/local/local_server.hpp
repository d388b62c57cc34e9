// The local dedicated server of this computer, driven by one worker thread
// "qorva-local-server". The handle sends the worker numbered commands and
// answers the quick questions (presence, last plugin answer, pending connect
// command) from the shared record without waiting for it.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "core/ports/server_records.hpp"
#include "cs2-server-link/plugin.hpp"

namespace tovrin::desktop {
class LayerAnswer;
}
namespace tovrin::desktop::server {
class TokenSource;
}

namespace tovrin::desktop::local {

namespace fs = std::filesystem;

// Whether the game itself runs on this computer.
class GameProbe {
 public:
  virtual ~GameProbe() = default;
  virtual bool running() = 0;
};

struct Shared;
struct Sender;

class LocalServer {
 public:
  struct Parts {
    std::shared_ptr<core::ports::SetupStore> store;
    // The state folder of the set-up store; none gives NoFeed.
    std::optional<fs::path> state_dir;
    std::shared_ptr<const core::ports::Cs2Finder> finder;
    std::shared_ptr<server::TokenSource> tokens;
    std::shared_ptr<core::ports::Opener> opener;
    std::shared_ptr<LayerAnswer> layer;
    // Null: the game is never seen running.
    std::shared_ptr<GameProbe> game;
    // Reads the set-up file again before a start; may be empty.
    std::function<void()> refresh_setup;
  };

  // Starts the worker. NoFeed for a Dev build, a missing or unusable release
  // address or plugin key, or a store without a state folder.
  static std::expected<std::unique_ptr<LocalServer>, core::server::UnavailableReason> for_this_computer(
      const core::LauncherConfig& config, Parts parts);

  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  ~LocalServer();

  const fs::path& home() const { return home_; }

  core::server::ServerState state() const;
  core::server::PlayState play_state() const;

  // Each sends one command to the worker and returns at once.
  void prepare();
  void repair();
  void check_feed();
  // Return when the worker answered, or after 2 s.
  void start();
  void stop();
  // Stops the local server for good within 12 s; the worker serves later
  // commands again.
  void shutdown();

  core::server::Presence presence() const;
  std::optional<cs2_server_link::plugin::Info> last_info() const;
  std::optional<core::server::ConnectCommand> take_connect_command();
  // Returns at once; the outcome shows in play_state.
  void play(const core::ports::PlayRequest& request);

 private:
  LocalServer() = default;

  fs::path home_;
  std::chrono::seconds shutdown_limit_{12};
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<Sender> sender_;
};

}  // namespace tovrin::desktop::local
