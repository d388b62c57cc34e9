/*
 * Converts between the launcher's play types and those of the cs2-local-server play sequence,
 * requests on the way in and failures on the way out. A rejected id ends the conversion before a
 * Request exists. On the way out two layers of failure, the sequence's refusals and the plugin
 * link's errors, become one ServerError.
 */
#include "desktop/local/request.hpp"

#include "core/routes/game/editor.hpp"

namespace tovrin::desktop::server {

namespace play = cs2_local_server::play;
using core::server::ServerError;
using cs2_server_link::LinkError;
using cs2_server_link::plugin::PluginError;

std::expected<Request, ServerError> Request::of(const core::ports::PlayRequest& request) {
  Request out;
  out.steam_id = request.steam_id;
  out.launch = request.launch;
  // The set id is taken over as text; arena and lineup ids go through arena_id below.
  if (const auto* set = std::get_if<core::ports::PlaySet>(&request.target.what)) {
    out.target = play::SetRequest{set->id.text()};
    return out;
  }
  // std::get throws when the target holds neither a set nor an arena, so a new kind of target
  // needs its own branch above.
  const auto& arena = std::get<core::ports::PlayArena>(request.target.what);
  auto id = core::routes::game::arena_id(arena.arena);
  if (!id) return std::unexpected(ServerError::TargetNotFound);
  std::optional<std::string> lineup;
  // A missing lineup is fine and stays empty. One that is given but rejected fails the whole
  // request, so the arena is not played without it.
  if (arena.lineup) {
    lineup = core::routes::game::arena_id(arena.lineup);
    if (!lineup) return std::unexpected(ServerError::TargetNotFound);
  }
  out.target = play::ArenaRequest{*id, lineup};
  return out;
}

ServerError play_error(const play::PlayError& error) {
  // Refused carries its cause in reason; the other kinds are read from error.plugin.
  if (error.kind == play::PlayError::Kind::Refused) {
    switch (error.reason) {
      case play::Reason::TokenRefused: return ServerError::TokenRefused;
      case play::Reason::PlayNoSession: return ServerError::PlayNoSession;
      case play::Reason::PlayDenied: return ServerError::TokenRefused;
      case play::Reason::SessionUpgrade: return ServerError::PluginTooOld;
      case play::Reason::TargetNotFound: return ServerError::TargetNotFound;
      case play::Reason::TargetNoMap: return ServerError::TargetNoMap;
      case play::Reason::ApiUnreachable: return ServerError::ApiUnreachable;
      case play::Reason::Timeout: return ServerError::Timeout;
    }
    return ServerError::Timeout;
  }
  const PluginError& p = error.plugin;
  switch (p.kind) {
    case PluginError::Kind::Link:
      switch (p.link.kind) {
        case LinkError::Kind::Refused: return ServerError::RefusedPassword;
        case LinkError::Kind::Transport: return ServerError::Unreachable;
        case LinkError::Kind::NoAnswer: return ServerError::PluginTooOld;
        case LinkError::Kind::PeerError:
        case LinkError::Kind::Protocol: return ServerError::PluginMissing;
      }
      return ServerError::Unreachable;
    case PluginError::Kind::PluginMissing: return ServerError::PluginMissing;
    case PluginError::Kind::PluginTooOld: return ServerError::PluginTooOld;
    case PluginError::Kind::PluginTooNew: return ServerError::LauncherTooOld;
    case PluginError::Kind::CommandTooLong: return ServerError::TokenRefused;
    case PluginError::Kind::ErrorCode: return ServerError::TargetNotFound;
  }
  return ServerError::Unreachable;
}

}  // namespace tovrin::desktop::server
