// The ports through which the core reaches what only the desktop can do, each
// with the do-nothing default the core runs with alone. Every implementer is
// shared between threads; every operation is synchronous and may block
// (page handlers call them on the blocking pool), except Editor::install.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/ports/play_target.hpp"
#include "core/ports/records.hpp"
#include "core/ports/server_records.hpp"
#include "core/ports/setup_file.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core::ports {

using std::filesystem::path;

// A play handed to the game: what to play, for whom, and whether the game is
// to be started and joined to the server as part of it.
struct PlayRequest {
  std::optional<std::uint64_t> steam_id;
  ports::PlayTarget target;
  bool launch = false;
};

// Why a play did not start. The training pages show Unavailable as the
// flash "play-soon", Failed as "play-failed", and send NeedsSetup to "/setup".
enum class PlayProblem : std::uint8_t { Unavailable, Failed, NeedsSetup };

using Played = std::expected<void, PlayProblem>;

class GameServer {
 public:
  virtual ~GameServer() = default;
  virtual server::ServerState state() const = 0;
  virtual server::PlayState play_state() const = 0;
  // None when the local server can be offered, else why not.
  virtual std::optional<server::UnavailableReason> local_available() const = 0;
  virtual void prepare() = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void repair() = 0;
  virtual void check_feed() = 0;
  // Stops everything before exit, sign-out or reset.
  virtual void shutdown() = 0;
  virtual std::expected<std::string, server::ServerError> test_remote(const std::string& host, std::uint16_t port,
                                                                      const RemoteSecret& secret) = 0;
  virtual std::expected<std::string, server::ServerError> retest_remote() = 0;
  virtual server::Presence presence(std::optional<std::uint64_t> steam_id) const = 0;
  virtual server::LaunchKind launch_kind() const = 0;
  virtual Played play(PlayRequest request) = 0;
  virtual std::optional<server::ConnectCommand> take_connect_command() = 0;
  virtual std::optional<path> home() const = 0;
};

// Does nothing and offers nothing; tests' stand-ins override what they need.
class NoGameServer : public GameServer {
 public:
  server::ServerState state() const override { return server::state::NotChosen{}; }
  server::PlayState play_state() const override { return server::play_state::Idle{}; }
  std::optional<server::UnavailableReason> local_available() const override {
    return server::UnavailableReason::NoFeed;
  }
  void prepare() override {}
  void start() override {}
  void stop() override {}
  void repair() override {}
  void check_feed() override {}
  void shutdown() override {}
  std::expected<std::string, server::ServerError> test_remote(const std::string&, std::uint16_t,
                                                              const RemoteSecret&) override {
    return std::unexpected(server::ServerError::Unreachable);
  }
  std::expected<std::string, server::ServerError> retest_remote() override {
    return std::unexpected(server::ServerError::Unreachable);
  }
  server::Presence presence(std::optional<std::uint64_t>) const override { return server::Presence::Away; }
  server::LaunchKind launch_kind() const override { return server::LaunchKind::StartGame; }
  Played play(PlayRequest) override { return std::unexpected(PlayProblem::Unavailable); }
  std::optional<server::ConnectCommand> take_connect_command() override { return std::nullopt; }
  std::optional<path> home() const override { return std::nullopt; }
};

class GameStarter {
 public:
  virtual ~GameStarter() = default;
  // Whether play can be offered at all.
  virtual bool available() const = 0;
  virtual Played play(PlayRequest request) = 0;
};

class NoGameStarter final : public GameStarter {
 public:
  bool available() const override { return false; }
  Played play(PlayRequest) override { return std::unexpected(PlayProblem::Unavailable); }
};

class SetupStore;

// The core's own starter: hands a play to the game server once set-up is
// complete.
class ServerGame final : public GameStarter {
 public:
  ServerGame(std::shared_ptr<GameServer> server, std::shared_ptr<SetupStore> setup)
      : server_(std::move(server)), setup_(std::move(setup)) {}
  bool available() const override { return true; }
  Played play(PlayRequest request) override;

 private:
  std::shared_ptr<GameServer> server_;
  std::shared_ptr<SetupStore> setup_;
};

