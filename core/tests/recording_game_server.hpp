// A game server for page tests: it stands in the state it is told (the
// do-nothing one's when none), answers presence and the tests as told, and
// records every presence question, server test, preparation and play
// request it receives.
#pragma once

#include <atomic>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/ports.hpp"
#include "core/ports/server_records.hpp"

namespace tovrin::core::testing {

class RecordingGameServer final : public ports::NoGameServer {
 public:
  explicit RecordingGameServer(server::Presence where = server::Presence::Away) : where_(where) {}

  server::ServerState state() const override {
    std::lock_guard lock(mutex_);
    return standing ? *standing : NoGameServer::state();
  }
  std::optional<server::UnavailableReason> local_available() const override {
    std::lock_guard lock(mutex_);
    return unavailable;
  }
  std::expected<std::string, server::ServerError> test_remote(const std::string& host, std::uint16_t port,
                                                              const ports::RemoteSecret& secret) override {
    std::lock_guard lock(mutex_);
    tested_.push_back(host + ":" + std::to_string(port) + " " + secret.rcon_password);
    return test_answer;
  }
  void prepare() override { ++prepares; }
  std::expected<std::string, server::ServerError> retest_remote() override {
    std::lock_guard lock(mutex_);
    return test_answer;
  }
  server::Presence presence(std::optional<std::uint64_t> id) const override {
    std::lock_guard lock(mutex_);
    asked_.push_back(id);
    return where_;
  }
  ports::Played play(ports::PlayRequest request) override {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
    ++plays;
    return {};
  }

  std::vector<std::optional<std::uint64_t>> asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  std::vector<ports::PlayRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Each self-hosted server tested, as "host:port rcon-password".
  std::vector<std::string> tested() const {
    std::lock_guard lock(mutex_);
    return tested_;
  }
  // A new state while pages are being served.
  void stand(server::ServerState state) {
    std::lock_guard lock(mutex_);
    standing = std::move(state);
  }

  // Set before the server is shared.
  std::optional<server::ServerState> standing;
  std::optional<server::UnavailableReason> unavailable = server::UnavailableReason::NoFeed;
  std::expected<std::string, server::ServerError> test_answer = std::unexpected(server::ServerError::Unreachable);
  std::atomic<int> plays{0};
  std::atomic<int> prepares{0};

 private:
  mutable std::mutex mutex_;
  server::Presence where_;
  mutable std::vector<std::optional<std::uint64_t>> asked_;
  std::vector<ports::PlayRequest> requests_;
  std::vector<std::string> tested_;
};

}  // namespace tovrin::core::testing
