// The launcher's own requests in the background: the update feed's check,
// the update's download, the arena editor's install and the ticket badge's
// follower. A request the service takes and never answers ends with the
// runtime's end, which waits out nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/log.hpp"
#include "common/minisign.hpp"
#include "core/app/state.hpp"
#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/state/app_state.hpp"
#include "desktop/editor.hpp"
#include "desktop/followers.hpp"
#include "desktop/ready_flag.hpp"
#include "desktop/updates/shell_updates.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/release_signer.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/tls_front.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::desktop {
namespace {

using namespace std::chrono_literals;
using fakes::FakeResponse;

// What the runtime's end says of blocking work it waited out past its bound.
constexpr std::string_view kOverdue = "blocking work did not end in time after the end was asked for";

class EndingRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = core::LauncherConfig::from_values(core::BuildValues{.api_url = service.base_url(), .version = "0.0.1"});
    auto made = core::app::create_state(config, std::make_shared<core::session::FileVault>("test", folder.path()),
                                        std::make_shared<core::ports::NoOpener>(),
                                        std::make_shared<core::ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<core::AppState>(std::move(*made));
    ASSERT_TRUE(state->session->store("tok-1"));
  }
  std::vector<fakes::RecordedRequest> sent_to(std::string_view path) const {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : service.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  // The updater's settings: this build's key, the TLS front trusted, and
  // time limits past the runtime's bound for blocking work (3 s).
  updates::Settings update_settings() const {
    updates::Settings s;
    s.current_version = "0.2.0";
    s.public_key = common::minisign::encode_base64_text(signer.key_file());
    s.program_file = folder / "tovrin-launcher";
    s.package_form = std::nullopt;
    s.ca_file = tls.ca_file().string();
    s.feed_timeout = 30s;
    s.download_timeout = 30s;
    return s;
  }

  fakes::FakeWebService service;
  fakes::TlsFront tls{service.port()};
  fakes::ReleaseSigner signer;
  fakes::files::TempDir folder;
  std::unique_ptr<core::AppState> state;
};

TEST_F(EndingRequests, a_request_the_service_holds_ends_with_the_runtimes_end) {
  FakeResponse held;
  held.cut = FakeResponse::Cut::Stall;
  // Kept for the rows' whole run: an adapter's loop ends with it.
  std::vector<std::shared_ptr<updates::ShellUpdates>> updaters;
  std::vector<std::unique_ptr<LocalEditor>> editors;
  struct Row {
    const char* name;
    const char* path;
    std::function<void(core::Runtime&)> start;
  };
  const Row rows[] = {
      {"the update feed's check", "/latest.json",
       [&](core::Runtime& runtime) {
         service.set("GET", "/latest.json", held);
         updaters.push_back(updates::ShellUpdates::start(runtime, tls.base_url() + "latest.json", update_settings()));
       }},
      {"the update's download", "/package",
       [&](core::Runtime& runtime) {
         service.set("GET", "/latest.json",
                     FakeResponse::json(200, R"({"version":"0.3.0","platforms":{"linux-x86_64":{"url":")" +
                                                 tls.base_url() + R"(package","signature":"c2ln"}}})"));
         service.set("GET", "/package", held);
         auto updater = updates::ShellUpdates::start(runtime, tls.base_url() + "latest.json", update_settings());
         ASSERT_TRUE(fakes::eventually([&] { return updater->available().has_value(); })) << "no update offered";
         ASSERT_TRUE(updater->install());
         updaters.push_back(std::move(updater));
       }},
      {"the arena editor's install", "/feed.json",
       [&](core::Runtime& runtime) {
         service.set("GET", "/feed.json", held);
         editors.push_back(std::make_unique<LocalEditor>(
             folder / "editor",
             EditorFeed{service.base_url() + "feed.json", common::minisign::encode_base64_text(signer.key_file())}));
         runtime.spawn([](LocalEditor& editor) -> core::Task<void> { (void)co_await editor.install(); }(*editors.back()));
       }},
      {"the ticket badge's follower", "/v1/me/support/tickets",
       [&](core::Runtime& runtime) {
         service.set("GET", "/v1/me/support/tickets", held);
         auto ready = std::make_shared<ReadyFlag>();
         ready->set();
         keep_tickets_fresh(runtime, *state, ready);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service.clear_requests();
    common::log::Capture log;
    {
      core::Runtime runtime(core::Runtime::Options{.workers = 2, .blocking_threads = 2, .drain = 100ms});
      ASSERT_NO_FATAL_FAILURE(row.start(runtime));
      ASSERT_TRUE(fakes::eventually([&] { return !sent_to(row.path).empty(); })) << row.path << " was never asked";
    }
    EXPECT_FALSE(log.contains(kOverdue)) << "the end waited out the held request";
    EXPECT_TRUE(fakes::eventually([&] { return sent_to(row.path).at(0).peer_closed.has_value(); }))
        << "the held connection was not shut";
  }
}

}  // namespace
}  // namespace tovrin::desktop