class Cs2Finder {
 public:
  virtual ~Cs2Finder() = default;
  virtual Cs2Scan scan() const = 0;
  virtual std::expected<Cs2Install, FolderProblem> check_folder(const path& folder) const = 0;
  virtual setup::Cs2Health check_saved(const path& folder) const = 0;
};

class NoCs2Finder final : public Cs2Finder {
 public:
  Cs2Scan scan() const override { return scan::NoSteam{}; }
  std::expected<Cs2Install, FolderProblem> check_folder(const path&) const override {
    return std::unexpected(FolderProblem::NoPak);
  }
  setup::Cs2Health check_saved(const path&) const override { return 0; }
};

using SetupChange = std::function<void(setup::SetupFile&)>;

class SetupStore {
 public:
  virtual ~SetupStore() = default;
  virtual setup::SetupFile load() const = 0;
  // Runs the change on the record; false when it was not kept.
  virtual bool update(SetupChange change) = 0;
  virtual std::optional<RemoteSecret> rcon_secret() const = 0;
  virtual bool save_remote_secret(const RemoteSecret& secret) = 0;
  virtual void clear_remote_secret() = 0;
};

// Everything in memory; changes are applied one at a time and in full.
class MemorySetupStore final : public SetupStore {
 public:
  setup::SetupFile load() const override;
  bool update(SetupChange change) override;
  std::optional<RemoteSecret> rcon_secret() const override;
  bool save_remote_secret(const RemoteSecret& secret) override;
  void clear_remote_secret() override;

 private:
  mutable std::mutex setup_lock_;
  setup::SetupFile setup_;
  mutable std::mutex secret_lock_;
  std::optional<RemoteSecret> secret_;
};

class Editor {
 public:
  virtual ~Editor() = default;
  virtual std::expected<void, EditorError> start() = 0;
  virtual std::expected<void, EditorError> open_demo(const path& demo, std::uint32_t round,
                                                     std::optional<std::uint64_t> player,
                                                     std::optional<std::uint32_t> grenade) = 0;
  virtual std::expected<void, EditorError> open_arena(const std::string& arena) = 0;
  virtual bool can_install() const = 0;
  // A task to await; ends with nothing or an error text.
  virtual Task<std::expected<void, std::string>> install() = 0;
};

inline constexpr std::string_view kCannotInstallEditor = "this launcher cannot install the editor";

class NoEditor final : public Editor {
 public:
  std::expected<void, EditorError> start() override { return std::unexpected(EditorError::Missing); }
  std::expected<void, EditorError> open_demo(const path&, std::uint32_t, std::optional<std::uint64_t>,
                                             std::optional<std::uint32_t>) override {
    return std::unexpected(EditorError::Missing);
  }
  std::expected<void, EditorError> open_arena(const std::string&) override {
    return std::unexpected(EditorError::Missing);
  }
  bool can_install() const override { return false; }
  Task<std::expected<void, std::string>> install() override;
};

class GameArtSource {
 public:
  virtual ~GameArtSource() = default;
  virtual std::optional<std::string> build() const = 0;
  virtual std::optional<std::string> map_art(const std::string& map) const = 0;
  virtual std::optional<RadarImage> radar(const std::string& map) const = 0;
  virtual std::optional<std::string> radar_level(const std::string& map, const std::string& level) const = 0;
  virtual std::optional<path> install_root() const = 0;
};

class NoGameArt final : public GameArtSource {
 public:
  std::optional<std::string> build() const override { return std::nullopt; }
  std::optional<std::string> map_art(const std::string&) const override { return std::nullopt; }
  std::optional<RadarImage> radar(const std::string&) const override { return std::nullopt; }
  std::optional<std::string> radar_level(const std::string&, const std::string&) const override {
    return std::nullopt;
  }
  std::optional<path> install_root() const override { return std::nullopt; }
};

class DemoPicker {
 public:
  virtual ~DemoPicker() = default;
  // Empty when cancelled.
  virtual std::vector<path> pick() = 0;
};

class NoDemoPicker final : public DemoPicker {
 public:
  std::vector<path> pick() override { return {}; }
};

class FolderDialog {
 public:
  virtual ~FolderDialog() = default;
  // Blocks until the dialog closes.
  virtual std::optional<path> pick_folder(const DialogTexts& texts) = 0;
};

