// Security-relevant texts around starting and joining a dedicated server:
// RCON passwords, map names, connect links and console lines, masking of a
// secret, and the description of a program to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cs2-server-link/layer.hpp"

namespace cs2_server_link {

struct RconAddress {
  std::string host;
  std::string password;
  std::uint16_t port = 0;
  bool operator==(const RconAddress&) const = default;
};

struct LaunchCmd {
  std::filesystem::path program;
  std::vector<std::string> args;
  std::vector<std::pair<std::filesystem::path, std::string>> files;  // written before, removed after
  std::vector<std::string> hidden;  // output lines holding one of these never reach a log
  std::optional<std::filesystem::path> cwd;
  std::optional<std::filesystem::path> log;
  std::optional<RconAddress> rcon;
  bool own_group = false;

  // The program followed by its arguments, as a process receives them.
  std::vector<std::string> argv() const;

  // One line: program and arguments (quoted when they hold a space), with
  // the secret masked.
  std::string display(std::string_view secret) const;
};

namespace command {

inline constexpr std::string_view kPasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
inline constexpr std::string_view kMask = "********";

// A failure carries the random source's text, or none when it ran dry.
using Fill = std::function<std::expected<void, std::string>(std::span<std::uint8_t>)>;
std::expected<std::string, std::optional<std::string>> generate_password_with(const Fill& fill);
std::expected<std::string, std::optional<std::string>> generate_password();

bool valid_password(std::string_view text);
bool valid_map(std::string_view text);

// A bad host fails with the trimmed host.
std::expected<std::string, std::string> connect_url(std::string_view host, std::uint16_t port);
// A bad host fails with its text; a bad password with none.
std::expected<std::string, std::optional<std::string>> connect_console(std::string_view host, std::uint16_t port,
                                                                       std::optional<std::string_view> password);

std::string mask(std::string_view text, std::string_view secret);

// Starts the program detached; a thread reaps it when it ends.
std::expected<void, std::error_code> open(const LaunchCmd& command);
LaunchCmd open_in_bottle(const Layer& layer, std::string_view link);

}  // namespace command
}  // namespace cs2_server_link
