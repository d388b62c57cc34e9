// The dedicated server's command line: its arguments and RCON configuration
// file, the Linux and Windows programs of an install, and the Windows server
// started inside a CrossOver bottle through the console wrapper.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cs2-assets/install/install.hpp"
#include "cs2-local-server/feed.hpp"
#include "cs2-server-link/command.hpp"
#include "cs2-server-link/layer.hpp"

namespace cs2_local_server::command {

namespace fs = std::filesystem;
using cs2_server_link::LaunchCmd;

struct CommandError {
  enum class Kind { UnsupportedPlatform, BadMap, BadPassword, NoPort, NoProgram, NoLayer, NoDrive };
  Kind kind = Kind::UnsupportedPlatform;
  std::string map;   // BadMap
  fs::path root;     // NoProgram
  bool operator==(const CommandError&) const = default;
};

inline constexpr const char* kHost = "127.0.0.1";

std::pair<std::vector<std::string>, std::vector<std::pair<fs::path, std::string>>> server_args(
    const fs::path& root, std::string_view map, std::uint16_t port, std::string_view password, bool write_config);

std::expected<LaunchCmd, CommandError> command_with(const cs2_assets::Fs& fs, ServerPlatform platform,
                                                    const fs::path& root, std::string_view map, std::uint16_t port,
                                                    std::string_view password, bool write_config);

std::expected<LaunchCmd, CommandError> layer_server_command(const cs2_assets::Fs& fs, const cs2_server_link::Layer& layer,
                                                            const fs::path& root, const fs::path& console,
                                                            std::string_view map, std::uint16_t port,
                                                            std::string_view password);

}  // namespace cs2_local_server::command
