// The whole page stack on loopback against the fake web service, signed
// in, with a game server and a CS2 finder that answer what a test tells
// them and count what they are asked.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/state.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/page_server.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::routes::setup::testing {

class TellingServer final : public ports::NoGameServer {
 public:
  server::ServerState state() const override {
    std::lock_guard guard(lock);
    return now;
  }
  std::optional<server::UnavailableReason> local_available() const override { return unavailable; }
  void prepare() override { ++prepares; }
  std::expected<std::string, server::ServerError> test_remote(const std::string& host, std::uint16_t port,
                                                              const ports::RemoteSecret& secret) override {
    std::lock_guard guard(lock);
    tested.push_back(host + ":" + std::to_string(port) + " " + secret.rcon_password);
    return remote_answer;
  }
  mutable std::mutex lock;
  server::ServerState now = server::state::NotChosen{};
  std::optional<server::UnavailableReason> unavailable;
  std::expected<std::string, server::ServerError> remote_answer = std::unexpected(server::ServerError::Unreachable);
  std::vector<std::string> tested;
  std::atomic<int> prepares{0};
};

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

class SetupPages : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    auto config = LauncherConfig::from_values(
        BuildValues{.api_url = fake.base_url(), .app_url = "https://app.example", .version = "0.0.1"});
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made =
        app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<AppState>(std::move(*made));
    *state = std::move(*state).with_game_server(game_server);
    *state = std::move(*state).with_setup(state->setup, finder);
    state->texts->set_locales(i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}}));
    state->set_locale("en");
    ASSERT_TRUE(state->session->store("tok-1"));
  }

  void serve() { ASSERT_TRUE(start(runtime, routes::build_router(*state))); }

  void saved(core::setup::SetupFile setup) {
    state->setup->update([&](core::setup::SetupFile& record) { record = setup; });
  }

  // How many requests the fake service had at the path.
  std::size_t asked(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : fake.requests()) n += r.path == path;
    return n;
  }

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  std::shared_ptr<TellingServer> game_server = std::make_shared<TellingServer>();
  std::shared_ptr<TellingFinder> finder = std::make_shared<TellingFinder>();
  std::unique_ptr<AppState> state;
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
};

inline core::setup::SetupFile with_folder() {
  core::setup::SetupFile setup;
  setup.cs2_folder = "/games/cs2";
  return setup;
}

}  // namespace tovrin::core::routes::setup::testing
