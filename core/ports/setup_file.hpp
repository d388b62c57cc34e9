// The core's set-up record: the chosen CS2 folder and game server, and how
// far the set-up wizard got. Kept by the SetupStore port.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace tovrin::core::setup {

struct NoServer {
  friend bool operator==(const NoServer&, const NoServer&) = default;
};
struct LocalServer {
  bool autostart = false;
  friend bool operator==(const LocalServer&, const LocalServer&) = default;
};
struct RemoteServer {
  std::string host;
  std::uint16_t port = 0;
  friend bool operator==(const RemoteServer&, const RemoteServer&) = default;
};
using ServerChoice = std::variant<NoServer, LocalServer, RemoteServer>;

struct SetupFile {
  std::optional<std::filesystem::path> cs2_folder;
  ServerChoice server;
  bool later = false;  // set-up put off
  bool done = false;   // the wizard was finished
  friend bool operator==(const SetupFile&, const SetupFile&) = default;

  // A CS2 folder and a server are chosen and the wizard is done.
  bool complete() const { return cs2_folder.has_value() && !std::holds_alternative<NoServer>(server) && done; }
};

// 0: healthy or nothing to check; 1: the game is missing from the
// remembered folder; 2: Steam is updating it there.
using Cs2Health = std::uint8_t;

}  // namespace tovrin::core::setup
