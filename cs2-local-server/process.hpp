// The supervisor of the dedicated-server process: starts it with its output
// masked into a log file (or through pipes), keeps a short masked tail,
// notices its end, asks it to quit and kills it when it does not, removes
// what was written for it and ends what it left behind. Also adopts a
// server known only from the state file, and stops one known by its folder.
//
// Secrets are masked inside this program before a byte reaches the log, so
// no secret ever sits on a command line, and texts hidden after the start
// (game-server tokens) are masked from then on.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cs2-local-server/ownership.hpp"
#include "cs2-local-server/play.hpp"
#include "cs2-server-link/command.hpp"
#include "cs2-server-link/rcon.hpp"

namespace cs2_local_server::process {

namespace fs = std::filesystem;
using cs2_server_link::LaunchCmd;
using cs2_server_link::RconAddress;
using cs2_server_link::ServerState;
using state_file::Procs;

struct ServerExit {
  enum class Kind { Clean, Code, Signal };
  Kind kind = Kind::Clean;
  int code = 0;
  bool operator==(const ServerExit&) const = default;
};

class ServerChild {
 public:
  virtual ~ServerChild() = default;
  virtual std::vector<std::string> lines() = 0;
  virtual std::optional<ServerExit> exited() = 0;
  virtual void quit() = 0;
  virtual void kill() = 0;
  virtual std::uint32_t pid() = 0;
  // Masks the text in everything written to the log from now on.
  virtual void hide(const std::string&) {}
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // masks: texts masked in everything the server writes, from its first byte.
  virtual std::expected<std::unique_ptr<ServerChild>, std::error_code> spawn(const LaunchCmd& command,
                                                                             const std::vector<std::string>& masks) = 0;
  virtual void open(const fs::path& path) = 0;
};

std::expected<std::unique_ptr<ServerChild>, std::error_code> spawn_system(const LaunchCmd& command,
                                                                          const std::vector<std::string>& masks);

class SystemLauncher final : public Launcher {
 public:
  std::expected<std::unique_ptr<ServerChild>, std::error_code> spawn(const LaunchCmd& command,
                                                                     const std::vector<std::string>& masks) override;
  void open(const fs::path& path) override;
};

struct EndsThrough {
  fs::path folder;
  bool install_layout = false;
  std::shared_ptr<Procs> procs;
};

class ServerProcess {
 public:
  // hidden: texts masked from the start, as if given to hide before it.
  static std::expected<ServerProcess, std::error_code> start(Launcher& launcher, const LaunchCmd& command,
                                                             const std::string& secret, std::string map,
                                                             std::uint16_t port, std::vector<std::string> hidden = {});
  static ServerProcess adopted(std::unique_ptr<ServerChild> child, const ServerState& state,
                               std::vector<fs::path> remove);

  ServerProcess(ServerProcess&&) noexcept = default;
  ServerProcess& operator=(ServerProcess&&) = delete;
  ~ServerProcess();

  void hide(const std::string& text);
  bool read_output();
  std::vector<std::string> tail(std::size_t n) const;
  bool tick();
  bool due();
  void stop();
  void end_now(bool keep_files) &&;
  void detach() &&;
  void end_child();
  ServerProcess ends_through(fs::path folder, bool install_layout, std::shared_ptr<Procs> procs) &&;
  void set_ends_through(fs::path folder, bool install_layout, std::shared_ptr<Procs> procs);
  void remove_on_exit(const fs::path& path);
  void remove_files();

  const std::string& command() const { return command_; }
  const std::string& map() const { return map_; }
  std::uint16_t port() const { return port_; }
  std::uint32_t pid() const { return child_->pid(); }
  std::optional<ServerExit> exit() const { return exit_; }
  bool is_adopted() const { return adopted_; }

 private:
  ServerProcess() = default;
  std::deque<std::string> lines_;
  std::string command_;
  std::string map_;
  std::string secret_;
  std::vector<std::string> hidden_;
  std::vector<fs::path> remove_;
  std::optional<EndsThrough> ends_;
  std::optional<ServerExit> exit_;
  std::optional<ServerExit> seen_exit_;
  std::chrono::steady_clock::time_point started_;
  std::optional<std::chrono::steady_clock::time_point> stop_asked_;
  std::unique_ptr<ServerChild> child_;
  std::uint16_t port_ = 0;
  bool adopted_ = false;
  bool detached_ = false;
};

std::unique_ptr<ServerChild> adopt(const ServerState& state, std::shared_ptr<Procs> procs);

enum class StopKind { Refused, Quit, Ended };
struct StopResult {
  StopKind kind = StopKind::Quit;
  std::size_t ended = 0;
};

StopResult stop_from_home(cs2_server_link::Rcon* link, const fs::path& folder, bool install_layout, Procs& procs,
                          play::Clock& clock);
StopResult stop(cs2_server_link::Rcon* link, const ServerState& state, Procs& procs, play::Clock& clock,
                cs2_server_link::Owner asking);
void quit_over_rcon(const RconAddress& address);
std::string text_of(std::string_view bytes);

}  // namespace cs2_local_server::process
