// The whole page stack on loopback against the fake web service, signed
// in, with a game server and a CS2 finder that answer what a test tells
// them and record what they are asked.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/ports.hpp"
#include "core/tests/recording_game_server.hpp"
#include "core/tests/signed_in_pages.hpp"

namespace tovrin::core::routes::setup::testing {

class TellingFinder final : public ports::Cs2Finder {
 public:
  ports::Cs2Scan scan() const override { return found; }
  std::expected<ports::Cs2Install, ports::FolderProblem> check_folder(const std::filesystem::path& folder) const override {
    if (refuse) return std::unexpected(*refuse);
    return ports::Cs2Install{folder};
  }
  core::setup::Cs2Health check_saved(const std::filesystem::path&) const override { return 0; }
  ports::Cs2Scan found = ports::scan::NoSteam{};
  std::optional<ports::FolderProblem> refuse;
};

class SetupPages : public test_pages::SignedInPages {
 protected:
  void SetUp() override {
    app_url = "https://app.example";
    english = true;
    start_put_off = false;
    test_pages::SignedInPages::SetUp();
    game_server->unavailable.reset();
    *state = std::move(*state).with_game_server(game_server);
    *state = std::move(*state).with_setup(state->setup, finder);
  }

  void saved(core::setup::SetupFile setup) {
    state->setup->update([&](core::setup::SetupFile& record) { record = setup; });
  }

  std::shared_ptr<core::testing::RecordingGameServer> game_server =
      std::make_shared<core::testing::RecordingGameServer>();
  std::shared_ptr<TellingFinder> finder = std::make_shared<TellingFinder>();
};

inline core::setup::SetupFile with_folder() {
  core::setup::SetupFile setup;
  setup.cs2_folder = "/games/cs2";
  return setup;
}

}  // namespace tovrin::core::routes::setup::testing
