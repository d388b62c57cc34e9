// A game server for the play tests: the player stands where it is told,
// the server is in the state it is told (the default's when none), the
// questions and plays are counted, everything else is the default's.
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "core/ports/ports.hpp"
#include "core/ports/server_records.hpp"

namespace tovrin::core::routes::training::testing {

class PresenceServer final : public ports::GameServer {
 public:
  explicit PresenceServer(server::Presence where) : where_(where) {}
  server::ServerState state() const override { return standing ? *standing : inner_.state(); }
  server::PlayState play_state() const override { return inner_.play_state(); }
  std::optional<server::UnavailableReason> local_available() const override { return inner_.local_available(); }
  void prepare() override {}
  void start() override {}
  void stop() override {}
  void repair() override {}
  void check_feed() override {}
  void shutdown() override {}
  std::expected<std::string, server::ServerError> test_remote(const std::string& h, std::uint16_t p,
                                                              const ports::RemoteSecret& s) override {
    return inner_.test_remote(h, p, s);
  }
  std::expected<std::string, server::ServerError> retest_remote() override { return inner_.retest_remote(); }
  server::Presence presence(std::optional<std::uint64_t> id) const override {
    asked.push_back(id);
    return where_;
  }
  server::LaunchKind launch_kind() const override { return inner_.launch_kind(); }
  ports::Played play(ports::PlayRequest) override {
    ++plays;
    return {};
  }
  std::optional<server::ConnectCommand> take_connect_command() override { return std::nullopt; }
  std::optional<ports::path> home() const override { return std::nullopt; }
  std::optional<server::ServerState> standing;
  mutable std::vector<std::optional<std::uint64_t>> asked;
  std::atomic<int> plays{0};

 private:
  server::Presence where_;
  ports::NoGameServer inner_;
};

}  // namespace tovrin::core::routes::training::testing
