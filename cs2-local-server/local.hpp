// The launcher's own start of the local dedicated server: checks, a free
// port, a fresh RCON password, the claimed state file, the rebuilt home, the
// token file and the command line, handed to the supervisor. A failure after
// the claim takes back what the start did.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "cs2-local-server/command.hpp"
#include "cs2-local-server/home.hpp"
#include "cs2-local-server/port.hpp"
#include "cs2-local-server/process.hpp"

namespace cs2_local_server::local {

namespace fs = std::filesystem;
using cs2_server_link::ServerState;

struct StartError {
  enum class Kind { Busy, NoAddons, PortBusy, SteamclientMissing, HomeInUse, Password, Home, Command, StateFile, Spawn };
  Kind kind = Kind::Busy;
  std::string password;            // Password: the random source's text, empty when it ran dry
  home::HomeError home;            // Home
  command::CommandError command;   // Command
  std::error_code io;              // StateFile, Spawn
};
// "busy", "no_addons", ..., "no_layer"/"no_drive"/"command" for Command, ...
std::string_view reason_word(const StartError& error);

struct StartRequest {
  std::optional<std::string> token;  // the token file's text
  std::optional<fs::path> user_home;
  std::optional<fs::path> overlay_source;
  fs::path state_dir;
  fs::path cs2_install;
  std::string map;
  cs2_server_link::Channel channel = cs2_server_link::Channel::Stable;
  cs2_server_link::Owner owner = cs2_server_link::Owner::Launcher;
};

inline constexpr std::uint16_t kFirstPort = 27015;
inline constexpr std::uint16_t kLastPort = 27114;

// The console wrapper's bytes, written into the home for CrossOver starts.
std::string_view console_wrapper();

std::expected<cs2_server_link::LaunchCmd, command::CommandError> command_from_home(
    ServerPlatform platform, const std::optional<cs2_server_link::Layer>& layer, const fs::path& home,
    std::string_view map, std::uint16_t port, std::string_view password);
std::expected<void, home::HomeError> rebuild_home(ServerPlatform platform, const StartRequest& request,
                                                  const fs::path& home);
home::HomeError home_error(const std::error_code& error);
void undo(const fs::path& state_path, const ServerState& state, bool clean_home);

std::expected<std::pair<process::ServerProcess, ServerState>, StartError> start(
    ServerPlatform platform, process::Launcher& launcher, port::PortProbe& ports,
    std::shared_ptr<state_file::Procs> procs, const StartRequest& request);

}  // namespace cs2_local_server::local
