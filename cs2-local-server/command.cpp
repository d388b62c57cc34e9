/*
 * Turns a map, port and password into a launch description for the dedicated server, without
 * starting anything or writing files. Both launch functions validate the inputs first, then find
 * the program, then take the shared arguments from server_args. Configuration files come back as
 * path and content pairs in the result, so the caller must write them before the server starts.
 */
#include "cs2-local-server/command.hpp"

namespace cs2_local_server::command {
namespace {

// Reports the first failure in the order map, password, port. The error carries the bad map name
// but not the password.
std::optional<CommandError> checks(std::string_view map, std::uint16_t port, std::string_view password) {
  if (!cs2_server_link::command::valid_map(map)) return CommandError{CommandError::Kind::BadMap, std::string(map), {}};
  if (!cs2_server_link::command::valid_password(password)) return CommandError{CommandError::Kind::BadPassword, {}, {}};
  if (port == 0) return CommandError{CommandError::Kind::NoPort, {}, {}};
  return std::nullopt;
}

}  // namespace

// Does no validation of its own, and places the password between quotes in the file, so checks
// must have passed beforehand.
std::pair<std::vector<std::string>, std::vector<std::pair<fs::path, std::string>>> server_args(
    const fs::path& root, std::string_view map, std::uint16_t port, std::string_view password, bool write_config) {
  std::vector<std::string> args = {"-dedicated", "-usercon", "-insecure", "-ip", kHost, "-port", std::to_string(port),
                                   "-maxplayers", "64", "+sv_lan", "1", "+sv_hibernate_when_empty", "0"};
  std::vector<std::pair<fs::path, std::string>> files;
  if (write_config) {
    // With a configuration file the password stays off the command line; the name after +exec must
    // match the file name below.
    args.insert(args.end(), {"+exec", "qorva_rcon.cfg"});
    files.emplace_back(root / "game" / "csgo" / "cfg" / "qorva_rcon.cfg",
                       "rcon_password \"" + std::string(password) + "\"\n");
  } else {
    args.insert(args.end(), {"+rcon_password", std::string(password)});
  }
  args.insert(args.end(), {"+map", std::string(map)});
  return {std::move(args), std::move(files)};
}

std::expected<LaunchCmd, CommandError> command_with(const cs2_assets::Fs& fs, ServerPlatform platform,
                                                    const fs::path& root, std::string_view map, std::uint16_t port,
                                                    std::string_view password, bool write_config) {
  // A default CommandError has the kind UnsupportedPlatform. Crossover servers are built by
  // layer_server_command instead.
  if (platform == ServerPlatform::Crossover) return std::unexpected(CommandError{});
  if (auto e = checks(map, port, password)) return std::unexpected(*e);
  // The cast goes by numeric value, so the Linux and Windows enumerators must have matching values
  // in both enums.
  auto binary = cs2_assets::server_binary(fs, static_cast<cs2_assets::Platform>(platform), root);
  if (!binary) return std::unexpected(CommandError{CommandError::Kind::NoProgram, {}, root});
  auto [args, files] = server_args(root, map, port, password, write_config);
  LaunchCmd cmd;
  cmd.program = binary->first;
  cmd.args = std::move(args);
  cmd.files = std::move(files);
  cmd.cwd = binary->second;
  cmd.rcon = cs2_server_link::RconAddress{kHost, std::string(password), port};
  cmd.own_group = true;
  return cmd;
}

std::expected<LaunchCmd, CommandError> layer_server_command(const cs2_assets::Fs& fs, const cs2_server_link::Layer& layer,
                                                            const fs::path& root, const fs::path& console,
                                                            std::string_view map, std::uint16_t port,
                                                            std::string_view password) {
  if (auto e = checks(map, port, password)) return std::unexpected(*e);
  const fs::path program = root / "game" / "bin" / "win64" / "cs2.exe";
  if (!fs.is_file(program)) return std::unexpected(CommandError{CommandError::Kind::NoProgram, {}, root});
  // The program and the console wrapper are both passed as Windows paths, so the launch fails with
  // NoDrive if either has none. The working directory below stays a host path.
  auto program_win = layer.windows_path(fs, program);
  auto console_win = layer.windows_path(fs, console);
  if (!program_win || !console_win) return std::unexpected(CommandError{CommandError::Kind::NoDrive, {}, {}});
  // Always asks for the configuration file, so the password is not among the arguments here.
  auto [server, files] = server_args(root, map, port, password, true);
  LaunchCmd cmd;
  cmd.program = layer.command();
  // Order matters: the bottle options come first, then the wrapper, then the server program as the
  // wrapper's first argument, followed by the server's own arguments.
  cmd.args = {"--bottle", layer.bottle, "--cx-app", *console_win, *program_win};
  cmd.args.insert(cmd.args.end(), server.begin(), server.end());
  cmd.files = std::move(files);
  cmd.hidden = {"CTextConsoleWin::GetLine"};
  cmd.cwd = root / "game" / "bin" / "win64";
  cmd.rcon = cs2_server_link::RconAddress{kHost, std::string(password), port};
  cmd.own_group = false;
  return cmd;
}

}  // namespace cs2_local_server::command