class NoFolderDialog final : public FolderDialog {
 public:
  std::optional<path> pick_folder(const DialogTexts&) override { return std::nullopt; }
};

// The local dedicated server's facts for a support bundle: the installed
// plugin's and metamod's versions, the plugin's last report, and the last
// lines of the server's log, oldest first.
struct LocalServerFacts {
  std::optional<std::string> plugin_version;
  std::optional<std::string> metamod;
  std::optional<std::map<std::string, std::string>> qorva_info;
  std::vector<std::string> log_lines;
};

class SupportSources {
 public:
  virtual ~SupportSources() = default;
  virtual std::vector<path> log_files() const = 0;  // sorted
  virtual std::optional<LocalServerFacts> local_server() const = 0;
  virtual std::vector<std::string> secrets() const = 0;
};

class NoSupportSources final : public SupportSources {
 public:
  std::vector<path> log_files() const override { return {}; }
  std::optional<LocalServerFacts> local_server() const override { return std::nullopt; }
  std::vector<std::string> secrets() const override { return {}; }
};

// Opening addresses outside the program; always supplied by the desktop.
class Opener {
 public:
  virtual ~Opener() = default;
  virtual std::expected<void, std::string> open(const std::string& address) = 0;
  virtual std::expected<void, std::string> open_steam_install() = 0;
  virtual std::expected<void, std::string> open_steam_connect(const std::string& host, std::uint16_t port,
                                                              const std::optional<std::string>& password) = 0;
};

// The program's self-update; always supplied by the desktop.
class Updates {
 public:
  virtual ~Updates() = default;
  // The version of an update ready to install.
  virtual std::optional<std::string> available() const = 0;
  // Starts the install and returns at once.
  virtual std::expected<void, std::string> install() = 0;
  virtual UpdateProgress progress() const = 0;
  virtual void clear_failure() = 0;
};

// Stand-ins for the two desktop-only ports where the core runs alone (tests,
// the headless page server): nothing opens, no update is ever offered.
class NoOpener final : public Opener {
 public:
  std::expected<void, std::string> open(const std::string&) override {
    return std::unexpected(std::string("no browser in this program"));
  }
  std::expected<void, std::string> open_steam_install() override { return open({}); }
  std::expected<void, std::string> open_steam_connect(const std::string&, std::uint16_t,
                                                      const std::optional<std::string>&) override {
    return open({});
  }
};

class NoUpdates final : public Updates {
 public:
  std::optional<std::string> available() const override { return std::nullopt; }
  std::expected<void, std::string> install() override {
    return std::unexpected(std::string("no update is available"));
  }
  UpdateProgress progress() const override { return progress::Idle{}; }
  void clear_failure() override {}
};

// Where the session token is kept across runs.
class TokenVault {
 public:
  virtual ~TokenVault() = default;
  virtual std::optional<std::string> load() = 0;
  // True when the token was kept.
  virtual bool save(const std::string& token) = 0;
  virtual void clear() = 0;
};

class HelperProcess {
 public:
  struct TimedOut {};
  // The helper is gone; the code of a normal exit, none after a signal or a kill.
  struct Ended {
    std::optional<std::int32_t> code;
  };
  // A line, nothing within the limit, or the end.
  using Received = std::variant<std::string, TimedOut, Ended>;
  virtual ~HelperProcess() = default;
  // One line; the adapter adds the line end.
  virtual std::expected<void, std::string> send(const std::string& line) = 0;
  virtual Received receive(std::chrono::milliseconds limit) = 0;
  virtual void end() = 0;
};

class RenderHelper {
 public:
  virtual ~RenderHelper() = default;
  virtual std::optional<std::uint32_t> render_version() const = 0;
  virtual std::shared_ptr<HelperProcess> start() = 0;  // null when it could not start
};

class NoRenderHelper final : public RenderHelper {
 public:
  std::optional<std::uint32_t> render_version() const override { return std::nullopt; }
  std::shared_ptr<HelperProcess> start() override { return nullptr; }
};

// Whether the game client runs: none until the first look has answered.
class GameWatch {
 public:
  virtual ~GameWatch() = default;
  virtual std::optional<bool> running() const = 0;
};

class NoGameWatch final : public GameWatch {
 public:
  std::optional<bool> running() const override { return false; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point now() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace tovrin::core::ports
