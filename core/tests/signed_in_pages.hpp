// The page server's whole stack (guard, router, layers, extractors) booted
// on loopback against the fake web service, signed in; served once a test
// has set the fake up.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/state.hpp"
#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/state/app_state.hpp"
#include "core/tests/page_server.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::test_pages {

class SignedInPages : public ::testing::Test, protected PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    const std::string api = fake.base_url();
    auto config = LauncherConfig::from_values(BuildValues{.api_url = api, .app_url = app_url, .version = "0.0.1"});
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made =
        app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    if (english)
      made->texts->set_locales(i18n::Locales({{"en", "English", "en-GB", i18n::LocaleStatus::Public, std::nullopt, 1}}));
    state = std::make_unique<AppState>(std::move(*made));
    state->set_locale("en");
    ASSERT_TRUE(state->session->store("tok-1"));
    // Set-up put off, so the set-up gate lets the pages through.
    if (start_put_off) state->setup->update([](core::setup::SetupFile& setup) { setup.later = true; });
  }

  void serve() { ASSERT_TRUE(start(runtime, routes::build_router(*state))); }

  std::vector<fakes::RecordedRequest> sent(std::string_view method, std::string_view path) const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }
  // How many requests of any method the fake service had at the path.
  std::size_t asked(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : fake.requests()) n += r.path == path;
    return n;
  }

  // Set before SetUp: the web site's address, and whether the language
  // registry admits English (else the pages are in the base language).
  std::optional<std::string_view> app_url;
  bool english = false;
  // Whether set-up starts put off (else the gated pages lead to the wizard).
  bool start_put_off = true;

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  std::unique_ptr<AppState> state;
  // The page server's accept loop never ends by itself: a short drain at the end.
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4, .drain = std::chrono::milliseconds(250)}};
};

}  // namespace tovrin::core::test_pages
