// The desktop's game server: every game-server question and request of the
// pages. The set-up record chooses, on each call, between the local server
// of this computer (forwarded to LocalServer) and a self-hosted server,
// which this service tests, keeps supplied with game-server tokens through
// one worker thread, and plays targets on, one thread per play.
#pragma once

#include <atomic>
#include <functional>
#include <string_view>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <variant>

#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "cs2-local-server/play.hpp"
#include "desktop/local/token_source.hpp"
#include "desktop/server/local_side.hpp"

namespace cs2_server_link {
class Rcon;
}
namespace tovrin::desktop {
class LayerAnswer;
}
namespace tovrin::desktop::local {
class LocalServer;
class GameProbe;
}  // namespace tovrin::desktop::local
namespace tovrin::desktop::setup {
class FileSetupStore;
}

namespace tovrin::desktop::server {

struct Request;
using Timestamp = std::chrono::sys_time<std::chrono::nanoseconds>;

// A self-hosted server as this service uses it.
struct Remote {
  std::string host;
  std::string rcon_password;
  std::optional<std::string> join_password;
  std::uint16_t port = 0;
  bool same_server(const Remote& other) const { return host == other.host && port == other.port; }
  friend bool operator==(const Remote&, const Remote&) = default;
};

// The token a play (or the worker) delivered to the self-hosted server.
struct Held {
  std::string host;
  std::string text;
  std::uint64_t tag = 0;
  std::uint64_t id = 0;
  std::optional<Timestamp> expires;
  std::uint16_t port = 0;
};

// When a launch was last handed to the player, and for which server.
struct Launched {
  std::string host;
  std::chrono::steady_clock::time_point at;
  std::uint16_t port = 0;
};

// The token worker's flags, shared with the port calls.
struct Worker {
  std::mutex stop_lock;
  bool stop = false;
  // Requested with stop: the worker's token fetch in flight ends with it.
  std::stop_source stopping;
  std::mutex ended_lock;
  bool ended = false;
  std::condition_variable wake;
  std::condition_variable done;
  // Waits up to the period unless stopped; true when stop is set.
  bool rest(std::chrono::milliseconds period);
  bool has_ended();
};

enum class PlayOutcomeKind : std::uint8_t { Failed, Opened, Connect, Handed, OnServer, Dropped };

struct PlayOutcome {
  PlayOutcomeKind kind = PlayOutcomeKind::Dropped;
  // Failed: the failure; the others: a failure on the way, when any.
  std::optional<core::server::ServerError> error;
  std::optional<core::server::ConnectCommand> command;  // Connect
};

using core::server::ServerError;

struct Shared : std::enable_shared_from_this<Shared> {
  std::mutex worker_lock;
  std::shared_ptr<Worker> worker;
  std::shared_ptr<core::ports::Opener> opener;
  std::shared_ptr<TokenSource> tokens;
  std::shared_ptr<cs2_local_server::play::Clock> clock;
  mutable std::mutex refused_lock;
  std::set<std::tuple<std::string, std::uint16_t, std::string>> refused;
  std::mutex statuses_lock;
  std::map<std::pair<std::string, std::uint16_t>, core::server::ServerState> statuses;
  std::mutex held_lock;
  std::optional<Held> held;
  std::atomic<std::uint64_t> next_hold{0};
  std::mutex play_lock;
  mutable std::mutex play_state_lock;
  core::server::PlayState play = core::server::play_state::Idle{};
  std::atomic<std::uint64_t> play_id{0};
  // Requested by each shutdown once it raised the play id: a play's token
  // fetch ends with it.
  ShutdownStop shutdown_stop;
  std::mutex connect_command_lock;
  std::optional<core::server::ConnectCommand> connect_command;
  std::mutex joining_lock;
  std::optional<Launched> joining_mark;
  std::shared_ptr<setup::FileSetupStore> setup;
  std::shared_ptr<std::atomic<core::setup::Cs2Health>> cs2_health;
  std::shared_ptr<LayerAnswer> layer;
  std::chrono::milliseconds rest_period{5000};
  // How long a connection to a self-hosted server may take.
  std::chrono::milliseconds connect_limit{3000};
  // Starts the service's threads; tests put one in that fails.
  std::function<bool(std::string_view, std::function<void()>)> spawner;

  void set_status(const Remote& server, core::server::ServerState state);
  std::optional<core::server::ServerState> status(const Remote& server);
  bool joining(const Remote& server);
  void clear_joining();

  std::optional<Remote> saved_remote() const;
  bool blocked(const Remote& server) const;
  std::expected<cs2_server_link::Rcon, ServerError> connect(const Remote& server);
  std::expected<std::string, ServerError> test_and_keep(const Remote& server, bool asked);
  void remember_refusal(const Remote& server);

  std::uint64_t hold(const Remote& server, const std::string& text, std::uint64_t tag);
  void clear_held();
  PlayOutcome run_play(std::uint64_t play_id, const Remote& server, const Request& request, std::stop_token stop);

  static void run_worker(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Worker>& worker);
  void start_worker();

  bool current(std::uint64_t id, std::uint64_t tag) const;
};


class DesktopServer final : public core::ports::GameServer, public support_sources::LocalSide {
 public:
  struct Handles {
    std::shared_ptr<setup::FileSetupStore> setup;
    std::shared_ptr<std::atomic<core::setup::Cs2Health>> cs2_health;
    std::shared_ptr<const core::ports::Cs2Finder> finder;
    std::shared_ptr<core::ports::Opener> opener;
    std::shared_ptr<TokenSource> tokens;
    std::shared_ptr<LayerAnswer> layer;
    std::shared_ptr<local::GameProbe> game;
  };
  DesktopServer(const core::LauncherConfig& config, Handles handles);
  ~DesktopServer() override;

  core::server::ServerState state() const override;
  core::server::PlayState play_state() const override;
  std::optional<core::server::UnavailableReason> local_available() const override;
  void prepare() override;
  void start() override;
  void stop() override;
  void repair() override;
  void check_feed() override;
  void shutdown() override;
  std::expected<std::string, ServerError> test_remote(const std::string& host, std::uint16_t port,
                                                      const core::ports::RemoteSecret& secret) override;
  std::expected<std::string, ServerError> retest_remote() override;
  core::server::Presence presence(std::optional<std::uint64_t> steam_id) const override;
  core::server::LaunchKind launch_kind() const override;
  core::ports::Played play(core::ports::PlayRequest request) override;
  std::optional<core::server::ConnectCommand> take_connect_command() override;
  std::optional<std::filesystem::path> home() const override;

  std::optional<cs2_server_link::plugin::Info> last_info() const override;

  // Tests: the shared record and its timings.
  const std::shared_ptr<Shared>& shared() const { return shared_; }

 private:
  bool local_chosen() const;
  bool remote_chosen() const;

  std::unique_ptr<local::LocalServer> local_;
  core::server::UnavailableReason reason_ = core::server::UnavailableReason::NoFeed;
  std::shared_ptr<Shared> shared_;
};

}  // namespace tovrin::desktop::server
