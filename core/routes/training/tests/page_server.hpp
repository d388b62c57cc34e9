// The page server's whole stack (guard, router, layers, extractors) booted
// on loopback against the fake web service, signed in; served once a test
// has set the fake up.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/ports/ports.hpp"
#include "core/ports/server_records.hpp"
#include "core/ports/setup_file.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/page_server.hpp"
#include "core/tests/raw_http.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::routes::training::testing {

// The sample set of the fake web service, as it appears in forms and paths.
inline const std::string kSet(fakes::samples::kSetId);

class TrainingPages : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made =
        app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<AppState>(std::move(*made));
    state->set_locale("en");
    ASSERT_TRUE(state->session->store("tok-1"));
    // Set-up put off, so the set-up gate lets the pages through.
    state->setup->update([](core::setup::SetupFile& setup) { setup.later = true; });
  }

  void serve() { ASSERT_TRUE(start(runtime, routes::build_router(*state))); }

  // The queries of the GET requests sent to the path, in order.
  std::vector<std::string> queries(std::string_view path) const {
    std::vector<std::string> out;
    for (auto& r : sent("GET", path)) out.push_back(r.query);
    return out;
  }

  std::vector<fakes::RecordedRequest> sent(std::string_view method, std::string_view path) const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  std::unique_ptr<AppState> state;
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
};

}  // namespace tovrin::core::routes::training::testing
