// A game server for the play tests: the player stands where it is told,
// the server is in the state it is told (the do-nothing one's when none),
// the questions and plays are counted, everything else does nothing.
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "core/ports/ports.hpp"
#include "core/ports/server_records.hpp"

namespace tovrin::core::routes::training::testing {

class PresenceServer final : public ports::NoGameServer {
 public:
  explicit PresenceServer(server::Presence where) : where_(where) {}
  server::ServerState state() const override { return standing ? *standing : NoGameServer::state(); }
  server::Presence presence(std::optional<std::uint64_t> id) const override {
    asked.push_back(id);
    return where_;
  }
  ports::Played play(ports::PlayRequest) override {
    ++plays;
    return {};
  }
  std::optional<server::ServerState> standing;
  mutable std::vector<std::optional<std::uint64_t>> asked;
  std::atomic<int> plays{0};

 private:
  server::Presence where_;
};

}  // namespace tovrin::core::routes::training::testing
