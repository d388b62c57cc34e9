// The game server as the pages see it: its state, the progress of the last
// play request, where the player stands, and the failure reasons. Answered by
// the GameServer port (core/ports/ports.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tovrin::core::server {

// Failure reasons, in the order of their code names.
enum class ServerError : std::uint8_t {
  Offline, NoRelease, Signature, DiskFull, WriteDenied, NoLinks, FileMissing, Cs2Missing, Cs2Updating,
  SignedOut, UpgradeRequired, ApiUnreachable, SteamclientMissing, LayerNoDrive, PortBusy, Exited, Timeout,
  PluginMissing, PasswordOverridden, NewerProgram, BadAddress, Unreachable, RefusedPassword, PluginTooOld,
  LauncherTooOld, TokenRefused, PlayNoSession, TargetNotFound, TargetNoMap,
};

// "cs2_updating", "unreachable", ...
std::string_view code(ServerError error);
// "server-error-" and the code with "_" turned into "-".
std::string text_key(ServerError error);

enum class UnavailableReason : std::uint8_t { NoLayer, Soon, NoFeed };
enum class PrepareStep : std::uint8_t { Download, Verify, Folder };

namespace state {
struct NotChosen {};
struct Unavailable { UnavailableReason reason; };
struct Preparing { PrepareStep step; };
struct PrepareFailed { ServerError error; };
struct Stopped {};
struct Starting {};
struct Ready { std::uint16_t port; };
struct Stopping {};
struct WaitingForUpdate {};
struct Failed { std::vector<std::string> lines; ServerError error; };
struct RemoteOk { std::string version; };
struct RemoteProblem { ServerError error; };
}  // namespace state

// The chosen game server's state; the variant's index is its number.
using ServerState = std::variant<state::NotChosen, state::Unavailable, state::Preparing, state::PrepareFailed,
                                 state::Stopped, state::Starting, state::Ready, state::Stopping,
                                 state::WaitingForUpdate, state::Failed, state::RemoteOk, state::RemoteProblem>;

namespace play_state {
struct Idle {};
struct Working { bool starting; };
struct Connect {};
struct Failed { ServerError error; };
}  // namespace play_state

// What the latest play request is doing.
using PlayState = std::variant<play_state::Idle, play_state::Working, play_state::Connect, play_state::Failed>;

// Where the player stands relative to the chosen server.
enum class Presence : std::uint8_t { Launching, OnServer, Joining, Away };

// The console line a page offers: shown with the join password masked,
// copied in full.
struct ConnectCommand {
  std::string masked;
  std::string full;
  friend bool operator==(const ConnectCommand&, const ConnectCommand&) = default;
};

// Which launch control the page shell shows.
enum class LaunchKind : std::uint8_t { StartGame, ConnectCommand };

}  // namespace tovrin::core::server
