// A play request as the play threads carry it, with its ids checked before
// any of them can reach a console command, and the server error a failed
// play sequence stands for.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "core/ports/ports.hpp"
#include "cs2-local-server/play.hpp"

namespace tovrin::desktop::server {

struct Request {
  std::optional<std::uint64_t> steam_id;
  std::optional<cs2_local_server::play::PlayRequest> target;
  bool launch = false;

  // target_not_found when an arena or lineup id is not 1 to 64 bytes of
  // ASCII letters, digits, "-" and "_".
  static std::expected<Request, core::server::ServerError> of(const core::ports::PlayRequest& request);
};

core::server::ServerError play_error(const cs2_local_server::play::PlayError& error);

}  // namespace tovrin::desktop::server
