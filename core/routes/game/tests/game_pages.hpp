// The whole page stack on loopback against the fake web service, signed
// in, for the game area's pages and data routes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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

namespace tovrin::core::routes::game::testing {

class GamePages : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made =
        app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<AppState>(std::move(*made));
    state->texts->set_locales(i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}}));
    state->set_locale("en");
    ASSERT_TRUE(state->session->store("tok-1"));
  }

  void serve() { ASSERT_TRUE(start(runtime, routes::build_router(*state))); }
  void put_off() {
    state->setup->update([](core::setup::SetupFile& setup) { setup.later = true; });
  }
  std::size_t asked(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : fake.requests()) n += r.path == path;
    return n;
  }

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  std::unique_ptr<AppState> state;
  Runtime runtime{Runtime::Options{.workers = 3, .blocking_threads = 4}};
};

}  // namespace tovrin::core::routes::game::testing
