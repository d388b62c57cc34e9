// The page server's whole stack booted on loopback against the fake web
// service (which also stands in for the attachment storage), signed in,
// with a support-sources port that reads a test folder of log files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/page_server.hpp"
#include "core/tests/raw_http.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::routes::tickets::testing {

inline bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
inline std::size_t count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

inline const std::string kTicket(fakes::samples::kTicketId);
inline const std::string kTicketPath = "/v1/me/support/tickets/" + kTicket;

// Log files and secrets of the test, read when a bundle is built.
class TestSources final : public ports::SupportSources {
 public:
  std::vector<ports::path> files;
  std::optional<ports::LocalServerFacts> facts;
  std::vector<std::string> secrets_;
  std::vector<ports::path> log_files() const override { return files; }
  std::optional<ports::LocalServerFacts> local_server() const override { return facts; }
  std::vector<std::string> secrets() const override { return secrets_; }
};

class TicketPages : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made =
        app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<AppState>(std::move(*made));
    *state = std::move(*state).with_support_sources(sources);
    state->texts->set_locales(i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, std::nullopt, 1}}));
    state->set_locale("en");
    ASSERT_TRUE(state->session->store("tok-1"));
    // Set-up put off, so a set-up gate lets the pages through.
    state->setup->update([](core::setup::SetupFile& setup) { setup.later = true; });
  }

  void serve() { ASSERT_TRUE(start(runtime, routes::build_router(*state))); }

  std::vector<fakes::RecordedRequest> sent(std::string_view method, std::string_view path) const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }

  // A slot whose bytes go to the fake at /storage/<name>, which answers `status`.
  void storage(std::string_view name, std::uint16_t status = 200) {
    const std::string path = "/storage/" + std::string(name);
    fake.set("PUT", path, fakes::FakeResponse::empty(status));
    fake.set("POST", "/v1/me/support/attachments",
             fakes::FakeResponse::json(200, R"({"id":")" + std::string(fakes::samples::kSetId) + R"(","upload_url":")" +
                                                fake.base_url() + path.substr(1) +
                                                R"(","expires_at":"2026-12-18T10:00:00Z"})"));
  }

  // A body of bytes posted to the screenshot route with this content type.
  raw_http::Reply screenshot(std::string_view type, std::string body) const {
    return raw_http::send(port, "POST", "/dashboard/tickets/attachments",
                          {{"Host", host}, {"Cookie", cookie}, {"Content-Type", std::string(type)}}, body);
  }

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  std::shared_ptr<TestSources> sources = std::make_shared<TestSources>();
  std::unique_ptr<AppState> state;
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
};

}  // namespace tovrin::core::routes::tickets::testing
