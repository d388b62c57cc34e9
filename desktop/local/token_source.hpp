// Where game-server tokens come from: the signed-in session's tag, the API
// address the server plugin is to use, and a fresh token for that session.
#pragma once

#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "core/ports/server_records.hpp"
#include "cs2-server-link/state_file.hpp"

namespace tovrin::desktop::server {

struct FetchedToken {
  std::string token;
  std::uint64_t tag = 0;  // the session it was fetched under
  cs2_server_link::Timestamp expires_at{};
};

class TokenSource {
 public:
  virtual ~TokenSource() = default;
  // The tag of the signed-in session; none when nobody is signed in.
  virtual std::optional<std::uint64_t> session() const = 0;
  virtual std::string api_url() const = 0;
  // Blocks the caller until the answer, or until stop is requested (then
  // ApiUnreachable at once).
  virtual std::expected<FetchedToken, core::server::ServerError> fetch(std::stop_token stop) = 0;
};

// The stop of the token fetches begun for what came before the latest
// shutdown: each shutdown requests it, once it has told its own mark (a
// generation, a play id), and starts the next. A fetch takes it before it
// checks that mark, so that no shutdown falls between.
class ShutdownStop {
 public:
  std::stop_token token() const {
    std::lock_guard lock(mutex_);
    return source_.get_token();
  }
  void request() {
    std::lock_guard lock(mutex_);
    source_.request_stop();
    source_ = std::stop_source();
  }

 private:
  mutable std::mutex mutex_;
  std::stop_source source_;
};

}  // namespace tovrin::desktop::server
