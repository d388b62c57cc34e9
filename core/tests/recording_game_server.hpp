// A game server for page tests: it stands in the state it is told (the
// do-nothing one's when none), answers presence and the tests as told, and
// records every presence question and play request it receives.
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
  std::expected<std::string, server::ServerError> test_remote(const std::string&, std::uint16_t,
                                                              const ports::RemoteSecret&) override {
    std::lock_guard lock(mutex_);
    return test_answer;
  }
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

  // Set before the server is shared.
  std::optional<server::ServerState> standing;
  std::optional<server::UnavailableReason> unavailable = server::UnavailableReason::NoFeed;
  std::expected<std::string, server::ServerError> test_answer = std::unexpected(server::ServerError::Unreachable);
  std::atomic<int> plays{0};

 private:
  mutable std::mutex mutex_;
  server::Presence where_;
  mutable std::vector<std::optional<std::uint64_t>> asked_;
  std::vector<ports::PlayRequest> requests_;
};

}  // namespace tovrin::core::testing
