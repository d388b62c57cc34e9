// "Play" on a running server: optionally hand the plugin a token and wait
// for its session, send the play request, then follow the plugin's info
// answers until the target is ready, has failed or 60 s have passed.
#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "cs2-server-link/plugin.hpp"

namespace cs2_local_server::play {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point now() = 0;
  virtual void sleep(std::chrono::nanoseconds d) = 0;
};

class SystemClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
  void sleep(std::chrono::nanoseconds d) override;
};

struct SetRequest {
  std::string data;
};
struct ArenaRequest {
  std::string arena;
  std::optional<std::string> lineup;
};
using PlayRequest = std::variant<SetRequest, ArenaRequest>;

enum class PlayStage { Token, Session, Play, Target };

enum class Reason { TokenRefused, PlayNoSession, PlayDenied, SessionUpgrade, TargetNotFound, TargetNoMap, ApiUnreachable, Timeout };
// "token_refused", ..., "plugin_too_old" for SessionUpgrade, ..., "timeout".
std::string_view reason_word(Reason reason);

struct PlayError {
  enum class Kind { Plugin, Refused };
  Kind kind = Kind::Plugin;
  cs2_server_link::plugin::PluginError plugin;
  Reason reason = Reason::Timeout;
  bool operator==(const PlayError&) const = default;
};

std::expected<void, PlayError> play(cs2_server_link::Rcon& link, std::optional<std::string> token,
                                    const PlayRequest& request, Clock& clock,
                                    const std::function<void(PlayStage)>& stage);

}  // namespace cs2_local_server::play
